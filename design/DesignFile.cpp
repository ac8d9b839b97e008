/*
 * Turns a design into XML text and back. DesignText builds the text in memory, and SaveDesignFile
 * hands it to an OutputFile, so the old file stays until the new one is complete. ParseDesign and
 * ReadDesignFile both fill a ConfigDocument and pass it to ReadDocument, which either words the
 * parse failure or lets a Reader walk the tree. The Reader is strict and stops at the first
 * unknown element, unknown attribute or bad value, so whatever DesignText writes must also be in
 * the Reader's lists. File names pass through StoredPath on the way out and ResolvedPath on the
 * way in, both with the design's own folder.
 */
#include "design/DesignFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>

#include <tinyxml.h>

#include "codegen/OutputFile.h"
#include "design/DesignPaths.h"
#include "fileinput/ConfigDocument.h"
#include "fileinput/RegularFile.h"
#include "model/ImageSlot.h"
#include "model/Names.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Every byte survives: the markup characters and the control characters
// (which an XML reader would change or drop in an attribute) as
// references, everything else, UTF-8 or not, as it is.
void AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : value) {
        // Where plain char is signed, bytes from 0x80 up are negative and would pass the test for
        // less than 0x20; the cast keeps UTF-8 bytes out of that branch.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (u < 0x20 || u == 0x7F) {
            // Two digits in each case: a line feed, 0x0A, gives 0 and 10, so "&#x0A;", and 0x7F
            // gives "&#x7F;".
            out += "&#x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
            out += ';';
        } else {
            out += c;
        }
    }
}

// Only the value is escaped, so the name must be a plain XML name already. The blank comes first,
// so callers write the element's name without one after it.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
}

// "hBack" marks the background, so a picture that would be stored under that
// very name is stored as ./hBack.
std::string StoredImageFile(const std::string& file_path, const fs::path& folder) {
    if (file_path.empty() || file_path == kBackgroundImage) return file_path;
    const std::string stored = StoredPath(file_path, folder);
    // "./hBack" no longer equals the mark, so ResolvedImageFile treats it as a path when the
    // design is read again.
    return stored == kBackgroundImage ? "./" + stored : stored;
}

// The way back from StoredImageFile. The mark is looked for in the text as stored, before
// resolving, since a resolved path could no longer be told from a picture's.
std::string ResolvedImageFile(const std::string& stored, const fs::path& folder) {
    if (stored.empty() || stored == kBackgroundImage) return stored;
    return ResolvedPath(stored, folder);
}

std::string NumberText(int32_t value) { return std::to_string(value); }

// Reads one document. Each helper returns false once error is set, and its caller gives up at
// once, so error tells the first fault met. folder_ is the design's folder, which the stored file
// names are resolved against.
class Reader {
public:
    explicit Reader(fs::path folder) : folder_(std::move(folder)) {}

    std::optional<Design> Read(const TiXmlDocument& doc);
    std::string error;

private:
    // Returns false in every case, so that a bool method can report and leave in one statement;
    // Read, which returns an optional, calls it and then returns nullopt itself.
    bool Fail(const TiXmlNode& at, const std::string& what) {
        error = "line " + std::to_string(at.Row()) + ": " + what;
        return false;
    }
    bool OnlyAttributes(const TiXmlElement& e, std::initializer_list<std::string_view> allowed);
    bool NoChildren(const TiXmlElement& e);
    // The attribute's value, or nothing when it is absent; an absent one that
    // is required fails.
    bool Text(const TiXmlElement& e, const char* name, std::string& out, bool required);
    bool Name(const TiXmlElement& e, std::string& out);
    bool Number(const TiXmlElement& e, const char* name, int32_t& out);
    bool ReadControl(const TiXmlElement& e, ControlList& controls);

    fs::path folder_;
};

// Refuses unknown names only; whether a needed attribute is there is for Text to tell.
bool Reader::OnlyAttributes(const TiXmlElement& e, std::initializer_list<std::string_view> allowed) {
    for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
        bool known = false;
        for (const std::string_view name : allowed) known = known || a->NameTStr() == name;
        if (!known) return Fail(e, "<" + e.ValueStr() + "> takes no attribute '" + a->NameTStr() + "'");
    }
    return true;
}

bool Reader::NoChildren(const TiXmlElement& e) {
    // Only elements count: comments and stray text inside e are passed over, not refused.
    if (const TiXmlElement* child = e.FirstChildElement())
        return Fail(*child, "<" + child->ValueStr() + "> has no place inside <" + e.ValueStr() + ">");
    return true;
}

