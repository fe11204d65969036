# The key that scrambles configuration files. Files pass only between builds with the same key,
# so an instrument's real key is given at configure time: -DZENDRIK_SCRAMBLER_KEY="<96 chars>".
set(ZENDRIK_SCRAMBLER_KEY
    [=[P1bEeguMhu3@*jD-hG'Bj/wgnWal5]MG*g)}m:C~_T{4m[Q-XkAh?vA9K,Zcc0xa{+5yOE})D-bI_&W2)WpwfLF8[GP=J-s^]=]
    CACHE STRING "Scrambler key of configuration files: exactly 96 printable ASCII characters")

string(LENGTH "${ZENDRIK_SCRAMBLER_KEY}" _key_length)
if(NOT _key_length EQUAL 96)
  message(FATAL_ERROR
    "ZENDRIK_SCRAMBLER_KEY must be exactly 96 characters long; it has ${_key_length}.")
endif()
if(NOT "${ZENDRIK_SCRAMBLER_KEY}" MATCHES "^[ -~]+$")
  message(FATAL_ERROR
    "ZENDRIK_SCRAMBLER_KEY may hold only printable ASCII characters (0x20 to 0x7E).")
endif()

# The key reaches the code as byte values, so no character of it needs escaping in C++.
string(HEX "${ZENDRIK_SCRAMBLER_KEY}" _key_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " ZENDRIK_SCRAMBLER_KEY_BYTES "${_key_hex}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ScramblerKey.h.in
               ${PROJECT_BINARY_DIR}/generated/configfile/ScramblerKey.h @ONLY)
