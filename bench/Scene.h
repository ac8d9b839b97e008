#pragma once
// The picture the drag, memory and Generate measures work on: a background
// (1600 x 1000 unless a measure asks for another size) with round 64 x 64
// knobs from ten files, repeated over the design as a plug-in editor
// repeats a few pictures. Shown either by
// Knobwright's main frame (the design as loading a background and inserting
// controls leaves it) or by a bare window that draws the same pixels from
// bitmaps converted once.
#include <filesystem>
#include <string>

#include <wx/frame.h>

namespace kw::bench {

inline constexpr int kCanvasWidth = 1600;
inline constexpr int kCanvasHeight = 1000;
inline constexpr int kKnobSize = 64;
// The design of a large plug-in editor.
inline const wxSize kLargeCanvasSize(2400, 1600);

// The run's working folder: the shipped catalogue, the pictures and the
// generated files. Removed at exit.
const std::filesystem::path& ScratchDir();
inline const wxSize kCanvasSize(kCanvasWidth, kCanvasHeight);

// Writes the pictures into the scratch folder (once per process and size).
void WritePictures(wxSize canvas = kCanvasSize);
std::string BackgroundPath(wxSize canvas);

// Where a drag of knob 0 takes hold at each step, in the surface's client
// coordinates: two points a few pixels apart, alternating.
wxPoint GrabPoint(int step);

enum class Side { kOurs, kFloor };

class Scene {
public:
    // Ours: Knobwright's main frame holding the design. Floor: a bare frame
    // whose one window draws the same picture.
    Scene(Side side, int controls, wxSize canvas = kCanvasSize);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The floor's edit: knob 0 moved to top_left, where it was and where it
    // is invalidated.
    void MoveBareKnob(wxPoint top_left);

    wxFrame* frame = nullptr;
    wxWindow* surface = nullptr;  // the window that shows the picture
    int paints = 0;               // paint events the surface has had
};

// Shows the frame and returns once the server shows it and nothing is left
// to paint.
void ShowAndSettle(wxFrame* frame);

}  // namespace kw::bench
