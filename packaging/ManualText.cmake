# A manual page as plain text, for systems without man(1): ASCII only, no overstriking, lines of
# at most 78 characters and Windows line ends, so that any text editor shows it as it is meant.
# The page is rendered with the roff register "windows" set to 1, where it names the places of a
# Windows installation instead of a Linux one.
#
#   include(ManualText.cmake)
#   zendrik_manual_text(zendrik-coefficients 5 ${CMAKE_CURRENT_BINARY_DIR}/zendrik-coefficients.txt)
#
# makes the text at build time (target <name>_manual_text) from packaging/<name>.<section>.in.
find_program(GROFF groff REQUIRED)
set(ZENDRIK_MANUAL_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RenderManualText.cmake)

function(zendrik_manual_text name section output)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.${section}.windows)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${name}.${section}.in ${page} @ONLY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${page} -DOUTPUT=${output}
                             -P ${ZENDRIK_MANUAL_TEXT_SCRIPT}
                     DEPENDS ${page} ${ZENDRIK_MANUAL_TEXT_SCRIPT}
                     COMMENT "Rendering the manual page ${name}(${section}) as plain text")
  add_custom_target(${name}_manual_text ALL DEPENDS ${output})
endfunction()
