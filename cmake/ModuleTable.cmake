# The modules are listed in one place, the module table of docs/ARCHITECTURE.md:
# the table whose header names the columns "level", "module" and "may use".
# The build takes the folders from its "module" column, in the table's order
# (lowest level first); the test module_levels (tests/levels/check_levels.py)
# reads the same rows for what each module may use. A cell such as `model/`
# names the folder model.
#
#   kw_read_module_table(VAR)   sets VAR to the module folders
function(kw_read_module_table out)
  set(doc "${PROJECT_SOURCE_DIR}/docs/ARCHITECTURE.md")
  # Configured again when the table changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${doc}")
  file(READ "${doc}" text)
  # One list item per line: semicolons and brackets in the text would split
  # or join CMake list items, and no module name holds them.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(modules "")
  set(module_col -1)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(NOT line MATCHES "^\\|")
      if(module_col GREATER -1)
        break()  # the end of the table
      endif()
      continue()
    endif()
    # The cells between the outer bars.
    string(REGEX REPLACE "^\\|(.*)\\|$" "\\1" inner "${line}")
    string(REPLACE "|" ";" cells "${inner}")
    set(stripped "")
    foreach(cell IN LISTS cells)
      string(STRIP "${cell}" cell)
      list(APPEND stripped "${cell}")
    endforeach()
    if(module_col EQUAL -1)
      string(TOLOWER "${stripped}" header)
      list(FIND header "level" level_col)
      list(FIND header "module" found_module)
      list(FIND header "may use" use_col)
      if(level_col GREATER -1 AND found_module GREATER -1 AND use_col GREATER -1)
        set(module_col ${found_module})
      endif()
      continue()
    endif()
    if(line MATCHES "^[-|: ]*$")
      continue()  # the line under the header
    endif()
    list(LENGTH stripped count)
    if(count LESS_EQUAL module_col)
      message(FATAL_ERROR "${doc}:${number}: a row of the module table has too few cells")
    endif()
    list(GET stripped ${module_col} module)
    if(NOT module MATCHES "^`?([A-Za-z0-9_.-]+)/?`?$")
      message(FATAL_ERROR "${doc}:${number}: '${module}' in the module table names no folder")
    endif()
    list(APPEND modules "${CMAKE_MATCH_1}")
  endforeach()
  if(NOT modules)
    message(FATAL_ERROR "${doc} holds no module table (columns level, module, may use)")
  endif()
  set(${out} "${modules}" PARENT_SCOPE)
endfunction()
