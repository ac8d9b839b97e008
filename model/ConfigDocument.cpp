#include "model/ConfigDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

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

// Where a piece of markup starting at s[at] == '<' ends (one past its last
// byte), following the way TinyXML itself tells markup apart.
struct Markup {
    std::size_t end;
    int depth_change;
};

std::size_t FindAfter(std::string_view s, std::size_t from, std::string_view terminator) {
    const std::size_t found = s.find(terminator, from);
    return found == std::string_view::npos ? s.size() : found + terminator.size();
}

Markup ScanMarkup(std::string_view s, std::size_t at) {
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
            return {i + 1, empty_element ? 0 : 1};
        }
        if (after_equals && (c == '"' || c == '\'')) quote = c;
        if (c == '=') after_equals = true;
        else if (!IsBlank(c)) after_equals = false;
    }
    return {s.size(), 1};
}

}  // namespace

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
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Fail("Failed to open file");
    // C stdio rather than a stream: a stream reads through the global C++
    // locale, which other parts of the process may have changed.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) return Fail("Failed to open file");
    std::string bytes;
    // The size is only a hint (the file may change while it is read).
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size <= kMaxConfigBytes)
        bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        bytes.append(chunk, got);
        if (bytes.size() > kMaxConfigBytes)
            return Fail("The file is larger than " + std::to_string(kMaxConfigBytes >> 20) + " MB");
    }
    if (std::ferror(in.get())) return Fail("Failed to read file");
    return Parse(bytes);
}

bool ConfigDocument::Parse(std::string_view input) {
    doc_.Clear();
    error_.clear();
    if (input.empty()) return Fail("");  // an empty file has no description

    std::string zero_byte_error;
    if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
        zero_byte_error = "Unexpected zero byte at offset " + std::to_string(nul);
        input = input.substr(0, nul);
    }
    if (StartsWith(input, 0, "\xEF\xBB\xBF")) input.remove_prefix(3);

    // Rewrite the input for TinyXML: line ends normalised, and every ampersand
    // of character data escaped, so that TinyXML hands back the raw text and
    // the text rules are applied afterwards, in one place.
    std::string prepared;
    prepared.reserve(input.size() + input.size() / 8);
    // The text rules are applied here, before TinyXML sees the text, so that
    // its text nodes come out right and need no second walk over the tree:
    // a run that holds more than white space loses its leading white space
    // (blank runs TinyXML drops itself), the entities of the text rules are
    // left for TinyXML, which decodes them to the same bytes, and every other
    // ampersand is escaped so that it stays literal. Only CDATA sections are
    // removed afterwards.
    bool has_cdata = false;
    int depth = 0;
    bool run_start = true;
    for (std::size_t i = 0; i < input.size();) {
        if (input[i] == '<') {
            const Markup m = ScanMarkup(input, i);
            if (StartsWith(input, i, "<![CDATA[")) has_cdata = true;
            depth += m.depth_change;
            if (depth > kMaxConfigDepth) {
                doc_.Clear();
                return Fail("Elements are nested more than " + std::to_string(kMaxConfigDepth) +
                            " levels deep");
            }
            const std::string_view markup = input.substr(i, m.end - i);
            if (markup.find('\r') == std::string_view::npos) {
                prepared += markup;
            } else {
                for (std::size_t j = i; j < m.end; ++j)
                    if (!(input[j] == '\r' && j + 1 < m.end && input[j + 1] == '\n'))
                        prepared.push_back(input[j]);
            }
            i = m.end;
            run_start = true;
            continue;
        }
        if (run_start) {
            run_start = false;
            const std::size_t content = input.find_first_not_of(" \t\n\r\v\f", i);
            if (content != std::string_view::npos && input[content] != '<') {
                i = content;
                continue;
            }
        }
        // Character data is copied in one piece up to the next byte that
        // needs attention.
        const std::size_t special = std::min(input.find_first_of("<&\r", i), input.size());
        prepared += input.substr(i, special - i);
        i = special;
        if (i == input.size() || input[i] == '<') continue;
        if (input[i] == '&') {
            char decoded = 0;
            const std::size_t len = MatchEntity(input, i, decoded);
            if (len) prepared += input.substr(i, len);
            else prepared += "&amp;";
            i += len ? len : 1;
            continue;
        }
        if (!(i + 1 < input.size() && input[i + 1] == '\n')) prepared.push_back(input[i]);
        ++i;
    }

    // The text rules assume condensing is off; the canvas switches it off for
    // the whole program, and every read here makes sure of it.
    TiXmlBase::SetCondenseWhiteSpace(false);
    doc_.Parse(prepared.c_str(), nullptr, TIXML_ENCODING_LEGACY);

    // CDATA goes.
    std::vector<TiXmlNode*> stack;
    if (has_cdata) stack.push_back(&doc_);
    while (!stack.empty()) {
        TiXmlNode* node = stack.back();
        stack.pop_back();
        for (TiXmlNode* child = node->FirstChild(); child;) {
            TiXmlNode* next = child->NextSibling();
            if (TiXmlText* text = child->ToText()) {
                if (text->CDATA()) node->RemoveChild(text);
            } else if (child->ToElement()) {
                stack.push_back(child);
            }
            child = next;
        }
    }

    if (doc_.Error()) return Fail(doc_.ErrorDesc());
    if (!zero_byte_error.empty()) return Fail(zero_byte_error);
    return true;
}

}  // namespace kw
