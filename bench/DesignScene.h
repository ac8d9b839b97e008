#pragma once
// A design of image controls on the real canvas and property panel, in a
// frame of its own, and the same picture drawn by a bare window from bitmaps
// converted once: the two sides of the drag-step case.
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace kw {
class DesignCanvas;
class PropertyPanel;
}  // namespace kw

namespace kw::bench {

inline constexpr int kCanvasWidth = 1600;
inline constexpr int kCanvasHeight = 1000;
inline constexpr int kStripSize = 64;  // each frame of a strip
inline constexpr int kStripFrames = 4;
// A plug-in editor repeats a handful of knob pictures over many controls.
inline constexpr int kDistinctStrips = 10;

// The PNG files every scene uses (written once per process).
struct SceneFiles {
    std::string background;
    std::vector<std::string> strips;
};
const SceneFiles& Files();

// Where control i sits, and the two places a drag step alternates between.
wxPoint ControlPosition(int i);

class DesignScene {
public:
    explicit DesignScene(int controls);
    ~DesignScene();

    // Appends image controls the way inserting them would leave them.
    void AddControls(int controls);
    // The left press that starts the drag of control 0.
    void Press();
    // One left-button motion, handled and painted, its picture on the server.
    void Step();
    int Paints() const { return paints_; }

    wxFrame* frame = nullptr;
    PropertyPanel* panel = nullptr;
    DesignCanvas* canvas = nullptr;

private:
    int paints_ = 0;
    unsigned step_ = 0;
};

class FloorScene {
public:
    explicit FloorScene(int controls);
    ~FloorScene();
    void Step();
    int Paints() const;

    wxFrame* frame = nullptr;

private:
    class Window;
    Window* window_ = nullptr;
    unsigned step_ = 0;
};

// Brings a scene's frame up and waits until the server shows it.
void ShowAndSettle(wxFrame* frame);

}  // namespace kw::bench
