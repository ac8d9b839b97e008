#include "fileinput/ConfigDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "fileinput/RegularFile.h"

namespace kw {

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool StartsWith(std::string_view s, std::size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the entity at s[at] that the text rules decode, and its byte;
// 0 when the ampersand there stays literal. A reference to byte 0 stays
// literal too: a zero byte would silently cut the text it lands in.
std::size_t MatchEntity(std::string_view s, std::size_t at, char& out) {
    static constexpr struct { std::string_view text; char value; } kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& e : kNamed) {
        if (StartsWith(s, at, e.text)) {
            out = e.value;
            return e.text.size();
        }
    }
    if (!StartsWith(s, at, "&#x")) return 0;
    std::size_t i = at + 3;
    int value = 0;
    int digits = 0;
    while (i < s.size() && digits < 3 && HexValue(s[i]) >= 0) {
        value = value * 16 + HexValue(s[i]);
        ++i;
        ++digits;
    }
    if (digits < 1 || digits > 2 || i >= s.size() || s[i] != ';' || value == 0) return 0;
    out = static_cast<char>(value);
    return i + 1 - at;
}

// A piece of markup starting at s[at] == '<': where it ends (one past its
// last byte) and how it changes the nesting.
struct Markup {
    std::size_t end;
    int depth_change;
    bool element = false;  // a start tag, also an empty one
};

std::size_t FindAfter(std::string_view s, std::size_t from, std::string_view terminator) {
    const std::size_t found = s.find(terminator, from);
    return found == std::string_view::npos ? s.size() : found + terminator.size();
}

bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[at + k])) != prefix[k]) return false;
    return true;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i;
}

bool IsNameByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 127 || std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':';
}

// TinyXML reads "<?xml" (in any case) as a declaration, also inside elements.
// Its version, encoding and standalone values may be quoted, and a quoted
// value may hold '>' and even "</a>"; anything else inside is skipped up to
// the next blank or '>'. Where TinyXML would give up, the rest of the input
// counts as markup: TinyXML reads nothing after that point anyway.
std::size_t ScanDeclaration(std::string_view s, std::size_t at) {
    std::size_t i = at + 5;
    while (i < s.size()) {
        if (s[i] == '>') return i + 1;
        i = SkipBlanks(s, i);
        if (StartsWithNoCase(s, i, "version") || StartsWithNoCase(s, i, "encoding") ||
            StartsWithNoCase(s, i, "standalone")) {
            while (i < s.size() && IsNameByte(s[i])) ++i;
            i = SkipBlanks(s, i);
            if (i >= s.size() || s[i] != '=') return s.size();
            i = SkipBlanks(s, i + 1);
            if (i >= s.size()) return s.size();
            if (s[i] == '"' || s[i] == '\'') {
                const std::size_t close = s.find(s[i], i + 1);
                if (close == std::string_view::npos) return s.size();
                i = close + 1;
            } else {
                for (; i < s.size() && !IsBlank(s[i]) && s[i] != '/' && s[i] != '>'; ++i)
                    if (s[i] == '"' || s[i] == '\'') return s.size();
            }
        } else {
            while (i < s.size() && s[i] != '>' && !IsBlank(s[i])) ++i;
        }
    }
    return s.size();
}

// Tells the markup at s[at] == '<' apart the way TinyXML itself does.
Markup ScanMarkup(std::string_view s, std::size_t at) {
    if (StartsWithNoCase(s, at, "<?xml")) return {ScanDeclaration(s, at), 0};
    if (StartsWith(s, at, "<!--")) return {FindAfter(s, at + 4, "-->"), 0};
    if (StartsWith(s, at, "<![CDATA[")) return {FindAfter(s, at + 9, "]]>"), 0};
    if (StartsWith(s, at, "</")) return {FindAfter(s, at + 2, ">"), -1};
    const unsigned char next = at + 1 < s.size() ? static_cast<unsigned char>(s[at + 1]) : 0;
    const bool element = next == '_' || next >= 127 || std::isalpha(next);
    if (!element) return {FindAfter(s, at + 1, ">"), 0};
    // A start tag: quoted attribute values may hold '>'.
    std::size_t i = at + 1;
    char quote = 0;
    bool after_equals = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '>') {
            const bool empty_element = s[i - 1] == '/';
            return {i + 1, empty_element ? 0 : 1, true};
        }
        if (after_equals && (c == '"' || c == '\'')) quote = c;
        if (c == '=') after_equals = true;
        else if (!IsBlank(c)) after_equals = false;
    }
    return {s.size(), 1, true};
}


// TinyXML's own readers of names and attributes, so that a start tag ends
// exactly where TinyXML would end it and fails where TinyXML would fail.
struct TinyXmlReader : TiXmlAttribute {
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
};

