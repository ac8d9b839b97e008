# Tests of what a user meets first: the menu entry, the installed tree and the
# real program drawing a design on a real X server. Each script exits 77 when
# a tool it needs is missing, which ctest reports as skipped.
set(KW_INSTALL_TEST_DIR ${PROJECT_SOURCE_DIR}/tests/install)

add_test(NAME desktop_entry_validates
         COMMAND bash ${KW_INSTALL_TEST_DIR}/validate-desktop-entry.sh ${PROJECT_BINARY_DIR}/knobwright.desktop)
set_tests_properties(desktop_entry_validates PROPERTIES SKIP_RETURN_CODE 77)

# The installed program is started on a display of its own, away from the
# windows of the tests that run beside it.
add_test(NAME install_tree
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lib/with-xserver.sh --screen 1024x768x24 --
                 bash ${KW_INSTALL_TEST_DIR}/check-install.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(install_tree PROPERTIES SKIP_RETURN_CODE 77
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)

add_test(NAME screenshot_renders
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh --program $<TARGET_FILE:knobwright>)
set_tests_properties(screenshot_renders PROPERTIES SKIP_RETURN_CODE 77
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
