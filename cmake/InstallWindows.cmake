# The zip a Windows user unpacks and runs (target windows_zip, made by
# scripts/build-windows.sh): knobwright.exe beside the shipped catalogue it
# reads from the folder it starts in, a README for Windows users, the sample
# skin with its design, the example plug-in, and the terms of the libraries
# the program carries. Made again only when one of those files changed.
set(KW_ZIP_NAME Knobwright-${PROJECT_VERSION}-windows-x64)
set(KW_WINDOWS_ZIP_DIR ${PROJECT_BINARY_DIR} CACHE PATH "Where the Windows zip is written")
set(kw_stage ${PROJECT_BINARY_DIR}/zip/${KW_ZIP_NAME})
set(kw_zip ${KW_WINDOWS_ZIP_DIR}/${KW_ZIP_NAME}.zip)

# Pairs of file and its place in the zip.
set(kw_zip_files
  ${PROJECT_SOURCE_DIR}/DefaultControls.xml DefaultControls.xml
  ${PROJECT_SOURCE_DIR}/docs/README-Windows.txt README.txt)
file(GLOB kw_skin CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/sample-skin/*.png
                                    ${PROJECT_SOURCE_DIR}/examples/sample-skin/*.knobwright)
file(GLOB_RECURSE kw_plugin CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/plugin/*)
foreach(file IN LISTS kw_skin kw_plugin)
  file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${file})
  list(APPEND kw_zip_files ${file} ${place})
endforeach()
# Debian's record of each library's terms: those built from source for the
# program, zlib, and MinGW-w64's runtime and GCC's, which are linked in.
file(GLOB kw_licences CONFIGURE_DEPENDS ${KW_WINDOWS_PREFIX}/share/licences/*.txt)
foreach(package libz-mingw-w64-dev mingw-w64-x86-64-dev gcc-mingw-w64-base)
  if(EXISTS /usr/share/doc/${package}/copyright)
    list(APPEND kw_licences /usr/share/doc/${package}/copyright)
  endif()
endforeach()
foreach(file IN LISTS kw_licences)
  get_filename_component(name ${file} NAME_WLE)
  if(name STREQUAL "copyright")
    get_filename_component(name ${file} DIRECTORY)
    get_filename_component(name ${name} NAME)
  endif()
  list(APPEND kw_zip_files ${file} licences/${name}.txt)
endforeach()

set(kw_copy_commands)
set(kw_zip_inputs)
while(kw_zip_files)
  list(POP_FRONT kw_zip_files from to)
  list(APPEND kw_zip_inputs ${from})
  list(APPEND kw_copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${from} ${kw_stage}/${to})
endwhile()

add_custom_command(
  OUTPUT ${kw_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${kw_stage}
  COMMAND ${CMAKE_STRIP} -o ${kw_stage}/knobwright.exe $<TARGET_FILE:knobwright>
  ${kw_copy_commands}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${kw_zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${kw_zip} --format=zip ${KW_ZIP_NAME}
  DEPENDS knobwright ${kw_zip_inputs} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Packing ${KW_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows_zip DEPENDS ${kw_zip})
