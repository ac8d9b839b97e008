# Installation as a Linux desktop program: the executable, the shipped
# catalogue beside which it must run, the icon in the hicolor theme, a menu
# entry that starts the program in the catalogue's folder (the program reads
# DefaultControls.xml from its working directory only) with the design file
# it is given, and the design file's MIME type, so that a file manager opens
# designs with it.
include(GNUInstallDirs)

set(KW_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/knobwright)
set(KW_DESKTOP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/knobwright.desktop.in)
set(KW_DESKTOP_SUBDIR ${CMAKE_INSTALL_DATADIR}/applications)

install(TARGETS knobwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/DefaultControls.xml DESTINATION ${KW_DATA_SUBDIR})

# The sample skin that the README's first design is built from, with that
# design, beside the catalogue whose control types it draws.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/sample-skin DESTINATION ${KW_DATA_SUBDIR}/examples
        FILES_MATCHING PATTERN "*.png" PATTERN "*.knobwright")

foreach(size 16 32 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME knobwright.png)
endforeach()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/knobwright-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME knobwright.xml)

# The entry holds absolute paths, so it is written for the prefix in force at
# install time (cmake --install --prefix may differ from the configured one).
# DESTDIR only stages the files; it must not leak into the paths inside.
install(CODE "
  foreach(kind BINDIR DATADIR DESKTOPDIR)
    if(kind STREQUAL BINDIR)
      set(dir \"${CMAKE_INSTALL_BINDIR}\")
    elseif(kind STREQUAL DATADIR)
      set(dir \"${KW_DATA_SUBDIR}\")
    else()
      set(dir \"${KW_DESKTOP_SUBDIR}\")
    endif()
    if(NOT IS_ABSOLUTE \"\${dir}\")
      set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
    endif()
    set(KW_DESKTOP_\${kind} \"\${dir}\")
  endforeach()
  set(entry \"\$ENV{DESTDIR}\${KW_DESKTOP_DESKTOPDIR}/knobwright.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${KW_DESKTOP_TEMPLATE}\" \"\${entry}\" @ONLY)
  # The desktop's caches of MIME types and of the programs for them, where
  # the tools are there and the files land in their final place.
  if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(KW_UPDATE_MIME update-mime-database)
    find_program(KW_UPDATE_DESKTOP update-desktop-database)
    if(KW_UPDATE_MIME)
      execute_process(COMMAND \"\${KW_UPDATE_MIME}\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(KW_UPDATE_DESKTOP)
      execute_process(COMMAND \"\${KW_UPDATE_DESKTOP}\" \"\${KW_DESKTOP_DESKTOPDIR}\" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
")

# The same entry for the configured prefix, so that it can be validated
# without installing.
set(KW_DESKTOP_BINDIR ${CMAKE_INSTALL_FULL_BINDIR})
set(KW_DESKTOP_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/knobwright)
configure_file(${KW_DESKTOP_TEMPLATE} ${PROJECT_BINARY_DIR}/knobwright.desktop @ONLY)