// A start tag as TinyXML reads it, attributes checked but not kept: they are
// never read, and TinyXML looks each new one up among those before it, which
// costs time quadratic in their number.
struct StartTag {
    std::string name;
    std::size_t end = 0;  // one past its '>'; 0 when TinyXML fails in it
    bool empty = false;
    std::size_t failing_step = 0;  // where TinyXML's failing step begins
    bool duplicate = false;        // that step repeats an attribute name
    std::size_t attributes = 0;
};

// `s` must end in a zero byte, as TinyXML's input does.
StartTag ReadStartTag(std::string_view s, std::size_t at) {
    constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_LEGACY;
    const char* const base = s.data();
    StartTag tag;
    tag.failing_step = at;
    const char* p = TinyXmlReader::ReadName(base + at + 1, &tag.name, kEncoding);
    if (!p || !*p) return tag;
    std::vector<std::string_view> names;
    while (p && *p) {
        tag.failing_step = static_cast<std::size_t>(p - base);
        p = TinyXmlReader::SkipWhiteSpace(p, kEncoding);
        if (!p || !*p) return tag;
        if (*p == '/' || *p == '>') {
            tag.empty = *p == '/';
            if (tag.empty && p[1] != '>') return tag;
            // A repeated name fails the tag wherever it stands, and with the
            // same words; one sort finds it without a hash table's cache
            // misses, which grow faster than the tag does.
            std::sort(names.begin(), names.end());
            if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
                tag.duplicate = true;
                return tag;
            }
            tag.end = static_cast<std::size_t>(p - base) + (tag.empty ? 2 : 1);
            tag.attributes = names.size();
            return tag;
        }
        TiXmlAttribute attribute;
        const char* next = attribute.Parse(p, nullptr, kEncoding);
        if (!next || !*next) return tag;
        // TinyXML read the name from the input as it stands there.
        names.emplace_back(p, attribute.NameTStr().size());
        p = next;
    }
    return tag;
}

// How the input is rewritten for TinyXML: every ampersand is escaped, so
// that TinyXML keeps each text as written and the text rules are applied to
// the parsed texts afterwards, and start tags lose their attributes. Where
// TinyXML is bound to fail in a start tag, it gets the tag from the failing
// step on, as written, or for a repeated name two of one name: it fails there
// with its own words and reads no further, so from there on the input is
// only scanned for the nesting guard.
struct Prepared {
    std::string text;
    std::string error;  // refused before TinyXML sees it
};

Prepared Prepare(std::string_view input, bool keep_attributes) {
    Prepared out;
    out.text.reserve(input.size() + input.size() / 8);
    int depth = 0;
    std::size_t tags = 0;
    bool copying = true;
    for (std::size_t i = 0; i < input.size();) {
        if (input[i] == '<') {
            if (++tags > kMaxConfigTags) {
                out.error = "The file has more than " + std::to_string(kMaxConfigTags) + " tags";
                return out;
            }
            Markup m = ScanMarkup(input, i);
            StartTag tag;
            if (copying && m.element) {
                tag = ReadStartTag(input, i);
                if (tag.end) m = {tag.end, tag.empty ? 0 : 1, true};
            }
            // An empty element sits one level below the tag that holds it.
            if (depth + (m.element ? 1 : 0) > kMaxConfigDepth) {
                out.error = "Elements are nested more than " + std::to_string(kMaxConfigDepth) + " levels deep";
                return out;
            }
            // An end tag outside every element is no end tag for TinyXML (it
            // passes it over), so it must not let the nesting below it grow.
            depth = std::max(0, depth + m.depth_change);
            if (copying && m.element && !tag.end && tag.failing_step == i) {
                out.text += input.substr(i);  // TinyXML fails on the name itself
                copying = false;
            } else if (copying && m.element && tag.end && keep_attributes) {
                if (tag.attributes > kMaxKeptAttributes) {
                    out.error = "An element has more than " + std::to_string(kMaxKeptAttributes) + " attributes";
                    return out;
                }
                // TinyXML reads the attributes as written, entities and all.
                out.text += input.substr(i, tag.end - i);
            } else if (copying && m.element) {
                out.text += '<';
                out.text += tag.name;
                if (tag.end) {
                    out.text += tag.empty ? "/>" : ">";
                } else {
                    // TinyXML skips blanks before each attribute, so the one
                    // put here changes nothing but keeps the name apart.
                    out.text += ' ';
                    out.text += tag.duplicate ? std::string_view("a='' a=''>") : input.substr(tag.failing_step);
                    copying = false;
                }
            } else if (copying) {
                const std::string_view markup = input.substr(i, m.end - i);
                if (markup.find('\r') == std::string_view::npos) {
                    out.text += markup;
                } else {
                    for (std::size_t j = i; j < m.end; ++j)
                        if (!(input[j] == '\r' && j + 1 < m.end && input[j + 1] == '\n'))
                            out.text.push_back(input[j]);
                }
            }
            i = m.end;
            continue;
        }
        // Character data is copied in one piece up to the next byte that
        // needs attention.
        const std::size_t special = std::min(input.find_first_of("<&\r", i), input.size());
        if (copying) out.text += input.substr(i, special - i);
        i = special;
        if (i == input.size() || input[i] == '<') continue;
        if (copying) {
            if (input[i] == '&') out.text += "&amp;";
            else if (!(i + 1 < input.size() && input[i + 1] == '\n')) out.text.push_back(input[i]);
        }
        ++i;
    }
    return out;
}

