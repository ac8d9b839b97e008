// Generate as the user waits for it: the clock starts when the save dialog
// answers OK and stops when both files are written. The dialog is answered
// through wx's modal-dialog hook, as the GUI tests answer it, so GTK's own
// drawing of the dialog (the same for any program) is not in the figure.
// The floor is a bare frame whose command shows the same dialog and writes
// the bytes Knobwright writes for that design, the way it writes them: each
// file to a temporary beside it, flushed to the disk, then both renamed into
// place and their folder flushed.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/MenuIds.h"
#include "bench/Measures.h"
#include "tests/support/EventLoop.h"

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
        test::RunEventLoopUntil([&] { return save->GetPath() == path_; }, std::chrono::seconds(5));
        ok = Clock::now();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString path_;
};

struct Output {
    std::string header, source;
};

}  // namespace

std::string WriteFlushed(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + temporary);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("cannot write " + temporary);
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    return temporary;
}

void SyncFolder(const std::filesystem::path& file) {
    const int fd = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

class BareGenerator : public wxFrame {
public:
    explicit BareGenerator(const Output& output)
        : wxFrame(nullptr, wxID_ANY, "bare", wxPoint(0, 0), wxSize(700, 500)) {
        Bind(wxEVT_MENU, [this, &output](wxCommandEvent&) {
            wxFileDialog dialog(this, kDialogMessage, "", "", "any file (*.*)|*.*", wxFD_SAVE);
            if (dialog.ShowModal() != wxID_OK) return;
            const std::string path = dialog.GetPath().utf8_string();
            const std::string header = WriteFlushed(path + ".h", output.header);
            const std::string source = WriteFlushed(path + ".cpp", output.source);
            std::filesystem::rename(header, path + ".h");
            std::filesystem::rename(source, path + ".cpp");
            SyncFolder(path + ".h");
            SyncFolder(path + ".cpp");
        }, ID_FILE_GENERATE_CODE);
    }
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void SendGenerate(wxFrame* frame) {
    wxCommandEvent command(wxEVT_MENU, ID_FILE_GENERATE_CODE);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}

void GenerateAs(wxFrame* frame, const std::string& path) {
    SaveAs answer(path);
    SendGenerate(frame);
    if (!answer.unexpected.empty()) throw std::runtime_error("Generate showed: " + answer.unexpected);
}

double GenerateMs(Side side, int controls) {
    static int run = 0;
    // What Knobwright writes for each size of design, kept from its own
    // samples for the floor to write. Every sample writes files of a new
    // name, of the same length as the others', so that none replaces an
    // older pair.
    static std::map<int, Output> outputs;
    const std::filesystem::path path = ScratchDir() / ("Editor" + std::to_string(1000 + ++run));
    if (side == Side::kFloor && !outputs.count(controls)) GenerateMs(Side::kOurs, controls);
    std::optional<Scene> design;
    wxFrame* frame = nullptr;
    if (side == Side::kOurs) {
        design.emplace(side, controls);
        frame = design->frame;
    } else {
        frame = new BareGenerator(outputs.at(controls));
        ShowAndSettle(frame);
    }

    SaveAs answer(path.string());
    SendGenerate(frame);
    const auto written = Clock::now();

    if (side == Side::kFloor) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    if (side == Side::kOurs)
        outputs[controls] = {ReadFile(path.string() + ".h"), ReadFile(path.string() + ".cpp")};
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
