// The example's factory for the tests: the same processor, and the example's
// controller with an edit log and a way to play the host, driven by the
// environment of the process that loads the plug-in:
//   KW_PLUGIN_LOG       file that gets "begin ID", "perform ID VALUE", "end ID"
//                       for every edit, and "set ID VALUE" for every command played
//   KW_PLUGIN_COMMANDS  file polled while the editor is open; a line "set ID VALUE"
//                       changes the parameter as a host does (setParamNormalized),
//                       "reopen" closes the editor and opens it again in the same
//                       window, as a host does when its user closes and reopens it
//   KW_PLUGIN_MODE      "fail-open": the platform refuses the frame (no parent)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Controller.h"
#include "Ids.h"
#include "Processor.h"
#include "SampleEditor.h"
#include "public.sdk/source/main/pluginfactory.h"

namespace KnobwrightExample {
namespace {

using namespace Steinberg;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Log(const std::string& line) {
    const std::string path = Env("KW_PLUGIN_LOG");
    if (path.empty()) return;
    std::ofstream(path, std::ios::app) << line << std::endl;
}

class TestEditor : public SampleEditor {
public:
    using SampleEditor::SampleEditor;

    tresult PLUGIN_API attached(void* parent, FIDString type) override {
        const std::string mode = Env("KW_PLUGIN_MODE");
        if (mode == "fail-open") {
            const tresult result = SampleEditor::attached(nullptr, type);
            Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
            return result;
        }
        parentWindow = parent;
        platformType = type ? type : "";
        const tresult result = SampleEditor::attached(parent, type);
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        return result;
    }

    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, const char* message) override {
        if (message == VSTGUI::CVSTGUITimer::kMsgTimer) PlayCommands();
        return SampleEditor::notify(sender, message);
    }

private:
    void PlayCommands() {
        const std::string path = Env("KW_PLUGIN_COMMANDS");
        if (path.empty()) return;
        std::ifstream in(path);
        if (!in) return;
        std::string line;
        bool reopen = false;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string verb;
            Vst::ParamID id = 0;
            double value = 0;
            if (line == "reopen") {
                reopen = true;
            } else if (words >> verb >> id >> value && verb == "set") {
                getController()->setParamNormalized(id, value);
                Log(line);
            }
        }
        in.close();
        std::remove(path.c_str());
        if (reopen) Reopen();
    }

    void Reopen() {
        // Keep this view alive while it is taken down and put up again.
        addRef();
        SampleEditor::removed();
        Log(std::string("closed ") + (getFrame() ? "no" : "yes"));
        SampleEditor::attached(parentWindow, platformType.c_str());
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        release();
    }

    void* parentWindow = nullptr;
    std::string platformType;
};

class TestController : public Controller {
public:
    static FUnknown* createInstance(void*) { return static_cast<Vst::IEditController*>(new TestController); }

    IPlugView* PLUGIN_API createView(FIDString name) override {
        if (name && std::string(name) == Vst::ViewType::kEditor) return new TestEditor(this);
        return nullptr;
    }
    tresult beginEdit(Vst::ParamID id) override {
        Log("begin " + std::to_string(id));
        return Controller::beginEdit(id);
    }
    tresult performEdit(Vst::ParamID id, Vst::ParamValue value) override {
        Log("perform " + std::to_string(id) + " " + std::to_string(value));
        return Controller::performEdit(id, value);
    }
    tresult endEdit(Vst::ParamID id) override {
        Log("end " + std::to_string(id));
        return Controller::endEdit(id);
    }
};

}  // namespace
}  // namespace KnobwrightExample

BEGIN_FACTORY_DEF("Knobwright", "https://knobwright.example.org/", "mailto:example@knobwright.example.org")

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kProcessorUID), PClassInfo::kManyInstances, kVstAudioEffectClass,
           "Knobwright Example", Vst::kDistributable, Vst::PlugType::kFx, "1.0.0", kVstVersionString,
           KnobwrightExample::Processor::createInstance)

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kControllerUID), PClassInfo::kManyInstances,
           kVstComponentControllerClass, "Knobwright Example Controller", 0, "", "1.0.0", kVstVersionString,
           KnobwrightExample::TestController::createInstance)

END_FACTORY
