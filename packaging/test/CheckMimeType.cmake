# The desktop's view of .kvr files once the package's type and desktop entry are installed: a
# shared MIME database made from the type alone, under a data folder of the test's own beside
# the system's, in which GIO must name the type for a configuration file in any letter case (and
# not for a text file), and in which the desktop entry must be the program for the type, which
# "Open with" offers.
#   cmake -DUPDATE_MIME_DATABASE=... -DGIO=... -DXDG_MIME=... -DTYPE_FILE=... -DDESKTOP_FILE=...
#         -DWORK=... -P CheckMimeType.cmake
cmake_minimum_required(VERSION 3.25)
set(type application/x-vantrel-kvr)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/mime/packages ${WORK}/data/applications ${WORK}/config
     ${WORK}/files)
file(COPY_FILE ${TYPE_FILE} ${WORK}/data/mime/packages/zendrik.xml)
file(COPY_FILE ${DESKTOP_FILE} ${WORK}/data/applications/zendrik.desktop)
# Only these folders and the system's MIME database: no user's associations take part.
set(desktop env XDG_DATA_HOME=${WORK}/data XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=${WORK}/config
            XDG_CONFIG_DIRS=${WORK}/config)
execute_process(COMMAND ${desktop} ${UPDATE_MIME_DATABASE} ${WORK}/data/mime
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "update-mime-database refuses the type (status ${status}):\n${errors}")
endif()
set(faults)
foreach(name sample.kvr UPPER.KVR Mixed.Kvr notes.txt)
  # Scrambled bytes, as a configuration file holds.
  string(RANDOM LENGTH 64 content)
  file(WRITE ${WORK}/files/${name} "${content}")
  execute_process(COMMAND ${desktop} ${GIO} info -a standard::content-type ${WORK}/files/${name}
                  OUTPUT_VARIABLE info RESULT_VARIABLE status)
  string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${info}")
  set(found "${CMAKE_MATCH_1}")
  if(name MATCHES "\\.[kK][vV][rR]$")
    if(NOT found STREQUAL type)
      list(APPEND faults "${name} is \"${found}\", not ${type}")
    endif()
  elseif(found STREQUAL type)
    list(APPEND faults "${name} is ${type} too")
  endif()
endforeach()

execute_process(COMMAND ${desktop} ${XDG_MIME} query default ${type}
                OUTPUT_VARIABLE program OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT program STREQUAL "zendrik.desktop")
  list(APPEND faults "the program for ${type} is \"${program}\", not zendrik.desktop")
endif()

if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "the type of configuration files:\n  ${report}")
endif()
