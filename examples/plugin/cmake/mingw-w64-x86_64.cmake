# Cross-builds for 64-bit Windows with MinGW-w64 on Linux (Debian:
# g++-mingw-w64-x86-64-posix):
#   cmake -S examples/plugin -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
#     --toolchain "$PWD/examples/plugin/cmake/mingw-w64-x86_64.cmake" -DVST3_SDK_DIR=/path/to/vst3sdk
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: VSTGUI and the SDK use std::thread and std::mutex,
# which the win32 model of GCC 12 lacks.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
