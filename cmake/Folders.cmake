# Every source folder of the suite. A folder takes part in the build as soon as
# it has a CMakeLists.txt; target names resolve across folders, so order only
# matters for readability (platform first, then the common library, programs,
# tests).
set(VORLA_FOLDERS
  tools/layout tools/wire tools/demo
  platform/fs platform/text platform/profile platform/net platform/win platform/ipc platform/process platform/dl platform/xml
  platform/serial
  bidi/glyphett bidi/bidorra
  BaseUtil/Base/forms/fields BaseUtil/Base/shell/linelog BaseUtil/Base/commands
  BaseUtil/Base/core BaseUtil/Base/requests BaseUtil/Base/forms BaseUtil/Base/shell
  BaseUtil/Base/search BaseUtil/Base/picklists BaseUtil/Base/print BaseUtil/Base/services
  BaseUtil/Base/sbn BaseUtil/Base/devices
  pelvo murek catalog norrel vorlaadm harvo vorlakey install
)
foreach(_folder IN LISTS VORLA_FOLDERS)
  if(EXISTS "${PROJECT_SOURCE_DIR}/${_folder}/CMakeLists.txt")
    add_subdirectory(${_folder})
  endif()
endforeach()

if(VORLA_BUILD_TESTS)
  # Test suites mirror the source folders below tests/.
  file(GLOB_RECURSE _test_lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/*/CMakeLists.txt")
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
