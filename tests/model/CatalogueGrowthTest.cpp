// Reading costs time in proportion to the file, whatever it holds: checked as
// growth (ten times the input must cost less than twenty times the time),
// never against a clock, since the machines running tests are shared.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/Catalogue.h"

namespace kw {
namespace {

// The processor time of this thread, which a busy machine does not add to
// while it runs other work.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The best of a few runs, so that one slow moment (a cold cache) does not
// count.
double SecondsFor(const std::function<void()>& work) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double start = ThreadSeconds();
        work();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

std::string ManyAttributes(int count) {
    std::string attributes;
    for (int i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
    return "<root><available_CControls><CKnob" + attributes + "/></available_CControls></root>";
}

std::string ManyTypes(int count) {
    std::string s = "<root><available_CControls>";
    for (int i = 0; i < count; ++i)
        s += "<CType" + std::to_string(i) +
             "><settings><NumImages>1</NumImages></settings><properties><name/><tag/></properties>"
             "<images><handle/></images></CType" + std::to_string(i) + ">\n";
    return s + "</available_CControls></root>";
}

TEST(CatalogueGrowth, ReadingGrowsLinearlyWithTheFile) {
    const struct {
        const char* what;
        std::function<std::string(int)> make;
        int small;
        std::size_t types_per_unit;
        std::size_t extra_types;
    } rows[] = {
        // TinyXML checks each attribute against all before it on one element.
        {"300,000 attributes on one element", ManyAttributes, 30000, 0, 1},
        {"20,000 control types", ManyTypes, 2000, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        double seconds[2] = {};
        for (int step = 0; step < 2; ++step) {
            const int units = row.small * (step ? 10 : 1);
            const std::string bytes = row.make(units);
            seconds[step] = SecondsFor([&] {
                ConfigDocument config;
                ASSERT_TRUE(config.Parse(bytes)) << config.ErrorDescription();
                ControlCatalogue catalogue;
                ReadCatalogue(config.Document(), catalogue);
                ASSERT_EQ(catalogue.Count(), row.types_per_unit * units + row.extra_types);
            });
        }
        // A floor of a millisecond keeps timer noise from passing for growth.
        EXPECT_LT(seconds[1], 20 * std::max(seconds[0], 1e-3))
            << seconds[0] << " s for the small file, " << seconds[1] << " s for ten times its size";
    }
}

}  // namespace
}  // namespace kw
