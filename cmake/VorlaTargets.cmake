# Helpers that keep every folder's CMakeLists.txt to a few lines.
# Each rejects arguments it does not know, so a typo fails the configure step.

function(_vorla_reject_unparsed fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# add_vorla_library(<name> SOURCES ... [DEPENDS ...] [SYSTEM_DEPENDS ...] [SHARED])
# A static library of one source folder (SHARED for the run-time loaded ones).
# DEPENDS names other libraries of the suite; SYSTEM_DEPENDS names imported targets.
function(add_vorla_library name)
  cmake_parse_arguments(PARSE_ARGV 1 A "SHARED" "" "SOURCES;DEPENDS;SYSTEM_DEPENDS")
  _vorla_reject_unparsed(add_vorla_library ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SOURCES)
    message(FATAL_ERROR "add_vorla_library(${name}): SOURCES is required")
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
    # Run-time loaded: the installation tree lays it out beside every program.
    set_property(GLOBAL APPEND PROPERTY VORLA_RUNTIME_LIBRARIES ${name})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/BaseUtil/Base")
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} ${A_SYSTEM_DEPENDS})
endfunction()

# add_vorla_program(<name> SOURCES ... [DIRECTORY <program dir>] [PLACE <path>] [DEPENDS ...] [SYSTEM_DEPENDS ...])
# DIRECTORY is the program's folder below the installation root (default: its name);
# PLACE puts the program at that path below the root instead of <dir>/bin/.
function(add_vorla_program name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "DIRECTORY;PLACE" "SOURCES;DEPENDS;SYSTEM_DEPENDS")
  _vorla_reject_unparsed(add_vorla_program ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/BaseUtil/Base")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} ${A_SYSTEM_DEPENDS})
  if(A_DIRECTORY)
    set_target_properties(${name} PROPERTIES VORLA_PROGRAM_DIR "${A_DIRECTORY}")
  endif()
  if(A_PLACE)
    set_target_properties(${name} PROPERTIES VORLA_PROGRAM_PLACE "${A_PLACE}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VORLA_PROGRAMS ${name})
endfunction()

# add_vorla_test(<name> SOURCES ... [DEPENDS ...] [SYSTEM_DEPENDS ...] [LABELS ...])
# One GoogleTest binary per library folder; CTest sees each test case.
function(add_vorla_test name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;DEPENDS;SYSTEM_DEPENDS;LABELS")
  _vorla_reject_unparsed(add_vorla_test ${A_UNPARSED_ARGUMENTS})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/BaseUtil/Base"
    "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} ${A_SYSTEM_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT A_LABELS)
    set(A_LABELS unit)
  endif()
  include(GoogleTest)
  # Each test binary keeps its temporary files in a folder of its own (a short path:
  # program channels put their sockets there), so a main frame started by one suite,
  # which clears the client's temporary files, never touches another suite's files.
  string(MD5 _tmp_tag "${PROJECT_BINARY_DIR}")
  string(SUBSTRING "${_tmp_tag}" 0 8 _tmp_tag)
  set(_tmp_dir "/tmp/vorla-tests-${_tmp_tag}/${name}")
  file(MAKE_DIRECTORY "${_tmp_dir}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VORLA_RESOURCES_DIR=${VORLA_RESOURCES_DIR};VORLA_BINARY_DIR=${PROJECT_BINARY_DIR};TMPDIR=${_tmp_dir}"
      LABELS "${A_LABELS}"
      TIMEOUT 120)
endfunction()

# add_vorla_benchmark(<name> SOURCES ... [DEPENDS ...])
function(add_vorla_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "" "SOURCES;DEPENDS;SYSTEM_DEPENDS")
  _vorla_reject_unparsed(add_vorla_benchmark ${A_UNPARSED_ARGUMENTS})
  if(NOT VORLA_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/BaseUtil/Base"
    "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} ${A_SYSTEM_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
