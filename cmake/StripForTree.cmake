# cmake -DOBJCOPY=... -DREADELF=... -DBUILT=<built file> -DOUT=<stripped copy> -DSYMBOLS=<debug file>
#       [-DLIB_FROM=<lib folder relative to the copy's folder>] -P StripForTree.cmake
# Writes the copy of a built program or library that the installation tree ships: no
# debug information, a link to its symbols (kept in the build folder, also under
# .build-id/ of the symbols folder, where gdb finds them by the file's build id), and a
# run path relative to itself instead of the build folder's.
foreach(_v OBJCOPY BUILT OUT SYMBOLS)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "StripForTree: ${_v} is required")
  endif()
endforeach()

get_filename_component(_symbols_dir "${SYMBOLS}" DIRECTORY)
get_filename_component(_out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_symbols_dir}" "${_out_dir}")

execute_process(COMMAND "${OBJCOPY}" --only-keep-debug "${BUILT}" "${SYMBOLS}" RESULT_VARIABLE _rc)
if(_rc)
  message(FATAL_ERROR "StripForTree: cannot keep the symbols of ${BUILT}")
endif()
execute_process(COMMAND "${OBJCOPY}" --strip-unneeded "--add-gnu-debuglink=${SYMBOLS}" "${BUILT}" "${OUT}.part"
                RESULT_VARIABLE _rc)
if(_rc)
  file(REMOVE "${OUT}.part")
  message(FATAL_ERROR "StripForTree: cannot strip ${BUILT}")
endif()
if(DEFINED LIB_FROM)
  # A program that carries the suite's code itself links no library of the lib folder
  # and has no run path to set.
  set(_has_run_path TRUE)
  if(READELF)
    execute_process(COMMAND "${READELF}" -d "${OUT}.part" OUTPUT_VARIABLE _dynamic ERROR_QUIET)
    if(NOT _dynamic MATCHES "\\((RUNPATH|RPATH)\\)")
      set(_has_run_path FALSE)
    endif()
  endif()
  if(_has_run_path)
    file(RPATH_SET FILE "${OUT}.part" NEW_RPATH "\$ORIGIN/${LIB_FROM}")
  endif()
endif()
file(RENAME "${OUT}.part" "${OUT}")

if(READELF)
  execute_process(COMMAND "${READELF}" -n "${SYMBOLS}" OUTPUT_VARIABLE _notes ERROR_QUIET)
  if(_notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    set(_link "${SYMBOLS_ROOT}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
    get_filename_component(_link_dir "${_link}" DIRECTORY)
    file(MAKE_DIRECTORY "${_link_dir}")
    file(RELATIVE_PATH _target "${_link_dir}" "${SYMBOLS}")
    # Programs built from the same sources share a build id, and their strip steps can
    # run at once: the link is made under a name of this copy's own and renamed over
    # whatever is there, so the last one wins instead of the second one failing.
    string(SHA1 _own "${OUT}")
    file(REMOVE "${_link}.${_own}")
    file(CREATE_LINK "${_target}" "${_link}.${_own}" SYMBOLIC)
    file(RENAME "${_link}.${_own}" "${_link}")
  endif()
endif()
