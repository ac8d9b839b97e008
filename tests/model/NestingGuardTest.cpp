// Inputs the fuzzer found that got deep nesting past the reader's limit:
// TinyXML recurses once per level, so 100,000 levels overflowed the stack.
#include <gtest/gtest.h>

#include <string>

#include "fileinput/ConfigDocument.h"
#include "model/Catalogue.h"

namespace kw {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const std::string kRefused = "Elements are nested more than 200 levels deep";

struct NestingCase {
    const char* what;
    std::string bytes;
    std::string error;  // empty: the file reads
};

TEST(NestingGuard, HiddenNestingIsRefusedAndHarmlessLookalikesRead) {
    const std::string list = "<root><available_CControls><A/></available_CControls></root>";
    const NestingCase cases[] = {
        // TinyXML passes over an end tag outside every element.
        {"end tags before the first element", Repeat("</x>", 100000) + Repeat("<a>", 100000),
         kRefused},
        // A quoted version may hold "</a>": it closes nothing.
        {"end tags inside declarations",
         "<r>" + Repeat("<a><?xml version=\"></a>\"?>", 100000), kRefused},
        {"end tags inside declarations, single quotes, any case",
         "<r>" + Repeat("<a><?XML encoding='></a>' ?>", 100000), kRefused},
        // An empty element is a level of its own.
        {"an empty element one level past the limit", Repeat("<a>", 200) + "<b/>", kRefused},
        {"an empty element at the limit",
         Repeat("<a>", 199) + "<b/>" + Repeat("</a>", 199), ""},
        {"a declaration whose version holds '>'", "<?xml version=\">\"?>" + list, ""},
        {"a declaration that is not 'version' stops at '>'",
         "<?xml note=\"a>" + list, ""},
        {"end tags outside elements, then a normal file", Repeat("</x>", 500) + list, ""},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigDocument config;
        EXPECT_EQ(config.Parse(c.bytes), c.error.empty());
        EXPECT_EQ(config.ErrorDescription(), c.error);
    }
}

TEST(NestingGuard, TheDocumentBuiltNeverNestsDeeperThanTheLimit) {
    // One of the fuzzer's findings, four levels whose last is an empty
    // element with '>' in an attribute, placed so that it ends at the limit
    // and one level past it.
    const std::string finding = "<root><t>x<root><e a=\"1>2\"/></root></t></root>";
    ConfigDocument config;
    EXPECT_FALSE(config.Parse(Repeat("<a>", 197) + finding + Repeat("</a>", 197)));
    EXPECT_EQ(config.ErrorDescription(), kRefused);
    ConfigDocument fits;
    EXPECT_TRUE(fits.Parse(Repeat("<a>", 196) + finding + Repeat("</a>", 196)));
}

TEST(NestingGuard, TheCatalogueOfAHiddenlyDeepFileIsEmptyAndSaysWhy) {
    const std::string doc = Repeat("</x>", 100000) + "<root><available_CControls><A/>" +
                            Repeat("<a>", 100000);
    ConfigDocument config;
    ASSERT_FALSE(config.Parse(doc));
    ControlCatalogue catalogue;
    ReadCatalogue(config.Document(), catalogue);
    EXPECT_EQ(catalogue.Count(), 0u);
    EXPECT_EQ(ConfigErrorMessage(config.ErrorDescription()),
              "Could not load config file 'DefaultControls.xml'. Error='" + kRefused + "'.\n");
}

}  // namespace
}  // namespace kw
