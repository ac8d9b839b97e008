// The run-loop bridge of the generated editor (Linux), compiled as generated:
// this file includes the editor source the program wrote, and drives the
// bridge as VSTGUI does, on fake host run loops that count, refuse and call
// back when the test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "SampleEditor.cpp"

namespace {

using namespace Steinberg;
using Bridge = Knobwright::X11v1::HostRunLoops;

// A host's run loop: keeps what is registered, and runs it when told.
class FakeRunLoop : public Linux::IRunLoop {
public:
    bool refuse = false;
    std::vector<IPtr<Linux::IEventHandler>> events;
    std::vector<IPtr<Linux::ITimerHandler>> timers;

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor) override {
        if (refuse) return kResultFalse;
        events.emplace_back(handler);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override {
        return Erase(events, handler);
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval) override {
        if (refuse) return kResultFalse;
        timers.emplace_back(handler);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override { return Erase(timers, handler); }

    // Runs everything registered, as EditorHost's loop does: through plain
    // pointers taken before, each only while it is still registered (a
    // callback may unregister what it runs, or what comes after it).
    void Run() {
        std::vector<Linux::IEventHandler*> fds;
        std::vector<Linux::ITimerHandler*> due;
        for (const auto& handler : events) fds.push_back(handler.get());
        for (const auto& handler : timers) due.push_back(handler.get());
        for (auto* handler : fds)
            if (std::find(events.begin(), events.end(), handler) != events.end()) handler->onFDIsSet(0);
        for (auto* handler : due)
            if (std::find(timers.begin(), timers.end(), handler) != timers.end()) handler->onTimer();
    }
    std::size_t Count() const { return events.size() + timers.size(); }

    // Lives on the stack of the test, as long as the bridge may use it.
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    template <typename T>
    static tresult Erase(std::vector<IPtr<T>>& list, T* handler) {
        const auto it = std::find(list.begin(), list.end(), handler);
        if (it == list.end()) return kResultFalse;
        list.erase(it);
        return kResultTrue;
    }
};

// A handler of VSTGUI's: counts its calls and does what the test gives it.
struct Handler : VSTGUI::X11::IEventHandler, VSTGUI::X11::ITimerHandler {
    int calls = 0;
    std::function<void()> onCall;
    void onEvent() override { Call(); }
    void onTimer() override { Call(); }
    void Call() {
        ++calls;
        if (onCall) onCall();
    }
};

TEST(Bridge, IsOneForAllEditorsAndGoesWithTheLastToLetGo) {
    auto first = Bridge::get();
    auto second = Bridge::get();
    EXPECT_EQ(first, second);
    FakeRunLoop host;
    first->addHost(&host);
    Handler handler;
    ASSERT_TRUE(first->registerTimer(16, &handler));
    first = nullptr;
    EXPECT_EQ(host.Count(), 1u);
    // The host must not call into a handler that went with the bridge.
    second = nullptr;
    EXPECT_EQ(host.Count(), 0u);
}

TEST(Bridge, ARegistrationTheHostRefusesIsRefused) {
    auto bridge = Bridge::get();
    FakeRunLoop host;
    host.refuse = true;
    bridge->addHost(&host);
    Handler handler;
    EXPECT_FALSE(bridge->registerTimer(16, &handler));
    EXPECT_FALSE(bridge->registerEventHandler(3, &handler));
    EXPECT_EQ(host.Count(), 0u);
    // Refused is not kept: nothing to unregister, and nothing lent later.
    EXPECT_FALSE(bridge->unregisterTimer(&handler));
    host.refuse = false;
    FakeRunLoop other;
    bridge->addHost(&other);
    bridge->removeHost(&host);
    EXPECT_EQ(other.Count(), 0u);
    bridge->removeHost(&other);
}

TEST(Bridge, ARegistrationWhileNoEditorIsOpenIsRefused) {
    auto bridge = Bridge::get();
    Handler handler;
    EXPECT_FALSE(bridge->registerTimer(16, &handler));
    EXPECT_FALSE(bridge->registerEventHandler(3, &handler));
    FakeRunLoop host;
    bridge->addHost(&host);
    host.Run();
    EXPECT_EQ(host.Count(), 0u);
    EXPECT_EQ(handler.calls, 0);
    bridge->removeHost(&host);
}

TEST(Bridge, ACallbackMayUnregisterItselfAndRegisterAnother) {
    auto bridge = Bridge::get();
    FakeRunLoop host;
    bridge->addHost(&host);
    Handler first, second;
    first.onCall = [&] {
        // Releases the registration the host is calling through.
        EXPECT_TRUE(bridge->unregisterTimer(&first));
        EXPECT_TRUE(bridge->registerTimer(16, &second));
    };
    ASSERT_TRUE(bridge->registerTimer(16, &first));
    host.Run();
    EXPECT_EQ(first.calls, 1);
    host.Run();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(bridge->unregisterTimer(&second));
    EXPECT_EQ(host.Count(), 0u);
    bridge->removeHost(&host);
}

TEST(Bridge, ACallbackMayCloseTheEditorWhoseRunLoopItRunsOn) {
    auto bridge = Bridge::get();
    FakeRunLoop closing, staying;
    bridge->addHost(&closing);
    bridge->addHost(&staying);
    Handler handler;
    handler.onCall = [&] { bridge->removeHost(&closing); };
    ASSERT_TRUE(bridge->registerEventHandler(3, &handler));
    ASSERT_EQ(closing.Count(), 1u);
    closing.Run();
    EXPECT_EQ(closing.Count(), 0u);
    ASSERT_EQ(staying.Count(), 1u);
    handler.onCall = nullptr;
    staying.Run();
    EXPECT_EQ(handler.calls, 2);
    bridge->removeHost(&staying);
}

TEST(Bridge, WhatIsRegisteredMovesBetweenEditorsAsTheyCloseAndOpen) {
    auto bridge = Bridge::get();
    FakeRunLoop a, b, c;
    bridge->addHost(&a);
    bridge->addHost(&b);
    Handler events, timer;
    ASSERT_TRUE(bridge->registerEventHandler(3, &events));
    ASSERT_TRUE(bridge->registerTimer(16, &timer));
    EXPECT_EQ(a.Count(), 2u);
    EXPECT_EQ(b.Count(), 0u);

    // The editor whose run loop has them closes: they move to the other's.
    bridge->removeHost(&a);
    EXPECT_EQ(a.Count(), 0u);
    EXPECT_EQ(b.Count(), 2u);
    b.Run();
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(timer.calls, 1);

    // The last editor closes: they wait with the bridge, and go to the next
    // editor that opens.
    bridge->removeHost(&b);
    EXPECT_EQ(b.Count(), 0u);
    bridge->addHost(&c);
    EXPECT_EQ(c.Count(), 2u);
    c.Run();
    EXPECT_EQ(timer.calls, 2);

    EXPECT_TRUE(bridge->unregisterEventHandler(&events));
    EXPECT_TRUE(bridge->unregisterTimer(&timer));
    EXPECT_EQ(c.Count(), 0u);
    bridge->removeHost(&c);
}

TEST(Bridge, TwoEditorsOnOneRunLoopKeepItUntilBothHaveClosed) {
    auto bridge = Bridge::get();
    FakeRunLoop host, other;
    bridge->addHost(&host);
    bridge->addHost(&host);
    bridge->addHost(&other);
    Handler timer;
    ASSERT_TRUE(bridge->registerTimer(16, &timer));
    bridge->removeHost(&host);
    EXPECT_EQ(host.Count(), 1u);
    EXPECT_EQ(other.Count(), 0u);
    bridge->removeHost(&host);
    EXPECT_EQ(host.Count(), 0u);
    EXPECT_EQ(other.Count(), 1u);
    EXPECT_TRUE(bridge->unregisterTimer(&timer));
    bridge->removeHost(&other);
}

}  // namespace
