#pragma once
// Driving windows the way a user does, with real wx events: mouse presses
// and moves, key releases, grid cell edits, button clicks, list choices.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace kw::test {

inline void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool left_held) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left_held);
    window->ProcessWindowEvent(event);
}

inline void LeftDown(wxWindow* w, int x, int y) { SendMouse(w, wxEVT_LEFT_DOWN, x, y, true); }
inline void DragMotion(wxWindow* w, int x, int y) { SendMouse(w, wxEVT_MOTION, x, y, true); }
inline void Hover(wxWindow* w, int x, int y) { SendMouse(w, wxEVT_MOTION, x, y, false); }
inline void LeftUp(wxWindow* w, int x, int y) { SendMouse(w, wxEVT_LEFT_UP, x, y, false); }
// A press, one move and the release there.
inline void Drag(wxWindow* w, wxPoint from, wxPoint to) {
    LeftDown(w, from.x, from.y);
    DragMotion(w, to.x, to.y);
    LeftUp(w, to.x, to.y);
}

inline void SendKey(wxWindow* window, wxEventType type, int key_code) {
    wxKeyEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_keyCode = key_code;
    window->ProcessWindowEvent(event);
}
inline void KeyDown(wxWindow* window, int key_code) { SendKey(window, wxEVT_KEY_DOWN, key_code); }
inline void KeyUp(wxWindow* window, int key_code) { SendKey(window, wxEVT_KEY_UP, key_code); }

// Types into a cell through the grid's own editor, as a user does: open the
// editor on the cell, replace its text, close it (which stores the text and
// raises the cell-change event when the text differs).
inline void TypeIntoCell(wxGrid* grid, int row, int col, const wxString& text) {
    grid->SetGridCursor(row, col);
    grid->EnableCellEditControl();
    wxGridCellEditor* editor = grid->GetCellEditor(row, col);
    if (auto* field = wxDynamicCast(editor->GetControl(), wxTextCtrl)) field->SetValue(text);
    editor->DecRef();
    grid->DisableCellEditControl();
}

// The cell-change event as the grid raises it after storing a new text.
inline void ChangeCell(wxGrid* grid, int row, int col, const wxString& text) {
    grid->SetCellValue(row, col, text);
    wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    grid->ProcessWindowEvent(event);
}

inline void Click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Any list of choices: wxComboBox or wxOwnerDrawnComboBox.
template <typename Chooser>
void Choose(Chooser* chooser, int index) {
    chooser->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, chooser->GetId());
    event.SetEventObject(chooser);
    event.SetInt(index);
    event.SetString(chooser->GetString(index));
    chooser->ProcessWindowEvent(event);
}

inline void TypeAndEnter(wxTextCtrl* field, const wxString& text) {
    field->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
    event.SetEventObject(field);
    event.SetString(text);
    field->ProcessWindowEvent(event);
}

// Counts modal dialogs and cancels each, for code that must show none.
class DialogCounter : public wxModalDialogHook {
public:
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override {
        ++shown;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace kw::test
