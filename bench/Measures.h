#pragma once
// One sample of each measure, for ours or its floor. Each builds what it
// works on and drops it again, so that no measure runs beside another's
// windows or allocations.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "bench/Scene.h"

namespace kw::bench {

// From starting the program to its first painted window, in ms.
double LaunchMs(Side side);
// From the save dialog's OK to both files written, in ms.
double GenerateMs(Side side, int controls);
// File > Generate C++ Code sent to the frame, its save dialog answered with
// path (no extension); throws when any other dialog opened.
void SendGenerate(wxFrame* frame);
void GenerateAs(wxFrame* frame, const std::string& path);
// The design-to-host loop, in ms: one control moved, Generate, the example
// plug-in rebuilt with the README's commands, EditorHost showing the
// editor. The floor compiles and links an editor changed by hand and shows
// it in the same host. With lld false, both build trees are configured with
// LINK_WITH_LLD off; with it true they link with lld, as the README's
// commands do where it is installed. Throws NotTaken without a VST3 SDK, or
// for lld without lld.
double LoopMs(Side side, bool lld);

// The floors' safe write: a temporary beside the file, written whole and
// flushed to the disk; its name is returned, for the caller to rename. And
// the flush of a file's folder after a rename.
std::string WriteFlushed(const std::string& path, const std::string& bytes);
void SyncFolder(const std::filesystem::path& file);

// A measure that cannot be taken on this machine, with the reason.
struct NotTaken : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Median over one drag of the time from a motion event sent to the X server
// to the finished paint that follows it, in ms.
double DragMs(Side side, int controls, wxSize canvas = kCanvasSize);
// Median over 20 edits of the first knob's pos_x in the property panel,
// from Enter to the canvas's finished paint, in ms.
double EditMs(Side side, int controls, wxSize canvas);
// File > Open of a design of that many knobs saved by Knobwright, from the
// file chosen to the design shown, in ms; the floor reads it with TinyXML,
// decodes its pictures and paints them in a bare window.
double OpenMs(Side side, int controls);
// File > Save of that design to a new file, in ms; the floor writes the same
// document with TinyXML, as safely.
double SaveMs(Side side, int controls);
// Growth of the peak resident set, in MiB, measured in a process of its own.
double PeakMiB(Side side);
// The same growth from the program as it starts to a 2400 x 1600 background
// loaded and shown whole.
double BackgroundMiB(Side side);

// Drags knob 0 of the scene with real pointer events, step by step; returns
// each step's latency in ms.
std::vector<double> Drag(Scene& scene, int steps);

// The body of that process: prints the growth in bytes.
inline constexpr char kMemoryChildFlag[] = "--memory-child=";
int RunMemoryChild(Side side);
inline constexpr char kBackgroundMemoryChildFlag[] = "--background-memory-child=";
int RunBackgroundMemoryChild(Side side);

// Runs program with args and returns what it wrote to standard output. With
// first_byte set, stops at the first byte and returns when it came, in ms
// from the start.
struct ChildOutput {
    std::string text;
    double first_byte_ms = 0;
};
ChildOutput RunChild(const std::string& program, const std::vector<std::string>& args,
                     bool first_byte);

}  // namespace kw::bench
