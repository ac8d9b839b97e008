// Reading costs time in proportion to the file, whatever it holds: checked as
// growth (ten times the input must cost well under the hundred times a
// reader that grows with the square would take; see CpuTime.h),
// never against a clock, since the machines running tests are shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/Catalogue.h"
#include "support/CpuTime.h"

namespace kw {
namespace {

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
        const auto read = [&row](int units) {
            return [&row, units, bytes = row.make(units)] {
                ConfigDocument config;
                ASSERT_TRUE(config.Parse(bytes)) << config.ErrorDescription();
                ControlCatalogue catalogue;
                ReadCatalogue(config.Document(), catalogue);
                ASSERT_EQ(catalogue.Count(), row.types_per_unit * units + row.extra_types);
            };
        };
        const auto [small, large] = test::LeastCpuSecondsByTurns(read(row.small), read(row.small * 10));
        // A floor of a millisecond keeps timer noise from passing for growth.
        EXPECT_LT(large, test::kTenfoldGrowthLimit * std::max(small, 1e-3))
            << small << " s for the small file, " << large << " s for ten times its size";
    }
}

}  // namespace
}  // namespace kw
