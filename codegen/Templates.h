#pragma once
// Where the templates sit in DefaultControls.xml. Every step takes the first
// child node of any kind whose value equals the wanted name.
#include <string_view>

#include <tinyxml.h>

namespace kw {

// root / code_body / code / header
const TiXmlNode* HeaderTemplate(const TiXmlDocument& doc);
// root / code_body / code / source
const TiXmlNode* SourceTemplate(const TiXmlDocument& doc);
// root / available_CControls / <class_name> / code / <section>
const TiXmlNode* ClassSection(const TiXmlDocument& doc, std::string_view class_name,
                              std::string_view section);

// The keywords every template shares; empty when the value is none of them.
std::string_view SpacingText(const std::string& value);

// How a node of a template is seen: only elements and text runs carry
// meaning; comments, declarations and other markup are passed over.
enum class TemplateNodeKind { kElement, kText, kOther };

inline TemplateNodeKind KindOf(const TiXmlNode& node) {
    switch (node.Type()) {
    case TiXmlNode::TINYXML_ELEMENT: return TemplateNodeKind::kElement;
    case TiXmlNode::TINYXML_TEXT: return TemplateNodeKind::kText;
    default: return TemplateNodeKind::kOther;
    }
}

}  // namespace kw
