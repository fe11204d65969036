# Renders a manual page as plain ASCII text with Windows line ends (see ManualText.cmake).
#   cmake -DGROFF=... -DPAGE=page.5 -DOUTPUT=page.txt -P RenderManualText.cmake
cmake_minimum_required(VERSION 3.25)
# -Tascii: ASCII only; -c -b -u: no escape sequences and no overstriking for bold or underline.
execute_process(COMMAND ${GROFF} -man -Tascii -P-c -P-b -P-u -rLL=78n -rwindows=1 -ww ${PAGE}
                OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff reports on ${PAGE} (status ${status}):\n${errors}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
