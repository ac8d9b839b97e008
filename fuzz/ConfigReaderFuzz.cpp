// Arbitrary bytes as DefaultControls.xml, through the reader, the catalogue
// and the first-image lookup. Besides crashes and undefined behaviour it
// checks what the rest of the program relies on: the nesting limit holds for
// the document TinyXML actually built, no element keeps an attribute (they
// are never read, and TinyXML's handling of many costs quadratic time), text
// runs follow the text rules, a document read without error holds an
// element, and names fit their 127 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "fileinput/ConfigDocument.h"
#include "model/Catalogue.h"
#include "model/Names.h"

namespace {

// Where TinyXML is to fail on a repeated attribute, the element it fails in
// is handed two of one name, and keeps the first.
void CheckTree(const TiXmlDocument& doc, bool ok) {
    std::vector<std::pair<const TiXmlNode*, int>> stack{{&doc, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        KW_FUZZ_CHECK(depth <= kw::kMaxConfigDepth);
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (const TiXmlText* text = child->ToText()) {
                KW_FUZZ_CHECK(!text->CDATA());
                KW_FUZZ_CHECK(!text->ValueStr().empty());
            } else if (const TiXmlElement* element = child->ToElement()) {
                const TiXmlAttribute* attribute = element->FirstAttribute();
                KW_FUZZ_CHECK(!attribute || (!ok && attribute == element->LastAttribute()));
                stack.emplace_back(child, depth + 1);
            }
        }
    }
}

std::vector<std::string> ClassNames(const kw::ControlCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& record : catalogue) names.push_back(record->class_name);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kw::ConfigDocument config;
    const bool ok = config.Parse(bytes);
    KW_FUZZ_CHECK(!ok || config.ErrorDescription().empty());
    KW_FUZZ_CHECK(!ok || config.Document().FirstChildElement() != nullptr);
    CheckTree(config.Document(), ok);

    kw::ControlCatalogue catalogue;
    kw::ReadCatalogue(config.Document(), catalogue);
    for (const auto& record : catalogue) {
        KW_FUZZ_CHECK(record->class_name.size() <= kw::kMaxNameLength);
        for (const auto& p : record->properties) {
            KW_FUZZ_CHECK(p.name.size() <= kw::kMaxNameLength);
            KW_FUZZ_CHECK(p.value.empty());
        }
        for (const auto& slot : record->images) {
            KW_FUZZ_CHECK(slot.name.size() <= kw::kMaxNameLength);
            KW_FUZZ_CHECK(slot.file_path.empty() && slot.bitmap_name.empty() && !slot.bitmap);
        }
        const auto first = kw::FirstImageName(config.Document(), record->class_name);
        if (first) KW_FUZZ_CHECK(first->size() <= kw::kMaxNameLength);
    }
    // A name no file defines, and the empty name.
    (void)kw::FirstImageName(config.Document(), "");
    (void)kw::FirstImageName(config.Document(), "CKnob");

    // Reading is deterministic: the same bytes give the same outcome.
    kw::ConfigDocument again;
    KW_FUZZ_CHECK(again.Parse(bytes) == ok);
    KW_FUZZ_CHECK(again.ErrorDescription() == config.ErrorDescription());
    kw::ControlCatalogue second;
    kw::ReadCatalogue(again.Document(), second);
    KW_FUZZ_CHECK(ClassNames(second) == ClassNames(catalogue));
    return 0;
}
