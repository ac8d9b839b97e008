# wxWidgets, TinyXML and libjpeg, as interface targets: on Linux the system's
# (wx for GTK); for Windows those that scripts/windows/dependencies.sh built
# into KW_WINDOWS_PREFIX (wx for MSW, static), found through wx's own CMake
# package and pkg-config files there.
add_library(kw_wx INTERFACE)
if(WIN32)
  set(KW_WINDOWS_PREFIX "" CACHE PATH "The libraries built for Windows (scripts/windows/dependencies.sh)")
  if(NOT EXISTS "${KW_WINDOWS_PREFIX}/lib/cmake/wxWidgets")
    message(FATAL_ERROR "KW_WINDOWS_PREFIX '${KW_WINDOWS_PREFIX}' holds no wxWidgets built for Windows: "
                        "build with scripts/build-windows.sh")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH "${KW_WINDOWS_PREFIX}")
  set(ENV{PKG_CONFIG_LIBDIR} "${KW_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(wxWidgets_USE_STATIC ON)
  find_package(wxWidgets 3.2 CONFIG REQUIRED COMPONENTS core base)
  target_link_libraries(kw_wx INTERFACE wx::core wx::base)
else()
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
  target_include_directories(kw_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(kw_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(kw_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(kw_wx INTERFACE ${wxWidgets_LIBRARIES})
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
# The JPEG library wx decodes with, asked for a picture's size before wx decodes it.
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
