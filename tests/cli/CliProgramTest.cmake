# zendrik-cli as a program, on the bytes of its files and standard output, with names a file
# dialog gives and names outside any ANSI code page. With a second program (HOST_CLI: the Linux
# build when CLI is the Windows one) the files must pass between the two.
#   cmake -DCLI=... [-DEMULATOR=wine] [-DHOST_CLI=...] -DWINDOWS=ON|OFF -DEXAMPLES=... -DWORK=...
#         -P CliProgramTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

# run(<expected exit> <stdout file or ""> program args...): runs in WORK.
function(run expected output)
  set(redirect)
  if(output)
    set(redirect OUTPUT_FILE ${output})
  endif()
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result
                  ERROR_VARIABLE errors ${redirect})
  if(NOT result STREQUAL expected)
    fail("${ARGN}: exit ${result}, expected ${expected}; ${errors}")
  endif()
endfunction()

# run_quiet(<expected exit> program args...): runs in WORK; standard error must stay empty.
function(run_quiet expected)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result
                  ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result STREQUAL expected OR NOT errors STREQUAL "")
    fail("${ARGN}: exit ${result}, expected ${expected}; ${errors}")
  endif()
endfunction()

function(expect_same_bytes a b what)
  file(SHA256 ${a} sum_a)
  file(SHA256 ${b} sum_b)
  if(NOT sum_a STREQUAL sum_b)
    fail("${what}: ${a} and ${b} differ")
  endif()
endfunction()

# Line ends of a text file: "crlf" when every LF follows a CR, "lf" when none does.
function(line_ends file out)
  file(READ ${file} hex HEX)
  string(REGEX MATCHALL "(..)" bytes "${hex}")
  set(previous "")
  set(crlf 0)
  set(lf 0)
  foreach(byte ${bytes})
    if(byte STREQUAL "0a")
      if(previous STREQUAL "0d")
        math(EXPR crlf "${crlf} + 1")
      else()
        math(EXPR lf "${lf} + 1")
      endif()
    endif()
    set(previous ${byte})
  endforeach()
  if(crlf GREATER 0 AND lf EQUAL 0)
    set(${out} crlf PARENT_SCOPE)
  elseif(lf GREATER 0 AND crlf EQUAL 0)
    set(${out} lf PARENT_SCOPE)
  else()
    set(${out} "mixed (${crlf} CR LF, ${lf} LF)" PARENT_SCOPE)
  endif()
  string(FIND "${hex}" "0d0d0a" doubled)
  if(NOT doubled EQUAL -1)
    set(${out} "CR CR LF" PARENT_SCOPE)
  endif()
endfunction()

function(expect_line_ends file expected)
  line_ends(${file} found)
  if(NOT found STREQUAL expected)
    fail("${file}: line ends ${found}, expected ${expected}")
  endif()
endfunction()

set(cli ${EMULATOR} ${CLI})
if(WINDOWS)
  set(text_ends crlf)
else()
  set(text_ends lf)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sub)

# A name outside every ANSI code page, reached through an absolute path that starts with "/" on
# Linux (and under wine, whose drive Z: is the Linux root): a path, never a Windows-style option.
set(name "Ofen-ä€-Ω-温.kvr")
run(0 "" ${cli} pack ${EXAMPLES}/sample.json ${WORK}/${name})
if(NOT EXISTS ${WORK}/${name})
  fail("pack did not write ${name}")
endif()
run(0 "" ${cli} show ${WORK}/${name})
run(20 "" ${cli} pack ${EXAMPLES}/sample.json ${name})

# A path as a Windows file dialog gives it, with backslashes.
if(WINDOWS)
  set(target "sub\\${name}")
else()
  set(target "sub/${name}")
endif()
run(0 "" ${cli} convert ${name} ${EXAMPLES}/its90-sample.txt ${target})
if(NOT EXISTS ${WORK}/sub/${name})
  fail("convert did not write sub/${name}")
endif()

