/*
 * Builds the texts that tell the user how a loaded design departs from the disk and from the
 * catalogue; it changes neither. Picture failures arrive already worded and are only gathered
 * under one introduction. Catalogue differences take two steps: CatalogueDifferences compares the
 * records and returns one line per differing control, and CatalogueDifferencesMessage puts the
 * introduction before that text. An empty result means there is nothing to tell, and both message
 * functions pass it on as an empty string.
 */
#include "design/OpenedDesign.h"

#include <algorithm>

#include "design/DesignPaths.h"

namespace kw {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The names in `of` that `in` lacks, in order.
template <class Entries>
std::vector<std::string> Missing(const Entries& of, const Entries& in) {
    std::vector<std::string> missing;
    for (const auto& entry : of)
        if (std::none_of(in.begin(), in.end(), [&](const auto& e) { return e.name == entry.name; }))
            missing.push_back(entry.name);
    return missing;
}

// Compares names position by position, so order counts; values and files are ignored. Both ends
// are given to std::equal, so lists of unequal length compare as different instead of being read
// past the shorter one's end.
template <class Entries>
bool SameNames(const Entries& a, const Entries& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.name == y.name; });
}

// For example "'gainKnob' (CKnob at 38, 96)", or "a control (CKnob at 38, 96)" when the name is
// empty.
std::string ControlTitle(const ControlRecord& control) {
    const std::string name = control.GetProperty("name");
    return (name.empty() ? "a control" : "'" + name + "'") + " (" + control.class_name + " at " +
           std::to_string(control.pos_x) + ", " + std::to_string(control.pos_y) + ")";
}

std::string DesignName(const std::string& design_path) { return FileNameOf(design_path); }

}  // namespace

std::string PictureProblemsMessage(const std::string& design_path, const std::vector<PictureProblem>& problems) {
    if (problems.empty()) return {};
    std::string message = "Some pictures of the design '" + DesignName(design_path) +
                          "' could not be opened. Their controls (or the background) keep the file names and "
                          "are drawn without the pictures; Save writes the names back, and Generate writes them "
                          "into the code:\n";
    // The introduction ends with a line break and each reason starts with one, so a blank line
    // parts them and the text ends without a break.
    for (const PictureProblem& p : problems) message += "\n" + p.reason;
    return message;
}

std::string CatalogueDifferences(const ControlList& controls, const ControlList& catalogue) {
    std::string out;
    for (const auto& control : controls) {
        // Points into the catalogue without owning the entry; the first entry of the same class
        // wins, and null means the type is gone.
        const ControlRecord* type = nullptr;
        for (const auto& entry : catalogue)
            if (entry->class_name == control->class_name) {
                type = entry.get();
                break;
            }
        std::vector<std::string> how;
        if (!type) {
            how.push_back("DefaultControls.xml has no type " + control->class_name);
        } else {
            if (const auto gone = Missing(control->properties, type->properties); !gone.empty())
                how.push_back("its type no longer has the properties " + Joined(gone));
            if (const auto added = Missing(type->properties, control->properties); !added.empty())
                how.push_back("its type has new properties " + Joined(added));
            if (const auto gone = Missing(control->images, type->images); !gone.empty())
                how.push_back("its type no longer has the images " + Joined(gone));
            if (const auto added = Missing(type->images, control->images); !added.empty())
                how.push_back("its type has new images " + Joined(added));
            // Order is looked at only when no name is missing on either side: a control with a, b
            // against a type with b, a gets here.
            if (how.empty() && (!SameNames(control->properties, type->properties) ||
                                !SameNames(control->images, type->images)))
                how.push_back("its type lists its properties or images in another order");
        }
        if (how.empty()) continue;
        out += "- " + ControlTitle(*control) + ": ";
        for (std::size_t i = 0; i < how.size(); ++i) out += (i ? "; " : "") + how[i];
        out += "\n";
    }
    return out;
}

std::string CatalogueDifferencesMessage(const std::string& design_path, const std::string& differences) {
    if (differences.empty()) return {};
    return "Some controls of the design '" + DesignName(design_path) +
           "' differ from their types in DefaultControls.xml. They are kept exactly as they were saved, and "
           "Generate writes them with the templates of DefaultControls.xml as it is now:\n\n" +
           differences;
}

}  // namespace kw
