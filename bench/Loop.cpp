// The loop a plug-in developer lives in: one control moved in Knobwright,
// Generate, the example plug-in rebuilt with the README's own commands, and
// the SDK's EditorHost showing the editor.
//
// The commands are read from the README's section on building the example,
// so that the figure follows whatever the README tells a user: its
// configure line, its build lines (all of them once, to build the SDK and
// the hosts before the first sample), and its last build line as the loop's.
// They run as written, in a folder where examples/ is the repository's and
// with HOME set to a folder holding vst3sdk (the SDK), my-editor (where
// Generate writes SampleEditor) and my-skin (the sample skin).
//
// The floor is the least that loop can cost: the same compile of the editor
// and the same link of the plug-in, run straight from the commands the
// build system would run (taken once from a Ninja tree of its own), after a
// hand edit of SampleEditor.cpp, then the same host showing it.
//
// The loop is measured twice, each in trees of its own: linked with lld, as
// the README's commands do where it is installed, and with the compiler's own
// linker (LINK_WITH_LLD off, added to the configure of both sides).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "bench/Measures.h"
#include "bench/Present.h"
#include "canvas/DesignCanvas.h"
#include "ui/LogReporter.h"
#include "ui/Pictures.h"

extern char** environ;

namespace kw::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The example's design on the sample skin: the controls a user places for
// the example's parameters (tags 0 to 4), with their first images.
struct Placed {
    const char* name;
    const char* type;
    int x, y, width, height, tag;
    const char* image;
};
constexpr Placed kDesign[] = {
    {"gainKnob", "CKnob", 38, 96, 56, 56, 0, "knob_body.png"},
    {"shapeKnob", "CAnimKnob", 122, 96, 56, 56, 3, "knob_strip.png"},
    {"levelSlider", "CVerticalSlider", 475, 100, 28, 150, 1, "slider_track_vertical.png"},
    {"bypassButton", "COnOffButton", 43, 306, 48, 24, 2, "button_strip.png"},
    {"octaveSwitch", "CVerticalSwitch", 56, 210, 24, 48, 4, "switch_strip_vertical.png"},
    {"resetButton", "CKickButton", 204, 206, 48, 24, -1, "kick_strip.png"},
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Runs command with /bin/sh in folder, its output appended to log; extra
// entries ("NAME=value") replace those of the environment. Returns the exit
// status.
int Shell(const std::string& command, const fs::path& folder, const fs::path& log,
          const std::vector<std::string>& extra = {}, const std::vector<std::string>& drop = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra) replaced |= x.substr(0, x.find('=')) == name;
        for (const std::string& d : drop) replaced |= d == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string sh = "/bin/sh", dash_c = "-c", text = command;
    char* argv[] = {sh.data(), dash_c.data(), text.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, sh.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start /bin/sh");
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The README's shell lines in the section on building the example, with
// continuation lines joined.
struct ReadmeCommands {
    std::string configure;
    std::vector<std::string> builds;
};

ReadmeCommands ReadReadme(const fs::path& readme) {
    std::istringstream text(ReadFile(readme));
    ReadmeCommands found;
    std::string line, logical;
    bool in_section = false, in_code = false;
    while (std::getline(text, line)) {
        if (line.rfind("### From a design to a plug-in in a host", 0) == 0) in_section = true;
        else if (in_section && line.rfind("## ", 0) == 0) break;
        if (!in_section) continue;
        const std::size_t start = line.find_first_not_of(' ');
        const std::string trimmed = start == std::string::npos ? "" : line.substr(start);
        if (trimmed.rfind("```", 0) == 0) {
            in_code = !in_code;
            continue;
        }
        if (!in_code) continue;
        logical += trimmed;
        if (!logical.empty() && logical.back() == '\\') {
            logical.pop_back();
            continue;
        }
        if (logical.rfind("cmake -S examples/plugin", 0) == 0 && found.configure.empty())
            found.configure = logical;
        else if (logical.rfind("cmake --build build-plugin", 0) == 0)
            found.builds.push_back(logical);
        logical.clear();
    }
    if (found.configure.empty() || found.builds.empty())
        throw NotTaken("the README's section on building the example has no 'cmake -S examples/plugin' "
                       "and 'cmake --build build-plugin' lines");
    return found;
}

// The SDK from VST3_SDK_DIR, or VST3_SDK_ARCHIVE unpacked once beside the
// bench's build.
fs::path FindSdk(const fs::path& root) {
    auto is_sdk = [](const fs::path& dir) { return fs::exists(dir / "vstgui4/vstgui/vstgui.h"); };
    if (const char* dir = std::getenv("VST3_SDK_DIR"); dir && *dir) {
        if (!is_sdk(dir)) throw NotTaken(std::string("VST3_SDK_DIR '") + dir + "' is no VST3 SDK with VSTGUI");
        return fs::absolute(dir);
    }
    const char* archive = std::getenv("VST3_SDK_ARCHIVE");
    if (!archive || !*archive) throw NotTaken("no VST3 SDK: set VST3_SDK_DIR or VST3_SDK_ARCHIVE");
    const fs::path unpacked = root / "sdk";
    const fs::path stamp = root / "sdk.stamp";
    const std::string mark = fs::absolute(archive).string() + " " +
                             std::to_string(fs::file_size(archive)) + " " +
                             std::to_string(fs::last_write_time(archive).time_since_epoch().count());
    if (!is_sdk(unpacked / "vst3sdk") || ReadFile(stamp) != mark) {
        fs::remove_all(unpacked);
        fs::create_directories(unpacked);
        std::fprintf(stderr, "loop: unpacking %s\n", archive);
        if (Shell("tar -xJf '" + fs::absolute(archive).string() + "'", unpacked, root / "sdk.log") != 0 ||
            !is_sdk(unpacked / "vst3sdk"))
            throw NotTaken(std::string("VST3_SDK_ARCHIVE '") + archive + "' does not unpack to vst3sdk/");
        WriteFile(stamp, mark);
    }
    return unpacked / "vst3sdk";
}

Display* Server() { return static_cast<Display*>(wxGetDisplayInfo().dpy); }

// EditorHost's window holds its own child, and that one the editor's frame.
constexpr int kEditorDepth = 2;

// EditorHost refuses to start where the XEMBED atoms are missing.
void CreateXembedAtoms() {
    const long zero = 0;
    for (const char* name : {"_XEMBED_INFO", "_XEMBED"}) {
        const Atom atom = XInternAtom(Server(), name, False);
        XChangeProperty(Server(), DefaultRootWindow(Server()), atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&zero), 1);
    }
    XSync(Server(), False);
}

bool Viewable(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(Server(), window, &attributes) && attributes.map_state == IsViewable;
}

std::vector<Window> Children(Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(Server(), window, &root, &parent, &children, &count)) {
        out.assign(children, children + count);
        if (children) XFree(children);
    }
    return out;
}

