#include "app/MainFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "app/MenuIds.h"
#include "app/Settings.h"
#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"
#include "resources/Resources.h"

namespace kw {

namespace {

constexpr int kPanelWidth = PropertyPanel::kWidth;

wxMenu* BuildFileMenu(wxMenu* recent) {
    auto* menu = new wxMenu;
    menu->Append(ID_FILE_NEW, "&New");
    menu->Append(ID_FILE_OPEN, "&Open...\tCtrl+O");
    menu->Append(ID_FILE_OPEN_RECENT, "Open &Recent", recent);
    menu->Append(ID_FILE_SAVE, "&Save\tCtrl+S");
    menu->Append(ID_FILE_SAVE_AS, "Save &As...\tCtrl+Shift+S");
    menu->AppendSeparator();
    menu->Append(ID_FILE_GENERATE_CODE, "Generate C++ Code");
    menu->AppendSeparator();
    menu->Append(ID_FILE_EXIT, "E&xit");
    return menu;
}

wxMenu* BuildInsertMenu() {
    auto* menu = new wxMenu;
    menu->Append(ID_INSERT_BACKGROUND, "New Background");
    menu->Append(ID_INSERT_CONTROL, "Control");
    return menu;
}

wxMenu* BuildHelpMenu() {
    auto* menu = new wxMenu;
    menu->Append(ID_HELP_ABOUT, "About");
    return menu;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_SIZE(MainFrame::OnSize)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_IDLE(MainFrame::OnIdle)
    EVT_MENU(ID_FILE_NEW, MainFrame::OnNew)
    EVT_MENU(ID_FILE_OPEN, MainFrame::OnOpen)
    EVT_MENU_RANGE(ID_FILE_RECENT_FIRST, ID_FILE_RECENT_LAST, MainFrame::OnOpenRecent)
    EVT_MENU(ID_FILE_SAVE, MainFrame::OnSave)
    EVT_MENU(ID_FILE_SAVE_AS, MainFrame::OnSaveAs)
    EVT_MENU(ID_FILE_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_FILE_GENERATE_CODE, MainFrame::OnGenerateCode)
    EVT_MENU(ID_INSERT_BACKGROUND, MainFrame::OnNewBackground)
    EVT_MENU(ID_INSERT_CONTROL, MainFrame::OnInsertControl)
    EVT_MENU(ID_HELP_ABOUT, MainFrame::OnAbout)
wxEND_EVENT_TABLE()
// clang-format on

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size) {
    // Created in two steps so that size events arriving while the window is
    // built already find the child pointers null.
    Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    // The recent designs, as the settings of the last run left them.
    settings_ = OpenSettings();
    recent_designs_ = std::make_unique<wxFileHistory>(ID_FILE_RECENT_LAST - ID_FILE_RECENT_FIRST + 1,
                                                      ID_FILE_RECENT_FIRST);
    // Named whole, so that designs of one name in two folders stay apart.
    recent_designs_->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    recent_menu_ = new wxMenu;
    recent_designs_->UseMenu(recent_menu_);
    settings_->SetPath("/RecentDesigns");
    recent_designs_->Load(*settings_);
    settings_->SetPath("/");

    menu_bar = new wxMenuBar;
    menu_bar->Append(BuildFileMenu(recent_menu_), "File");
    menu_bar->Append(BuildInsertMenu(), "Insert");
    menu_bar->Append(BuildHelpMenu(), "Help");
    SetMenuBar(menu_bar);

    const wxSize client = GetClientSize();
    property_panel = new PropertyPanel(this, wxID_ANY, wxPoint(0, 0),
                                       wxSize(kPanelWidth, client.y),
                                       wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel");
    design_canvas = new DesignCanvas(this, wxID_ANY, wxPoint(kPanelWidth, 0),
                                     wxSize(std::max(0, client.x - kPanelWidth), client.y),
                                     wxSUNKEN_BORDER | wxCLIP_CHILDREN, "panel", property_panel);

    menu_bar->Enable(ID_FILE_OPEN_RECENT, recent_designs_->GetCount() > 0);

    SetIcons(LoadResourceIcons("KNOBWRIGHT_ICON"));
}

MainFrame::~MainFrame() {
    // The history's menu goes with the menu bar; the history must not
    // reach it afterwards.
    recent_designs_->RemoveMenu(recent_menu_);
}

void MainFrame::Refresh(bool eraseBackground, const wxRect* rect) {
    wxFrame::Refresh(eraseBackground, rect);
    if (design_canvas) design_canvas->Refresh();
    if (property_panel) property_panel->Refresh();
}

void MainFrame::OnSize(wxSizeEvent&) {
    // Not skipped: wx's own frame layout would stretch a lone child over the
    // whole client area.
    if (property_panel) {
        const wxSize client = GetClientSize();
        property_panel->SetSize(0, 0, kPanelWidth, client.y);
    }
    if (design_canvas) {
        const wxSize client = GetClientSize();
        design_canvas->SetSize(kPanelWidth, 0, std::max(0, client.x - kPanelWidth), client.y);
    }
}

void MainFrame::GrowToShowBackground() {
    if (!design_canvas || !design_canvas->has_background) return;
    const wxSize picture = design_canvas->background_image.GetSize();
    const wxSize shown = design_canvas->GetClientSize();
    const wxSize missing(std::max(0, picture.x - shown.x), std::max(0, picture.y - shown.y));
    if (missing.x == 0 && missing.y == 0) return;

    // The canvas takes every pixel the frame gains, so the frame grows by
    // exactly what the canvas lacks.
    const wxRect area = wxDisplay(this).GetClientArea();
    wxRect rect = GetRect();
    rect.width = std::min(rect.width + missing.x, std::max(rect.width, area.width));
    rect.height = std::min(rect.height + missing.y, std::max(rect.height, area.height));
    // Keep the grown frame on the work area, moving it left or up if need be.
    if (rect.GetRight() > area.GetRight()) rect.x = std::max(area.x, area.GetRight() + 1 - rect.width);
    if (rect.GetBottom() > area.GetBottom())
        rect.y = std::max(area.y, area.GetBottom() + 1 - rect.height);
    SetSize(rect);
}

}  // namespace kw
