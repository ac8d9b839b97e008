#pragma once
// A decoded picture as the design holds it. The model knows its size, which
// sizes controls and tells how many rows the canvas shows; its pixels are
// kept once, in the form the window that draws them uses, by a kind of
// picture of the module that makes it. Never changed once made, so the
// slots of one file share one.
#include <cstdint>

#include <wx/gdicmn.h>

namespace kw {

class Picture {
public:
    Picture(int32_t width, int32_t height) : width_(width), height_(height) {}
    virtual ~Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    wxSize GetSize() const { return {width_, height_}; }

private:
    int32_t width_;
    int32_t height_;
};

}  // namespace kw