// Whether a viewable window lies depth levels or more below window.
bool ViewableBelow(Window window, int depth) {
    for (Window child : Children(window))
        if (Viewable(child) && (depth <= 1 || ViewableBelow(child, depth - 1))) return true;
    return false;
}

// A top-level window that was not there before the host started, shown,
// holding the window the editor's frame opened in it.
bool EditorShown(const std::vector<Window>& before) {
    for (Window top : Children(DefaultRootWindow(Server()))) {
        if (std::find(before.begin(), before.end(), top) != before.end()) continue;
        if (Viewable(top) && ViewableBelow(top, kEditorDepth)) return true;
    }
    return false;
}

// Starts EditorHost on the bundle and returns once it shows the editor;
// then ends it (it cannot always close its own window, see the README).
void ShowInHost(const fs::path& build, const fs::path& log) {
    std::string host = (build / "bin/Release/editorhost").string();
    std::string bundle = (build / "VST3/Release/KnobwrightExample.vst3").string();
    char* argv[] = {host.data(), bundle.data(), nullptr};
    const std::vector<Window> before = Children(DefaultRootWindow(Server()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, host.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + host);
    const auto give_up = Clock::now() + std::chrono::seconds(30);
    bool shown = false;
    while (!(shown = EditorShown(before)) && Clock::now() < give_up) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (pid) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    if (!shown) throw std::runtime_error("EditorHost did not show the editor: see " + log.string());
}

struct Loop {
    fs::path root, home, work, skin, editor, build;
    fs::path floor_build, floor_editor;
    ReadmeCommands readme;
    std::string floor_compile, floor_link;
    std::string sources[2];  // SampleEditor.cpp with the knob at either place
    int ours_samples = 0, floor_samples = 0;
};

// Knobwright's main frame holding the example's design, shown.
MainFrame* OpenDesign(const Loop& loop) {
    auto* frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(900, 500));
    DesignCanvas& canvas = *frame->design_canvas;
    canvas.LoadBackground((loop.skin / "background.png").string());
    for (const Placed& p : kDesign) {
        const ControlRecord* type = nullptr;
        for (const auto& entry : canvas.catalogue)
            if (entry->GetControlClass() == p.type) type = entry.get();
        if (!type) throw std::runtime_error(std::string("the shipped catalogue has no ") + p.type);
        auto record = ControlRecord::CopyOf(*type);
        record->SetProperty("name", p.name);
        record->SetProperty("tag", std::to_string(p.tag));
        record->SetProperty("pos_x", std::to_string(p.x));
        record->SetProperty("pos_y", std::to_string(p.y));
        record->SetProperty("size_width", std::to_string(p.width));
        record->SetProperty("size_height", std::to_string(p.height));
        record->SetProperty("transparent", "true");
        const std::string image = (loop.skin / p.image).string();
        record->SetImagePath(type->images.at(0).name, image);
        LogReporter log;
        record->SetImageBitmap(type->images.at(0).name, LoadPicture(image, log));
        canvas.placed_controls.Append(std::move(record));
    }
    ShowAndSettle(frame);
    return frame;
}

