#pragma once
// Designs, generation in a scratch folder and wx log capture for the code
// generator's tests.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "codegen/CodeGenerator.h"
#include "model/Catalogue.h"
#include "model/WxText.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw::test {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

// The part of the design that the generator reads, as the canvas holds it.
struct Design {
    ControlList placed_controls;
    std::vector<std::string> bitmap_names;
    std::string background;  // the background's file, "" for none

    // A placed control with these properties (name, value) and images
    // (name, file path); empty values stay empty. An image linked to the
    // background gets "hBack" as path and bitmap name, as the panel sets it.
    ControlRecord& Add(const std::string& class_name, const NamedValues& properties,
                       const NamedValues& images = {}) {
        auto record = std::make_unique<ControlRecord>(class_name);
        for (const auto& [name, value] : properties) record->AddProperty(name);
        for (const auto& [name, value] : properties)
            if (!value.empty()) record->SetProperty(name, value);
        for (const auto& [name, path] : images) record->AddImage(name);
        for (const auto& [name, path] : images)
            if (!path.empty()) record->SetImagePath(name, path);
        for (const auto& [name, path] : images)
            if (path == "hBack") record->SetImageBitmapName(name, "hBack");
        ControlRecord& added = *record;
        placed_controls.Append(std::move(record));
        return added;
    }
};

struct Generated {
    std::string header;
    std::string source;
    std::vector<Failure> failures;
};

// Writes xml as the folder's DefaultControls.xml and generates editor_name
// into the same folder.
inline Generated GenerateIn(const TempDir& dir, const std::string& xml, Design& design,
                            const std::string& editor_name = "MyEditor") {
    const std::string config = dir.Write("DefaultControls.xml", xml);
    RecordingReporter reporter;
    const std::string output = dir.File(editor_name);
    GenerateCode(design.placed_controls, design.bitmap_names, output, editor_name, reporter, config,
                 design.background);
    return {ReadFile(output + ".h"), ReadFile(output + ".cpp"), reporter.failures};
}

// A configuration with the given class elements and file templates.
inline std::string Config(const std::string& classes, const std::string& header,
                          const std::string& source = "") {
    return "<root><available_CControls>" + classes + "</available_CControls><code_body><code><header>" +
           header + "</header><source>" + source + "</source></code></code_body></root>";
}

// Everything wx logs while the object lives.
class LogCapture : public wxLog {
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string All() const {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        return all;
    }
    std::vector<std::string> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
        messages.push_back(FromWx(message));
    }

private:
    wxLog* previous_;
};

// The catalogue the program ships, read as the program reads it.
inline const std::string kShipped = std::string(KW_SOURCE_DIR) + "/DefaultControls.xml";

inline ControlCatalogue ShippedCatalogue() {
    ControlCatalogue catalogue;
    RecordingReporter reporter;
    LoadCatalogue(catalogue, reporter, kShipped);
    EXPECT_TRUE(reporter.failures.empty());
    return catalogue;
}

}  // namespace kw::test
