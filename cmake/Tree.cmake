# Target `tree`: lays out the installation tree with every program built so far.
get_property(_programs GLOBAL PROPERTY VORLA_PROGRAMS)
set(_program_args)
foreach(_p IN LISTS _programs)
  get_target_property(_place ${_p} VORLA_PROGRAM_PLACE)
  if(_place)
    list(APPEND _program_args --file "${_place}=$<TARGET_FILE:${_p}>")
    continue()
  endif()
  get_target_property(_dir ${_p} VORLA_PROGRAM_DIR)
  if(NOT _dir)
    set(_dir ${_p})
  endif()
  list(APPEND _program_args --program "${_dir}=$<TARGET_FILE:${_p}>")
endforeach()
get_property(_libraries GLOBAL PROPERTY VORLA_RUNTIME_LIBRARIES)
foreach(_l IN LISTS _libraries)
  list(APPEND _program_args --library "$<TARGET_FILE:${_l}>")
endforeach()
# Saxon-B, the XSLT processor the printouts' stylesheets run on, under the name the
# clients look for.
find_file(VORLA_SAXON_JAR saxonb.jar PATHS /usr/share/java NO_DEFAULT_PATH)
if(VORLA_SAXON_JAR)
  list(APPEND _program_args --file "vorlacom/bin/saxon8.jar=${VORLA_SAXON_JAR}")
endif()
add_custom_target(tree ALL
  COMMAND vorla-layout --resources "${VORLA_RESOURCES_DIR}" --root "${VORLA_TREE_DIR}" ${_program_args}
  DEPENDS vorla-layout ${_programs} ${_libraries}
  COMMENT "Laying out the installation tree in ${VORLA_TREE_DIR}"
  VERBATIM)
