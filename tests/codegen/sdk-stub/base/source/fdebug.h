#pragma once
// Stand-in: the SDK refuses to build without one of these defines.
#if !defined(NDEBUG) && !defined(RELEASE) && !defined(_DEBUG) && !defined(DEVELOPMENT)
#error DEVELOPMENT, RELEASE, _DEBUG, or NDEBUG must be defined!
#endif