// An absent optional attribute leaves out as it was, so callers pass in a string that already
// holds the default, here an empty one.
bool Reader::Text(const TiXmlElement& e, const char* name, std::string& out, bool required) {
    // The std::string overload gives the stored string with its length; the one for const char*
    // gives a C string, which would end at a zero byte.
    if (const std::string* value = e.Attribute(std::string(name))) {
        out = *value;
        return true;
    }
    if (required) return Fail(e, "<" + e.ValueStr() + "> has no " + name);
    return true;
}

bool Reader::Name(const TiXmlElement& e, std::string& out) {
    // A control is known by its class, the other elements read through here (property and image)
    // by their name.
    const char* const attribute = e.ValueStr() == "control" ? "class" : "name";
    if (!Text(e, attribute, out, true)) return false;
    if (out.empty()) return Fail(e, "the " + std::string(attribute) + " of <" + e.ValueStr() + "> is empty");
    // Counted in bytes, not characters; a name of exactly kMaxNameLength bytes still passes.
    if (out.size() > kMaxNameLength)
        return Fail(e, "the " + std::string(attribute) + " of <" + e.ValueStr() + "> is longer than " +
                           std::to_string(kMaxNameLength) + " bytes");
    return true;
}

bool Reader::Number(const TiXmlElement& e, const char* name, int32_t& out) {
    std::string text;
    if (!Text(e, name, text, true)) return false;
    const char* const end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign and stops at the first byte that does not
    // fit. "12px" sets out to 12 but leaves stop at the 'p', so it is refused below, as is
    // 2147483648, which is out of range. After a failure out may thus be changed already.
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || stop != end)
        return Fail(e, "the " + std::string(name) + " of <" + e.ValueStr() + "> is '" + text +
                           "', not a whole number from " + NumberText(std::numeric_limits<int32_t>::min()) +
                           " to " + NumberText(std::numeric_limits<int32_t>::max()));
    return true;
}

bool Reader::ReadControl(const TiXmlElement& e, ControlList& controls) {
    if (!OnlyAttributes(e, {"class", "x", "y", "width", "height", "HasGUIImage", "NumStacked", "NumImages"}))
        return false;
    std::string class_name, drawn;
    if (!Name(e, class_name)) return false;
    auto record = std::make_unique<ControlRecord>(class_name);
    // The chain ends at the first attribute that fails, so its message is not overwritten by a
    // later one.
    if (!Number(e, "x", record->pos_x) || !Number(e, "y", record->pos_y) ||
        !Number(e, "width", record->size_width) || !Number(e, "height", record->size_height) ||
        !Number(e, "NumStacked", record->NumStacked) || !Number(e, "NumImages", record->NumImages) ||
        !Text(e, "HasGUIImage", drawn, true))
        return false;
    // Only the two spellings DesignText writes are taken: "True" or "1" fails rather than being
    // read as false.
    if (drawn != "true" && drawn != "false")
        return Fail(e, "the HasGUIImage of <control> is '" + drawn + "', neither true nor false");
    record->HasGUIImage = drawn == "true";

    // Properties and images each keep their order in the file, but they go to separate lists, so
    // how the two kinds were mixed is not kept.
    for (const TiXmlElement* part = e.FirstChildElement(); part; part = part->NextSiblingElement()) {
        const std::string& kind = part->ValueStr();
        if (!NoChildren(*part)) return false;
        if (kind == "property") {
            // A property without a value attribute is read as one with an empty value.
            PropertyEntry entry;
            if (!OnlyAttributes(*part, {"name", "value"}) || !Name(*part, entry.name) ||
                !Text(*part, "value", entry.value, false))
                return false;
            record->properties.push_back(std::move(entry));
        } else if (kind == "image") {
            ImageSlot slot;
            std::string file;
            if (!OnlyAttributes(*part, {"name", "file", "bitmap"}) || !Name(*part, slot.name) ||
                !Text(*part, "file", file, false) || !Text(*part, "bitmap", slot.bitmap_name, false))
                return false;
            // Without a file attribute, file is still empty here and the slot gets an empty path,
            // which matches DesignText leaving the attribute out.
            slot.file_path = ResolvedImageFile(file, folder_);
            record->images.push_back(std::move(slot));
        } else {
            return Fail(*part, "<" + kind + "> has no place inside <control>");
        }
    }
    // Appended only when every part was read, so a control that fails half way never reaches the
    // list.
    controls.Append(std::move(record));
    return true;
}

