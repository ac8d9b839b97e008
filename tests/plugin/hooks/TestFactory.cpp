// The example's factory for the tests: the same processor, and the example's
// controller with an edit log and a way to play the host, driven by the
// environment of the process that loads the plug-in:
//   KW_PLUGIN_LOG       file that gets "begin ID", "perform ID VALUE", "end ID"
//                       for every edit, and a line for every command played
//   KW_PLUGIN_COMMANDS  file polled while an editor is open, one command a line:
//                       "set ID VALUE" changes the parameter as a host does
//                       (setParamNormalized); "reopen" closes the editor and opens
//                       it again in the same window, as a host does when its user
//                       closes and reopens it; "terminate" terminates the controller
//                       while the editor is open, as a host may before it releases
//                       the view; "attach-again" attaches the open editor a second
//                       time, to the same window, without removing it ("attach-again
//                       RESULT" and "frame kept" or "frame moved" in the log);
//                       "close N" removes editor N (numbered in the order they were
//                       first attached) as its host does, and then (on Linux) ends
//                       that editor's run loop, as a host does that gives each window
//                       its own
//   KW_PLUGIN_WINDOWS   file that gets "N WINDOW" (decimal X window id) for every
//                       attach, so that a script knows which window holds editor N
//   KW_PLUGIN_MODE      "fail-open": the platform refuses the frame (no parent);
//                       "plain": the controller is a plain EditController;
//                       "two-controllers": the second view asked for belongs to a
//                       second controller of its own, as a second plug-in instance's;
//                       in a plug-in with a second editor class (KW_SECOND_EDITOR)
//                       "two-classes": the views the process asks for are by turns
//                       of the two classes, a SampleEditor first, and "meter": every
//                       view is a MeterEditor
// After every open and close the log also gets (on Linux) "runloop HANDLERS TIMERS":
// what the editor has registered with its host's run loop at that moment, so that a
// close that leaves something behind shows even where the host cannot be
// closed cleanly itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Controller.h"
#include "Ids.h"
#include "PlainController.h"
#include "Processor.h"
#include "SampleEditor.h"
#if KW_SECOND_EDITOR
#include "MeterEditor.h"
#endif
#include "pluginterfaces/base/funknownimpl.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/main/pluginfactory.h"

namespace KnobwrightExample {
namespace {

using namespace Steinberg;
using SampleEditorGui::SampleEditor;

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

    // The host's run loop for this window ends: what is still registered with it
    // never runs again, and nothing more is taken.
    void End() {
        if (hostLoop) {
            for (auto* handler : handlers) hostLoop->unregisterEventHandler(handler);
            for (auto* handler : timers) hostLoop->unregisterTimer(handler);
        }
        handlers.clear();
        timers.clear();
        ended = true;
    }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override {
        return host->resizeView(view, newSize);
    }

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        if (ended) return kResultFalse;
        const tresult result = hostLoop->registerEventHandler(handler, fd);
        if (result == kResultTrue) handlers.insert(handler);
        return result;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override {
        if (!handlers.erase(handler)) return kResultFalse;
        return hostLoop->unregisterEventHandler(handler);
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override {
        if (ended) return kResultFalse;
        const tresult result = hostLoop->registerTimer(handler, ms);
        if (result == kResultTrue) timers.insert(handler);
        return result;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override {
        if (!timers.erase(handler)) return kResultFalse;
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
    bool ended = false;
};
#endif  // Run loops are a Linux host's: elsewhere the host's frame goes to the editor as it is.

class TestEditor;
// The editors attached and not removed, for the commands that name one.
std::vector<TestEditor*> openEditors;
int editorsAttached = 0;

class TestEditor : public SampleEditor {
public:
    using SampleEditor::SampleEditor;
    ~TestEditor() override { Forget(); }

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
        Forget();
        Log(std::string("closed ") + (getFrame() ? "no" : "yes"));
        LogCounts();
        return result;
    }

    tresult PLUGIN_API attached(void* parent, FIDString type) override {
        if (number == 0) number = ++editorsAttached;
        const std::string windows = Env("KW_PLUGIN_WINDOWS");
        if (!windows.empty())
            std::ofstream(windows, std::ios::app) << number << ' ' << reinterpret_cast<std::uintptr_t>(parent) << std::endl;
        if (Env("KW_PLUGIN_MODE") == "fail-open") parent = nullptr;
        parentWindow = parent;
        platformType = type ? type : "";
        const tresult result = SampleEditor::attached(parent, type);
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        LogCounts();
        if (getFrame() && std::find(openEditors.begin(), openEditors.end(), this) == openEditors.end())
            openEditors.push_back(this);
        return result;
    }

    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, const char* message) override {
        if (message == VSTGUI::CVSTGUITimer::kMsgTimer) PlayCommands();
        return SampleEditor::notify(sender, message);
    }

private:
    void Forget() { openEditors.erase(std::remove(openEditors.begin(), openEditors.end(), this), openEditors.end()); }

    void PlayCommands() {
        const std::string path = Env("KW_PLUGIN_COMMANDS");
        if (path.empty()) return;
        std::ifstream in(path);
        if (!in) return;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        std::remove(path.c_str());
        // This editor may be closed by a command: it stays alive until they are played.
        const IPtr<TestEditor> self(this);
        for (const std::string& line : lines) Play(line);
    }

    void Play(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        Vst::ParamID id = 0;
        double value = 0;
        int which = 0;
        if (line == "reopen") {
            Reopen();
        } else if (line == "terminate") {
            getController()->terminate();
            Log(line);
        } else if (line == "attach-again") {
            auto* before = getFrame();
            const tresult result = SampleEditor::attached(parentWindow, platformType.c_str());
            Log("attach-again " + std::string(result == kResultTrue ? "ok" : "refused"));
            Log(std::string("frame ") + (getFrame() == before && before && before->isAttached() ? "kept" : "moved"));
        } else if (verb == "close" && words >> which) {
            for (TestEditor* editor : openEditors)
                if (editor->number == which) {
                    editor->CloseAsItsHost();
                    break;
                }
        } else if (verb == "set" && words >> id >> value) {
            getController()->setParamNormalized(id, value);
            Log(line);
        }
    }

    void CloseAsItsHost() {
        const IPtr<TestEditor> self(this);
        SampleEditor::removed();
        Forget();
        Log("closed " + std::to_string(number) + (getFrame() ? " no" : " yes"));
        LogCounts();
#if SMTG_OS_LINUX
        if (counting) counting->End();
#endif
    }

    void Reopen() {
        // Keep this view alive while it is taken down and put up again.
        const IPtr<TestEditor> self(this);
        SampleEditor::removed();
        Log(std::string("closed ") + (getFrame() ? "no" : "yes"));
        LogCounts();
        SampleEditor::attached(parentWindow, platformType.c_str());
        Log(std::string("opened ") + (getFrame() ? "yes" : "no"));
        LogCounts();
    }

    void LogCounts() {
#if SMTG_OS_LINUX
        if (counting) Log(counting->Counts());
#endif
    }

    int number = 0;
    void* parentWindow = nullptr;
    std::string platformType;
#if SMTG_OS_LINUX
    IPtr<CountingFrame> counting;
#endif
};

template <typename Base>
class TestController : public Base {
public:
    explicit TestController(bool twin = false) : isTwin(twin) {}

