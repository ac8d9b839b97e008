#pragma once
// The one reader of DefaultControls.xml. It parses with TinyXML and hands out
// a document whose text nodes follow the catalogue's text rules exactly:
//  - a text run starts at its first non-blank character; blank runs vanish;
//  - CR LF reads as LF;
//  - only &amp; &lt; &gt; &quot; &apos; and one- or two-digit &#x..; are
//    decoded, every other ampersand stays literal;
//  - CDATA sections are passed over like other markup.
// Element attributes are never read, unless the document is made to keep
// them (the design file holds its data in attributes); then an element may
// hold only a few, since TinyXML looks each new one up among those before it.
// It refuses documents nested too deep for TinyXML's recursive parser, and
// files too big for their TinyXML nodes to stay within a few hundred MB: a
// real catalogue is tens of kB.
#include <cstddef>
#include <string>
#include <string_view>

#include <tinyxml.h>

namespace kw {

inline constexpr char kConfigFileName[] = "DefaultControls.xml";
inline constexpr int kMaxConfigDepth = 200;
inline constexpr std::size_t kMaxConfigBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxConfigTags = 500000;
inline constexpr std::size_t kMaxKeptAttributes = 16;

class ConfigDocument {
public:
    enum class Attributes { kDropped, kKept };
    explicit ConfigDocument(Attributes attributes = Attributes::kDropped)
        : keep_attributes_(attributes == Attributes::kKept) {}

    // False when the file cannot be read or does not parse; the document
    // then holds whatever was parsed before the error.
    bool LoadFile(const std::string& path);
    bool Parse(std::string_view bytes);

    const std::string& ErrorDescription() const { return error_; }
    const TiXmlDocument& Document() const { return doc_; }
    TiXmlDocument& Document() { return doc_; }

private:
    bool Fail(std::string description);
    // The bytes are freed as soon as the copy for TinyXML exists, so that a
    // big file is not held twice while TinyXML builds its nodes.
    bool ParseInput(std::string bytes);
    bool keep_attributes_ = false;
    TiXmlDocument doc_;
    std::string error_;
};

// "Could not load config file 'DefaultControls.xml'. Error='...'.\n"
std::string ConfigErrorMessage(const std::string& description);

}  // namespace kw