std::optional<Design> Reader::Read(const TiXmlDocument& doc) {
    const TiXmlElement* root = doc.FirstChildElement();
    if (!root) {
        error = "it holds no element";
        return std::nullopt;
    }
    if (root->ValueStr() != kDesignRootElement) {
        error = "it is no Knobwright design: its first element is <" + root->ValueStr() + ">, not <" +
                kDesignRootElement + ">";
        return std::nullopt;
    }
    const std::string* version_text = root->Attribute(std::string("version"));
    int version = 0;
    if (!version_text) {
        Fail(*root, "<" + std::string(kDesignRootElement) + "> names no format version");
        return std::nullopt;
    }
    // The whole text must be a number of at least 1: "2x" fails because stop is not at the end,
    // "0" and "-1" because they are below 1.
    const char* const end = version_text->data() + version_text->size();
    if (const auto [stop, ec] = std::from_chars(version_text->data(), end, version);
        ec != std::errc() || stop != end || version < 1) {
        Fail(*root, "its format version '" + *version_text + "' is not a version of Knobwright's designs");
        return std::nullopt;
    }
    // Versions from 1 to kDesignVersion all go on to the same rules below.
    if (version > kDesignVersion) {
        error = "it is a design of format version " + std::to_string(version) +
                ", and this Knobwright reads designs up to version " + std::to_string(kDesignVersion) +
                "; open it with a newer Knobwright";
        return std::nullopt;
    }
    // Checked after the version, so that a newer design with further root attributes is answered
    // with the advice to use a newer Knobwright and not with a complaint about an attribute.
    if (!OnlyAttributes(*root, {"version"})) return std::nullopt;

    Design design;
    bool background = false, generate = false;
    // The elements may come in any order, though DesignText puts the controls last; the controls
    // keep the order they have in the file.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string& kind = e->ValueStr();
        if (kind == "control") {
            if (!ReadControl(*e, design.controls)) return std::nullopt;
            continue;
        }
        // For an unknown kind this refers to generate, which does no harm only because the next
        // test returns before seen is read or set.
        bool& seen = kind == "background" ? background : generate;
        if (kind != "background" && kind != "generate") {
            Fail(*e, "<" + kind + "> has no place in a design");
            return std::nullopt;
        }
        if (seen) {
            Fail(*e, "a design has one <" + kind + "> only");
            return std::nullopt;
        }
        seen = true;
        if (!NoChildren(*e)) return std::nullopt;
        // Serves both kinds: the background's file in one branch, the folder to generate into in
        // the other.
        std::string folder;
        if (kind == "background") {
            if (!OnlyAttributes(*e, {"file"}) || !Text(*e, "file", folder, true)) return std::nullopt;
            design.places.background = ResolvedPath(folder, folder_);
        } else {
            if (!OnlyAttributes(*e, {"folder", "editor"}) || !Text(*e, "folder", folder, false) ||
                !Text(*e, "editor", design.places.editor_name, false))
                return std::nullopt;
            design.places.generate_folder = ResolvedPath(folder, folder_);
        }
    }
    return design;
}

// Adds the closing full stop, so what must come without one.
std::string OpenMessage(const std::string& path, const std::string& what) {
    return "Could not open the design '" + path + "': " + what + ".";
}

// ConfigDocument says only that a file it could not open failed to open;
// the user needs to hear why. The file is opened once more, as it was (so
// that a pipe cannot block), to learn the system's reason.
std::string WhyNotOpened(const std::string& path, const std::string& description) {
    const RegularFile file(path);
    // The file may have become readable since the first try; there is then no system reason to
    // give, and the earlier words stay.
    if (file.IsOpen()) return description;
    if (file.Error() == ENOENT) return "there is no such file";
    if (file.Error() != 0) return std::strerror(file.Error());
    if (file.OtherKind() == "a folder") return "it is a folder";
    return "it is a pipe, a device or a socket, not a file";
}

std::optional<Design> ReadDocument(ConfigDocument& config, bool loaded, const std::string& path,
                                   std::string& error) {
    // An empty description is asked about first, then TinyXML's own errors, and what is left is a
    // reason given by ConfigDocument itself.
    if (!loaded) {
        const TiXmlDocument& doc = config.Document();
        const std::string& description = config.ErrorDescription();
        if (description.empty()) {
            error = "it is empty";
        } else if (doc.Error() && doc.ErrorId() == TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
            error = "it is no XML: it holds no element";
        } else if (doc.Error()) {
            // TinyXML's words end in a full stop of their own.
            std::string words = description;
            // OpenMessage puts a full stop after these words, so keeping this one would give two.
            if (words.ends_with('.')) words.pop_back();
            error = doc.ErrorRow() > 0 ? "line " + std::to_string(doc.ErrorRow()) + ": " + words : words;
        } else {
            error = description;
        }
        return std::nullopt;
    }
    Reader reader(DesignFolder(path));
    std::optional<Design> design = reader.Read(config.Document());
    if (!design) error = reader.error;
    return design;
}

}  // namespace

