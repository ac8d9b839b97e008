// Opening and saving a design as the user waits for them: from the file
// chosen to the design shown, and from Save to the file on the disk. Ours is
// the main frame's canvas doing what File > Open and File > Save do after
// their dialogs. The floor reads the same file with TinyXML into plain
// records, decodes the same pictures (each file once) and paints the same
// picture in a bare window; and it writes the same document with TinyXML
// the way Knobwright writes it: to a temporary beside the file, flushed,
// renamed into place, the folder flushed.
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>
#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include "app/MainFrame.h"
#include "bench/Measures.h"
#include "bench/Present.h"
#include "canvas/DesignCanvas.h"

namespace kw::bench {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The scene's design of that many knobs, saved once by Knobwright itself.
const std::string& DesignOf(int controls) {
    static std::map<int, std::string> paths;
    std::string& path = paths[controls];
    if (path.empty()) {
        const Scene scene(Side::kOurs, controls);
        path = (ScratchDir() / ("design-" + std::to_string(controls) + ".knobwright")).string();
        if (!static_cast<MainFrame*>(scene.frame)->design_canvas->SaveDesign(path))
            throw std::runtime_error("cannot save " + path);
    }
    return path;
}

// What the floor keeps of a design: the records, as plain as they come.
struct PlainImage {
    std::string name, file, bitmap;
};
struct PlainControl {
    std::string class_name;
    int x = 0, y = 0, width = 0, height = 0, frames = 0, images = 0;
    bool drawn = false;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<PlainImage> slots;
};
struct PlainDesign {
    std::string background;
    std::vector<PlainControl> controls;
};

std::string Text(const TiXmlElement& e, const char* name) {
    const char* value = e.Attribute(name);
    return value ? value : "";
}

PlainDesign ReadPlain(const std::string& path) {
    TiXmlDocument doc;
    if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY)) throw std::runtime_error("TinyXML cannot read " + path);
    PlainDesign design;
    const fs::path folder = fs::path(path).parent_path();
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (e->ValueStr() == "background") design.background = (folder / Text(*e, "file")).string();
        if (e->ValueStr() != "control") continue;
        PlainControl& c = design.controls.emplace_back();
        c.class_name = Text(*e, "class");
        e->QueryIntAttribute("x", &c.x);
        e->QueryIntAttribute("y", &c.y);
        e->QueryIntAttribute("width", &c.width);
        e->QueryIntAttribute("height", &c.height);
        e->QueryIntAttribute("NumStacked", &c.frames);
        e->QueryIntAttribute("NumImages", &c.images);
        c.drawn = Text(*e, "HasGUIImage") == "true";
        for (const TiXmlElement* part = e->FirstChildElement(); part; part = part->NextSiblingElement()) {
            if (part->ValueStr() == "property") c.properties.emplace_back(Text(*part, "name"), Text(*part, "value"));
            else c.slots.push_back({Text(*part, "name"), (folder / Text(*part, "file")).string(), Text(*part, "bitmap")});
        }
    }
    return design;
}

void Attribute(TiXmlElement& e, const char* name, int value) { e.SetAttribute(name, value); }

void WritePlain(const PlainDesign& design, const std::string& path) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("knobwright_design");
    root->SetAttribute("version", 1);
    doc.LinkEndChild(root);
    const fs::path folder = fs::path(path).parent_path();
    auto* background = new TiXmlElement("background");
    background->SetAttribute("file", fs::path(design.background).lexically_relative(folder).string());
    root->LinkEndChild(background);
    for (const PlainControl& c : design.controls) {
        auto* e = new TiXmlElement("control");
        e->SetAttribute("class", c.class_name);
        Attribute(*e, "x", c.x);
        Attribute(*e, "y", c.y);
        Attribute(*e, "width", c.width);
        Attribute(*e, "height", c.height);
        e->SetAttribute("HasGUIImage", c.drawn ? "true" : "false");
        Attribute(*e, "NumStacked", c.frames);
        Attribute(*e, "NumImages", c.images);
        for (const auto& [name, value] : c.properties) {
            auto* p = new TiXmlElement("property");
            p->SetAttribute("name", name);
            p->SetAttribute("value", value);
            e->LinkEndChild(p);
        }
        for (const PlainImage& s : c.slots) {
            auto* i = new TiXmlElement("image");
            i->SetAttribute("name", s.name);
            if (!s.file.empty()) i->SetAttribute("file", fs::path(s.file).lexically_relative(folder).string());
            if (!s.bitmap.empty()) i->SetAttribute("bitmap", s.bitmap);
            e->LinkEndChild(i);
        }
        root->LinkEndChild(e);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    fs::rename(WriteFlushed(path, printer.Str()), path);
    SyncFolder(path);
}