    // "two-controllers": a second controller of its own, with its own parameters,
    // beside this one; the second view the host asks for is that one's, so that
    // two editors of two plug-in instances share the process.
    tresult PLUGIN_API initialize(FUnknown* context) override {
        const tresult result = Base::initialize(context);
        if (result == kResultOk && !isTwin && Env("KW_PLUGIN_MODE") == "two-controllers") {
            twin = owned(new TestController<Base>(true));
            if (twin->initialize(context) != kResultOk) return kResultFalse;
        }
        return result;
    }
    tresult PLUGIN_API terminate() override {
        if (twin) twin->terminate();
        twin = nullptr;
        return Base::terminate();
    }

    IPlugView* PLUGIN_API createView(FIDString name) override {
        if (!name || std::string(name) != Vst::ViewType::kEditor) return nullptr;
        if (twin && viewsMade++ == 1) return twin->createView(name);
#if KW_SECOND_EDITOR
        static int viewsOfTwoClasses = 0;
        const std::string mode = Env("KW_PLUGIN_MODE");
        if (mode == "meter" || (mode == "two-classes" && viewsOfTwoClasses++ % 2 == 1))
            return new MeterEditorGui::MeterEditor(this);
#endif
        return new TestEditor(this);
    }
    tresult beginEdit(Vst::ParamID id) override {
        Log("begin " + std::to_string(id));
        return Base::beginEdit(id);
    }
    tresult performEdit(Vst::ParamID id, Vst::ParamValue value) override {
        Log("perform " + std::to_string(id) + " " + std::to_string(value));
        return Base::performEdit(id, value);
    }
    tresult endEdit(Vst::ParamID id) override {
        Log("end " + std::to_string(id));
        return Base::endEdit(id);
    }

private:
    bool isTwin;
    int viewsMade = 0;
    IPtr<TestController<Base>> twin;
};

FUnknown* CreateController(void*) {
    if (Env("KW_PLUGIN_MODE") == "plain")
        return static_cast<Vst::IEditController*>(new TestController<PlainController>);
    return static_cast<Vst::IEditController*>(new TestController<Controller>);
}

}  // namespace
}  // namespace KnobwrightExample

BEGIN_FACTORY_DEF("Knobwright", "https://knobwright.example.org/", "mailto:example@knobwright.example.org")

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kProcessorUID), PClassInfo::kManyInstances, kVstAudioEffectClass,
           "Knobwright Example", Vst::kDistributable, Vst::PlugType::kFx, "1.0.0", kVstVersionString,
           KnobwrightExample::Processor::createInstance)

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kControllerUID), PClassInfo::kManyInstances,
           kVstComponentControllerClass, "Knobwright Example Controller", 0, "", "1.0.0", kVstVersionString,
           KnobwrightExample::CreateController)

END_FACTORY
