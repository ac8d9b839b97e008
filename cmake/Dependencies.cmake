# wxWidgets (GTK) and TinyXML from the system, as interface targets.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)
add_library(kw_wx INTERFACE)
target_include_directories(kw_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kw_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kw_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kw_wx INTERFACE ${wxWidgets_LIBRARIES})

find_package(PkgConfig REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
# The JPEG library wx decodes with, asked for a picture's size before wx decodes it.
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
