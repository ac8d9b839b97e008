#pragma once
// Shared by the main-frame tests: a frame started in a temporary working
// directory beside a small DefaultControls.xml, menu commands, mouse events,
// and answers for the modal dialogs the commands open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <wx/combobox.h>
#include <wx/odcombo.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include "app/MainFrame.h"
#include "app/MenuIds.h"
#include "canvas/DesignCanvas.h"
#include "canvas/InsertControlDialog.h"
#include "properties/PropertyPanel.h"
#include "support/EventDriving.h"
#include "support/FileDialogs.h"
#include "support/ImageFiles.h"
#include "support/ModalAnswers.h"
#include "support/TestFiles.h"

namespace kw::test {

// Three control types: an image strip of three frames, an image used whole
// (no NumStacked) and a plain box. The templates write every keyword once.
extern const char kFixtureConfig[];

// Writes a picture of horizontal bands, one colour per band, top to bottom.
std::string WriteBandedImage(const TempDir& dir, const std::string& name, int width,
                             int band_height, const std::vector<wxColour>& bands,
                             wxBitmapType type = wxBITMAP_TYPE_PNG);

// Sends a menu command the way a click on the menu item does.
bool SendMenu(wxWindow* frame, int id);

// Lets queued events and repaints run.
void Settle();

// Runs code that must open no modal dialog at all.
template <class F>
void WithoutDialogs(F code) {
    wxTestingModalHook hook;
    code();
    hook.CheckUnmetExpectations();
}

// The "Choose an image file" dialog, made for owner: checks how it is set
// up and answers with a path (or cancels when path is empty).
ExpectFileDialog ImageFileAnswer(const std::string& path, wxWindow* owner);
// The "Editor Name? (no extension)" dialog of the frame, likewise.
ExpectFileDialog EditorNameAnswer(const std::string& path, wxWindow* frame);

// A main frame of 700 x 500, shown, in a fresh working directory that holds
// the fixture DefaultControls.xml (or what a test writes instead).
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the frame; call again after changing the configuration.
    void StartFrame();

    DesignCanvas& Canvas() { return *frame->design_canvas; }
    PropertyPanel& Panel() { return *frame->property_panel; }
    // What a paint of the canvas shows.
    wxImage CanvasPixels();

    TempDir dir;
    TempDir settings;
    std::unique_ptr<ScopedCwd> cwd;
    MainFrame* frame = nullptr;
};

}  // namespace kw::test

// Insert > Control: picks the catalogue entry at index (through the list's
// own selection event, as a click does; -1 leaves the first entry) and ends
// the dialog with id.
template <>
class wxExpectModal<kw::InsertControlDialog>
    : public wxExpectModalBase<kw::InsertControlDialog> {
public:
    explicit wxExpectModal(int index = -1, int id = wxID_OK) : index_(index), id_(id) {}

protected:
    int OnInvoked(kw::InsertControlDialog* dialog) const override {
        if (index_ >= 0) kw::test::Choose(dialog->type_chooser, index_);
        return id_;
    }

private:
    int index_;
    int id_;
};
