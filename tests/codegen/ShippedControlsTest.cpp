// The shipped DefaultControls.xml: its catalogue. What its templates
// generate is compiled against the real SDK in SdkCompileTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodegenTestSupport.h"
#include "codegen/Templates.h"
#include "model/Catalogue.h"

namespace kw {
namespace {

using test::kShipped;
using test::ShippedCatalogue;

// Compared as a whole with the catalogue, so order counts: a type added to or moved in the XML
// must be added or moved here at the same place.
const std::vector<std::string> kShippedTypes = {
    "CKnob",           "CAnimKnob",      "CVerticalSlider", "CHorizontalSlider", "COnOffButton",
    "CKickButton",     "CCheckBox",      "CTextButton",     "CVerticalSwitch",   "CHorizontalSwitch",
    "CRockerSwitch",   "CMovieBitmap",   "CMovieButton",    "CAutoAnimation",    "CSpecialDigit",
    "CVuMeter",        "CParamDisplay",  "CTextLabel",      "CTextEdit",         "COptionMenu",
    "CSplashScreen",   "CXYPad"};

TEST(ShippedControls, CatalogueOffersEveryTypeWithItsCommonProperties) {
    const ControlCatalogue catalogue = ShippedCatalogue();
    std::vector<std::string> names;
    for (const auto& entry : catalogue) names.push_back(entry->class_name);
    EXPECT_EQ(names, kShippedTypes);

    // The same file is loaded a second time as a plain document, because ClassSection and
    // FirstImageName search the XML and not the catalogue's records.
    ConfigDocument config;
    ASSERT_TRUE(config.LoadFile(kShipped)) << config.ErrorDescription();
    for (const auto& entry : catalogue) {
        SCOPED_TRACE(entry->class_name);
        std::vector<std::string> first;
        // The size check stops a type with fewer than seven properties from being read past its
        // end; its shorter list then fails the comparison below.
        for (std::size_t i = 0; i < 7 && i < entry->properties.size(); ++i)
            first.push_back(entry->properties[i].name);
        EXPECT_EQ(first, (std::vector<std::string>{"name", "tag", "pos_x", "pos_y", "size_width",
                                                    "size_height", "transparent"}));
        EXPECT_NE(ClassSection(config.Document(), entry->class_name, "create"), nullptr);
        // Only types flagged as having a GUI image must have a slot. Their first slot must be the
        // image that FirstImageName finds in the XML.
        if (entry->HasGUIImage) {
            EXPECT_FALSE(entry->images.empty()) << "a drawn type needs its image";
            EXPECT_EQ(FirstImageName(config.Document(), entry->class_name), entry->images[0].name);
        }
    }
}

}  // namespace
}  // namespace kw
