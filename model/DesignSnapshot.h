#pragma once
// What of a design the user would have to build again by hand: every placed
// control's class, values, images and place, which background it has, and
// where it was last generated to. Two snapshots are equal when the designs
// look, save and generate the same, so a snapshot taken when the design was
// last saved or opened tells whether anything since would be lost, whichever
// edit made the change.
#include <cstdint>
#include <string>
#include <vector>

#include "model/ControlList.h"
#include "model/DesignPlaces.h"

namespace kw {

class DesignSnapshot {
public:
    // The empty design.
    DesignSnapshot() = default;
    // background: 0 for no picture, else a number that the design's owner
    // changes with every picture it takes as the background.
    DesignSnapshot(const ControlList& controls, std::uint64_t background, DesignPlaces places = {});

    bool Empty() const { return controls_.empty() && background_ == 0 && places_.Empty(); }
    bool operator==(const DesignSnapshot&) const = default;
    // The same as comparing with a snapshot of that design, without making
    // one: cheap enough to ask after every event.
    bool Matches(const ControlList& controls, std::uint64_t background, const DesignPlaces& places) const;

private:
    struct Image {
        std::string name;
        std::string file_path;
        std::string bitmap_name;
        bool operator==(const Image&) const = default;
    };
    struct Control {
        std::string class_name;
        std::vector<std::string> property_names;
        std::vector<std::string> values;
        std::vector<Image> images;
        std::int32_t pos_x = 0, pos_y = 0, width = 0, height = 0, frames = 0;
        bool operator==(const Control&) const = default;
    };
    static bool Same(const Control& c, const ControlRecord& record);

    std::vector<Control> controls_;
    std::uint64_t background_ = 0;
    DesignPlaces places_;
};

}  // namespace kw
