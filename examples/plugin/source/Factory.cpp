// The plug-in's entry: the two classes a host creates.
#include "Controller.h"
#include "Ids.h"
#include "Processor.h"
#include "public.sdk/source/main/pluginfactory.h"

// Both class entries take this, so processor and controller report the same version.
#define KNOBWRIGHT_EXAMPLE_VERSION "1.0.0"

// The processor's constructor names kControllerUID as its controller class, and the second entry
// registers that same id. The two must stay equal, or a host cannot find the controller that
// belongs to the processor.
BEGIN_FACTORY_DEF("Knobwright", "https://knobwright.example.org/", "mailto:example@knobwright.example.org")

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kProcessorUID), PClassInfo::kManyInstances, kVstAudioEffectClass,
           "Knobwright Example", Vst::kDistributable, Vst::PlugType::kFx, KNOBWRIGHT_EXAMPLE_VERSION,
           kVstVersionString, KnobwrightExample::Processor::createInstance)

DEF_CLASS2(INLINE_UID_FROM_FUID(KnobwrightExample::kControllerUID), PClassInfo::kManyInstances,
           kVstComponentControllerClass, "Knobwright Example Controller", 0, "", KNOBWRIGHT_EXAMPLE_VERSION,
           kVstVersionString, KnobwrightExample::Controller::createInstance)

END_FACTORY
