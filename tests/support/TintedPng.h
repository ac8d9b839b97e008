#pragma once
// A small PNG of one colour with one see-through pixel, written into a test
// folder: a picture whose every version is told apart by its red and width.
#include <gtest/gtest.h>

#include <string>

#include <wx/image.h>

#include "support/TestFiles.h"

namespace kw::test {

inline std::string SaveTintedPng(const TempDir& dir, const std::string& name, unsigned char red,
                                 int width = 4) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, 3);
    image.SetRGB(wxRect(0, 0, width, 3), red, 20, 30);
    image.InitAlpha();
    image.SetAlpha(width - 1, 2, 0);
    const std::string path = dir.File(name);
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    return path;
}

}  // namespace kw::test
