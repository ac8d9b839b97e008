// A design survives its file: every control type of the shipped catalogue
// with every image filled, values no XML attribute keeps by itself, saved,
// read back in a fresh list and generated, gives the same code and the same
// file again; and the paths in it follow the design folder when it moves.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "fileinput/WindowsFiles.h"
#else
#include <sys/mount.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "codegen/CodeGenerator.h"
#include "design/DesignFile.h"
#include "design/DesignPaths.h"
#include "fileinput/ImageFiles.h"
#include "model/Catalogue.h"
#include "model/ControlImage.h"
#include "model/DesignSnapshot.h"
#include "support/ImageFiles.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Used both to fill the test design and as the catalogue handed to GenerateCode, so the records
// and the generator share one set of types.
const std::string kShippedCatalogue = std::string(KW_SOURCE_DIR) + "/DefaultControls.xml";

// Texts an attribute would lose or change if they were written as they are.
const char* const kValues[] = {
    "",      " leading and trailing ", "say \"hi\" & <bye>", "'single'", "Gr\xC3\xBC\xC3\x9F" "e",
    "tab\there", "two\nlines", "cr\r\nlf", "\r", "  ", "\x7F\x01", "\xFF\xFE not UTF-8", "]]>", "&amp;",
};

// Compares by position, so the order of controls, properties and images counts as part of the
// design. A failed ASSERT leaves only this function; the calling test goes on.
void ExpectSameRecords(const ControlList& a, const ControlList& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i) + " " + a[i].class_name);
        EXPECT_EQ(a[i].class_name, b[i].class_name);
        EXPECT_EQ(a[i].pos_x, b[i].pos_x);
        EXPECT_EQ(a[i].pos_y, b[i].pos_y);
        EXPECT_EQ(a[i].size_width, b[i].size_width);
        EXPECT_EQ(a[i].size_height, b[i].size_height);
        EXPECT_EQ(a[i].HasGUIImage, b[i].HasGUIImage);
        EXPECT_EQ(a[i].NumStacked, b[i].NumStacked);
        EXPECT_EQ(a[i].NumImages, b[i].NumImages);
        // Must stop here when the sizes differ, since the loop indexes both lists with a's range.
        ASSERT_EQ(a[i].properties.size(), b[i].properties.size());
        for (std::size_t p = 0; p < a[i].properties.size(); ++p) {
            EXPECT_EQ(a[i].properties[p].name, b[i].properties[p].name);
            EXPECT_EQ(a[i].properties[p].value, b[i].properties[p].value) << a[i].properties[p].name;
        }
        ASSERT_EQ(a[i].images.size(), b[i].images.size());
        for (std::size_t s = 0; s < a[i].images.size(); ++s) {
            EXPECT_EQ(a[i].images[s].name, b[i].images[s].name);
            EXPECT_EQ(a[i].images[s].file_path, b[i].images[s].file_path);
            EXPECT_EQ(a[i].images[s].bitmap_name, b[i].images[s].bitmap_name);
        }
    }
}

// Both generated texts in one value, so that a single EXPECT_EQ covers the header and the source.
struct Output {
    std::string header, source;
    bool operator==(const Output&) const = default;
};

// Takes the list by reference to non-const because generating writes into it: compare or save the
// untouched records before calling this. The editor name is the same for each call and only the
// file name varies, so the texts of two runs can be compared.
Output Generate(ControlList& controls, const TempDir& dir, const std::string& name) {
    std::vector<std::string> bitmap_names;
    RecordingReporter reporter;
    EXPECT_TRUE(GenerateCode(controls, bitmap_names, dir.File(name), "Editor", reporter, kShippedCatalogue));
    return {ReadFile(dir.File(name) + ".h"), ReadFile(dir.File(name) + ".cpp")};
}

// A failed read is recorded but does not stop the test: the caller gets an empty Design, and has
// to check the count before it indexes a control.
Design Read(const std::string& path) {
    std::string message;
    std::optional<Design> design = ReadDesignFile(path, message);
    EXPECT_TRUE(design) << message;
    return design ? std::move(*design) : Design{};
}

