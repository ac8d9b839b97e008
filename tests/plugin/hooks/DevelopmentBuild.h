// Forced into every file of the checked test plug-in: a development build of
// the plug-in's own code (the SDK's debug output and checks on) against the
// SDK's release libraries. DEBUG stays 0, because VSTGUI's classes gain
// virtual functions with it and the libraries were built without.
#pragma once

#undef RELEASE
#define DEVELOPMENT 1
#define DEBUG 0
