#include "codegen/BitmapNames.h"

#include <unordered_map>
#include <unordered_set>

#include "codegen/Identifiers.h"

namespace kw {

std::string BitmapVariableName(std::string_view path) {
    const std::size_t last_separator = path.find_last_of("/\\");
    std::string_view base = last_separator == std::string_view::npos ? path : path.substr(last_separator + 1);
    if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
    return "h" + IdentifierCharacters(base);
}

std::string ImageTag(std::string_view variable) {
    std::string tag(variable);
    if (!tag.empty()) tag[0] = 'k';
    return tag;
}

namespace {

// Gives out variables that clash with nothing already given out, with the
// background, or with a name the user typed.
class VariableNames {
public:
    VariableNames(const ControlList& placed_controls, const std::vector<std::string>& wanted)
        : wanted_(wanted.begin(), wanted.end()) {
        taken_.insert(kBackgroundVariable);
        taken_.insert(kBackgroundTag);
        for (const auto& control : placed_controls)
            if (std::string typed = control->GetProperty("name"); !typed.empty()) taken_.insert(std::move(typed));
    }

    std::string Take(const std::string& wanted) {
        std::string name = wanted;
        if (!Free(name)) {
            // A suffix never lands on a name another file wants for itself,
            // so that file keeps its plain name whatever the order.
            // After a trailing _ the number alone, so that no __ appears.
            const std::string stem = wanted.back() == '_' ? wanted : wanted + "_";
            int& suffix = next_suffix_.try_emplace(wanted, 2).first->second;
            do name = stem + std::to_string(suffix++);
            while (!Free(name) || wanted_.count(name));
        }
        taken_.insert(name);
        taken_.insert(ImageTag(name));
        return name;
    }

private:
    bool Free(const std::string& name) const { return !taken_.count(name) && !taken_.count(ImageTag(name)); }

    std::unordered_set<std::string> taken_;
    std::unordered_set<std::string> wanted_;
    std::unordered_map<std::string, int> next_suffix_;
};

}  // namespace

void AssignBitmapNames(ControlList& placed_controls, std::vector<std::string>& bitmap_names) {
    bitmap_names.clear();
    // Distinct paths in order of first use, and which entry each slot gets.
    // The keys point into the slots' paths, which nothing changes meanwhile.
    std::unordered_map<std::string_view, std::size_t> entry_of_path;
    std::vector<std::string> wanted;
    std::vector<std::pair<ImageSlot*, std::size_t>> uses;
    ForEachImageInUse(placed_controls, [&](ImageSlot& slot) {
        const auto [it, added] = entry_of_path.try_emplace(slot.file_path, wanted.size());
        if (added) wanted.push_back(BitmapVariableName(slot.file_path));
        uses.emplace_back(&slot, it->second);
    });
    VariableNames names(placed_controls, wanted);
    for (const std::string& w : wanted) bitmap_names.push_back(names.Take(w));
    for (const auto& [slot, entry] : uses) slot->bitmap_name = bitmap_names[entry];
}

}  // namespace kw
