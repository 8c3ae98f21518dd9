# Target `tree`: lays out the installation tree with every program built so far.
get_property(_programs GLOBAL PROPERTY VORLA_PROGRAMS)
set(_program_args)
foreach(_p IN LISTS _programs)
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
add_custom_target(tree ALL
  COMMAND vorla-layout --resources "${VORLA_RESOURCES_DIR}" --root "${VORLA_TREE_DIR}" ${_program_args}
  DEPENDS vorla-layout ${_programs} ${_libraries}
  COMMENT "Laying out the installation tree in ${VORLA_TREE_DIR}"
  VERBATIM)