// Runs in two rounds. The design is first saved, read and saved again before any code is
// generated, then both lists are generated, and the original is saved and read once more with what
// the generator added to it.
TEST(DesignFile, EveryTypeAndImageSavedOpenedAndGeneratedGivesTheSameCodeAndTheSameFile) {
    TempDir dir;
    fs::create_directories(dir.path() / "skin dir");
    ControlCatalogue catalogue;
    RecordingReporter reporter;
    LoadCatalogue(catalogue, reporter, kShippedCatalogue);
    // Without this a catalogue that failed to load would leave the loops below nothing to do, and
    // the test would pass on an empty design.
    ASSERT_GT(catalogue.Count(), 20u);

    ControlList design;
    // Runs on across controls instead of starting again at each, so types with few properties
    // still reach the later texts. With 14 texts, the fifteenth property set gets the empty one
    // again.
    std::size_t value = 0;
    for (std::size_t i = 0; i < catalogue.Count(); ++i) {
        auto control = ControlRecord::CopyOf(catalogue[i]);
        for (PropertyEntry& p : control->properties)
            control->SetProperty(p.name, kValues[value++ % std::size(kValues)]);
        // Comes after the loop so that a name is distinct for each control, not one of the texts
        // above.
        control->SetProperty("name", "control" + std::to_string(i));
        // Widths start at -20 and rise by 3, so the first seven controls have a negative one
        // (control 6 gets -2, control 7 gets 1).
        control->SetSize(static_cast<int32_t>(i) * 3 - 20, 7);
        control->BeginDrag(0, 0);
        // The drag's x target is negative for controls 0 to 3 (-40 to -7) and positive from
        // control 4 on. Its y target lies at the lowest int32_t plus i, which cannot overflow
        // because i is added upwards.
        control->DragTo(static_cast<int32_t>(i) * 11 - 40, INT32_MIN + static_cast<int32_t>(i));
        control->NumStacked = static_cast<int32_t>(i) - 3;
        for (std::size_t s = 0; s < control->images.size(); ++s) {
            const std::string& slot = control->images[s].name;
            // Picks one slot in seven along i + s, for example the first slot of control 3 or the
            // second of control 2, so that the file holds both kinds of image.
            if ((i + s) % 7 == 3) {
                AttachBackgroundImage(*control, slot);
            } else {
                // Names with blanks, markup and a letter beyond ASCII.
                const std::string file = (dir.path() / "skin dir" /
                                          (control->class_name + " & <" + slot + "> kn\xC3\xB6" "b.png")).string();
                // No picture is written under this name: the test carries the path through the
                // file and never loads it.
                control->SetImagePath(slot, file);
            }
        }
        design.Append(std::move(control));
    }
    // Blanks in all three values; neither the picture nor the output folder is created.
    DesignPlaces places{(dir.path() / "skin dir" / "back ground.png").string(), (dir.path() / "out").string(),
                        "Sample Editor"};

    const std::string path = dir.File("the design.knobwright");
    // SaveDesignFile returns a message when it fails and nothing when it succeeds, hence
    // ASSERT_FALSE.
    ASSERT_FALSE(SaveDesignFile(path, design, places));
    const std::string saved = ReadFile(path);

    // Opened as a fresh program opens it: every record exactly as it was.
    Design opened = Read(path);
    // Has to come before Generate is called below, which changes both lists.
    ExpectSameRecords(design, opened.controls);
    EXPECT_EQ(opened.places, places);
    EXPECT_TRUE(DesignSnapshot(design, 0, places).Matches(opened.controls, 0, opened.places));
    // Saved to the same path, so that the paths in the file are relative to the same folder and
    // the bytes can be compared.
    ASSERT_FALSE(SaveDesignFile(path, opened.controls, opened.places));
    EXPECT_EQ(ReadFile(path), saved) << "saved again";

    // The two calls may run in either order: each has its own list and its own pair of files.
    EXPECT_EQ(Generate(opened.controls, dir, "Opened"), Generate(design, dir, "Original"));

    // What Generate wrote into the design (bitmap names, "0" for empty
    // values, names for unnamed controls) survives too.
    ASSERT_FALSE(SaveDesignFile(path, design, places));
    Design generated = Read(path);
    ExpectSameRecords(design, generated.controls);
}

