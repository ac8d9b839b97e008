// A byte stream drives one control record through the operations the canvas
// and the property panel perform on it, and each step is checked against a
// plain reference: 64-bit arithmetic clamped to 32 bits, strtoll for the
// leading-integer rule, snprintf for "%d".
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "model/ControlRecord.h"

namespace {

// Saturates instead of wrapping, so 2147483648 becomes 2147483647. The checks do their sums in 64
// bits first, where two 32-bit operands cannot overflow, and narrow the result here.
int32_t Clamp(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The leading-integer rule by way of the C library. A zero byte ends the
// text for strtoll; it is no digit for the program either.
int32_t ReferenceParse(const std::string& text) {
    errno = 0;
    // Text without a leading number gives 0 and trailing text is ignored, so "12px" gives 12.
    // strtoll itself stops at the 64-bit limits, which Clamp then brings to the 32-bit ones.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return Clamp(v);
}

std::string ReferenceFormat(int32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", v);
    return buffer;
}

// Duplicates on purpose: lookups see the first, DragTo and SetSize rewrite all.
const char* const kPropertyNames[] = {"pos_x", "pos_y", "size_width", "size_height", "name",
                                      "num_subpixmaps", "height_of_one_image", "pos_x",
                                      "size_height"};
// What SetProperty may be asked for: every name above and some it lacks.
const char* const kAskedNames[] = {"pos_x", "pos_y", "size_width", "size_height", "name",
                                   "num_subpixmaps", "height_of_one_image", "Pos_x",
                                   "pos_x ", "", "transparent"};

std::unique_ptr<kw::ControlRecord> MakeRecord() {
    auto record = std::make_unique<kw::ControlRecord>("CAnimKnob");
    for (const char* name : kPropertyNames) record->AddProperty(name);
    record->AddImage("handle");
    record->AddImage("background");
    return record;
}

bool HasProperty(const kw::ControlRecord& r, const std::string& name) {
    for (const auto& p : r.properties)
        if (p.name == name) return true;
    return false;
}

// Goes through every entry instead of calling GetProperty, which sees just the first; a stale
// second pos_x or size_height would otherwise go unnoticed.
void CheckAllRead(const kw::ControlRecord& r, const char* name, int32_t value) {
    for (const auto& p : r.properties)
        if (p.name == name) KW_FUZZ_CHECK(p.value == ReferenceFormat(value));
}

int32_t* Field(kw::ControlRecord& r, const std::string& name) {
    if (name == "pos_x") return &r.pos_x;
    if (name == "pos_y") return &r.pos_y;
    if (name == "size_width") return &r.size_width;
    if (name == "size_height") return &r.size_height;
    return nullptr;
}

void SetPropertyChecked(kw::ControlRecord& r, const std::string& name, const std::string& value) {
    // Taken before the call, since an unknown name must leave all four numbers as they were.
    const int32_t geometry[] = {r.pos_x, r.pos_y, r.size_width, r.size_height};
    r.SetProperty(name, value);
    if (!HasProperty(r, name)) {
        KW_FUZZ_CHECK(r.pos_x == geometry[0] && r.pos_y == geometry[1] &&
                      r.size_width == geometry[2] && r.size_height == geometry[3]);
        return;
    }
    // The text must stay exactly as given, even when the number read from it differs: "12px" is
    // kept while the field becomes 12.
    KW_FUZZ_CHECK(r.GetProperty(name) == value);
    if (int32_t* field = Field(r, name)) KW_FUZZ_CHECK(*field == ReferenceParse(value));
}

// A typed frame count divides the height the record holds as text.
void EditNumSubpixmaps(kw::ControlRecord& r, const std::string& value) {
    // Read before the edit, because the edit overwrites size_height with the quotient. Height
    // "400" and count "4" give 100; the same edit again would start from 100 and give 25.
    const int64_t h = ReferenceParse(r.GetProperty("size_height"));
    const int64_t n = ReferenceParse(value);
    KW_FUZZ_CHECK(r.EditProperty("num_subpixmaps", value));
    KW_FUZZ_CHECK(r.GetProperty("num_subpixmaps") == value);
    KW_FUZZ_CHECK(r.NumStacked == n);
    // A count of 0, which empty or non-numeric text also yields, leaves the height undivided. The
    // clamp matters for -2147483648 / -1, whose quotient is one above the 32-bit maximum.
    const int32_t q = n == 0 ? static_cast<int32_t>(h) : Clamp(h / n);
    KW_FUZZ_CHECK(r.GetProperty("height_of_one_image") == ReferenceFormat(q));
    KW_FUZZ_CHECK(r.GetProperty("size_height") == ReferenceFormat(q));
    KW_FUZZ_CHECK(r.size_height == q);
}

// A typed frame height becomes the control's height.
void EditHeightOfOneImage(kw::ControlRecord& r, const std::string& value) {
    KW_FUZZ_CHECK(r.EditProperty("height_of_one_image", value));
    KW_FUZZ_CHECK(r.GetProperty("height_of_one_image") == value);
    KW_FUZZ_CHECK(r.size_height == ReferenceParse(value));
    // The width is not edited, yet its text must come out in plain decimal form too: a size_width
    // of "12px" set earlier has to read "12" after this.
    CheckAllRead(r, "size_width", r.size_width);
    CheckAllRead(r, "size_height", r.size_height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    auto record = MakeRecord();
    // Each pass takes at least the byte that picks the operation, so the loop ends with the input.
    // If the bytes run out inside a step, the provider hands out minimum integers and empty
    // strings and the step still completes.
    while (in.remaining_bytes() > 0) {
        // Bound anew on each pass, because case 8 replaces the record behind it.
        kw::ControlRecord& r = *record;
        switch (in.ConsumeIntegralInRange<int>(0, 8)) {
        case 0: {
            const std::string name = in.PickValueInArray(kAskedNames);
            SetPropertyChecked(r, name, in.ConsumeRandomLengthString(24));
            break;
        }
        case 1: {
            const int32_t x = in.ConsumeIntegral<int32_t>(), y = in.ConsumeIntegral<int32_t>();
            r.BeginDrag(x, y);
            // With pos_x at -1 and x at 2147483647 the true offset is 2147483648, which has to be
            // stored as 2147483647.
            KW_FUZZ_CHECK(r.grab_offset_x == Clamp(int64_t{x} - r.pos_x));
            KW_FUZZ_CHECK(r.grab_offset_y == Clamp(int64_t{y} - r.pos_y));
            break;
        }
        case 2: {
            const int32_t x = in.ConsumeIntegral<int32_t>(), y = in.ConsumeIntegral<int32_t>();
            // Copied first, so that the expected position does not depend on what DragTo leaves in
            // the record. No BeginDrag need come before it.
            const int32_t gx = r.grab_offset_x, gy = r.grab_offset_y;
            r.DragTo(x, y);
            KW_FUZZ_CHECK(r.pos_x == Clamp(int64_t{x} - gx) && r.pos_y == Clamp(int64_t{y} - gy));
            CheckAllRead(r, "pos_x", r.pos_x);
            CheckAllRead(r, "pos_y", r.pos_y);
            break;
        }
        case 3: {
            const int32_t w = in.ConsumeIntegral<int32_t>(), h = in.ConsumeIntegral<int32_t>();
            r.SetSize(w, h);
            KW_FUZZ_CHECK(r.size_width == w && r.size_height == h);
            CheckAllRead(r, "size_width", w);
            CheckAllRead(r, "size_height", h);
            break;
        }
        case 4: {
            const int32_t x = in.ConsumeIntegral<int32_t>(), y = in.ConsumeIntegral<int32_t>();
            // The right and bottom edges are outside: position 10 with width 5 covers 10 to 14. A
            // zero or negative size contains no point. The differences are taken in 64 bits
            // because x - pos_x may not fit in 32.
            const bool expected = x >= r.pos_x && y >= r.pos_y &&
                                  int64_t{x} - r.pos_x < r.size_width &&
                                  int64_t{y} - r.pos_y < r.size_height;
            KW_FUZZ_CHECK(r.Contains(x, y) == expected);
            break;
        }
        case 5: {
            // The old values tell the two outcomes apart: empty text becomes "0", whatever the
            // property, and other text stays untouched.
            std::vector<std::string> before;
            for (const auto& p : r.properties) before.push_back(p.value);
            r.FillEmptyValues();
            for (std::size_t i = 0; i < r.properties.size(); ++i)
                KW_FUZZ_CHECK(r.properties[i].value == (before[i].empty() ? "0" : before[i]));
            for (const auto& slot : r.images) KW_FUZZ_CHECK(!slot.bitmap_name.empty());
            break;
        }
        case 6:
            EditNumSubpixmaps(r, in.ConsumeRandomLengthString(24));
            break;
        case 7:
            EditHeightOfOneImage(r, in.ConsumeRandomLengthString(24));
            break;
        case 8: {
            auto copy = kw::ControlRecord::CopyOf(r);
            KW_FUZZ_CHECK(copy->pos_x == r.pos_x && copy->size_height == r.size_height);
            KW_FUZZ_CHECK(copy->grab_offset_x == 0 && copy->grab_offset_y == 0);
            KW_FUZZ_CHECK(copy->properties.size() == r.properties.size());
            // Later steps run on the copy, so a copy that lost something can show up in their
            // checks. The old record is destroyed here, and r must not be used again before the
            // next pass rebinds it.
            record = std::move(copy);
            break;
        }
        }
    }
    return 0;
}
