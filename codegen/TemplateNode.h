#pragma once
// How a node of a template is seen: only elements and text runs carry
// meaning; comments, declarations and other markup are passed over.
#include <tinyxml.h>

namespace kw {

enum class TemplateNodeKind { kElement, kText, kOther };

inline TemplateNodeKind KindOf(const TiXmlNode& node) {
    switch (node.Type()) {
    case TiXmlNode::TINYXML_ELEMENT: return TemplateNodeKind::kElement;
    case TiXmlNode::TINYXML_TEXT: return TemplateNodeKind::kText;
    default: return TemplateNodeKind::kOther;
    }
}

}  // namespace kw
