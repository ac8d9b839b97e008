#pragma once
// One VSTGUI control: a control type of the catalogue, or a control placed
// on the design (a copy of a catalogue entry).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ImageSlot.h"
#include "model/PropertyEntry.h"

namespace kw {

class ControlRecord {
public:
    explicit ControlRecord(std::string_view class_name);
    // A placed control starts as a copy of a catalogue entry: names, values,
    // settings and geometry are copied, grab offsets and decoded pictures not.
    static std::unique_ptr<ControlRecord> CopyOf(const ControlRecord& from);

    ControlRecord(const ControlRecord&) = delete;
    ControlRecord& operator=(const ControlRecord&) = delete;

    // Properties
    void AddProperty(std::string_view name);
    std::size_t GetPropertyCount() const { return properties.size(); }
    std::optional<std::string> GetPropertyName(std::size_t index) const;
    std::string GetProperty(std::string_view name) const;
    void SetProperty(std::string_view name, std::string_view value);
    // A value the user typed: stored as SetProperty does, and a frame count
    // or frame height resizes the control to one frame. True when other
    // values changed with it.
    bool EditProperty(std::string_view name, std::string_view value);
    const std::string& GetControlClass() const { return class_name; }

    // Images
    void AddImage(std::string_view name);
    std::optional<std::string> GetImageName(std::size_t index) const;
    void SetImagePath(std::string_view image_name, std::string_view path);
    std::string GetImagePath(std::string_view image_name) const;
    void SetImageBitmapName(std::string_view image_name, std::string_view bitmap_name);
    std::string GetImageBitmapName(std::string_view image_name) const;
    // The first slot of that name takes the picture (null: none); with no
    // such slot the record is unchanged.
    void SetImageBitmap(std::string_view image_name, std::shared_ptr<const Picture> picture);
    // The picture of slot 0, or null: the one the canvas draws.
    const Picture* FirstSlotBitmap() const;

    // The first entry of that name, or null; later ones of the same name are
    // out of reach of every lookup.
    const PropertyEntry* FindProperty(std::string_view name) const;
    const ImageSlot* FindImage(std::string_view name) const;

    // Geometry
    void BeginDrag(int32_t x, int32_t y);
    void DragTo(int32_t x, int32_t y);
    // A drag step by (dx, dy) whatever the grab: the position fields and
    // texts follow, clamped to 32 bits.
    void MoveBy(int32_t dx, int32_t dy);
    void SetSize(int32_t width, int32_t height);
    bool Contains(int32_t x, int32_t y) const;

    // Every empty property value and bitmap name becomes "0".
    void FillEmptyValues();

    std::vector<PropertyEntry> properties;
    std::vector<ImageSlot> images;
    std::string class_name;
    int32_t NumImages = 0;
    bool HasGUIImage = false;
    int32_t NumStacked = 0;
    int32_t pos_x = 0;
    int32_t pos_y = 0;
    int32_t size_width = 0;
    int32_t size_height = 0;
    int32_t grab_offset_x = 0;
    int32_t grab_offset_y = 0;

private:
    void WriteAll(std::string_view name, int32_t value);
    void PlaceAt(int64_t x, int64_t y);
};

}  // namespace kw
