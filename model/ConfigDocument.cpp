#include "model/ConfigDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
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


// How the input is rewritten for TinyXML. Normally the text rules are
// applied right here, so that TinyXML's text nodes come out right and need
// no second walk: a run loses its leading white space, the entities of the
// text rules are left for TinyXML (which decodes them to the same bytes) and
// every other ampersand is escaped so that it stays literal. TinyXML drops a
// run that decodes to white space only, though, so where a reference decodes
// to white space every ampersand is escaped instead and the rules are applied
// to the parsed text afterwards.
enum class TextRules { kWhilePreparing, kAfterParsing };

struct Prepared {
    PageString text;
    bool has_cdata = false;
    bool needs_rules_after = false;  // a reference decodes to white space
    std::string depth_error;
};

Prepared Prepare(std::string_view input, int max_depth, TextRules rules) {
    Prepared out;
    out.text.reserve(input.size() + input.size() / 8);
    int depth = 0;
    bool run_start = true;
    for (std::size_t i = 0; i < input.size();) {
        if (input[i] == '<') {
            const Markup m = ScanMarkup(input, i);
            if (StartsWith(input, i, "<![CDATA[")) out.has_cdata = true;
            // An empty element sits one level below the tag that holds it.
            if (depth + (m.element ? 1 : 0) > max_depth) {
                out.depth_error = "Elements are nested more than " + std::to_string(max_depth) +
                                  " levels deep";
                return out;
            }
            // An end tag outside every element is no end tag for TinyXML (it
            // passes it over), so it must not let the nesting below it grow.
            depth = std::max(0, depth + m.depth_change);
            const std::string_view markup = input.substr(i, m.end - i);
            if (markup.find('\r') == std::string_view::npos) {
                out.text += markup;
            } else {
                for (std::size_t j = i; j < m.end; ++j)
                    if (!(input[j] == '\r' && j + 1 < m.end && input[j + 1] == '\n'))
                        out.text.push_back(input[j]);
            }
            i = m.end;
            run_start = true;
            continue;
        }
        if (run_start && rules == TextRules::kWhilePreparing) {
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
        out.text += input.substr(i, special - i);
        i = special;
        if (i == input.size() || input[i] == '<') continue;
        if (input[i] == '&') {
            char decoded = 0;
            const std::size_t len =
                rules == TextRules::kWhilePreparing ? MatchEntity(input, i, decoded) : 0;
            if (len && IsBlank(decoded)) {
                out.needs_rules_after = true;
                return out;
            }
            if (len) out.text += input.substr(i, len);
            else out.text += "&amp;";
            i += len ? len : 1;
            continue;
        }
        if (!(i + 1 < input.size() && input[i + 1] == '\n')) out.text.push_back(input[i]);
        ++i;
    }
    return out;
}

// CDATA goes; with rules left for after parsing, every text node gets them.
void FinishText(TiXmlDocument& doc, TextRules rules) {
    std::vector<TiXmlNode*> stack{&doc};
    while (!stack.empty()) {
        TiXmlNode* node = stack.back();
        stack.pop_back();
        for (TiXmlNode* child = node->FirstChild(); child;) {
            TiXmlNode* next = child->NextSibling();
            if (TiXmlText* text = child->ToText()) {
                if (text->CDATA()) node->RemoveChild(text);
                else if (rules == TextRules::kAfterParsing)
                    text->SetValue(DecodeTextRun(text->ValueStr()));
            } else if (child->ToElement()) {
                stack.push_back(child);
            }
            child = next;
        }
    }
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
    // Only a plain file (or a link to one) is read: a folder gives nothing,
    // and reading a named pipe or a device would block or never end.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Fail("Failed to open file");
    // C stdio rather than a stream: a stream reads through the global C++
    // locale, which other parts of the process may have changed.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) return Fail("Failed to open file");
    PageString bytes;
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
    return ParseInput(bytes, &bytes);
}

bool ConfigDocument::Parse(std::string_view input) { return ParseInput(input, nullptr); }

bool ConfigDocument::ParseInput(std::string_view input, PageString* spent) {
    doc_.Clear();
    error_.clear();
    if (input.empty()) return Fail("");  // an empty file has no description

    std::string zero_byte_error;
    if (const std::size_t nul = input.find('\0'); nul != std::string_view::npos) {
        zero_byte_error = "Unexpected zero byte at offset " + std::to_string(nul);
        input = input.substr(0, nul);
    }
    if (StartsWith(input, 0, "\xEF\xBB\xBF")) input.remove_prefix(3);

    TextRules rules = TextRules::kWhilePreparing;
    Prepared prepared = Prepare(input, max_depth_, rules);
    if (prepared.needs_rules_after) {
        rules = TextRules::kAfterParsing;
        prepared = Prepare(input, max_depth_, rules);
    }
    if (spent) PageString().swap(*spent);  // `input` is gone from here on
    if (!prepared.depth_error.empty()) return Fail(prepared.depth_error);

    // The text rules assume condensing is off; the canvas switches it off for
    // the whole program, and every read here makes sure of it.
    TiXmlBase::SetCondenseWhiteSpace(false);
    doc_.Parse(prepared.text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    PageString().swap(prepared.text);
    if (prepared.has_cdata || rules == TextRules::kAfterParsing) FinishText(doc_, rules);

    // A zero byte cut the input short, so it is the cause of any error that
    // TinyXML found at the cut.
    if (!zero_byte_error.empty()) return Fail(zero_byte_error);
    if (doc_.Error()) return Fail(doc_.ErrorDesc());
    return true;
}

}  // namespace kw
