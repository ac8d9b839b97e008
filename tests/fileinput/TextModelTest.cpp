/*
 * Pins down how ConfigDocument splits an element's content into text nodes and which characters
 * each node keeps. Every check wraps a body in the same small document, parses it afresh and
 * flattens the children of <t> into one string to compare with a literal. The tests share no
 * fixture, but TinyXML's white-space switch is global to the process and outlives each parse.
 */
#include <gtest/gtest.h>

#include "fileinput/ConfigDocument.h"

namespace kw {
namespace {

// The children of <t> as the program sees them: text runs in brackets,
// elements by name, other markup as "#".
std::string Children(std::string_view body, std::string_view prolog = "") {
    ConfigDocument config;
    // The prolog comes first, so a byte-order mark passed in it lands at the very start of the
    // document.
    const std::string doc =
        std::string(prolog) + "<root><t>" + std::string(body) + "</t></root>";
    // A failed parse is recorded without stopping, since a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(config.Parse(doc)) << config.ErrorDescription();
    // The handle passes a null along, so a missing root or <t> ends in the marker below, which
    // differs from the empty string of an empty <t>.
    const TiXmlElement* t = TiXmlHandle(&config.Document()).FirstChild("root").FirstChild("t").ToElement();
    if (!t) return "<no t>";
    std::string out;
    for (const TiXmlNode* n = t->FirstChild(); n; n = n->NextSibling()) {
        // Brackets show where runs divide: CDATA between two texts leaves "[a][b]", with no "#"
        // for a node of its own.
        if (n->ToText()) out += "[" + n->ValueStr() + "]";
        else if (n->ToElement()) out += n->ValueStr();
        else out += "#";
    }
    return out;
}

TEST(TextModel, DeliversTextRunsByTheRules) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    // Blanks are dropped only up to the first reference: " \n &#x9;&#xA; " loses three characters,
    // then keeps the decoded tab and line feed and the last blank.
    const Case cases[] = {
        {"leading blanks dropped", "   lead", "[lead]"},
        {"inner and trailing kept", "a  b \t", "[a  b \t]"},
        {"leading line breaks dropped", "\n\r\n\t x\n", "[x\n]"},
        {"blank run gives nothing", " \n\t ", ""},
        {"blank run between elements", "<a/> \n <b/>", "ab"},
        {"run after element loses its lead", "<name/> = x", "name[= x]"},
        {"run before element keeps its tail", "x = <name/>", "[x = ]name"},
        {"CRLF reads as LF", "a\r\nb\r\n", "[a\nb\n]"},
        {"lone CR stays", "a\rb", "[a\rb]"},
        {"named entities", "&amp;&lt;&gt;&quot;&apos;", "[&<>\"']"},
        {"one-digit hex", "&#x9;|&#xA;", "[\t|\n]"},
        {"two-digit hex, any case", "&#x41;&#x6a;&#xFF;", "[Aj\xFF]"},
        {"decimal stays literal", "&#65;", "[&#65;]"},
        {"three hex digits stay literal", "&#x263;", "[&#x263;]"},
        {"long reference stays literal", "&#x1F600;tail", "[&#x1F600;tail]"},
        {"reference to zero stays literal", "a&#x0;b&#x00;c", "[a&#x0;b&#x00;c]"},
        {"upper-case X stays literal", "&#X41;", "[&#X41;]"},
        {"stray ampersands", "a & b &c; &", "[a & b &c; &]"},
        {"unterminated entity", "&amp", "[&amp]"},
        {"entity is not white space", "&#x20;x", "[ x]"},
        {"run of white-space references only", "&#x20;", "[ ]"},
        {"white-space references after blanks", " \n &#x9;&#xA; ", "[\t\n ]"},
        {"white-space reference between elements", "<a/>&#x20;<b/>", "a[ ]b"},
        {"blanks before an entity dropped", "  &lt;b", "[<b]"},
        {"comment splits runs", "a <!-- c --> b", "[a ]#[b]"},
        {"CDATA passed over", "a<![CDATA[ raw & <x> ]]> b", "[a][b]"},
        {"CDATA alone", "<![CDATA[x]]>", ""},
        {"element content is its own", "<e> in </e>", "e"},
        {"attributes with > inside", "<e a=\"1>2\" b='&'/>x", "e[x]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Children(c.body), c.expected) << c.name;
}

// A reference yields one byte whatever encoding is declared: &#xE9; becomes E9, not the pair C3
// A9.
TEST(TextModel, DeclarationAndCommentsBeforeRootArePassedOver) {
    EXPECT_EQ(Children("v", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- top -->\n"), "[v]");
    // Bytes pass through as they are, even after an encoding declaration.
    EXPECT_EQ(Children("\xC3\xA9 &#xE9;", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
              "[\xC3\xA9 \xE9]");
    EXPECT_EQ(Children("x", "\xEF\xBB\xBF"), "[x]");  // a byte-order mark is skipped
}

TEST(TextModel, EveryReadKeepsWhiteSpaceWhateverTheSwitchWasLeftAt) {
    // TinyXML's condensing switch is process-wide: whoever touched it last,
    // the reader sets it for its own parse.
    TiXmlBase::SetCondenseWhiteSpace(true);
    // Condensing would have given "[a b c]".
    EXPECT_EQ(Children("a  b\n\n c"), "[a  b\n\n c]");
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed());
}

TEST(TextModel, TheRulesApplyToARunAsAWhole) {
    EXPECT_EQ(Children(" \t&amp;x "), "[&x ]");
    EXPECT_EQ(Children("&#x;"), "[&#x;]");
    EXPECT_EQ(Children(""), "");
}

}  // namespace
}  // namespace kw
