include(GoogleTest)
find_package(GTest REQUIRED)

# Tests run apart from the machine they run on: on Linux each runs through
# tests/support/PrivateHome.sh (HOME, XDG folders and session bus of its own, no display); under
# wine, scripts/test-windows.sh gives them the build's own prefix and display. Put
# ZENDRIK_TEST_COMMAND before the command of every add_test that starts a program.
if(CMAKE_CROSSCOMPILING)
  set(ZENDRIK_TEST_COMMAND "")
else()
  set(ZENDRIK_TEST_COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/PrivateHome.sh)
endif()

# zendrik_gtest(NAME SOURCES file... LIBRARIES lib... [PROPERTIES prop value...])
# One GoogleTest executable; each of its tests becomes a ctest test.
function(zendrik_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ZENDRIK_TEST_COMMAND)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${ZENDRIK_TEST_COMMAND}")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main
                        zendrik_warnings)
  target_compile_definitions(${name} PRIVATE
    ZENDRIK_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
