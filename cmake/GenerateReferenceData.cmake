# Writes the C++ source of the thermocouple reference functions from their JSON data (the
# forward and inverse functions and the table values of each letter type), so that the programs
# carry them and read no data file at run time. CMake reads the JSON itself: the build needs no
# other tool, and the cross build runs it on the build machine.
#   cmake -DINPUT=data/its90.json -DOUTPUT=ReferenceData.cpp -P GenerateReferenceData.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${INPUT} json)
get_filename_component(input_name ${INPUT} NAME)

# A C++ initializer list of the numbers at `path...` (a JSON array of numbers).
function(number_list out)
  string(JSON count LENGTH "${json}" ${ARGN})
  set(numbers)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON number GET "${json}" ${ARGN} ${i})
    list(APPEND numbers ${number})
  endforeach()
  list(JOIN numbers ", " joined)
  set(${out} "{${joined}}" PARENT_SCOPE)
endfunction()

# A number of the object at `path...`, written so that C++ reads it as a double.
function(number out)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT value MATCHES "[.eE]")
    set(value "${value}.0")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

set(arrays "")
set(standards "")
string(JSON type_count LENGTH "${json}")
math(EXPR last_type "${type_count} - 1")
foreach(t RANGE ${last_type})
  string(JSON letter MEMBER "${json}" ${t})

  set(segments "")
  string(JSON count LENGTH "${json}" ${letter} forward)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    number_list(coefficients ${letter} forward ${i} coefficients)
    number(tmin ${letter} forward ${i} tmin)
    number(tmax ${letter} forward ${i} tmax)
    string(APPEND arrays "constexpr double k${letter}Forward${i}[] = ${coefficients};\n")
    string(JSON term_type TYPE "${json}" ${letter} forward ${i} exponential)
    if(term_type STREQUAL "NULL")
      set(term "false, {}")
    else()
      number(a0 ${letter} forward ${i} exponential a0)
      number(a1 ${letter} forward ${i} exponential a1)
      number(a2 ${letter} forward ${i} exponential a2)
      set(term "true, {${a0}, ${a1}, ${a2}}")
    endif()
    string(APPEND segments "    {${tmin}, ${tmax}, k${letter}Forward${i}, ${term}},\n")
  endforeach()
  string(APPEND arrays "constexpr ForwardSegment k${letter}Forward[] = {\n${segments}};\n")

  set(segments "")
  string(JSON count LENGTH "${json}" ${letter} inverse)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    number_list(coefficients ${letter} inverse ${i} coefficients)
    set(fields)
    foreach(field emf_min emf_max tmin tmax error_min error_max)
      number(value ${letter} inverse ${i} ${field})
      list(APPEND fields ${value})
    endforeach()
    list(JOIN fields ", " fields)
    string(APPEND arrays "constexpr double k${letter}Inverse${i}[] = ${coefficients};\n")
    string(APPEND segments "    {${fields}, k${letter}Inverse${i}},\n")
  endforeach()
  string(APPEND arrays "constexpr InverseSegment k${letter}Inverse[] = {\n${segments}};\n")

  set(points "")
  string(JSON count LENGTH "${json}" ${letter} reference)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    number(temperature ${letter} reference ${i} 0)
    number(emf ${letter} reference ${i} 1)
    string(APPEND points "    {${temperature}, ${emf}},\n")
  endforeach()
  string(APPEND arrays "constexpr TablePoint k${letter}Table[] = {\n${points}};\n\n")

  string(APPEND standards "    {'${letter}', k${letter}Forward, k${letter}Inverse, k${letter}Table},\n")
endforeach()

file(WRITE ${OUTPUT}.new
"// Generated from ${input_name} by cmake/GenerateReferenceData.cmake at build time; not edited.

#include \"calibration/ReferenceData.h\"

namespace zendrik::calibration {
namespace {

${arrays}constexpr ReferenceStandard kStandards[] = {
${standards}};

}  // namespace

std::span<const ReferenceStandard> ReferenceStandards() {
  return kStandards;
}

}  // namespace zendrik::calibration
")
# Unchanged data leaves the file's time alone, so nothing that uses it is built again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
