// Arbitrary bytes as a design file, through the reader the program opens
// designs with. Besides crashes, hangs and undefined behaviour it checks
// what saving relies on: a file that is refused says why; a design that is
// read, written and read again is the same design, every value and path
// included; and writing it again gives the very same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "design/DesignFile.h"
#include "model/DesignSnapshot.h"
#include "model/Names.h"

namespace {

// Where the design is taken to be: its relative paths are read from here.
const std::string kDesignPath = "/fuzz/designs/d.knobwright";

void CheckRecords(const kw::ControlList& a, const kw::ControlList& b) {
    KW_FUZZ_CHECK(a.Count() == b.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
        KW_FUZZ_CHECK(a[i].HasGUIImage == b[i].HasGUIImage);
        KW_FUZZ_CHECK(a[i].NumImages == b[i].NumImages);
        KW_FUZZ_CHECK(a[i].class_name.size() <= kw::kMaxNameLength);
        for (const auto& p : a[i].properties) KW_FUZZ_CHECK(!p.name.empty() && p.name.size() <= kw::kMaxNameLength);
        for (const auto& s : a[i].images) KW_FUZZ_CHECK(!s.name.empty() && s.name.size() <= kw::kMaxNameLength);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<kw::Design> design = kw::ParseDesign(bytes, kDesignPath, error);
    if (!design) {
        KW_FUZZ_CHECK(!error.empty());
        return 0;
    }
    KW_FUZZ_CHECK(error.empty());

    const std::string text = kw::DesignText(design->controls, design->places, kDesignPath);
    std::string again_error;
    const std::optional<kw::Design> again = kw::ParseDesign(text, kDesignPath, again_error);
    if (!again) std::fprintf(stderr, "written design refused: %s\n%s\n", again_error.c_str(), text.c_str());
    KW_FUZZ_CHECK(again);
    CheckRecords(design->controls, again->controls);
    KW_FUZZ_CHECK(kw::DesignSnapshot(design->controls, 0, design->places)
                      .Matches(again->controls, 0, again->places));
    KW_FUZZ_CHECK(kw::DesignText(again->controls, again->places, kDesignPath) == text);
    return 0;
}
