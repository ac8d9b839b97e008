#pragma once
// What a design knows of the files around it, besides its controls: the
// picture of its background and where its last Generate wrote the editor.
#include <string>

namespace kw {

struct DesignPlaces {
    // The background picture's file; kept when the picture is missing, so
    // that the design still names it.
    std::string background;
    // The folder and the editor name of the last Generate that wrote both
    // files; empty before the first.
    std::string generate_folder;
    std::string editor_name;

    bool Empty() const { return background.empty() && generate_folder.empty() && editor_name.empty(); }
    bool operator==(const DesignPlaces&) const = default;
};

}  // namespace kw
