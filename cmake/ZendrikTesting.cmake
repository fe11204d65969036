include(GoogleTest)
find_package(GTest REQUIRED)

# zendrik_gtest(NAME SOURCES file... LIBRARIES lib... [PROPERTIES prop value...])
# One GoogleTest executable; each of its tests becomes a ctest test.
function(zendrik_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main
                        zendrik_warnings)
  target_compile_definitions(${name} PRIVATE
    ZENDRIK_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
