# The programs carry the suite's code themselves: each links the object files of every
# suite library it reaches, where the test programs link the shared libraries. A start
# then maps one file of the suite's code instead of some forty, binds no call between
# them by name, and runs with the functions nothing calls left out of it (with the
# start-up code first, as in the libraries). The libraries a run-time loaded module
# needs stay shared in the programs too: the module links them, and a second copy of
# their code in the program would be a second set of their globals.
option(VORLA_PROGRAMS_CARRY_LIBRARIES "Link the suite libraries' objects into each program" ON)

# _vorla_link_items(<target> <out>): what <target> links, its own and its interface's,
# without the markers of a call made in another folder and with LINK_ONLY unwrapped.
function(_vorla_link_items target out)
  get_target_property(_type ${target} TYPE)
  set(_items)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_own ${target} LINK_LIBRARIES)
    if(_own)
      list(APPEND _items ${_own})
    endif()
  endif()
  get_target_property(_interface ${target} INTERFACE_LINK_LIBRARIES)
  if(_interface)
    list(APPEND _items ${_interface})
  endif()
  set(_clean)
  foreach(_i IN LISTS _items)
    if(_i MATCHES "^::@")
      continue()
    endif()
    if(_i MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(_i "${CMAKE_MATCH_1}")
    endif()
    list(APPEND _clean "${_i}")
  endforeach()
  set(${out} "${_clean}" PARENT_SCOPE)
endfunction()

# _vorla_reached(<start items> <suite libraries> <out>): the suite libraries (and object
# libraries) reached from the items, and every other item met on the way, in order.
function(_vorla_reached items suite out_carried out_linked)
  set(_carried)
  set(_linked)
  set(_seen)
  set(_todo ${items})
  while(_todo)
    list(POP_FRONT _todo _i)
    if(_i IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen "${_i}")
    if(TARGET "${_i}")
      get_target_property(_type "${_i}" TYPE)
      get_target_property(_imported "${_i}" IMPORTED)
      if(NOT _imported AND (_type STREQUAL "OBJECT_LIBRARY" OR "${_i}" IN_LIST suite))
        list(APPEND _carried "${_i}")
        _vorla_link_items("${_i}" _next)
        list(APPEND _todo ${_next})
        continue()
      endif()
    endif()
    list(APPEND _linked "${_i}")
  endwhile()
  set(${out_carried} "${_carried}" PARENT_SCOPE)
  set(${out_linked} "${_linked}" PARENT_SCOPE)
endfunction()

get_property(_suite GLOBAL PROPERTY VORLA_SUITE_LIBRARIES)
set_property(GLOBAL PROPERTY VORLA_TREE_LIBRARIES ${_suite})
if(VORLA_SHARED_LIBRARIES AND VORLA_PROGRAMS_CARRY_LIBRARIES)
  # The suite libraries the modules link, and all they link: kept shared.
  get_property(_modules GLOBAL PROPERTY VORLA_MODULE_LIBRARIES)
  set(_module_items)
  foreach(_m IN LISTS _modules)
    _vorla_link_items(${_m} _items)
    list(APPEND _module_items ${_items})
  endforeach()
  _vorla_reached("${_module_items}" "${_suite}" _kept_shared _ignored)
  set(_carriable ${_suite})
  if(_kept_shared)
    list(REMOVE_ITEM _carriable ${_kept_shared})
  endif()

  # The installation tree's lib folder holds only these and the modules.
  set_property(GLOBAL PROPERTY VORLA_TREE_LIBRARIES ${_kept_shared})

  get_property(_programs GLOBAL PROPERTY VORLA_PROGRAMS)
  foreach(_p IN LISTS _programs)
    get_target_property(_own ${_p} LINK_LIBRARIES)
    if(NOT _own)
      continue()
    endif()
    _vorla_reached("${_own}" "${_carriable}" _carried _linked)
    if(NOT _carried)
      continue()
    endif()
    set(_objects)
    foreach(_l IN LISTS _carried)
      list(APPEND _objects "$<TARGET_OBJECTS:${_l}>")
      # What compiling against the library needs, for the program's own sources.
      target_include_directories(${_p} PRIVATE "$<TARGET_PROPERTY:${_l},INTERFACE_INCLUDE_DIRECTORIES>")
      target_compile_definitions(${_p} PRIVATE "$<TARGET_PROPERTY:${_l},INTERFACE_COMPILE_DEFINITIONS>")
      target_compile_options(${_p} PRIVATE "$<TARGET_PROPERTY:${_l},INTERFACE_COMPILE_OPTIONS>")
      # And the sources it hands the programs that link it (the product stamp).
      get_target_property(_sources ${_l} INTERFACE_SOURCES)
      if(_sources)
        target_sources(${_p} PRIVATE ${_sources})
      endif()
    endforeach()
    # The toolkit's and the C++ library first among the libraries the program names: the
    # dynamic loader looks each name up in them in that order, and nearly every name a
    # start binds (the toolkit's own, between its libraries, and the program's) is theirs.
    # Named ahead of the objects, they lead the list; named again after, they are not
    # named twice.
    if("Qt6::Widgets" IN_LIST _linked)
      target_link_options(${_p} PRIVATE "LINKER:--push-state,--no-as-needed"
                          "$<TARGET_FILE:Qt6::Widgets>" "$<TARGET_FILE:Qt6::Gui>" "$<TARGET_FILE:Qt6::Core>"
                          "-lstdc++" "LINKER:--pop-state")
    endif()
    set_property(TARGET ${_p} PROPERTY LINK_LIBRARIES "${_linked}")
    target_sources(${_p} PRIVATE ${_objects})
    if(VORLA_LINKER_ORDERS_SYMBOLS)
      target_link_options(${_p} PRIVATE "LINKER:--no-warn-symbol-ordering"
                          "LINKER:--symbol-ordering-file=${VORLA_STARTUP_ORDER}" "LINKER:--gc-sections")
      set_property(TARGET ${_p} APPEND PROPERTY LINK_DEPENDS "${VORLA_STARTUP_ORDER}")
    endif()
    if(VORLA_BUILD_TESTS AND _p MATCHES "^(pelvo|catalog|murek|norrel|vorlaadm)$")
      add_test(NAME ProgramLibraries.${_p}
               COMMAND ${CMAKE_COMMAND} "-DREADELF=${CMAKE_READELF}" "-DPROGRAM=$<TARGET_FILE:${_p}>"
                       -P "${PROJECT_SOURCE_DIR}/cmake/CheckProgramLibraries.cmake")
    endif()
  endforeach()
endif()
