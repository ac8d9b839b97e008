/*
 * Builds a table of design files, most of them broken, each paired with the message its opening
 * should give. DesignText and ControlText put the XML together, and the rows wrap that text, or a
 * folder, pipe or missing path, in a function that makes the file only when called with a folder.
 * A test calls make, opens the path it returns and compares the message with wrong. The line
 * numbers in those messages depend on where the two helpers break lines, so a changed line break
 * there shifts many rows.
 */
#pragma once
// Design files that are no sound design, or only just one: one table, read
// by the design reader's own tests (what each one is told) and by the
// program's (a refused file changes nothing in the design that is open).
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace kw::test {

inline std::string DesignText(const std::string& inside, const std::string& root = "<knobwright_design version=\"1\">") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root + "\n" + inside + "</knobwright_design>\n";
}

inline std::string ControlText(const std::string& attributes = "", const std::string& inside = "") {
    const std::string all = " class=\"CKnob\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" HasGUIImage=\"false\" "
                            "NumStacked=\"0\" NumImages=\"0\"";
    return "  <control" + (attributes.empty() ? all : attributes) + ">\n" + inside + "  </control>\n";
}

// The rows fill this struct by position, so the order of the fields matters. The flag comes last
// with a default, so that only the row that needs it has to name it.
struct BadDesignRow {
    const char* what;
    // Makes the file in the folder and gives the path to open.
    std::function<std::string(const TempDir&)> make;
    // What the message says is wrong, after "Could not open the design
    // '<path>': "; empty when the design opens (the program's own designs
    // may hold such values).
    std::string wrong;
    bool needs_permissions = false;  // only a user other than root is refused
};

