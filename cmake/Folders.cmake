# Every source folder of the suite. A folder takes part in the build as soon as
# it has a CMakeLists.txt; target names resolve across folders, so order only
# matters for readability (platform first, then the common library, programs,
# tests).
set(VORLA_FOLDERS
  tools/layout tools/wire tools/demo tools/icons
  platform/fs platform/text platform/profile platform/net platform/win platform/ipc platform/process platform/dl platform/xml
  platform/serial platform/z3950
  bidi/glyphett bidi/bidorra
  BaseUtil/Base/forms/fields BaseUtil/Base/linelog BaseUtil/Base/commands BaseUtil/Base/printtemp
  BaseUtil/Base/core BaseUtil/Base/requests BaseUtil/Base/forms BaseUtil/Base/shell
  BaseUtil/Base/search BaseUtil/Base/picklists BaseUtil/Base/print BaseUtil/Base/services
  BaseUtil/Base/sbn BaseUtil/Base/devices BaseUtil/Base/clientstart BaseUtil/Base/keyboard
  BaseUtil/Base/configmerge BaseUtil/Base/circulation BaseUtil/Base/acquisitions/requests
  BaseUtil/Base/acquisitions BaseUtil/Base/items
  pelvo murek catalog norrel vorlaadm harvo vorlakey install
)
foreach(_folder IN LISTS VORLA_FOLDERS)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${_folder}/CMakeLists.txt")
    add_subdirectory(${_folder})
  endif()
endforeach()

if(VORLA_BUILD_TESTS)
  # Test suites mirror the source folders below tests/.
  # A test folder added below tests/ changes a folder's time, which configures again;
  # a glob checked on every build would keep any build from being a no-op.
  file(GLOB_RECURSE _test_lists "${PROJECT_SOURCE_DIR}/tests/*/CMakeLists.txt")
  file(GLOB_RECURSE _test_dirs LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/tests/*")
  set(_test_folders "${PROJECT_SOURCE_DIR}/tests")
  foreach(_d IN LISTS _test_dirs)
    if(IS_DIRECTORY "${_d}")
      list(APPEND _test_folders "${_d}")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_test_folders})
  list(SORT _test_lists)
  add_subdirectory(tests/support)
  foreach(_list IN LISTS _test_lists)
    get_filename_component(_dir "${_list}" DIRECTORY)
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_dir}")
    if(NOT _rel STREQUAL "tests/support")
      add_subdirectory(${_rel})
    endif()
  endforeach()
endif()