# Standard output holds exactly the bytes of the file: the listing with this system's text line
# ends, the JSON form and the SVG with LF on every system.
run(0 "" ${cli} print ${target} listing.txt)
run(0 ${WORK}/listing-out.txt ${cli} print ${target})
expect_same_bytes(${WORK}/listing.txt ${WORK}/listing-out.txt "print to a file and to stdout")
expect_line_ends(${WORK}/listing.txt ${text_ends})
run(0 ${WORK}/json-out.json ${cli} unpack ${target})
run(0 "" ${cli} unpack ${target} converted.json)
expect_same_bytes(${WORK}/converted.json ${WORK}/json-out.json "unpack to a file and to stdout")
expect_line_ends(${WORK}/converted.json lf)
run(30 ${WORK}/curves.txt ${cli} curves ${target} --svg curves.svg)
expect_line_ends(${WORK}/curves.svg lf)

# fit writes a coefficients file as listings are written, to a file and to standard output alike,
# that check reads without a warning: it keeps the sample's other pair.
set(fit fit --standard k --range -200:0 --range 0:1200 --pair-type 2201)
run(0 "" ${cli} ${fit} --points ${EXAMPLES}/certificate-type-k.txt --keep-pairs-from ${name}
    --svg fit.svg fitted.txt)
run(0 ${WORK}/fitted-out.txt ${cli} ${fit} --points ${EXAMPLES}/certificate-type-k.txt
    --keep-pairs-from ${name})
expect_same_bytes(${WORK}/fitted.txt ${WORK}/fitted-out.txt "fit to a file and to stdout")
expect_line_ends(${WORK}/fitted.txt ${text_ends})
expect_line_ends(${WORK}/fit.svg lf)
run_quiet(0 ${cli} check fitted.txt --against ${name})

# The other build on the same inputs: each reads what the other wrote.
if(HOST_CLI)
  file(MAKE_DIRECTORY ${WORK}/host)
  run(0 "" ${HOST_CLI} pack ${EXAMPLES}/sample.json host/sample.kvr)
  run(0 "" ${HOST_CLI} convert host/sample.kvr ${EXAMPLES}/its90-sample.txt host/converted.kvr)
  # The same configuration, converted on each system, read back by the other.
  run(0 "" ${HOST_CLI} unpack sub/${name} host/from-windows.json)
  run(0 "" ${cli} unpack host/converted.kvr from-host.json)
  expect_same_bytes(${WORK}/host/from-windows.json ${WORK}/converted.json "JSON of one file on both")
  expect_same_bytes(${WORK}/from-host.json ${WORK}/converted.json "JSON of both conversions")
  file(SIZE ${WORK}/sub/${name} size)
  file(SIZE ${WORK}/host/converted.kvr host_size)
  if(NOT size EQUAL host_size)
    fail("the converted files have ${size} and ${host_size} bytes")
  endif()
  # The JSON form written on one system packs on the other.
  run(0 "" ${HOST_CLI} pack converted.json host/repacked.kvr)
  run(0 "" ${HOST_CLI} unpack host/repacked.kvr host/repacked.json)
  expect_same_bytes(${WORK}/host/repacked.json ${WORK}/converted.json "JSON packed on the other")
  # Listings differ only by their line ends, and each reads the other's.
  run(0 "" ${HOST_CLI} print host/converted.kvr host/listing.txt)
  file(READ ${WORK}/listing.txt listing)
  file(READ ${WORK}/host/listing.txt host_listing)
  string(REPLACE "\r\n" "\n" listing_lf "${listing}")
  string(REPLACE "\r\n" "\n" host_listing_lf "${host_listing}")
  if(NOT listing_lf STREQUAL host_listing_lf)
    fail("the listings differ beyond their line ends")
  endif()
  run(0 "" ${HOST_CLI} check listing.txt --against host/sample.kvr)
  run(0 "" ${cli} check host/listing.txt --against ${name})
  # What fit writes on either system reads on the other without a warning.
  run(0 "" ${HOST_CLI} ${fit} --points ${EXAMPLES}/certificate-type-k.txt
      --keep-pairs-from host/sample.kvr host/fitted.txt)
  run_quiet(0 ${HOST_CLI} check fitted.txt --against host/sample.kvr)
  run_quiet(0 ${cli} check host/fitted.txt --against ${name})
  # The SVG of one file is the same bytes from both.
  run(30 ${WORK}/host/curves.txt ${HOST_CLI} curves host/converted.kvr --svg host/curves.svg)
  run(30 ${WORK}/curves-of-host.txt ${cli} curves host/converted.kvr --svg curves-of-host.svg)
  expect_same_bytes(${WORK}/host/curves.svg ${WORK}/curves-of-host.svg "SVG of one file on both")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
