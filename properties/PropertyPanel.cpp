#include "properties/PropertyPanel.h"

#include <algorithm>
#include <limits>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "model/ControlRecord.h"
#include "model/WxText.h"

namespace kw {

wxDEFINE_EVENT(EVT_SHOWN_CONTROL_CHANGING, wxCommandEvent);
wxDEFINE_EVENT(EVT_SHOWN_CONTROL_CHANGED, wxCommandEvent);

namespace {

constexpr char kEmptyTitle[] = "CControl Properties :";
constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;

// The rows of the panel, from its width: a margin on either side, the
// browse button at the right end of the path field's row, the chooser as
// wide as the path field, the grid across the whole row with the name
// column fixed and the value column taking the rest.
constexpr int kMargin = 2;
constexpr int kRowWidth = PropertyPanel::kWidth - 2 * kMargin;
constexpr int kButtonSide = 20;
constexpr int kButtonX = kRowWidth - kButtonSide;  // its right edge a margin in from the row's
constexpr int kButtonGap = 8;
constexpr int kFieldWidth = kButtonX - kButtonGap - kMargin;
constexpr int kNameColumnWidth = 80;
constexpr int kValueColumnWidth = kRowWidth - kNameColumnWidth;

// The chooser, the browse button and the path field are told apart by these
// ids in the event table.
constexpr int kImageChooserId = 0;
constexpr int kBrowseButtonId = 1;
constexpr int kImagePathFieldId = 2;

int RowsFor(std::size_t property_count) {
    const std::size_t most = std::numeric_limits<int>::max();
    return static_cast<int>(
        std::max<std::size_t>(PropertyPanel::kMinimumRows, std::min(property_count, most)));
}

}  // namespace

wxBEGIN_EVENT_TABLE(PropertyPanel, wxPanel)
    EVT_GRID_CELL_CHANGED(PropertyPanel::OnCellChange)
    EVT_COMBOBOX(kImageChooserId, PropertyPanel::OnImageSelected)
    EVT_BUTTON(kBrowseButtonId, PropertyPanel::OnChooseImage)
    EVT_TEXT_ENTER(kImagePathFieldId, PropertyPanel::OnImagePathEnter)
wxEND_EVENT_TABLE()

PropertyPanel::PropertyPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    title_label = new wxStaticText(this, wxID_ANY, kEmptyTitle, wxPoint(4, 4));
    title_label->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                false, wxEmptyString, wxFONTENCODING_DEFAULT));
    image_label = new wxStaticText(this, wxID_ANY, "Image :", wxPoint(4, 20));
    image_chooser = new wxComboBox(this, kImageChooserId, wxEmptyString, wxPoint(kMargin, 36),
                                   wxSize(kFieldWidth, 20), 0, nullptr, wxCB_READONLY);
    // GTK hands Enter to a text field only when it is created to process it.
    image_path_field = new wxTextCtrl(this, kImagePathFieldId, wxEmptyString, wxPoint(kMargin, 60),
                                      wxSize(kFieldWidth, 20), wxTE_PROCESS_ENTER);
    // Without exact fit GTK keeps its usual label padding, which leaves no
    // room for the label at this size and draws a blank button.
    browse_button = new wxButton(this, kBrowseButtonId, "...", wxPoint(kButtonX, 60),
                                 wxSize(kButtonSide, kButtonSide), wxBU_EXACTFIT);
    property_grid = new wxGrid(this, wxID_ANY, wxPoint(kMargin, 82), wxSize(kRowWidth, 360));
    CreateGrid();
}

void PropertyPanel::CreateGrid() {
    property_grid->CreateGrid(kMinimumRows, 2, wxGrid::wxGridSelectCells);
    property_grid->SetColSize(kNameColumn, kNameColumnWidth);
    property_grid->SetColSize(kValueColumn, kValueColumnWidth);
    property_grid->SetRowLabelSize(0);
    property_grid->SetColLabelSize(20);
    property_grid->SetColLabelValue(kNameColumn, "Property");
    property_grid->SetColLabelValue(kValueColumn, "Value");
    // A column attribute, so that rows added for a long record are read-only
    // in the name column as well.
    auto* names = new wxGridCellAttr;
    names->SetReadOnly();
    property_grid->SetColAttr(kNameColumn, names);
    property_grid->ClearGrid();
    // The columns keep their widths: text wider than its cell ends in an
    // ellipsis instead of running into the next one, and the tooltip of the
    // row holds it whole.
    property_grid->SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
    property_grid->GetGridWindow()->Bind(wxEVT_MOTION, &PropertyPanel::OnGridMotion, this);
}

