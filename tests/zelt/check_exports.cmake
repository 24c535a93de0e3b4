# Checks that the built libzelt exports exactly what packaging/libzelt.symbols
# promises, each in its version node, under the SONAME the file names: a
# symbol that leaks out of the version script, or one that goes missing, would
# otherwise show only when the package is built.
#   cmake -DLIBRARY=<libzelt.so> -DSYMBOLS=<libzelt.symbols> -P check_exports.cmake
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -W -d --dyn-syms ${LIBRARY}
  OUTPUT_VARIABLE elf RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf cannot read ${LIBRARY}")
endif()

string(REGEX MATCH "Library soname: \\[([^]]*)\\]" _ "${elf}")
set(soname ${CMAKE_MATCH_1})
string(REPLACE "\n" ";" lines "${elf}")
set(exported)
foreach(line IN LISTS lines)
  # Num: Value Size Type Bind Vis Ndx Name — defined global symbols only.
  if(line MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9]+ [A-Z]+ +(GLOBAL|WEAK) +[A-Z]+ +([0-9]+|ABS) (.+)$")
    list(APPEND exported "${CMAKE_MATCH_3}")
  endif()
endforeach()
list(SORT exported)

file(STRINGS ${SYMBOLS} promised_lines)
list(GET promised_lines 0 header)
string(REGEX MATCH "^[^ ]+" promised_soname "${header}")
set(promised)
foreach(line IN LISTS promised_lines)
  # " Name@Node minimal-version": the library defines it as Name@@Node, and
  # the node itself as a symbol of its own name.
  if(line MATCHES "^ ([^@ ]+)@([^ ]+) ")
    if(CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      list(APPEND promised "${CMAKE_MATCH_1}")
    else()
      list(APPEND promised "${CMAKE_MATCH_1}@@${CMAKE_MATCH_2}")
    endif()
  endif()
endforeach()
list(SORT promised)

if(NOT soname STREQUAL promised_soname)
  message(FATAL_ERROR "SONAME ${soname}, but ${SYMBOLS} is for ${promised_soname}")
endif()
if(NOT exported STREQUAL promised)
  message(FATAL_ERROR "${LIBRARY} exports\n  ${exported}\nbut ${SYMBOLS} promises\n  ${promised}")
endif()
list(LENGTH exported count)
message(STATUS "${soname}: the ${count} promised symbols and no other")
