# The desktop entry launched as a file manager launches it, with one file: GIO runs the entry's
# command with a stand-in `zendrik` first on PATH, which records its arguments. The program must
# get the file as one argument, a local path (also when the file is given as a URI), since the
# dialog puts a path into its field.
#   cmake -DGIO=... -DDESKTOP_FILE=... -DWORK=... -P CheckDesktopLaunch.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin ${WORK}/files)
set(record ${WORK}/arguments)
# Written whole and then renamed, so that a record seen is a complete one.
file(WRITE ${WORK}/bin/zendrik
     "#!/bin/sh\nprintf '%s\\n' \"$@\" >'${record}.part' && mv '${record}.part' '${record}'\n")
file(CHMOD ${WORK}/bin/zendrik PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(launch env -u DISPLAY -u WAYLAND_DISPLAY "PATH=${WORK}/bin:$ENV{PATH}" ${GIO} launch
           ${DESKTOP_FILE})
# How long the launched program may take to start and write its record.
set(wait_tenths 100)

# Each case: the file's name, and how it is given to the launch: a path or a file URI.
set(faults)
foreach(case "line 3 furnace.kvr|path" "kiln-k.txt|path" "line 3 furnace.kvr|uri"
             "Öfen #2.KVR|uri")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 form)
  set(file ${WORK}/files/${name})
  file(WRITE ${file} "")
  set(given ${file})
  if(form STREQUAL "uri")
    # Percent-escapes for the characters that a URI cannot hold as they are.
    string(REPLACE "%" "%25" escaped "${file}")
    string(REPLACE " " "%20" escaped "${escaped}")
    string(REPLACE "#" "%23" escaped "${escaped}")
    string(REPLACE "Ö" "%C3%96" escaped "${escaped}")
    set(given "file://${escaped}")
  endif()
  file(REMOVE ${record})
  execute_process(COMMAND ${launch} ${given} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    list(APPEND faults "${form} \"${name}\": gio launch failed (${status}): ${errors}")
    continue()
  endif()
  foreach(tenth RANGE ${wait_tenths})
    if(EXISTS ${record})
      break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  if(NOT EXISTS ${record})
    list(APPEND faults "${form} \"${name}\": zendrik was not started")
    continue()
  endif()
  file(READ ${record} arguments)
  if(NOT arguments STREQUAL "${file}\n")
    list(APPEND faults "${form} \"${name}\": zendrik got \"${arguments}\", not \"${file}\"")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "the desktop entry launched with a file:\n  ${report}")
endif()
