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
// After every open and close the log also gets (on Linux) "runloop HANDLERS TIMERS": what
// the editor has registered with the host's run loop at that moment, so that a
// close that leaves something behind shows even where the host cannot be
// closed cleanly itself.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Controller.h"
#include "Ids.h"
#include "Processor.h"
#include "SampleEditor.h"
#include "pluginterfaces/base/funknownimpl.h"
#include "pluginterfaces/gui/iplugview.h"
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

#if SMTG_OS_LINUX
// Stands between the editor and the host's plug-in frame: everything goes on to
// the host, and the run loop's handlers and timers are counted on the way.
using CountingFrameBase = U::Implements<U::Directly<IPlugFrame, Linux::IRunLoop>>;

class CountingFrame : public CountingFrameBase {
public:
    explicit CountingFrame(IPlugFrame* host) : host(host), hostLoop(host) {}

    std::string Counts() const {
        return "runloop " + std::to_string(handlers.size()) + " " + std::to_string(timers.size());
    }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override {
        return host->resizeView(view, newSize);
    }

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        const tresult result = hostLoop->registerEventHandler(handler, fd);
        if (result == kResultTrue) handlers.insert(handler);
        return result;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override {
        handlers.erase(handler);
        return hostLoop->unregisterEventHandler(handler);
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override {
        const tresult result = hostLoop->registerTimer(handler, ms);
        if (result == kResultTrue) timers.insert(handler);
        return result;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override {
        timers.erase(handler);
        return hostLoop->unregisterTimer(handler);
    }

    // A host without a run loop stays one: the run loop is offered only if the host has it.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (!hostLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
            *obj = nullptr;
            return kNoInterface;
        }
        return CountingFrameBase::queryInterface(iid, obj);
    }

private:
    IPtr<IPlugFrame> host;
    FUnknownPtr<Linux::IRunLoop> hostLoop;
    std::set<Linux::IEventHandler*> handlers;
    std::set<Linux::ITimerHandler*> timers;
};
#endif  // Run loops are a Linux host's: elsewhere the host's frame goes to the editor as it is.

class TestEditor : public SampleEditor {
public:
    using SampleEditor::SampleEditor;

    // The frame stays with the editor after the host takes its own away (before
    // removed()), so that the counts after the last close can still be read.
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override {
        if (!frame) return SampleEditor::setFrame(nullptr);
#if SMTG_OS_LINUX
        counting = owned(new CountingFrame(frame));
        return SampleEditor::setFrame(counting);
#else
        return SampleEditor::setFrame(frame);
#endif
    }

    tresult PLUGIN_API removed() override {
        const tresult result = SampleEditor::removed();
        Log(std::string("closed ") + (getFrame() ? "no" : "yes"));
        LogCounts();
        return result;
    }

    tresult PLUGIN_API attached(void* parent, FIDString type) override {
        const std::string mode = Env("KW_PLUGIN_MODE");
        if (mode == "fail-open") {
            const tresult result = SampleEditor::attached(nullptr, type);
            Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
            LogCounts();
            return result;
        }
        parentWindow = parent;
        platformType = type ? type : "";
        const tresult result = SampleEditor::attached(parent, type);
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        LogCounts();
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
        LogCounts();
        SampleEditor::attached(parentWindow, platformType.c_str());
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        LogCounts();
        release();
    }

    void LogCounts() {
#if SMTG_OS_LINUX
        if (counting) Log(counting->Counts());
#endif
    }

    void* parentWindow = nullptr;
    std::string platformType;
#if SMTG_OS_LINUX
    IPtr<CountingFrame> counting;
#endif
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
