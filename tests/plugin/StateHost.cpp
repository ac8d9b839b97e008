// The example plug-in's state as a host handles it, on the SDK's own hosting
// classes: the bundle is loaded as a host loads it, its parameters are set as
// a host sets them (the controller's value, the processor's through process),
// the state is saved, and a fresh instance restores it.
//   kw_state_host BUNDLE [gtest options]
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/hosting/module.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/processdata.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Set in main before the tests run, because SetUpTestSuite reads it to load the module.
std::string g_bundle;
constexpr int kParams = 5;  // gain, level, bypass, shape, octave: ids 0 to 4
using Values = std::array<double, kParams>;
// Indexed by parameter id, like all Values. Tests compare them exactly with what a fresh
// controller returns.
constexpr Values kDefaults{0.5, 0.8, 0.0, 0.25, 0.5};

// The module is loaded once for the whole suite, and each test creates its own Instance objects
// from its factory, so parameter values do not pass from test to test.
class Bundle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        module = VST3::Hosting::Module::create(g_bundle, error);
        ASSERT_TRUE(module) << g_bundle << ": " << error;
        host = owned(new HostApplication);
    }
    static void TearDownTestSuite() {
        host = nullptr;
        // The plug-in's code may be unloaded here, so no Instance may outlive its test.
        module = nullptr;
    }
    static inline VST3::Hosting::Module::Ptr module;
    static inline IPtr<HostApplication> host;
};

// One instance of the plug-in, component and controller, initialized as a
// host does and terminated when it goes.
struct Instance {
    IPtr<IComponent> component;
    IPtr<IEditController> controller;

    // The component is created first because it names the class of its controller. Any failure
    // leaves controller null, also when it was the component that failed, so a test needs to check
    // only controller before using the rest.
    Instance(const VST3::Hosting::PluginFactory& factory, FUnknown* host) {
        for (const auto& info : factory.classInfos())
            if (info.category() == kVstAudioEffectClass) component = factory.createInstance<IComponent>(info.ID());
        if (!component || component->initialize(host) != kResultOk) {
            ADD_FAILURE() << "no audio effect in the bundle";
            // A component that did not initialize is dropped, so the destructor will not terminate
            // it.
            component = nullptr;
            return;
        }
        TUID controller_id;
        if (component->getControllerClassId(controller_id) == kResultOk)
            controller = factory.createInstance<IEditController>(VST3::UID::fromTUID(controller_id));
        if (!controller || controller->initialize(host) != kResultOk) {
            ADD_FAILURE() << "no controller for the audio effect";
            controller = nullptr;
        }
    }
    ~Instance() {
        // Both are terminated while the pointers still hold them; the references go only after
        // this body.
        if (controller) controller->terminate();
        if (component) component->terminate();
    }

    // What a host does when the user moves a control: the controller takes
    // the value, and the processor gets it in the next block.
    void Set(const Values& values) {
        ParameterChanges changes;
        for (int id = 0; id < kParams; ++id) {
            controller->setParamNormalized(id, values[id]);
            int32 index = 0;
            IParamValueQueue* queue = changes.addParameterData(id, index);
            ASSERT_TRUE(queue);
            // Offset 0 makes the value apply from the first sample of the block.
            queue->addPoint(0, values[id], index);
        }
        FUnknownPtr<IAudioProcessor> processor(component);
        ASSERT_TRUE(processor);
        // VST 3 wants the setup while the component is inactive, then activation, then processing.
        // The 64 here is the largest block allowed, and the block below uses exactly that.
        ProcessSetup setup{kRealtime, kSample32, 64, 44100};
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        ASSERT_EQ(component->setActive(true), kResultOk);
        processor->setProcessing(true);
        HostProcessData data;
        ASSERT_TRUE(data.prepare(*component, 64, kSample32));
        data.numSamples = 64;
        // Only the pointer is stored, so changes has to stay alive until process returns.
        data.inputParameterChanges = &changes;
        EXPECT_EQ(processor->process(data), kResultOk);
        processor->setProcessing(false);
        component->setActive(false);
    }

    std::vector<char> SavedState() const {
        // owned takes over the reference that a new object starts with; a plain IPtr would add a
        // second one and leak the stream.
        IPtr<MemoryStream> stream = owned(new MemoryStream);
        EXPECT_EQ(component->getState(stream), kResultOk);
        return Bytes(*stream);
    }

    // A host restores the processor's state, then hands the same bytes to
    // the controller.
    void Restore(const std::vector<char>& bytes, tresult expected) {
        IPtr<MemoryStream> stream = owned(new MemoryStream);
        int32 written = 0;
        stream->write(const_cast<char*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
        // Writing leaves the position at the end, and the processor's read moves it again, so the
        // stream is rewound before each of the two readers.
        stream->seek(0, IBStream::kIBSeekSet, nullptr);
        EXPECT_EQ(component->setState(stream), expected) << "the processor's setState";
        stream->seek(0, IBStream::kIBSeekSet, nullptr);
        EXPECT_EQ(controller->setComponentState(stream), expected) << "the controller's setComponentState";
    }

    Values ControllerValues() const {
        Values values{};
        for (int id = 0; id < kParams; ++id) values[id] = controller->getParamNormalized(id);
        return values;
    }

    static std::vector<char> Bytes(MemoryStream& stream) {
        return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
    }
};

template <typename T>
void Append(std::vector<char>& bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);  // little-endian, as the plug-in writes
    bytes.insert(bytes.end(), raw, raw + sizeof raw);
}

