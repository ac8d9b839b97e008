/*
 * Decides whether a text can serve as a C++ name and turns arbitrary text into characters that
 * can. The three tests are independent: int passes IsIdentifier and __x does too, so a caller has
 * to ask all of them. The conversion applies none of them to its result.
 */
#include "codegen/Identifiers.h"

#include <algorithm>
#include <iterator>

namespace kw {

namespace {

// Plain ranges do not depend on the locale, as std::isalpha would, and accept negative char
// values.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return",
    "co_yield", "compl", "concept", "const", "const_cast", "consteval", "constexpr", "constinit",
    "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
    "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",
};

}  // namespace

bool IsIdentifier(std::string_view name) {
    // The empty test comes first because front() needs a character.
    return !name.empty() && !IsAsciiDigit(name.front()) && std::all_of(name.begin(), name.end(), IsWordCharacter);
}

bool IsKeyword(std::string_view name) {
    // Whole views are compared, so do does not match double, and case counts: Int is no keyword.
    return std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
}

bool IsReserved(std::string_view name) {
    // _Knob and my__knob are reserved, _knob is not.
    return name.find("__") != std::string_view::npos ||
           (name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

std::string IdentifierCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_sequence = false;  // inside a multi-byte character already written as _
    for (const char c : text) {
        if (in_sequence && IsContinuationByte(c)) continue;
        // Where char is signed, bytes from 0x80 up are negative, so without the cast this would
        // never be true.
        in_sequence = static_cast<unsigned char>(c) >= 0x80;
        const char kept = IsWordCharacter(c) ? c : '_';
        // Underscores already in the text shrink as well: a__b gives a_b, and Größe gives Gr_e. A
        // single leading one stays.
        if (kept == '_' && !out.empty() && out.back() == '_') continue;
        out += kept;
    }
    return out;
}

}  // namespace kw
