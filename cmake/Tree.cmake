# Target `tree`: lays out the installation tree with every program built so far.
# Programs and the suite's shared libraries (in <root>/lib) go in stripped, with a run
# path relative to themselves; their symbols stay in the build folder (symbols/, one
# file per laid-out file, and symbols/.build-id/ for gdb's debug-file-directory).
set(VORLA_STRIPPED_DIR "${PROJECT_BINARY_DIR}/stripped")
set(VORLA_SYMBOLS_DIR "${PROJECT_BINARY_DIR}/symbols")
set(_strip_script "${PROJECT_SOURCE_DIR}/cmake/StripForTree.cmake")
find_program(VORLA_READELF NAMES readelf)
set(_tree_inputs)

# _vorla_tree_copy(<target> <path below the root> [<lib folder relative to the file's folder>])
# Makes the stripped copy of <target> that the tree ships at <path>. The libraries need
# no new run path: theirs is already "$ORIGIN" (the lib folder).
function(_vorla_tree_copy target place)
  set(lib_from "${ARGN}")
  set(_out "${VORLA_STRIPPED_DIR}/${place}")
  set(_symbols "${VORLA_SYMBOLS_DIR}/${place}.debug")
  set(_rpath)
  if(VORLA_SHARED_LIBRARIES AND lib_from)
    set(_rpath "-DLIB_FROM=${lib_from}")
  endif()
  add_custom_command(OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} "-DOBJCOPY=${CMAKE_OBJCOPY}" "-DREADELF=${VORLA_READELF}"
            "-DBUILT=$<TARGET_FILE:${target}>" "-DOUT=${_out}" "-DSYMBOLS=${_symbols}"
            "-DSYMBOLS_ROOT=${VORLA_SYMBOLS_DIR}" ${_rpath} -P "${_strip_script}"
    DEPENDS ${target} "$<TARGET_FILE:${target}>" "${_strip_script}"
    BYPRODUCTS "${_symbols}"
    COMMENT "Stripping ${place} for the installation tree"
    VERBATIM)
  set(_tree_inputs ${_tree_inputs} "${_out}" PARENT_SCOPE)
endfunction()

get_property(_programs GLOBAL PROPERTY VORLA_PROGRAMS)
set(_program_args)
foreach(_p IN LISTS _programs)
  get_target_property(_file ${_p} OUTPUT_NAME)
  if(NOT _file)
    set(_file ${_p})
  endif()
  get_target_property(_place ${_p} VORLA_PROGRAM_PLACE)
  if(_place)
    # <root>/<folder>/<program>: the lib folder is one up.
    string(REGEX REPLACE "[^/]+" ".." _up "${_place}")
    string(REGEX REPLACE "/?\\.\\.$" "" _up "${_up}")
    if(_up STREQUAL "")
      set(_up ".")
    endif()
    _vorla_tree_copy(${_p} "${_place}" "${_up}/lib")
    list(APPEND _program_args --file "${_place}=${VORLA_STRIPPED_DIR}/${_place}")
    continue()
  endif()
  get_target_property(_dir ${_p} VORLA_PROGRAM_DIR)
  if(NOT _dir)
    set(_dir ${_p})
  endif()
  _vorla_tree_copy(${_p} "${_dir}/bin/${_file}" "../../lib")
  list(APPEND _program_args --program "${_dir}=${VORLA_STRIPPED_DIR}/${_dir}/bin/${_file}")
endforeach()

# The suite's shared libraries the programs and modules link, found through their run
# paths (cmake/ProgramObjects.cmake: only those the modules need, where the programs
# carry the suite's code).
get_property(_suite_libraries GLOBAL PROPERTY VORLA_TREE_LIBRARIES)
get_property(_module_libraries GLOBAL PROPERTY VORLA_MODULE_LIBRARIES)
list(APPEND _suite_libraries ${_module_libraries})
foreach(_l IN LISTS _suite_libraries)
  get_target_property(_name ${_l} OUTPUT_NAME)
  if(NOT _name)
    set(_name ${_l})
  endif()
  set(_file "${CMAKE_SHARED_LIBRARY_PREFIX}${_name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  _vorla_tree_copy(${_l} "lib/${_file}")
  list(APPEND _program_args --file "lib/${_file}=${VORLA_STRIPPED_DIR}/lib/${_file}")
endforeach()

# The run-time loaded libraries, as built, beside every program.
get_property(_libraries GLOBAL PROPERTY VORLA_RUNTIME_LIBRARIES)
foreach(_l IN LISTS _libraries)
  list(APPEND _program_args --library "$<TARGET_FILE:${_l}>")
  list(APPEND _tree_inputs "$<TARGET_FILE:${_l}>")
endforeach()
# Saxon-B, the XSLT processor the printouts' stylesheets run on, under the name the
# clients look for.
find_file(VORLA_SAXON_JAR saxonb.jar PATHS /usr/share/java NO_DEFAULT_PATH)
if(VORLA_SAXON_JAR)
  list(APPEND _program_args --file "vorlacom/bin/saxon8.jar=${VORLA_SAXON_JAR}")
  list(APPEND _tree_inputs "${VORLA_SAXON_JAR}")
endif()

# The shipped files. A file or folder added below resources/ changes a folder's time,
# which configures again, so the list stays whole without a glob checked on every build.
file(GLOB_RECURSE _resource_files LIST_DIRECTORIES true "${VORLA_RESOURCES_DIR}/*")
set(_resource_dirs "${VORLA_RESOURCES_DIR}")
foreach(_f IN LISTS _resource_files)
  if(IS_DIRECTORY "${_f}")
    list(APPEND _resource_dirs "${_f}")
  else()
    list(APPEND _tree_inputs "${_f}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_resource_dirs})

# The pictures made from the icon theme go in over the shipped files.
get_property(_icons_stamp GLOBAL PROPERTY VORLA_ICONS_STAMP)

# A stamp, so that a build with nothing changed does nothing.
set(_tree_stamp "${PROJECT_BINARY_DIR}/CMakeFiles/tree.stamp")
add_custom_command(OUTPUT "${_tree_stamp}"
  COMMAND vorla-layout --resources "${VORLA_RESOURCES_DIR}" --resources "${VORLA_ICONS_DIR}"
          --root "${VORLA_TREE_DIR}" ${_program_args}
  COMMAND ${CMAKE_COMMAND} -DROOT=${VORLA_TREE_DIR} -DLANGUAGES=ara -P "${CMAKE_CURRENT_LIST_DIR}/TreeLanguages.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${_tree_stamp}"
  DEPENDS vorla-layout icons "${_icons_stamp}" ${_programs} ${_libraries} ${_tree_inputs}
          "${CMAKE_CURRENT_LIST_DIR}/TreeLanguages.cmake"
  COMMENT "Laying out the installation tree in ${VORLA_TREE_DIR}"
  VERBATIM)
add_custom_target(tree ALL DEPENDS "${_tree_stamp}")