// The doubles alone: the layout of the releases before the format id.
std::vector<char> StateOf(const std::vector<double>& values) {
    std::vector<char> bytes;
    for (const double value : values) Append(bytes, value);
    return bytes;
}

// The layout with its format id and version, the plug-in's own since.
std::vector<char> TaggedState(const std::vector<double>& values, int32_t version = 3,
                              const std::string& id = "KWEXSTAT") {
    std::vector<char> bytes(id.begin(), id.end());
    Append(bytes, version);
    Append(bytes, static_cast<int32_t>(values.size()));
    for (const double value : values) Append(bytes, value);
    return bytes;
}

std::vector<char> operator+(std::vector<char> bytes, const std::vector<char>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

TEST_F(Bundle, EveryParameterSurvivesASaveAndARestoreInAFreshInstance) {
    const Values set{0.3, 0.6, 1.0, 0.7, 1.0};
    std::vector<char> saved;
    {
        Instance first(module->getFactory(), host);
        ASSERT_TRUE(first.controller);
        first.Set(set);
        saved = first.SavedState();
    }
    EXPECT_EQ(saved, TaggedState({set.begin(), set.end()}));

    Instance second(module->getFactory(), host);
    ASSERT_TRUE(second.controller);
    EXPECT_EQ(second.ControllerValues(), kDefaults);
    second.Restore(saved, kResultOk);
    EXPECT_EQ(second.ControllerValues(), set);
    // The processor holds them too: its next save is the same.
    EXPECT_EQ(second.SavedState(), saved);
}

// Each layout a release has written, and what a later one may write, is
// read; what it does not hold takes its default. The next save is in the
// plug-in's own layout.
TEST_F(Bundle, EveryLayoutOfEveryReleaseIsRead) {
    const struct {
        const char* what;
        std::vector<char> bytes;
        Values restored;
    } cases[] = {
        {"the first release: gain, level, bypass", StateOf({0.2, 0.4, 1.0}),
         {0.2, 0.4, 1.0, kDefaults[3], kDefaults[4]}},
        {"the second release: every parameter", StateOf({0.2, 0.4, 1.0, 0.6, 0.0}), {0.2, 0.4, 1.0, 0.6, 0.0}},
        {"tagged", TaggedState({0.2, 0.4, 1.0, 0.6, 0.0}), {0.2, 0.4, 1.0, 0.6, 0.0}},
        {"tagged, fewer values", TaggedState({0.2, 0.4}), {0.2, 0.4, kDefaults[2], kDefaults[3], kDefaults[4]}},
        {"a later version: more values, more bytes",
         TaggedState({0.2, 0.4, 1.0, 0.6, 0.0, 0.7}, 4) + std::vector<char>{'m', 'o', 'r', 'e'},
         {0.2, 0.4, 1.0, 0.6, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Instance instance(module->getFactory(), host);
        ASSERT_TRUE(instance.controller);
        instance.Set({0.9, 0.9, 0.9, 0.9, 0.9});
        instance.Restore(c.bytes, kResultOk);
        EXPECT_EQ(instance.ControllerValues(), c.restored);
        EXPECT_EQ(instance.SavedState(), TaggedState({c.restored.begin(), c.restored.end()}));
    }
}

TEST_F(Bundle, AStateThatIsNoneOfThisPlugInIsRefusedAndChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"two values", StateOf({0.2, 0.4})},
        {"two and a half values", [] {
             auto bytes = StateOf({0.2, 0.4, 1.0});
             bytes.resize(bytes.size() - 4);
             return bytes;
         }()},
        {"four values", StateOf({0.2, 0.4, 1.0, 0.1})},
        {"three values and a byte", StateOf({0.2, 0.4, 1.0}) + std::vector<char>{0}},
        {"six values", StateOf({0.2, 0.4, 1.0, 0.1, 0.1, 0.1})},
        {"a value above 1", StateOf({0.2, 7.0, 1.0, 0.1, 0.1})},
        {"a negative value", StateOf({0.2, 0.4, 1.0, -0.5, 0.1})},
        {"not a number", StateOf({0.2, 0.4, 1.0, 0.1, nan})},
        {"tagged, a value above 1", TaggedState({0.2, 0.4, 1.0, 1.5, 0.1})},
        {"tagged, fewer values than it says", [] {
             auto bytes = TaggedState({0.2, 0.4, 1.0, 0.1, 0.1});
             bytes.resize(bytes.size() - sizeof(double));
             return bytes;
         }()},
        {"tagged, an older version", TaggedState({0.2, 0.4, 1.0, 0.1, 0.1}, 2)},
        {"another format id", TaggedState({0.2, 0.4, 1.0}, 3, "KWEXSTAX")},
        {"the id alone", std::vector<char>{'K', 'W', 'E', 'X', 'S', 'T', 'A', 'T'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Instance instance(module->getFactory(), host);
        ASSERT_TRUE(instance.controller);
        const Values set{0.3, 0.6, 1.0, 0.7, 1.0};
        instance.Set(set);
        instance.Restore(c.bytes, kResultFalse);
        EXPECT_EQ(instance.ControllerValues(), set);
        EXPECT_EQ(instance.SavedState(), TaggedState({set.begin(), set.end()}));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed the options it knows from argv, so only the program name
    // and the bundle may remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE [gtest options]\n", argv[0]);
        return 2;
    }
    g_bundle = argv[1];
    return RUN_ALL_TESTS();
}
