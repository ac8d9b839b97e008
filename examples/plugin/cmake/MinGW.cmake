# What a MinGW-w64 build of the example needs beyond the SDK's own CMake
# (VST3 SDK 3.7.14 with VSTGUI 4.14.2, MinGW-w64 10 with GCC 12). Included
# before the SDK is added; the settings on the SDK's own targets are made once
# they exist, at the end of the example's CMakeLists.txt.
#
# The SDK needs a few changes of its sources for MinGW. They are made to a
# copy of it in the build tree, never to the SDK the user gave.
if(NOT MINGW)
  return()
endif()

# The SDK's own folder: given through a symbolic link, file(COPY) would copy
# the link, and the changes below would go into the SDK itself.
file(REAL_PATH "${VST3_SDK_DIR}" _kw_sdk_given)
set(_kw_sdk_copy "${PROJECT_BINARY_DIR}/vst3sdk-mingw")
set(_kw_sdk_stamp "${_kw_sdk_copy}.stamp")

function(_kw_mingw_patch file from to why)
  file(READ "${_kw_sdk_copy}/${file}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "MinGW: ${file} no longer holds the text to change (${why}); "
                        "this SDK is not 3.7.14, see examples/plugin/cmake/MinGW.cmake")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  # A new file in the copy: never written through a link into the SDK given.
  file(REMOVE "${_kw_sdk_copy}/${file}")
  file(WRITE "${_kw_sdk_copy}/${file}" "${text}")
endfunction()

# Copied again whenever what it copies differs from the last copy: the key is
# every file of the SDK given, by its path and the hash of its bytes (an SDK
# of 3.7.14's size hashes in a fraction of a second), and the changes below. A
# file's date says nothing: an SDK unpacked or checked out again keeps the
# dates of its archive or gets new ones, whatever its bytes. Git's own folders
# are left out of the key; they do not take part in the build.
file(GLOB_RECURSE _kw_sdk_files LIST_DIRECTORIES false RELATIVE "${_kw_sdk_given}" "${_kw_sdk_given}/*")
list(FILTER _kw_sdk_files EXCLUDE REGEX "(^|/)\\.git(/|$)")
list(SORT _kw_sdk_files)
file(SHA256 "${CMAKE_CURRENT_LIST_FILE}" _kw_sdk_key)
string(PREPEND _kw_sdk_key "${_kw_sdk_given}\n")
foreach(_kw_file IN LISTS _kw_sdk_files)
  file(SHA256 "${_kw_sdk_given}/${_kw_file}" _kw_hash)
  string(APPEND _kw_sdk_key "${_kw_hash} ${_kw_file}\n")
endforeach()
string(SHA256 _kw_sdk_key "${_kw_sdk_key}")
set(_kw_stamp_text "")
if(EXISTS "${_kw_sdk_stamp}")
  file(READ "${_kw_sdk_stamp}" _kw_stamp_text)
endif()
if(NOT _kw_stamp_text STREQUAL _kw_sdk_key OR NOT EXISTS "${_kw_sdk_copy}/CMakeLists.txt")
  message(STATUS "MinGW: copying the SDK to ${_kw_sdk_copy} to change it for MinGW")
  file(REMOVE_RECURSE "${_kw_sdk_copy}")
  file(COPY "${_kw_sdk_given}/" DESTINATION "${_kw_sdk_copy}")

  # VSTGUI's standalone library has no MinGW branch in its CMake, and the
  # plug-in does not use it; the SDK turns it on without a way to say no.
  _kw_mingw_patch(cmake/modules/SMTG_VstGuiSupport.cmake
    "set(VSTGUI_STANDALONE ON)" "set(VSTGUI_STANDALONE OFF)" "VSTGUI standalone")
  # MinGW's C runtime has no std::aligned_alloc; it has MSVC's _aligned_malloc.
  _kw_mingw_patch(public.sdk/source/vst/utility/alignedalloc.h
    "#elif defined(_MSC_VER)\n\tdata = _aligned_malloc"
    "#elif defined(_MSC_VER) || defined(__MINGW32__)\n\tdata = _aligned_malloc" "aligned_alloc")
  _kw_mingw_patch(public.sdk/source/vst/utility/alignedalloc.h
    "#if defined(_MSC_VER)\n\t\t_aligned_free"
    "#if defined(_MSC_VER) || defined(__MINGW32__)\n\t\t_aligned_free" "aligned_free")
  # attrib, which marks the bundle's folder so that Explorer shows its icon,
  # is a Windows command a cross-build does not have; the icon is cosmetic.
  foreach(_kw_attrib IN ITEMS "/desktop.ini" "/PlugIn.ico" "")
    _kw_mingw_patch(cmake/modules/SMTG_AddSMTGLibrary.cmake
      "        COMMAND attrib +s \${PLUGIN_PACKAGE_PATH}${_kw_attrib}\n" "" "attrib")
  endforeach()

  file(WRITE "${_kw_sdk_stamp}" "${_kw_sdk_key}")
endif()
set(VST3_SDK_DIR "${_kw_sdk_copy}")

# The post-build steps would run the plug-in's validator and moduleinfotool,
# Windows programs, on the build machine.
set(SMTG_RUN_VST_VALIDATOR OFF CACHE BOOL "" FORCE)
set(SMTG_CREATE_MODULE_INFO OFF CACHE BOOL "" FORCE)

# The SDK puts the DLL into the bundle's Contents/x86_64-win/ for each of
# CMAKE_CONFIGURATION_TYPES, which it sets in its own scope only: where the
# plug-in is added, a single-config generator (Ninja, Makefiles) has none, and
# the DLL would land beside the bundle. The one configuration built is listed.
if(NOT CMAKE_CONFIGURATION_TYPES AND CMAKE_BUILD_TYPE)
  set(CMAKE_CONFIGURATION_TYPES "${CMAKE_BUILD_TYPE}")
endif()

# MinGW-w64 10 lacks the IDWriteFontSet overload VSTGUI's custom fonts use.
add_compile_definitions(VSTGUI_WIN32_CUSTOMFONT_SUPPORT=0)
# IDCompositionVisual3, which MinGW-w64 10's dcomp.h lacks.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/mingw")
# The C++ runtime, libgcc and winpthread linked in: a host on a machine
# without MinGW's DLLs would otherwise refuse to load the plug-in.
add_link_options(-static)

function(_kw_mingw_targets)
  # VSTGUI names these only by MSVC's #pragma comment(lib).
  target_link_libraries(vstgui PUBLIC
    d2d1 dwrite windowscodecs shlwapi opengl32 glu32 d3d11 dwmapi
    ole32 oleaut32 uuid comdlg32 imm32 winmm gdi32 user32 shell32 kernel32)
  # The validator's entry point is wmain.
  if(TARGET validator)
    target_link_options(validator PRIVATE -municode)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" CALL _kw_mingw_targets)
