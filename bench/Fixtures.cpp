/*
 * Supplies input data and a place on disk for the benchmarks. One half builds a control catalogue
 * as XML text in memory: an entry for each requested type, numbered from zero, then one fixed pair
 * of header and source templates. The other half reads and writes whole files as raw bytes and
 * hands out a temporary folder. The halves meet only in the caller, since generating a catalogue
 * touches no disk. The text depends on the requested count alone, so repeated runs work on
 * identical input.
 */
#include "bench/Fixtures.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace kw::bench {

namespace {

class Scratch {
public:
    // The process id together with a random number keeps benchmark processes that run at the same
    // time out of each other's folders. If the folder cannot be created this throws, and the next
    // ScratchDir call tries again under a new name.
    Scratch() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("knobwright-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of a destructor; the
        // folder then simply stays behind.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The adjacent literals join into one line, so line breaks and indentation of the generated code
// exist only as br and tab elements. Both templates are pasted into the XML unescaped, so a bare
// less-than sign or ampersand added here would make the document malformed.
constexpr char kHeaderTemplate[] =
    "<header>#ifndef __<name/>__<br/>#define __<name/>__<br/><br/>"
    "#include \"vstgui.h\"<br/><br/>"
    "class <name/> : public AEffGUIEditor, public CControlListener<br/>{<br/>public:<br/>"
    "<tab/><name/>(AudioEffect *effect);<br/><tab/>virtual ~<name/>();<br/>"
    "<tab/>virtual long open(void *ptr);<br/><tab/>virtual void close();<br/>"
    "<tab/>virtual void valueChanged(CDrawContext* context, CControl* control);<br/><br/>"
    "private:<br/><controls_go_here/><bitmaps_go_here/>};<br/><br/>#endif<br/></header>";

constexpr char kSourceTemplate[] =
    "<source>#include \"<name/>.h\"<br/><br/>enum<br/>{<br/><tab/>kBackgroundId = 128,<br/>"
    "<image_tags_go_here/>};<br/><br/>"
    "<name/>::<name/>(AudioEffect *effect) : AEffGUIEditor(effect)<br/>{<br/>"
    "<controls_go_here_equal_0/><images_go_here_equal_0/>"
    "<tab/>hBack = new CBitmap(kBackgroundId);<br/>"
    "<tab/>rect.left = 0;<br/><tab/>rect.top = 0;<br/>"
    "<tab/>rect.right = (short)hBack->getWidth();<br/>"
    "<tab/>rect.bottom = (short)hBack->getHeight();<br/>}<br/><br/>"
    "<name/>::~<name/>()<br/>{<br/><tab/>if(hBack)<br/><tab/><tab/>hBack->forget();<br/>}<br/><br/>"
    "long <name/>::open(void *ptr)<br/>{<br/><tab/>AEffGUIEditor::open(ptr);<br/>"
    "<bitmaps_constructors_go_here/>"
    "<tab/>CRect size(0, 0, hBack->getWidth(), hBack->getHeight());<br/>"
    "<tab/>frame = new CFrame(size, ptr, this);<br/>"
    "<tab/>frame->setBackground(hBack);<br/><br/>"
    "<create_controls/><br/><tab/>return true;<br/>}<br/><br/>"
    "void <name/>::close()<br/>{<br/><tab/>delete frame;<br/><tab/>frame = 0;<br/>"
    "<bitmaps_destructors_go_here/>}<br/><br/>"
    "void <name/>::valueChanged(CDrawContext* context, CControl* control)<br/>{<br/>"
    "<tab/>switch (control->getTag())<br/><tab/>{<br/><value_changed/><tab/>}<br/>}<br/></source>";

std::string ClassEntry(int n) {
    // Must use the same parity as GeneratedClassName, or names and contents disagree. For example,
    // 2 gives CImageKnob0002 with two images, and 3 gives CPlainBox0003 with none.
    const bool image = n % 2 == 0;
    const std::string name = GeneratedClassName(n);
    std::string xml = "<" + name + ">\n";
    xml += "  <settings><NumImages>" + std::string(image ? "2" : "0") +
           "</NumImages><NumStacked>" + std::string(image ? "4" : "0") +
           "</NumStacked><HasGUIImage>" + (image ? "true" : "false") + "</HasGUIImage></settings>\n";
    xml +=
        "  <properties><name/><pos_x/><pos_y/><size_width/><size_height/><tag/>"
        "<transparent/><default_value/><min/><max/></properties>\n";
    if (image) xml += "  <images><handle/><background/></images>\n";
    xml += "  <code>\n";
    // Two names meet here: the name element stands for the placed control's variable, while the
    // C++ string name is its class, written out literally.
    xml += "    <create_controls><tab/>CRect r_<name/>(<pos_x/>, <pos_y/>, <pos_x/><nbsp/>+ "
           "<size_width/>, <pos_y/><nbsp/>+ <size_height/>);<br/>"
           "<tab/><name/> = new " + name + "(r_<name/>, this, <tag/>";
    // The constructor call is still open after the tag, so image types can add their two
    // arguments, matching the two entries in their images section.
    if (image) xml += ", <handle/>, <background/>";
    xml += ");<br/><tab/><name/>->setValue(<default_value/>);<br/>"
           "<tab/>frame->addView(<name/>);<br/></create_controls>\n";
    xml += "    <value_changed><tab/>case <tag/>:<br/><tab/><tab/>effect->setParameter(<tag/>, "
           "<name/>->getValue());<br/><tab/><tab/>break;<br/></value_changed>\n";
    xml += "  </code>\n</" + name + ">\n";
    return xml;
}

}  // namespace

const std::filesystem::path& ScratchDir() {
    // Created on the first call and destroyed at normal process exit, so the returned reference
    // stays valid until then.
    static const Scratch scratch;
    return scratch.path();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened yields an empty string, not an exception.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string GeneratedClassName(int n) {
    char name[32];
    // Pads to four digits, so 7 becomes CPlainBox0007; larger numbers just lengthen the name, and
    // the buffer has room for any int.
    std::snprintf(name, sizeof name, "%s%04d", n % 2 == 0 ? "CImageKnob" : "CPlainBox", n);
    return name;
}

std::string GeneratedConfig(int control_types) {
    std::string xml = "<?xml version=\"1.0\" ?>\n<root>\n<available_CControls>\n";
    for (int n = 0; n < control_types; ++n) xml += ClassEntry(n);
    xml += "</available_CControls>\n<code_body>\n<code>\n";
    xml += kHeaderTemplate;
    xml += "\n";
    xml += kSourceTemplate;
    xml += "\n</code>\n</code_body>\n</root>\n";
    return xml;
}

}  // namespace kw::bench