void PropertyPanel::OnGridMotion(wxMouseEvent& event) {
    event.Skip();
    const wxPoint at = property_grid->CalcUnscrolledPosition(event.GetPosition());
    tip_row_ = property_grid->YToRow(at.y);
    ShowRowTip();
}

void PropertyPanel::ShowRowTip() {
    wxWindow* cells = property_grid->GetGridWindow();
    const int row = tip_row_ < property_grid->GetNumberRows() ? tip_row_ : wxNOT_FOUND;
    wxString tip;
    if (row != wxNOT_FOUND) {
        const wxString name = property_grid->GetCellValue(row, kNameColumn);
        if (!name.empty()) tip = name + " = " + property_grid->GetCellValue(row, kValueColumn);
    }
    if (tip.empty()) cells->UnsetToolTip();
    else if (cells->GetToolTipText() != tip) cells->SetToolTip(tip);
}

void PropertyPanel::ResizeGrid(std::size_t property_count) {
    const int wanted = RowsFor(property_count);
    const int rows = property_grid->GetNumberRows();
    if (rows < wanted) property_grid->AppendRows(wanted - rows);
    else if (rows > wanted) property_grid->DeleteRows(wanted, rows - wanted);
    property_grid->ClearGrid();
}

void PropertyPanel::WriteValues() {
    const std::size_t count =
        std::min<std::size_t>(shown_record->GetPropertyCount(), property_grid->GetNumberRows());
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i);
        property_grid->SetCellValue(row, kValueColumn,
                                    ToWx(shown_record->GetProperty(shown_record->properties[i].name)));
    }
    // The pointer may rest on a row whose value just changed: its tip must
    // not wait for the next motion to tell the new one.
    ShowRowTip();
}

void PropertyPanel::ChangeShown(const std::function<void()>& change) {
    RaiseAboutShown(EVT_SHOWN_CONTROL_CHANGING);
    change();
    RaiseAboutShown(EVT_SHOWN_CONTROL_CHANGED);
}

void PropertyPanel::ShowControl(ControlRecord* record) {
    // Text still in an open cell editor was typed for the record shown so
    // far, which is alive: let it land there before the rows change.
    if (property_grid->IsCellEditControlEnabled()) property_grid->DisableCellEditControl();
    shown_record = record;
    if (!record) {
        ClearPanel();
        return;
    }
    title_label->SetLabel(ToWx(record->GetControlClass() + " Properties :"));
    FillImageChooser();

    ResizeGrid(record->GetPropertyCount());
    const std::size_t count =
        std::min<std::size_t>(record->GetPropertyCount(), property_grid->GetNumberRows());
    for (std::size_t i = 0; i < count; ++i)
        property_grid->SetCellValue(static_cast<int>(i), kNameColumn,
                                    ToWx(record->properties[i].name));
    WriteValues();
    // A new control starts at its first row, whatever the last one scrolled to.
    property_grid->Scroll(0, 0);
    Refresh(true);
}

void PropertyPanel::RefreshValues() {
    if (!shown_record) return;
    WriteValues();
}

void PropertyPanel::ClearPanel() {
    // The record may already be gone (New empties the design first), so an
    // open cell editor is closed with nothing shown and its text is dropped.
    shown_record = nullptr;
    if (property_grid->IsCellEditControlEnabled()) property_grid->DisableCellEditControl();
    title_label->SetLabel(kEmptyTitle);
    image_chooser->Clear();
    ShowImagePath(wxEmptyString);
    ResizeGrid(0);
    ShowRowTip();
}

void PropertyPanel::OnCellChange(wxGridEvent& event) {
    const int row = event.GetRow();
    if (!shown_record || row < 0 || row >= property_grid->GetNumberRows()) return;
    // The name cell of a row shows the record's property of that index; the
    // record gives its bytes exactly, whatever the cell's text encoding did.
    const std::optional<std::string> name = shown_record->GetPropertyName(row);
    if (!name || name->empty()) return;
    const std::string value = FromWx(property_grid->GetCellValue(row, kValueColumn));
    bool others = false;
    ChangeShown([&] { others = shown_record->EditProperty(*name, value); });
    if (others) RefreshValues();
    ShowRowTip();
}

void PropertyPanel::RaiseAboutShown(wxEventType type) {
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetClientData(shown_record);
    event.StopPropagation();
    ProcessWindowEvent(event);
}

}  // namespace kw
