# Checks that every source file includes only the layers under its own, as docs/ARCHITECTURE.md
# draws them. Run as a test: cmake -DSOURCE_DIR=<repository> -P IncludeRules.cmake
#
# A layer's own headers are always allowed; the list names the layers below it that it may use.
cmake_minimum_required(VERSION 3.25)

set(allowed_model "")
set(allowed_fileio "")
set(allowed_configfile "model;fileio")
set(allowed_coeftext "model;fileio")
set(allowed_calibration "model;coeftext")
set(allowed_operations "model;fileio;configfile;coeftext;calibration")
# The front ends see the core only through operations (and the file layer for program start).
set(allowed_app "model;fileio;operations")
set(allowed_app-win32 "model;fileio;operations")
set(allowed_cli "model;fileio;configfile;coeftext;operations")

# Files that still break the rule, each to be moved under operations. The list may only shrink:
# an entry that no longer breaks it fails the check too, so that it is taken off.
set(known_exceptions
  "cli/Commands.h -> calibration"
  "cli/FitCommand.cpp -> calibration"
)

set(layers model fileio configfile coeftext calibration operations app app-win32 cli)
set(violations "")
set(exceptions_seen "")
foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src
       ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^#include \"[a-z0-9-]+/")
    set(used "")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z0-9-]+)/.*" "\\1" included "${line}")
      list(APPEND used ${included})
    endforeach()
    list(REMOVE_DUPLICATES used)
    foreach(included ${used})
      if(included STREQUAL layer OR included IN_LIST allowed_${layer})
        continue()
      endif()
      set(arrow "${file} -> ${included}")
      if(arrow IN_LIST known_exceptions)
        list(APPEND exceptions_seen "${arrow}")
      else()
        list(APPEND violations "${arrow}")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(exception ${known_exceptions})
  if(NOT exception IN_LIST exceptions_seen)
    list(APPEND violations "${exception} (listed as an exception but no longer there: take it off)")
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes across the layers' rule:\n  ${text}")
endif()
message(STATUS "Every include follows the layers' rule")
