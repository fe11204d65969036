# Renders a manual page as the plain text that a Windows installation carries and checks that
# any editor shows it as meant: ASCII only, no overstriking or escape sequences, Windows line
# ends on every line, no line longer than 78 characters, and the Windows wording.
#   cmake -DGROFF=... -DPAGE=page.5 -DOUTPUT=page.txt -DRENDER=RenderManualText.cmake
#         "-DEXPECTED=text;text" -P CheckManualText.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${PAGE} -DOUTPUT=${OUTPUT}
                        -P ${RENDER}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rendering ${PAGE} failed:\n${errors}")
endif()
file(READ ${OUTPUT} hex HEX)
set(faults)
if(hex MATCHES "^(..)*([89a-f].)")
  list(APPEND faults "a byte outside ASCII")
endif()
if(hex MATCHES "^(..)*(08|1b)")
  list(APPEND faults "overstriking or an escape sequence")
endif()
if(hex MATCHES "^(..)*([^0].|0[^d])0a")
  list(APPEND faults "a line feed without a carriage return before it")
endif()
file(READ ${OUTPUT} text)
string(REPEAT "[^\r\n]" 79 tooLong)
string(REGEX MATCH "${tooLong}[^\r\n]*" line "${text}")
if(line)
  string(REPLACE ";" "," line "${line}")  # one entry of the list of faults
  list(APPEND faults "a line longer than 78 characters: ${line}")
endif()
foreach(wanted IN LISTS EXPECTED)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    list(APPEND faults "no \"${wanted}\"")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "${OUTPUT}:\n  ${report}")
endif()
