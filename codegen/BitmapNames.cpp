#include "codegen/BitmapNames.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <wx/filename.h>

#include "codegen/CodeGenerator.h"
#include "model/WxText.h"

namespace kw {

std::string PathSeparators() { return FromWx(wxFileName::GetPathSeparators()); }

std::string BitmapVariableName(std::string_view path, std::string_view separators) {
    const std::size_t last_separator =
        separators.size() == 1 ? path.rfind(separators[0]) : path.find_last_of(separators);
    const std::size_t start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
    const std::size_t end = path.size() >= 4 ? path.size() - 4 : 0;
    std::string name = "h";
    if (end > start) name += path.substr(start, end - start);
    return name;
}

std::string ImageTag(std::string_view variable) {
    std::string tag(variable);
    if (!tag.empty()) tag[0] = 'k';
    return tag;
}

namespace {

// Image index i of a control is looked up by the name of slot i, so it
// reaches the first slot of that name. Small controls are searched directly;
// a control with very many slots gets a table, so that no input turns the
// walk quadratic.
class FirstSlotByName {
public:
    explicit FirstSlotByName(std::vector<ImageSlot>& images) : images_(images) {
        if (images.size() <= kDirectSearchLimit) return;
        first_.reserve(images.size());
        for (std::size_t i = 0; i < images.size(); ++i) first_.try_emplace(images[i].name, i);
    }

    ImageSlot& operator()(std::size_t index) const {
        const std::string& name = images_[index].name;
        if (first_.empty()) {
            for (std::size_t j = 0; j < index; ++j)
                if (images_[j].name == name) return images_[j];
            return images_[index];
        }
        return images_[first_.at(name)];
    }

private:
    static constexpr std::size_t kDirectSearchLimit = 16;
    std::vector<ImageSlot>& images_;
    std::unordered_map<std::string_view, std::size_t> first_;
};

void AssignNames(ControlList& placed_controls, std::vector<std::string>& bitmap_names, bool fill_empty_values) {
    bitmap_names.clear();
    const std::string separators = PathSeparators();

    // The keys point into the slots' paths, which nothing changes during the
    // walk. A slot's name is final once its file has an entry, so it is set at
    // once; reading the slots again per file, as the rule is worded, gives the
    // same names.
    std::size_t slots = 0;
    for (const auto& control : placed_controls) slots += control->images.size();
    std::unordered_map<std::string_view, std::size_t> entry_of_path;
    entry_of_path.reserve(slots);

    for (auto& control : placed_controls) {
        // Indexes beyond the slots (a NumImages setting larger than the list)
        // name no image and are passed over.
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max(control->NumImages, 0)), control->images.size());
        const FirstSlotByName slot_at(control->images);
        for (std::size_t i = 0; i < count; ++i) {
            ImageSlot& slot = slot_at(i);
            const std::string& path = slot.file_path;
            if (path.empty() || path == std::string_view("hBack")) continue;
            const auto [it, added] = entry_of_path.try_emplace(path, bitmap_names.size());
            if (added) bitmap_names.push_back(BitmapVariableName(path, separators));
            slot.bitmap_name = bitmap_names[it->second];
        }
        // Only this control's own slots were named, so filling it now gives
        // what filling every control after the whole walk would.
        if (fill_empty_values) control->FillEmptyValues();
    }
}

}  // namespace

void AssignBitmapNames(ControlList& placed_controls, std::vector<std::string>& bitmap_names) {
    AssignNames(placed_controls, bitmap_names, false);
}

void AssignBitmapNamesAndFillEmptyValues(ControlList& placed_controls, std::vector<std::string>& bitmap_names) {
    AssignNames(placed_controls, bitmap_names, true);
}

}  // namespace kw