// The text rules applied to one raw run of character data.
std::string DecodeTextRun(std::string_view raw) {
    std::size_t start = 0;
    while (start < raw.size() && IsBlank(raw[start])) ++start;
    std::string out;
    out.reserve(raw.size() - start);
    for (std::size_t i = start; i < raw.size();) {
        char decoded = 0;
        const std::size_t len = raw[i] == '&' ? MatchEntity(raw, i, decoded) : 0;
        if (len) {
            out.push_back(decoded);
            i += len;
        } else {
            out.push_back(raw[i++]);
        }
    }
    return out;
}

// CDATA goes, and every text gets the text rules.
void FinishText(TiXmlDocument& doc) {
    std::vector<TiXmlNode*> stack{&doc};
    while (!stack.empty()) {
        TiXmlNode* node = stack.back();
        stack.pop_back();
        for (TiXmlNode* child = node->FirstChild(); child;) {
            TiXmlNode* next = child->NextSibling();
            if (TiXmlText* text = child->ToText()) {
                if (text->CDATA()) node->RemoveChild(text);
                else text->SetValue(DecodeTextRun(text->ValueStr()));
            } else if (child->ToElement()) {
                stack.push_back(child);
            }
            child = next;
        }
    }
}

// What to say when TinyXML found nothing to complain about, yet built no
// element: it stops without a word at character data outside every element,
// such as the rest of a DOCTYPE's internal subset.
std::string NoElementError(const TiXmlDocument& doc) {
    for (const TiXmlNode* n = doc.FirstChild(); n; n = n->NextSibling())
        if (n->ToUnknown() && n->ValueStr().rfind("!DOCTYPE", 0) == 0 &&
            n->ValueStr().find('[') != std::string::npos)
            return "A DOCTYPE with an internal subset cannot be read";
    return "The file holds no element";
}

}  // namespace

std::string ConfigErrorMessage(const std::string& description) {
    return "Could not load config file '" + std::string(kConfigFileName) + "'. Error='" +
           description + "'.\n";
}

bool ConfigDocument::Fail(std::string description) {
    error_ = std::move(description);
    return false;
}

bool ConfigDocument::LoadFile(const std::string& path) {
    doc_.Clear();
    error_.clear();
    // Only a plain file (or a link to one) is read: a folder gives nothing,
    // and reading a named pipe or a device would block or never end.
    RegularFile file(path);
    if (!file.IsOpen()) return Fail("Failed to open file");
    std::string bytes;
    // The size is only a hint (the file may change while it is read).
    if (file.Version().size <= kMaxConfigBytes) bytes.reserve(static_cast<std::size_t>(file.Version().size));
    std::vector<char> chunk(std::size_t{1} << 16);
    long got = 0;
    while ((got = file.Read(chunk.data(), chunk.size())) > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
        if (bytes.size() > kMaxConfigBytes)
            return Fail("The file is larger than " + std::to_string(kMaxConfigBytes >> 20) + " MB");
    }
    if (got < 0) return Fail("Failed to read file");
    return ParseInput(std::move(bytes));
}

bool ConfigDocument::Parse(std::string_view input) { return ParseInput(std::string(input)); }

bool ConfigDocument::ParseInput(std::string bytes) {
    std::string_view input = bytes;
    doc_.Clear();
    error_.clear();
    if (input.empty()) return Fail("");  // an empty file has no description

    std::string zero_byte_error;
    if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
        zero_byte_error = "Unexpected zero byte at offset " + std::to_string(nul);
        input = input.substr(0, nul);
    }
    if (StartsWith(input, 0, "\xEF\xBB\xBF")) input.remove_prefix(3);

    Prepared prepared = Prepare(input, keep_attributes_);
    std::string().swap(bytes);  // `input` is gone from here on
    if (!prepared.error.empty()) return Fail(prepared.error);

    // The text rules assume condensing is off. The switch is TinyXML's, for
    // the whole process; this reader is the only code that parses with
    // TinyXML, so it is the one that sets it, at every read.
    TiXmlBase::SetCondenseWhiteSpace(false);
    doc_.Parse(prepared.text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    std::string().swap(prepared.text);
    FinishText(doc_);

    // A zero byte cut the input short, so it is the cause of any error that
    // TinyXML found at the cut.
    if (!zero_byte_error.empty()) return Fail(zero_byte_error);
    if (doc_.Error()) return Fail(doc_.ErrorDesc());
    if (!doc_.FirstChildElement()) return Fail(NoElementError(doc_));
    return true;
}

}  // namespace kw