// Each call builds the table anew, including a text of more than 16 MB, so it is cheaper to keep
// the result than to call again for each row.
inline std::vector<BadDesignRow> BadDesignRows() {
    auto file = [](std::string bytes) {
        // The bytes are captured by value because the returned function outlives this call; a
        // reference to the parameter would dangle by the time make runs.
        return [bytes](const TempDir& dir) { return dir.Write("bad.knobwright", bytes); };
    };
    const std::string good = DesignText(ControlText("", "    <property name=\"name\" value=\"knob1\"/>\n"));
    // The 300 elements are never closed and have no place in a design, yet the message expected is
    // the one about depth. The limit of 200 therefore has to be noticed before either of the other
    // faults is told.
    std::string nested = "<knobwright_design version=\"1\">";
    for (int i = 0; i < 300; ++i) nested += "<a>";
    std::string thousand;
    // Names need not be unique: this text belongs to a row with an empty message, so all the
    // controls must load.
    for (int i = 0; i < 1000; ++i) thousand += ControlText("", "    <property name=\"name\" value=\"same\"/>\n");
    // Several rows sit just past a limit: 16 MB of spaces plus one, 17 attributes (a0 to a16)
    // where 16 are allowed, a name of 128 bytes against 127, and an x of -2147483649, one below
    // the smallest 32-bit number. Moving a limit means changing both the row's input and its
    // message.
    return {
        {"not XML", file("\x7F" "ELF\x02\x01\x01 binary, no markup at all\n"), "it is no XML: it holds no element"},
        {"empty", file(""), "it is empty"},
        {"cut short", file(good.substr(0, good.size() - 40)), "line 4: Error parsing Element"},
        {"a catalogue, not a design", file("<root><available_CControls/></root>"),
         "it is no Knobwright design: its first element is <root>, not <knobwright_design>"},
        {"a newer version", file(DesignText("", "<knobwright_design version=\"2\">")),
         "it is a design of format version 2, and this Knobwright reads designs up to version 1; open it "
         "with a newer Knobwright"},
        {"no version", file(DesignText("", "<knobwright_design>")),
         "line 2: <knobwright_design> names no format version"},
        {"a version that is no number", file(DesignText("", "<knobwright_design version=\"1.0\">")),
         "line 2: its format version '1.0' is not a version of Knobwright's designs"},
        {"huge", file(DesignText(std::string((std::size_t{16} << 20) + 1, ' '))), "The file is larger than 16 MB"},
        {"deeply nested", file(nested), "Elements are nested more than 200 levels deep"},
        {"an element of many attributes",
         file(DesignText("  <control a0='' a1='' a2='' a3='' a4='' a5='' a6='' a7='' a8='' a9='' a10='' a11='' "
                         "a12='' a13='' a14='' a15='' a16=''/>\n")),
         "An element has more than 16 attributes"},
        {"a folder", [](const TempDir& dir) {
             // The folder carries the same extension as the design files, so the name cannot be
             // what gets it refused.
             std::filesystem::create_directory(dir.File("folder.knobwright"));
             return dir.File("folder.knobwright");
         }, "it is a folder"},
#ifndef _WIN32  // Windows' pipes, devices and locks: tests/design/DesignFileWindowsTest.cpp
        {"a FIFO", [](const TempDir& dir) {
             ::mkfifo(dir.File("fifo.knobwright").c_str(), 0600);
             // Opening a pipe for reading normally blocks until someone opens it for writing, and
             // nobody does here. The reader has to recognise the kind of file first, or the test
             // would hang.
             return dir.File("fifo.knobwright");
         }, "it is a pipe, a device or a socket, not a file"},
#endif
        {"no file there", [](const TempDir& dir) { return dir.File("gone.knobwright"); }, "there is no such file"},
#ifndef _WIN32
        {"no read permission", [good](const TempDir& dir) {
             const std::string path = dir.Write("locked.knobwright", good);
             // Replaces the whole mode, leaving the owner write access only. It has to follow the
             // writing of the file. Root may read it all the same, which is why this row sets
             // needs_permissions.
             std::filesystem::permissions(path, std::filesystem::perms::owner_write);
             return path;
         }, "Permission denied", true},
#endif
        {"a place that is no number",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"abc\" y=\"2\" width=\"3\" height=\"4\" HasGUIImage=\"false\" "
                                     "NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the x of <control> is 'abc', not a whole number from -2147483648 to 2147483647"},
        {"a number and more",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"1\" y=\"2px\" width=\"3\" height=\"4\" HasGUIImage=\"false\" "
                                     "NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the y of <control> is '2px', not a whole number from -2147483648 to 2147483647"},
        {"an enormous size",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"1\" y=\"2\" width=\"99999999999\" height=\"4\" "
                                     "HasGUIImage=\"false\" NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the width of <control> is '99999999999', not a whole number from -2147483648 to 2147483647"},
        {"an enormous negative position",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"-2147483649\" y=\"2\" width=\"3\" height=\"4\" "
                                     "HasGUIImage=\"false\" NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the x of <control> is '-2147483649', not a whole number from -2147483648 to 2147483647"},
        {"negative sizes and positions, as dragging and typing make them",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"-2147483648\" y=\"-5\" width=\"-20\" height=\"-1\" "
                                     "HasGUIImage=\"false\" NumStacked=\"-3\" NumImages=\"-1\""))),
         ""},
        {"a missing place", file(DesignText(ControlText(" class=\"CKnob\" x=\"1\" width=\"3\" height=\"4\" "
                                                        "HasGUIImage=\"false\" NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: <control> has no y"},
        {"HasGUIImage neither true nor false",
         file(DesignText(ControlText(" class=\"CKnob\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" HasGUIImage=\"yes\" "
                                     "NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the HasGUIImage of <control> is 'yes', neither true nor false"},
        {"a control without a class",
         file(DesignText(ControlText(" class=\"\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" HasGUIImage=\"false\" "
                                     "NumStacked=\"0\" NumImages=\"0\""))),
         "line 3: the class of <control> is empty"},
        {"a property without a name", file(DesignText(ControlText("", "    <property value=\"1\"/>\n"))),
         "line 4: <property> has no name"},
        {"a name longer than the catalogue's",
         file(DesignText(ControlText("", "    <property name=\"" + std::string(128, 'n') + "\"/>\n"))),
         "line 4: the name of <property> is longer than 127 bytes"},
        {"an element of no design", file(DesignText("  <script/>\n")), "line 3: <script> has no place in a design"},
        {"an element inside an image",
         file(DesignText(ControlText("", "    <image name=\"a\">\n      <b/>\n    </image>\n"))),
         "line 5: <b> has no place inside <image>"},
        {"an attribute of no design", file(DesignText(ControlText("", "    <image name=\"a\" colour=\"red\"/>\n"))),
         "line 4: <image> takes no attribute 'colour'"},
        {"two backgrounds", file(DesignText("  <background file=\"a.png\"/>\n  <background file=\"b.png\"/>\n")),
         "line 4: a design has one <background> only"},
        {"a thousand controls of the same name", file(DesignText(thousand)), ""},
        {"pictures behind .. and absolute paths that do not exist",
         file(DesignText(ControlText("", "    <image name=\"a\" file=\"../../../no/such/knob.png\"/>\n"
                                         "    <image name=\"b\" file=\"/no/such/handle.png\"/>\n"))),
         ""},
    };
}

}  // namespace kw::test
