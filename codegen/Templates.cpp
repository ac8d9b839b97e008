#include "codegen/Templates.h"

#include <string>

namespace kw {

namespace {

// TinyXML's FirstChild(name) compares the value of every kind of node, which
// is the lookup rule of the configuration file. Values may hold any byte, so
// the comparison is done on std::string rather than on C strings.
const TiXmlNode* Child(const TiXmlNode* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (const TiXmlNode* n = parent->FirstChild(); n; n = n->NextSibling())
        if (n->ValueStr() == name) return n;
    return nullptr;
}

const TiXmlNode* FileTemplate(const TiXmlDocument& doc, std::string_view which) {
    return Child(Child(Child(Child(&doc, "root"), "code_body"), "code"), which);
}

}  // namespace

const TiXmlNode* HeaderTemplate(const TiXmlDocument& doc) { return FileTemplate(doc, "header"); }

const TiXmlNode* SourceTemplate(const TiXmlDocument& doc) { return FileTemplate(doc, "source"); }

const TiXmlNode* ClassSection(const TiXmlDocument& doc, std::string_view class_name,
                              std::string_view section) {
    const TiXmlNode* controls = Child(Child(&doc, "root"), "available_CControls");
    return Child(Child(Child(controls, class_name), "code"), section);
}

std::string_view SpacingText(const std::string& value) {
    if (value == "br") return "\n";
    if (value == "nbsp") return " ";
    if (value == "tab") return "    ";
    return {};
}

}  // namespace kw