TEST(DesignFile, PathsFollowTheDesignFolderWhenItMovesWithItsSkin) {
    // wxWidgets can write and read PNG only once its handler is registered; the lookup keeps a
    // second test in the same process from adding it twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    TempDir dir;
    const fs::path project = dir.path() / "project";
    fs::create_directories(project / "designs");
    fs::create_directories(project / "skin");
    const wxImage knob = SolidImage(6, 4, {255, 0, 0});
    ASSERT_TRUE(knob.SaveFile((project / "skin" / "knob.png").string(), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(knob.SaveFile((project / "skin" / "back.png").string(), wxBITMAP_TYPE_PNG));

    ControlList controls;
    // This record is built by hand, not copied from the catalogue, so the slot is added before its
    // path is set.
    auto control = std::make_unique<ControlRecord>("CKnob");
    control->AddImage("background");
    control->SetImagePath("background", (project / "skin" / "knob.png").string());
    controls.Append(std::move(control));
    // The generate folder is the design's own folder, which the file stores as ".".
    const DesignPlaces places{(project / "skin" / "back.png").string(), (project / "designs").string(), "Ed"};
    ASSERT_FALSE(SaveDesignFile((project / "designs" / "d.knobwright").string(), controls, places));
    const std::string text = ReadFile((project / "designs" / "d.knobwright").string());
    EXPECT_NE(text.find("<image name=\"background\" file=\"../skin/knob.png\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<background file=\"../skin/back.png\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<generate folder=\".\" editor=\"Ed\"/>"), std::string::npos) << text;

    const fs::path moved = dir.path() / "moved elsewhere" / "project";
    fs::create_directories(moved.parent_path());
    // The old location is gone after this, so a path stored as absolute would no longer lead to a
    // picture.
    fs::rename(project, moved);
    Design opened = Read((moved / "designs" / "d.knobwright").string());
    EXPECT_EQ(opened.places.background, (moved / "skin" / "back.png").string());
    EXPECT_EQ(opened.places.generate_folder, (moved / "designs").string());
    ASSERT_EQ(opened.controls.Count(), 1u);
    EXPECT_EQ(opened.controls[0].GetImagePath("background"), (moved / "skin" / "knob.png").string());
    // The paths name the moved pictures themselves.
    RecordingReporter reporter;
    // The size is that of the image saved above, which shows that the resolved path leads to a
    // real file.
    EXPECT_EQ(LoadImageFile(opened.controls[0].GetImagePath("background"), reporter)->GetSize(), wxSize(6, 4));
    EXPECT_EQ(LoadImageFile(opened.places.background, reporter)->GetSize(), wxSize(6, 4));
    EXPECT_TRUE(reporter.failures.empty());
}

// Save replaces the file as Generate replaces its files: on a full disk the
// old design stays byte for byte and nothing is left beside it; what a save
// killed half way left is removed by the next one.
TEST(DesignFile, AFailedSaveKeepsTheOldFileAndTheNextSaveClearsLeftovers) {
#ifdef _WIN32
    // The runner mounts a small empty file system and names it, as Windows
    // sees it, in KW_TEST_FULL_DISK.
    const char* full = std::getenv("KW_TEST_FULL_DISK");
    // An unset and an empty variable both skip the test.
    if (!full || !*full) GTEST_SKIP() << "no full disk given (KW_TEST_FULL_DISK): the runner mounts one as root";
    const fs::path disk = full;
    const std::string no_space = windows::Reason(ERROR_DISK_FULL);
#else
    TempDir dir;
    const fs::path disk = dir.path() / "small";
    fs::create_directory(disk);
    if (::mount("kw-test", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root in a namespace that allows it";
    // Declared after the TempDir and therefore destroyed before it, so the file system is detached
    // before the folder that holds it is removed. It is reached only when the mount succeeded.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk.string()};
    const std::string no_space = "No space left on device";
#endif

    const std::string path = (disk / "d.knobwright").string();
    ControlList small;
    small.Append(std::make_unique<ControlRecord>("CKnob"));
    ASSERT_FALSE(SaveDesignFile(path, small, {}));
    const std::string old = ReadFile(path);
    {
        // Writes blocks of 4096 bytes until the stream fails, which is when the disk is full.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {}
    }
    ControlList big;
    auto control = std::make_unique<ControlRecord>("CKnob");
    control->AddProperty("text");
    // Large enough not to fit on the full disk, yet small enough for the 256k one to hold beside
    // the old design once the filler is gone.
    control->SetProperty("text", std::string(100000, 't'));
    big.Append(std::move(control));
    std::vector<std::string> before;
    // Listed after the filler is written, so the filler is in both lists. The order of a directory
    // listing is unspecified, which is why both are sorted before they are compared.
    for (const auto& entry : fs::directory_iterator(disk)) before.push_back(entry.path().filename().string());
    EXPECT_EQ(SaveDesignFile(path, big, {}),
              "Could not save the design to '" + path + "': " + no_space + ". The file was not changed.");
    EXPECT_EQ(ReadFile(path), old);
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(disk)) after.push_back(entry.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // As a save killed between its temporary and the rename leaves them.
    fs::remove(disk / "filler");
    // Both have six characters between the design's name and the end or ".old"; the file below has
    // seven there and must survive the save.
    for (const char* leftover : {".d.knobwright.Ab12Cd", ".d.knobwright.Zz9Yy8.old"})
        std::ofstream(disk / leftover) << "half";
    std::ofstream(disk / ".d.knobwright.notours") << "kept";
    // The same design that was refused above, now with room for it.
    ASSERT_FALSE(SaveDesignFile(path, big, {}));
    EXPECT_FALSE(fs::exists(disk / ".d.knobwright.Ab12Cd"));
    EXPECT_FALSE(fs::exists(disk / ".d.knobwright.Zz9Yy8.old"));
    EXPECT_TRUE(fs::exists(disk / ".d.knobwright.notours"));
    std::string message;
    const std::optional<Design> saved = ReadDesignFile(path, message);
    ASSERT_TRUE(saved) << message;
    EXPECT_EQ(saved->controls[0].GetProperty("text"), std::string(100000, 't'));
}

// Paths of POSIX's form (Windows': DesignFileWindowsTest.cpp).
#ifndef _WIN32
TEST(DesignPaths, RelativeBelowASharedFolderAbsoluteOtherwise) {
    const struct {
        const char* path;
        const char* folder;
        const char* stored;
    } rows[] = {
        {"/home/me/skin/knob.png", "/home/me/skin", "knob.png"},
        {"/home/me/skin/knob.png", "/home/me/designs", "../skin/knob.png"},
        {"/home/me/a/b/c.png", "/home/me/x/y/z", "../../../a/b/c.png"},
        {"/home/me/designs/sub/knob.png", "/home/me/designs", "sub/knob.png"},
        // Nothing shared below the root: a design moved within its home
        // folder still finds a picture kept elsewhere.
        {"/usr/share/knobwright/knob.png", "/home/me/designs", "/usr/share/knobwright/knob.png"},
        {"/knob.png", "/home", "/knob.png"},
        {"/home/me/skin/../skin/./knob.png", "/home/me", "skin/knob.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // For example, knob.png in /home/me/skin seen from /home/me/designs goes up one folder and
        // is stored as "../skin/knob.png".
        EXPECT_EQ(StoredPath(row.path, row.folder), row.stored);
        // The way back gives the normalized path, so the row with ".." and "." in it returns as
        // /home/me/skin/knob.png and the expected side is normalized too.
        EXPECT_EQ(ResolvedPath(row.stored, row.folder), fs::path(row.path).lexically_normal().string());
    }
}
#endif

}  // namespace
}  // namespace kw::test
