# Formats a manual page with every groff warning on; any warning or error fails.
#   cmake -DGROFF=... -DPAGE=page.1 -P CheckManualPage.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff reports on ${PAGE} (status ${status}):\n${errors}")
endif()