// Optional parts are left out when empty, and the Reader takes their absence as empty, so both
// sides must agree on which attributes are optional. The numbers, HasGUIImage, the class and the
// names are required there and are therefore written in every case.
std::string DesignText(const ControlList& controls, const DesignPlaces& places, const std::string& design_path) {
    const fs::path folder = DesignFolder(design_path);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    out += kDesignRootElement;
    AppendAttribute(out, "version", std::to_string(kDesignVersion));
    out += ">\n";
    if (!places.background.empty()) {
        out += "  <background";
        AppendAttribute(out, "file", StoredPath(places.background, folder));
        out += "/>\n";
    }
    // Either value alone is enough for the element: with only an editor name it carries just the
    // editor attribute.
    if (!places.generate_folder.empty() || !places.editor_name.empty()) {
        out += "  <generate";
        if (!places.generate_folder.empty()) AppendAttribute(out, "folder", StoredPath(places.generate_folder, folder));
        if (!places.editor_name.empty()) AppendAttribute(out, "editor", places.editor_name);
        out += "/>\n";
    }
    for (const auto& record : controls) {
        out += "  <control";
        AppendAttribute(out, "class", record->class_name);
        AppendAttribute(out, "x", NumberText(record->pos_x));
        AppendAttribute(out, "y", NumberText(record->pos_y));
        AppendAttribute(out, "width", NumberText(record->size_width));
        AppendAttribute(out, "height", NumberText(record->size_height));
        AppendAttribute(out, "HasGUIImage", record->HasGUIImage ? "true" : "false");
        AppendAttribute(out, "NumStacked", NumberText(record->NumStacked));
        AppendAttribute(out, "NumImages", NumberText(record->NumImages));
        // A control with neither properties nor images is closed in its own tag; the Reader sees
        // no child elements and reads it the same way.
        if (record->properties.empty() && record->images.empty()) {
            out += "/>\n";
            continue;
        }
        out += ">\n";
        for (const PropertyEntry& p : record->properties) {
            out += "    <property";
            AppendAttribute(out, "name", p.name);
            AppendAttribute(out, "value", p.value);
            out += "/>\n";
        }
        for (const ImageSlot& slot : record->images) {
            out += "    <image";
            AppendAttribute(out, "name", slot.name);
            if (!slot.file_path.empty()) AppendAttribute(out, "file", StoredImageFile(slot.file_path, folder));
            if (!slot.bitmap_name.empty()) AppendAttribute(out, "bitmap", slot.bitmap_name);
            out += "/>\n";
        }
        out += "  </control>\n";
    }
    out += "</";
    out += kDesignRootElement;
    out += ">\n";
    return out;
}

// Opens no file at design_path, which only tells the folder for relative names. On failure error
// holds the bare reason, while ReadDesignFile gives a full sentence with the path.
std::optional<Design> ParseDesign(std::string_view bytes, const std::string& design_path, std::string& error) {
    ConfigDocument config(ConfigDocument::Attributes::kKept);
    const bool parsed = config.Parse(bytes);
    return ReadDocument(config, parsed, design_path, error);
}

std::optional<Design> ReadDesignFile(const std::string& path, std::string& message) {
    ConfigDocument config(ConfigDocument::Attributes::kKept);
    const bool loaded = config.LoadFile(path);
    std::string error;
    std::optional<Design> design = ReadDocument(config, loaded, path, error);
    // Matched by its exact words: if ConfigDocument worded it otherwise, the lookup would be
    // skipped and the user would see only the general text.
    if (!loaded && error == "Failed to open file") error = WhyNotOpened(path, error);
    if (!design) message = OpenMessage(path, error);
    return design;
}

std::optional<std::string> SaveDesignFile(const std::string& path, const ControlList& controls,
                                          const DesignPlaces& places) {
    // What a save killed half way left beside the file goes first.
    RemoveLeftoverTemporaries(path);
    // A failure to open or write is kept inside out and comes back from ReplaceAll, so nothing
    // needs checking in between.
    OutputFile out(path);
    // The path being saved to is the base of the stored names, so saving into another folder
    // writes them anew for that folder.
    out += DesignText(controls, places, path);
    const std::optional<OutputFailure> failure = ReplaceAll({&out});
    if (!failure) return std::nullopt;
    // True because this is the only file in the call: ReplaceAll can leave a file replaced only
    // when a later one fails.
    return "Could not save the design to '" + failure->path + "': " + failure->reason + ". The file was not changed.";
}

}  // namespace kw
