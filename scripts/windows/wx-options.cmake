# The wxWidgets that Knobwright for Windows is linked with: static, MSW, only
# the base and core libraries and what they need to read PNG, JPEG and BMP
# pictures (zlib, libpng and libjpeg from the prefix; wx's own copies are not
# in Debian's source). Everything the program does not use is off, which
# halves the build. A change here rebuilds wx (the file is part of its key).
set(wxBUILD_SHARED OFF CACHE BOOL "")
set(wxBUILD_MONOLITHIC OFF CACHE BOOL "")
set(wxBUILD_SAMPLES OFF CACHE STRING "")
set(wxBUILD_TESTS OFF CACHE STRING "")
set(wxBUILD_DEMOS OFF CACHE BOOL "")
set(wxBUILD_BENCHMARKS OFF CACHE BOOL "")
set(wxBUILD_PRECOMP ON CACHE STRING "")
set(wxBUILD_INSTALL ON CACHE BOOL "")
set(wxBUILD_USE_STATIC_RUNTIME ON CACHE BOOL "")
set(wxBUILD_COMPATIBILITY 3.0 CACHE STRING "")

# Pictures: through the prefix's libraries; TIFF, SVG and LZMA are not read.
set(wxUSE_ZLIB sys CACHE STRING "")
set(wxUSE_LIBPNG sys CACHE STRING "")
set(wxUSE_LIBJPEG sys CACHE STRING "")
set(wxUSE_LIBTIFF OFF CACHE STRING "")
set(wxUSE_NANOSVG OFF CACHE STRING "")
set(wxUSE_LIBLZMA OFF CACHE BOOL "")

# Libraries beyond base and core, and the third-party code they bring.
foreach(feature
    XML XRC EXPAT REGEX HTML WXHTML_HELP WEBVIEW MEDIACTRL AUI PROPGRID RIBBON RICHTEXT STC
    OPENGL SOCKETS URL PROTOCOL FS_INET WEBREQUEST DEBUGREPORT HELP MS_HTML_HELP
    SECRETSTORE SOUND ACTIVEX)
  set(wxUSE_${feature} OFF CACHE STRING "")
endforeach()
