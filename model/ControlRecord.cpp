#include "model/ControlRecord.h"

#include <limits>

#include "model/IntegerText.h"
#include "model/Names.h"

namespace kw {

namespace {

// Geometry arithmetic is done in 64 bits and clamped, so that dragging or
// typing extreme coordinates never overflows a 32-bit field.
int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

ControlRecord::ControlRecord(std::string_view name) : class_name(CutName(name)) {}

std::unique_ptr<ControlRecord> ControlRecord::CopyOf(const ControlRecord& from) {
    auto copy = std::make_unique<ControlRecord>(from.class_name);
    copy->NumImages = from.NumImages;
    copy->HasGUIImage = from.HasGUIImage;
    copy->NumStacked = from.NumStacked;
    copy->pos_x = from.pos_x;
    copy->pos_y = from.pos_y;
    copy->size_width = from.size_width;
    copy->size_height = from.size_height;
    copy->properties = from.properties;
    copy->images.reserve(from.images.size());
    for (const ImageSlot& slot : from.images)
        copy->images.push_back(ImageSlot{slot.bitmap_name, slot.name, slot.file_path, nullptr});
    return copy;
}

void ControlRecord::AddProperty(std::string_view name) {
    properties.push_back(PropertyEntry{"", CutName(name)});
}

std::optional<std::string> ControlRecord::GetPropertyName(std::size_t index) const {
    if (index >= properties.size()) return std::nullopt;
    return properties[index].name;
}

PropertyEntry* ControlRecord::FindProperty(std::string_view name) {
    for (PropertyEntry& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

const PropertyEntry* ControlRecord::FindProperty(std::string_view name) const {
    for (const PropertyEntry& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::string ControlRecord::GetProperty(std::string_view name) const {
    const PropertyEntry* p = FindProperty(name);
    return p ? p->value : std::string();
}

void ControlRecord::SetProperty(std::string_view name, std::string_view value) {
    PropertyEntry* p = FindProperty(name);
    if (!p) return;
    p->value = std::string(value);
    if (name == "pos_x") pos_x = ParseLeadingInt(value);
    else if (name == "pos_y") pos_y = ParseLeadingInt(value);
    else if (name == "size_width") size_width = ParseLeadingInt(value);
    else if (name == "size_height") size_height = ParseLeadingInt(value);
}

void ControlRecord::AddImage(std::string_view name) {
    images.push_back(ImageSlot{"", CutName(name), "", nullptr});
    NumImages = images.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
                    ? std::numeric_limits<int32_t>::max()
                    : static_cast<int32_t>(images.size());
}

std::optional<std::string> ControlRecord::GetImageName(std::size_t index) const {
    if (index >= images.size()) return std::nullopt;
    return images[index].name;
}

ImageSlot* ControlRecord::FindImage(std::string_view name) {
    for (ImageSlot& s : images)
        if (s.name == name) return &s;
    return nullptr;
}

const ImageSlot* ControlRecord::FindImage(std::string_view name) const {
    for (const ImageSlot& s : images)
        if (s.name == name) return &s;
    return nullptr;
}

void ControlRecord::SetImagePath(std::string_view image_name, std::string_view path) {
    if (ImageSlot* s = FindImage(image_name)) s->file_path = std::string(path);
}

std::string ControlRecord::GetImagePath(std::string_view image_name) const {
    const ImageSlot* s = FindImage(image_name);
    return s ? s->file_path : std::string();
}

void ControlRecord::SetImageBitmapName(std::string_view image_name, std::string_view bitmap_name) {
    if (ImageSlot* s = FindImage(image_name)) s->bitmap_name = std::string(bitmap_name);
}

std::string ControlRecord::GetImageBitmapName(std::string_view image_name) const {
    const ImageSlot* s = FindImage(image_name);
    return s ? s->bitmap_name : std::string();
}

void ControlRecord::SetImageBitmap(std::string_view image_name, std::unique_ptr<wxImage> image) {
    if (ImageSlot* s = FindImage(image_name)) s->bitmap = std::move(image);
}

const wxImage* ControlRecord::FirstSlotBitmap() const {
    return images.empty() ? nullptr : images.front().bitmap.get();
}

void ControlRecord::BeginDrag(int32_t x, int32_t y) {
    grab_offset_x = Clamp32(int64_t{x} - pos_x);
    grab_offset_y = Clamp32(int64_t{y} - pos_y);
}

void ControlRecord::WriteAll(std::string_view name, int32_t value) {
    const std::string text = FormatInt(value);
    for (PropertyEntry& p : properties)
        if (p.name == name) p.value = text;
}

void ControlRecord::DragTo(int32_t x, int32_t y) {
    pos_x = Clamp32(int64_t{x} - grab_offset_x);
    pos_y = Clamp32(int64_t{y} - grab_offset_y);
    WriteAll("pos_x", pos_x);
    WriteAll("pos_y", pos_y);
}

void ControlRecord::SetSize(int32_t width, int32_t height) {
    size_width = width;
    size_height = height;
    WriteAll("size_width", size_width);
    WriteAll("size_height", size_height);
}

bool ControlRecord::Contains(int32_t x, int32_t y) const {
    return x >= pos_x && y >= pos_y && int64_t{y} - pos_y < size_height &&
           int64_t{x} - pos_x < size_width;
}

void ControlRecord::FillEmptyValues() {
    for (PropertyEntry& p : properties)
        if (p.value.empty()) p.value = "0";
    for (ImageSlot& s : images)
        if (s.bitmap_name.empty()) s.bitmap_name = "0";
}

}  // namespace kw
