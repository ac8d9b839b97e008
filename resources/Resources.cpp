/*
 * Turns PNG files compiled into the program into wx bitmaps and icon bundles. A resource name is
 * looked up in a fixed table that lists its files; each file needed is then found among the
 * embedded ones and decoded from memory. An unknown name, an absent file or data that does not
 * decode gives an empty bitmap or adds no icon, so callers have to check what they get.
 */
#include "resources/Resources.h"

#include <algorithm>
#include <array>
#include <vector>

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "resources/EmbeddedFiles.h"

namespace kw {

namespace {

struct Resource {
    std::string_view name;
    // Order matters: LoadResourceBitmap takes the first file alone, while LoadResourceIcons tries
    // them all.
    std::vector<std::string_view> files;
};

const std::array<Resource, 2>& Resources() {
    static const std::array<Resource, 2> resources{{
        {"KNOBWRIGHT_ICON", {"icon-16.png", "icon-32.png", "icon-48.png"}},
        {"ABOUT_PIC", {"about-128.png"}},
    }};
    return resources;
}

const std::vector<std::string_view>* FilesOf(std::string_view name) {
    const auto& all = Resources();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [name](const Resource& r) { return r.name == name; });
    // The pointer stays valid after the return because the table is static.
    return it == all.end() ? nullptr : &it->files;
}

// Decodes with a handler of our own rather than through the registered ones,
// so that the pictures load whatever image handlers the program has set up.
wxImage DecodeEmbedded(std::string_view file_name) {
    const auto files = EmbeddedFiles();
    const auto it = std::find_if(files.begin(), files.end(),
                                 [file_name](const EmbeddedFile& f) { return f.name == file_name; });
    wxImage image;
    if (it == files.end()) return image;
    wxMemoryInputStream stream(it->data, it->size);
    wxPNGHandler png;
    // Passing false keeps the handler from logging errors; on failure the caller gets a fresh
    // image that is not IsOk().
    if (!png.LoadFile(&image, stream, false)) return wxImage();
    return image;
}

}  // namespace

wxBitmap LoadResourceBitmap(std::string_view name) {
    const auto* files = FilesOf(name);
    if (!files || files->empty()) return wxBitmap();
    const wxImage image = DecodeEmbedded(files->front());
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIconBundle LoadResourceIcons(std::string_view name) {
    wxIconBundle bundle;
    const auto* files = FilesOf(name);
    if (!files) return bundle;
    for (std::string_view file : *files) {
        const wxImage image = DecodeEmbedded(file);
        // A size that does not decode is left out, and the others still reach the bundle.
        if (!image.IsOk()) continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}

}  // namespace kw