void SendMouse(wxWindow* window, wxEventType type, wxPoint at, bool held) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetPosition(at);
    event.SetLeftDown(held);
    window->ProcessWindowEvent(event);
}

// The gain knob dragged one pixel right (even samples) or back left.
void MoveKnob(MainFrame* frame, int sample) {
    DesignCanvas* canvas = frame->design_canvas;
    const ControlRecord& knob = canvas->placed_controls[0];
    const wxPoint grab(knob.pos_x + 20, knob.pos_y + 20);
    const wxPoint to = grab + wxPoint(sample % 2 ? -1 : 1, 0);
    SendMouse(canvas, wxEVT_LEFT_DOWN, grab, true);
    SendMouse(canvas, wxEVT_MOTION, to, true);
    SendMouse(canvas, wxEVT_LEFT_UP, to, false);
}

void Run(const std::string& what, const std::string& command, const fs::path& folder,
         const fs::path& log, const std::vector<std::string>& extra = {},
         const std::vector<std::string>& drop = {}) {
    if (Shell(command, folder, log, extra, drop) != 0)
        throw NotTaken(what + " failed: '" + command + "', see " + log.string());
}

std::string CommandWith(const std::string& listing, const std::string& a, const std::string& b) {
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return line;
    throw NotTaken("the floor's build has no command with '" + a + "' and '" + b + "'");
}

// Ninja runs a target's pre-link and post-build steps in its link command,
// joined by " && "; the floor runs the linker's part only.
std::string LinkOnly(const std::string& command) {
    std::size_t from = 0;
    while (from <= command.size()) {
        const std::size_t to = std::min(command.find(" && ", from), command.size());
        const std::string part = command.substr(from, to - from);
        if (part.find(" -shared ") != std::string::npos && part.find("KnobwrightExample.so") != std::string::npos)
            return part;
        from = to + 4;
    }
    throw NotTaken("the floor's link command has no linker part: " + command);
}

