/*
 * Fills in the empty names of a design's controls and, separately, describes the names that would
 * stop the generated code from compiling. Naming needs the image variables to be settled first,
 * because they and their tags are numbered around. The checking pass changes nothing: it counts
 * how often each name occurs, then turns the first objection to each control into one line of a
 * single message.
 */
#include "codegen/ControlNames.h"

#include <unordered_map>
#include <unordered_set>

#include "codegen/BitmapNames.h"
#include "codegen/Identifiers.h"

namespace kw {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first "name" entry, the one the templates write; null when there is none.
template <typename Record>
auto NameEntry(Record& control) -> decltype(&control.properties.front()) {
    // A const record gives a pointer to const, so the naming pass can write through the result
    // while the checking pass can only read.
    for (auto& p : control.properties)
        if (p.name == "name") return &p;
    return nullptr;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Why the compiler refuses a control's name; empty when it does not.
std::string Fault(const std::string& name, std::size_t uses, std::string_view editor_name) {
    // The first match wins, so two controls both named int are each reported as a keyword, not as
    // duplicates. An empty name already stops here.
    if (!IsIdentifier(name)) return Quoted(name) + " is not a C++ identifier";
    if (IsKeyword(name)) return Quoted(name) + " is a C++ keyword";
    if (IsReserved(name)) return Quoted(name) + " is reserved for the compiler";
    if (name == kBackgroundVariable || name == kBackgroundTag)
        return Quoted(name) + " is the background image's name";
    if (name == editor_name) return Quoted(name) + " is the editor's class name";
    if (uses > 1) return Quoted(name) + " is used by another control too";
    return {};
}

}  // namespace

std::string UnnamedControlStem(std::string_view class_name) {
    // CKnob loses its C, but Clock keeps it because a small letter follows. The size test keeps
    // the second index in range.
    if (class_name.size() >= 2 && class_name[0] == 'C' && IsUpper(class_name[1])) class_name.remove_prefix(1);
    std::string stem = IdentifierCharacters(class_name);
    if (!stem.empty() && IsUpper(stem[0])) stem[0] = static_cast<char>(stem[0] - 'A' + 'a');
    // 3DKnob becomes control3DKnob. From here on the stem is never empty, which the call to back()
    // below relies on.
    if (stem.empty() || !IsLetter(stem[0])) stem = "control" + stem;
    // knob21 could be the 21st knob or the first CKnob2.
    if (IsDigit(stem.back())) stem += '_';
    return stem;
}

void NameUnnamedControls(ControlList& placed_controls, const std::vector<std::string>& bitmap_names) {
    std::unordered_set<std::string> taken{kBackgroundVariable, kBackgroundTag};
    for (const std::string& b : bitmap_names) {
        taken.insert(b);
        taken.insert(ImageTag(b));
    }
    // Typed names are collected before any number is given out, so a typed knob1 counts even when
    // it comes last: two unnamed CKnob controls then get knob2 and knob3.
    for (const auto& control : placed_controls)
        if (const PropertyEntry* entry = NameEntry(*control); entry && !entry->value.empty())
            taken.insert(entry->value);

    // The next number to try per stem, so that many unnamed controls of one
    // class cost one try each.
    std::unordered_map<std::string, int> next_number;
    for (auto& control : placed_controls) {
        PropertyEntry* entry = NameEntry(*control);
        if (!entry || !entry->value.empty()) continue;
        const std::string stem = UnnamedControlStem(control->class_name);
        // A reference, so the increments below stay in the map for the next control of this stem.
        int& number = next_number.try_emplace(stem, 1).first->second;
        std::string name;
        do name = stem + std::to_string(number++);
        while (taken.count(name));
        taken.insert(name);
        entry->value = std::move(name);
    }
}

std::string NameWarnings(const ControlList& placed_controls, std::string_view editor_name) {
    std::unordered_map<std::string, std::size_t> uses;
    // Counting everything first lets the first of two equal names be reported as well as the
    // second.
    for (const auto& control : placed_controls)
        if (const PropertyEntry* entry = NameEntry(*control)) ++uses[entry->value];

    std::string lines;
    for (const auto& control : placed_controls) {
        const PropertyEntry* entry = NameEntry(*control);
        const std::string fault =
            entry ? Fault(entry->value, uses[entry->value], editor_name) : "has no \"name\" property";
        if (fault.empty()) continue;
        lines += control->class_name + " at (" + std::to_string(control->pos_x) + ", " +
                 std::to_string(control->pos_y) + "): " + fault + "\n";
    }
    // Tested apart from the controls, so a bad editor name is reported even in a design without
    // any.
    if (!IsIdentifier(editor_name) || IsKeyword(editor_name) || IsReserved(editor_name))
        lines += "The editor name " + Quoted(editor_name) + " cannot be a C++ class name\n";
    if (lines.empty()) return {};
    return "The files are written, but the compiler will refuse these names:\n" + lines +
           "Rename them and generate again.";
}

void ReportNameWarnings(const ControlList& placed_controls, std::string_view editor_name, Reporter& reporter) {
    if (const std::string warnings = NameWarnings(placed_controls, editor_name); !warnings.empty())
        reporter.Report(warnings, kNameWarningCaption);
}

}  // namespace kw
