# The VST3 SDK (with VSTGUI) that the tests build generated editors against.
# It is never part of this repository (its licence); it comes from outside:
#   VST3_SDK_DIR      an unpacked SDK root (the folder with base/, pluginterfaces/,
#                     public.sdk/ and vstgui4/), or
#   VST3_SDK_ARCHIVE  a .tar.xz of one, unpacked here into the build tree once.
# Each may be a CMake variable (-D...) or an environment variable; the folder
# wins when both are given. The result is
#   KW_VST3_SDK_DIR             the absolute SDK root, empty when there is none
#   KW_VST3_SDK_MISSING_REASON  empty when the SDK is usable, else why not
# Tests that need the SDK are registered either way and, when none was given,
# print the reason and exit 77 so that ctest lists them as skipped. An SDK
# that was given but cannot be used stops the configure instead.
include_guard(GLOBAL)

set(KW_VST3_SDK_DIR "")
set(KW_VST3_SDK_MISSING_REASON "")

# What a folder must hold to be built against: the SDK's interfaces, its
# editor base class and VSTGUI. The first one missing is named in the reason.
set(_kw_sdk_markers
    pluginterfaces/base/funknown.h
    base/source/fobject.h
    public.sdk/source/vst/vstguieditor.h
    vstgui4/vstgui/vstgui.h)

function(_kw_sdk_first_missing root out)
  set(missing "")
  foreach(marker IN LISTS _kw_sdk_markers)
    if(NOT EXISTS "${root}/${marker}")
      set(missing "${marker}")
      break()
    endif()
  endforeach()
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()

foreach(_kw_var VST3_SDK_DIR VST3_SDK_ARCHIVE)
  if(NOT DEFINED ${_kw_var} OR "${${_kw_var}}" STREQUAL "")
    set(${_kw_var} "$ENV{${_kw_var}}")
  endif()
  # Relative paths are taken from the repository root, where the test
  # script runs CMake.
  if(NOT "${${_kw_var}}" STREQUAL "")
    get_filename_component(${_kw_var} "${${_kw_var}}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  endif()
endforeach()

if(NOT VST3_SDK_DIR STREQUAL "")
  if(NOT IS_DIRECTORY "${VST3_SDK_DIR}")
    set(KW_VST3_SDK_MISSING_REASON "VST3_SDK_DIR '${VST3_SDK_DIR}' is not a folder")
  else()
    _kw_sdk_first_missing("${VST3_SDK_DIR}" _kw_missing)
    if(_kw_missing)
      set(KW_VST3_SDK_MISSING_REASON
          "VST3_SDK_DIR '${VST3_SDK_DIR}' is not an unpacked VST3 SDK with VSTGUI: it has no ${_kw_missing}")
    else()
      set(KW_VST3_SDK_DIR "${VST3_SDK_DIR}")
    endif()
  endif()
elseif(NOT VST3_SDK_ARCHIVE STREQUAL "")
  if(NOT EXISTS "${VST3_SDK_ARCHIVE}" OR IS_DIRECTORY "${VST3_SDK_ARCHIVE}")
    set(KW_VST3_SDK_MISSING_REASON "VST3_SDK_ARCHIVE '${VST3_SDK_ARCHIVE}' is not a file")
  else()
    # One unpacked copy per build tree, kept while the archive's bytes are
    # the same: a reconfigure costs one checksum, not an unpack.
    set(_kw_unpacked "${PROJECT_BINARY_DIR}/vst3sdk")
    set(_kw_stamp "${_kw_unpacked}/knobwright-unpacked.stamp")
    file(SHA256 "${VST3_SDK_ARCHIVE}" _kw_sum)
    set(_kw_old_sum "")
    if(EXISTS "${_kw_stamp}")
      file(READ "${_kw_stamp}" _kw_old_sum)
    endif()
    if(NOT _kw_old_sum STREQUAL _kw_sum)
      message(STATUS "Unpacking ${VST3_SDK_ARCHIVE}")
      # Into a fresh folder, so that a failed or earlier unpack leaves nothing
      # behind that could pass for the new one.
      file(REMOVE_RECURSE "${_kw_unpacked}")
      file(MAKE_DIRECTORY "${_kw_unpacked}")
      execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${VST3_SDK_ARCHIVE}"
                      WORKING_DIRECTORY "${_kw_unpacked}"
                      RESULT_VARIABLE _kw_result ERROR_VARIABLE _kw_error OUTPUT_QUIET)
      if(_kw_result EQUAL 0)
        file(WRITE "${_kw_stamp}" "${_kw_sum}")
      else()
        string(STRIP "${_kw_error}" _kw_error)
        string(REPLACE "CMake Error: " "" _kw_error "${_kw_error}")
        string(REPLACE "\n" " " _kw_error "${_kw_error}")
        set(KW_VST3_SDK_MISSING_REASON
            "VST3_SDK_ARCHIVE '${VST3_SDK_ARCHIVE}' could not be unpacked: ${_kw_error}")
        file(REMOVE_RECURSE "${_kw_unpacked}")
      endif()
    endif()
    if(KW_VST3_SDK_MISSING_REASON STREQUAL "")
      # The SDK's archives hold one top folder, vst3sdk/.
      _kw_sdk_first_missing("${_kw_unpacked}/vst3sdk" _kw_missing)
      if(_kw_missing)
        set(KW_VST3_SDK_MISSING_REASON
            "VST3_SDK_ARCHIVE '${VST3_SDK_ARCHIVE}' holds no VST3 SDK with VSTGUI in a top folder vst3sdk/: there is no vst3sdk/${_kw_missing}")
      else()
        set(KW_VST3_SDK_DIR "${_kw_unpacked}/vst3sdk")
      endif()
    endif()
  endif()
else()
  set(KW_VST3_SDK_MISSING_REASON "no VST3 SDK: set VST3_SDK_DIR or VST3_SDK_ARCHIVE")
endif()

if(KW_VST3_SDK_DIR)
  message(STATUS "VST3 SDK for the tests: ${KW_VST3_SDK_DIR}")
elseif(VST3_SDK_DIR OR VST3_SDK_ARCHIVE)
  # An SDK was asked for: skipping its tests would pass a run that tested
  # nothing of what was meant, so a wrong path stops the configure.
  message(FATAL_ERROR "${KW_VST3_SDK_MISSING_REASON}")
else()
  message(STATUS "The tests that need the VST3 SDK will be skipped: ${KW_VST3_SDK_MISSING_REASON}")
endif()
