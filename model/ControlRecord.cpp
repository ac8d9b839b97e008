/*
 * Keeps a control as two lists searched by name, properties and image slots, plus integer geometry
 * fields. Position and size exist twice, as fields and as property texts. SetProperty parses a
 * text into its field, while PlaceAt and SetSize set the fields and write the texts back through
 * WriteAll, so geometry changes should go through these methods. A drag calls BeginDrag once to
 * store the grab offset, then DragTo for the pointer positions that follow.
 */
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

// Properties and images alike, const or not.
template <typename Entries>
auto FirstNamed(Entries& entries, std::string_view name) -> decltype(&entries.front()) {
    for (auto& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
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
    // The value starts empty, and the stored name is what CutName returns, so that is the spelling
    // lookups have to match.
    properties.push_back(PropertyEntry{"", CutName(name)});
}

std::optional<std::string> ControlRecord::GetPropertyName(std::size_t index) const {
    if (index >= properties.size()) return std::nullopt;
    return properties[index].name;
}

const PropertyEntry* ControlRecord::FindProperty(std::string_view name) const {
    return FirstNamed(properties, name);
}

std::string ControlRecord::GetProperty(std::string_view name) const {
    const PropertyEntry* p = FindProperty(name);
    return p ? p->value : std::string();
}

void ControlRecord::SetProperty(std::string_view name, std::string_view value) {
    PropertyEntry* p = FirstNamed(properties, name);
    // A geometry name without a property entry leaves its field unchanged too.
    if (!p) return;
    p->value = std::string(value);
    // The entry keeps the text exactly as given and the field takes the number parsed from it, so
    // the two may differ in form until WriteAll next rewrites the text.
    if (name == "pos_x") pos_x = ParseLeadingInt(value);
    else if (name == "pos_y") pos_y = ParseLeadingInt(value);
    else if (name == "size_width") size_width = ParseLeadingInt(value);
    else if (name == "size_height") size_height = ParseLeadingInt(value);
}

bool ControlRecord::EditProperty(std::string_view name, std::string_view value) {
    if (!FindProperty(name)) return false;
    SetProperty(name, value);
    if (name == "num_subpixmaps") {
        // The frames divide the control's present height, whatever it was
        // before: a second count divides the divided height again.
        const int32_t frames = ParseLeadingInt(value);
        NumStacked = frames;
        // With size_height at 120, a count of 4 gives 30, and a count of 3 entered after that
        // gives 10.
        const std::string one = FormatInt(DivideOrKeep(ParseLeadingInt(GetProperty("size_height")), frames));
        SetProperty("height_of_one_image", one);
        // SetProperty also parses this text into the size_height field, so hit testing sees the
        // new height at once.
        SetProperty("size_height", one);
        return true;
    }
    if (name == "height_of_one_image") {
        // The width is passed back unchanged because SetSize sets both dimensions. NumStacked
        // keeps its value.
        SetSize(size_width, ParseLeadingInt(value));
        return true;
    }
    // The value has been stored by now; false only says that no other property text changed with
    // it.
    return false;
}

void ControlRecord::AddImage(std::string_view name) {
    images.push_back(ImageSlot{"", CutName(name), "", nullptr});
    // Recounted from the list after each addition, and capped so that the narrowing cast stays in
    // range.
    NumImages = images.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
                    ? std::numeric_limits<int32_t>::max()
                    : static_cast<int32_t>(images.size());
}

std::optional<std::string> ControlRecord::GetImageName(std::size_t index) const {
    if (index >= images.size()) return std::nullopt;
    return images[index].name;
}

const ImageSlot* ControlRecord::FindImage(std::string_view name) const {
    return FirstNamed(images, name);
}

void ControlRecord::SetImagePath(std::string_view image_name, std::string_view path) {
    if (ImageSlot* s = FirstNamed(images, image_name)) s->file_path = std::string(path);
}

std::string ControlRecord::GetImagePath(std::string_view image_name) const {
    const ImageSlot* s = FindImage(image_name);
    return s ? s->file_path : std::string();
}

void ControlRecord::SetImageBitmapName(std::string_view image_name, std::string_view bitmap_name) {
    if (ImageSlot* s = FirstNamed(images, image_name)) s->bitmap_name = std::string(bitmap_name);
}

std::string ControlRecord::GetImageBitmapName(std::string_view image_name) const {
    const ImageSlot* s = FindImage(image_name);
    return s ? s->bitmap_name : std::string();
}

void ControlRecord::SetImageBitmap(std::string_view image_name, std::shared_ptr<const Picture> picture) {
    if (ImageSlot* s = FirstNamed(images, image_name)) s->bitmap = std::move(picture);
}

const Picture* ControlRecord::FirstSlotBitmap() const {
    return images.empty() ? nullptr : images.front().bitmap.get();
}

void ControlRecord::BeginDrag(int32_t x, int32_t y) {
    // The offset runs from the control's corner to the pointer. Grabbing at x = 110 a control at
    // 100 stores 10, and DragTo with x = 150 then places it at 140.
    grab_offset_x = Clamp32(int64_t{x} - pos_x);
    grab_offset_y = Clamp32(int64_t{y} - pos_y);
}

void ControlRecord::WriteAll(std::string_view name, int32_t value) {
    // Unlike SetProperty, this reaches every entry of the name, so duplicates also show the
    // field's value.
    const std::string text = FormatInt(value);
    for (PropertyEntry& p : properties)
        if (p.name == name) p.value = text;
}

void ControlRecord::PlaceAt(int64_t x, int64_t y) {
    // The fields are clamped before the texts are written from them, so both hold the same number
    // even at the 32-bit limits.
    pos_x = Clamp32(x);
    pos_y = Clamp32(y);
    WriteAll("pos_x", pos_x);
    WriteAll("pos_y", pos_y);
}

void ControlRecord::DragTo(int32_t x, int32_t y) {
    PlaceAt(int64_t{x} - grab_offset_x, int64_t{y} - grab_offset_y);
}

void ControlRecord::MoveBy(int32_t dx, int32_t dy) { PlaceAt(int64_t{pos_x} + dx, int64_t{pos_y} + dy); }

void ControlRecord::SetSize(int32_t width, int32_t height) {
    // Sizes are stored as given. With a zero or negative width or height, Contains is false for
    // every point.
    size_width = width;
    size_height = height;
    WriteAll("size_width", size_width);
    WriteAll("size_height", size_height);
}

bool ControlRecord::Contains(int32_t x, int32_t y) const {
    // The left and top edges belong to the control, the right and bottom ones do not: pos_x 5 with
    // width 10 covers x from 5 to 14. Subtracting in 64 bits avoids the overflow that pos_x +
    // size_width could cause near the limits.
    return x >= pos_x && y >= pos_y && int64_t{y} - pos_y < size_height &&
           int64_t{x} - pos_x < size_width;
}

void ControlRecord::FillEmptyValues() {
    // Only the texts change here: the geometry fields are not parsed again, and an empty file_path
    // stays empty.
    for (PropertyEntry& p : properties)
        if (p.value.empty()) p.value = "0";
    for (ImageSlot& s : images)
        if (s.bitmap_name.empty()) s.bitmap_name = "0";
}

}  // namespace kw
