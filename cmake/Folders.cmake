# Every source folder of the suite, in dependency order. A folder is added
# here when its first Part arrives.
add_subdirectory(tools/layout)

if(VORLA_BUILD_TESTS)
  add_subdirectory(tests/support)
  add_subdirectory(tests/tools)
endif()

# The installation tree: resources plus every program, below VORLA_TREE_DIR.
# Programs register themselves through add_vorla_program(); the list is read
# at the end of configuration (cmake/Tree.cmake).