Loop& Prepared(bool lld) {
    static std::optional<Loop> prepared_for[2];
    static std::string failed_for[2];
    std::optional<Loop>& prepared = prepared_for[lld];
    std::string& failed = failed_for[lld];
    if (!failed.empty()) throw NotTaken(failed);
    if (prepared) return *prepared;
    try {
        Loop loop;
        const fs::path base = fs::path(KW_BENCH_BINARY_DIR) / "loop";
        loop.root = lld ? base : base / "without-lld";
        loop.home = loop.root / "home";
        loop.work = loop.root / "work";
        loop.editor = loop.home / "my-editor";
        loop.skin = loop.home / "my-skin";
        loop.build = loop.work / "build-plugin";
        loop.floor_build = loop.root / "floor-build";
        loop.floor_editor = loop.root / "floor-editor";
        fs::create_directories(loop.root);
        loop.readme = ReadReadme(fs::path(KW_SOURCE_DIR) / "README.md");
        const std::string linker = lld ? "" : " -DLINK_WITH_LLD=OFF";
        loop.readme.configure += linker;
        const fs::path sdk = FindSdk(base);
        for (const fs::path& dir : {loop.home, loop.work, loop.editor, loop.floor_editor})
            fs::create_directories(dir);
        auto link = [](const fs::path& to, const fs::path& at) {
            fs::remove(at);
            fs::create_directory_symlink(to, at);
        };
        link(sdk, loop.home / "vst3sdk");
        link(fs::path(KW_SOURCE_DIR) / "examples/sample-skin", loop.skin);
        link(fs::path(KW_SOURCE_DIR) / "examples", loop.work / "examples");
        const fs::path log = loop.root / "setup.log";
        fs::remove(log);

        // The design generated at both places of the knob; the second is
        // where the loop starts from.
        MainFrame* frame = OpenDesign(loop);
        for (int place = 0; place < 2; ++place) {
            MoveKnob(frame, place);
            GenerateAs(frame, (loop.editor / "SampleEditor").string());
            loop.sources[(place + 1) % 2] = ReadFile(loop.editor / "SampleEditor.cpp");
        }
        frame->Destroy();
        wxTheApp->ProcessIdle();
        if (loop.sources[0] == loop.sources[1]) throw std::runtime_error("moving the knob changed no code");

        std::fprintf(stderr, "loop: configuring and building the example (once)\n");
        const std::vector<std::string> home{"HOME=" + loop.home.string()};
        std::vector<std::string> setup = home;
        setup.push_back("CMAKE_BUILD_PARALLEL_LEVEL=" + std::to_string(std::thread::hardware_concurrency()));
        // A tree configured by other commands (another generator, say) is
        // not one the README's would leave.
        const fs::path configured = loop.root / "configure.stamp";
        if (ReadFile(configured) != loop.readme.configure) fs::remove_all(loop.build);
        Run("the README's configure", loop.readme.configure, loop.work, log, home);
        WriteFile(configured, loop.readme.configure);
        if (lld && ReadFile(log).find("-- Linking with lld") == std::string::npos)
            throw NotTaken("the README's configure does not link with lld here (Debian: lld)");
        for (const std::string& build : loop.readme.builds)
            Run("the README's build", build, loop.work, log, setup);

        // The floor's own tree, whose commands are plain to read.
        fs::copy_file(loop.editor / "SampleEditor.h", loop.floor_editor / "SampleEditor.h",
                      fs::copy_options::overwrite_existing);
        WriteFile(loop.floor_editor / "SampleEditor.cpp", loop.sources[0]);
        Run("the floor's configure",
            "cmake -S '" + (fs::path(KW_SOURCE_DIR) / "examples/plugin").string() + "' -B '" +
                loop.floor_build.string() + "' -G Ninja -DCMAKE_BUILD_TYPE=Release -DVST3_SDK_DIR='" +
                sdk.string() + "' -DEDITOR_DIR='" + loop.floor_editor.string() +
                "' -DEDITOR_BACKGROUND='" + (loop.skin / "background.png").string() + "'" + linker,
            loop.root, log);
        Run("the floor's build",
            "cmake --build '" + loop.floor_build.string() + "' --target KnobwrightExample editorhost",
            loop.root, log, setup);
        const fs::path listing = loop.root / "floor-commands.txt";
        fs::remove(listing);
        Run("listing the floor's commands",
            "ninja -C '" + loop.floor_build.string() + "' -t commands KnobwrightExample", loop.root,
            listing);
        const std::string commands = ReadFile(listing);
        loop.floor_compile = CommandWith(commands, "SampleEditor.cpp.o", " -c ");
        loop.floor_link = LinkOnly(CommandWith(commands, "-shared", "KnobwrightExample.so"));
        CreateXembedAtoms();
        prepared = std::move(loop);
        return *prepared;
    } catch (const std::exception& e) {
        failed = e.what();
        throw NotTaken(failed);
    }
}

}  // namespace

double LoopMs(Side side, bool lld) {
    Loop& loop = Prepared(lld);
    const int sample = side == Side::kOurs ? loop.ours_samples++ : loop.floor_samples++;
    const fs::path log = loop.root / "loop.log";
    if (side == Side::kOurs) {
        MainFrame* frame = OpenDesign(loop);
        // The design as the last sample left it: the knob where that sample
        // moved it.
        if (sample % 2) MoveKnob(frame, 0);
        const auto start = Clock::now();
        MoveKnob(frame, sample);
        GenerateAs(frame, (loop.editor / "SampleEditor").string());
        Run("the README's loop build", loop.readme.builds.back(), loop.work, log,
            {"HOME=" + loop.home.string()}, {"CMAKE_BUILD_PARALLEL_LEVEL"});
        ShowInHost(loop.build, log);
        const auto end = Clock::now();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        return std::chrono::duration<double, std::milli>(end - start).count();
    }
    const auto start = Clock::now();
    WriteFile(loop.floor_editor / "SampleEditor.cpp", loop.sources[(sample + 1) % 2]);
    Run("the floor's compile", loop.floor_compile, loop.floor_build, log);
    Run("the floor's link", loop.floor_link, loop.floor_build, log);
    ShowInHost(loop.floor_build, log);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace kw::bench
