# cmake -DREADELF=<readelf> -DPROGRAM=<file> -P CheckProgramLibraries.cmake
# A client program names the toolkit's libraries first among those it needs (the dynamic
# loader looks every name up in that order) and needs no Kerberos library (loaded at the
# first Kerberos call); fails with what it found when not.
execute_process(COMMAND "${READELF}" -d "${PROGRAM}" OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" _entries "${_dynamic}")
set(_needed)
foreach(_e IN LISTS _entries)
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" _name "${_e}")
  list(APPEND _needed "${_name}")
endforeach()
list(GET _needed 0 _first)
if(NOT _first MATCHES "^libQt6Widgets\\.so")
  message(FATAL_ERROR "${PROGRAM} names ${_first} first, not the toolkit: ${_needed}")
endif()
foreach(_name IN LISTS _needed)
  if(_name MATCHES "^libkrb5|^libgssapi")
    message(FATAL_ERROR "${PROGRAM} needs ${_name} at start: ${_needed}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: ${_needed}")
