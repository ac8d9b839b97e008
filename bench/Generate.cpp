// Generate as the user waits for it: the clock starts when the save dialog
// answers OK and stops when both files are written. The dialog is answered
// through wx's modal-dialog hook, as the GUI tests answer it, so GTK's own
// drawing of the dialog (the same for any program) is not in the figure.
// The floor is a bare frame whose command shows the same dialog and writes
// two tiny files.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/MenuIds.h"
#include "bench/Measures.h"

namespace kw::bench {

namespace {

using Clock = std::chrono::steady_clock;

const wxString kDialogMessage = "Editor Name? (no extension)";

class SaveAs : public wxModalDialogHook {
public:
    explicit SaveAs(const std::string& path) : path_(wxString::FromUTF8(path)) { Register(); }
    ~SaveAs() override { Unregister(); }

    Clock::time_point ok;
    std::string unexpected;  // text of any other dialog that opened

protected:
    int Enter(wxDialog* dialog) override {
        auto* save = dynamic_cast<wxFileDialog*>(dialog);
        if (!save) {
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            unexpected = (box ? box->GetMessage() : dialog->GetTitle()).utf8_string();
            return wxID_OK;
        }
        save->SetPath(path_);
        // GTK's chooser takes a path only once it has read the folder.
        for (int i = 0; i < 5000 && save->GetPath() != path_; ++i) {
            wxYield();
            wxMilliSleep(1);
        }
        ok = Clock::now();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString path_;
};

class BareGenerator : public wxFrame {
public:
    BareGenerator() : wxFrame(nullptr, wxID_ANY, "bare", wxPoint(0, 0), wxSize(700, 500)) {
        Bind(wxEVT_MENU, [this](wxCommandEvent&) {
            wxFileDialog dialog(this, kDialogMessage, "", "", "any file (*.*)|*.*", wxFD_SAVE);
            if (dialog.ShowModal() != wxID_OK) return;
            const std::string path = dialog.GetPath().utf8_string();
            std::ofstream(path + ".h") << "#pragma once\n";
            std::ofstream(path + ".cpp") << "#include \"" << dialog.GetFilename().utf8_string()
                                         << ".h\"\n";
        }, ID_FILE_GENERATE_CODE);
    }
};

}  // namespace

double GenerateMs(Side side, int controls) {
    static int run = 0;
    const std::filesystem::path path = ScratchDir() / ("Editor" + std::to_string(++run));
    std::optional<Scene> design;
    wxFrame* frame = nullptr;
    if (side == Side::kOurs) {
        design.emplace(side, controls);
        frame = design->frame;
    } else {
        frame = new BareGenerator;
        ShowAndSettle(frame);
    }

    SaveAs answer(path.string());
    wxCommandEvent command(wxEVT_MENU, ID_FILE_GENERATE_CODE);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    const auto written = Clock::now();

    if (side == Side::kFloor) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    std::error_code ec;
    const bool both = std::filesystem::file_size(path.string() + ".h", ec) > 0 && !ec &&
                      std::filesystem::file_size(path.string() + ".cpp", ec) > 0 && !ec;
    std::filesystem::remove(path.string() + ".h", ec);
    std::filesystem::remove(path.string() + ".cpp", ec);
    if (!answer.unexpected.empty()) throw std::runtime_error("Generate showed: " + answer.unexpected);
    if (!both) throw std::runtime_error("Generate did not write both files");
    return std::chrono::duration<double, std::milli>(written - answer.ok).count();
}

}  // namespace kw::bench