// The floor's window: the background and each control's first picture,
// from bitmaps made once per file.
class PlainWindow : public wxWindow {
public:
    explicit PlainWindow(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), kCanvasSize), workspace_(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetPen(wxPen(workspace_));
            dc.SetBrush(wxBrush(workspace_));
            dc.DrawRectangle(GetClientSize());
            if (background.IsOk()) dc.DrawBitmap(background, 0, 0, false);
            for (const auto& [at, bitmap] : controls) dc.DrawBitmap(*bitmap, at, true);
        });
    }
    wxBitmap background;
    std::vector<std::pair<wxPoint, const wxBitmap*>> controls;

private:
    wxColour workspace_;
};

}  // namespace

double OpenMs(Side side, int controls) {
    const std::string& path = DesignOf(controls);
    if (side == Side::kOurs) {
        auto* frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
        frame->SetClientSize(wxSize(200, 0) + kCanvasSize);
        ShowAndSettle(frame);
        const auto start = Clock::now();
        if (!frame->design_canvas->OpenDesign(path)) throw std::runtime_error("cannot open " + path);
        WaitForServer();
        const auto shown = Clock::now();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        return Ms(start, shown);
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxPoint(0, 0), wxDefaultSize);
    auto* window = new PlainWindow(frame);
    frame->SetClientSize(kCanvasSize);
    ShowAndSettle(frame);
    const auto start = Clock::now();
    const PlainDesign design = ReadPlain(path);
    std::map<std::string, wxBitmap> bitmaps;
    window->background = wxBitmap(wxImage(design.background, wxBITMAP_TYPE_ANY));
    for (const PlainControl& c : design.controls) {
        if (c.slots.empty()) continue;
        auto [at, fresh] = bitmaps.try_emplace(c.slots[0].file);
        if (fresh) at->second = wxBitmap(wxImage(c.slots[0].file, wxBITMAP_TYPE_ANY));
        window->controls.emplace_back(wxPoint(c.x, c.y), &at->second);
    }
    window->Refresh();
    window->Update();
    WaitForServer();
    const auto shown = Clock::now();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return Ms(start, shown);
}

double SaveMs(Side side, int controls) {
    static int run = 0;
    const std::string& path = DesignOf(controls);
    // A new name each time: a file that already holds the bytes is not
    // written again, which is not what is measured here.
    const std::string target = (ScratchDir() / ("saved-" + std::to_string(++run) + ".knobwright")).string();
    double ms = 0;
    if (side == Side::kOurs) {
        auto* frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
        if (!frame->design_canvas->OpenDesign(path)) throw std::runtime_error("cannot open " + path);
        const auto start = Clock::now();
        if (!frame->design_canvas->SaveDesign(target)) throw std::runtime_error("cannot save " + target);
        ms = Ms(start, Clock::now());
        frame->Destroy();
        wxTheApp->ProcessIdle();
    } else {
        const PlainDesign design = ReadPlain(path);
        const auto start = Clock::now();
        WritePlain(design, target);
        ms = Ms(start, Clock::now());
    }
    std::error_code ec;
    fs::remove(target, ec);
    return ms;
}

}  // namespace kw::bench
