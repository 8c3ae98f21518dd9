# Helpers that keep every folder's CMakeLists.txt to a few lines.
# Each rejects arguments it does not know, so a typo fails the configure step.

function(_vorla_reject_unparsed fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# The suite's libraries are shared: a program or test binary links them instead of
# carrying its own copy. They are built into one folder (lib/ of the build folder, laid
# out as <root>/lib) and find each other there through a run path relative to themselves.
option(VORLA_SHARED_LIBRARIES "Build the suite's libraries as shared libraries" ON)
set(VORLA_LIBRARY_DIR "${PROJECT_BINARY_DIR}/lib")

# "Link this library whole" ($<LINK_LIBRARY:WHOLE_ARCHIVE,lib>, for libraries whose
# static registrations nothing references): every member of a static library, and a
# shared library kept even though the linker drops unreferenced ones (--as-needed).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--push-state,--whole-archive,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The library keeps its own copies of vtables and type information out of its export
# table (cmake/LocalVagueSymbols.sh): the list is written from its object files each time
# it is linked, so it is never stale.
find_program(VORLA_CXXFILT NAMES c++filt llvm-cxxfilt REQUIRED)
function(_vorla_local_vague_symbols name)
  set(_script "${CMAKE_CURRENT_BINARY_DIR}/${name}.local-symbols")
  add_custom_command(TARGET ${name} PRE_LINK
    COMMAND sh "${PROJECT_SOURCE_DIR}/cmake/LocalVagueSymbols.sh" "${CMAKE_NM}" "${VORLA_CXXFILT}" "${_script}"
            "$<TARGET_OBJECTS:${name}>"
    COMMAND_EXPAND_LISTS VERBATIM)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${_script}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/LocalVagueSymbols.sh")
endfunction()

# add_vorla_library(<name> SOURCES ... [DEPENDS ...] [SYSTEM_DEPENDS ...] [SHARED | MODULE | STATIC])
# A library of one source folder. SHARED marks the run-time loaded ones (laid out
# beside every program); MODULE one that a suite library loads at run time from its
# own folder (always shared, built and laid out with the suite's libraries, linked by
# no program); STATIC keeps a library static (one linked into such a run-time loaded
# library with hidden symbols).
# DEPENDS names other libraries of the suite; SYSTEM_DEPENDS names imported targets.
function(add_vorla_library name)
  cmake_parse_arguments(PARSE_ARGV 1 A "SHARED;MODULE;STATIC" "" "SOURCES;DEPENDS;SYSTEM_DEPENDS")
  _vorla_reject_unparsed(add_vorla_library ${A_UNPARSED_ARGUMENTS})
  if(NOT A_SOURCES)
    message(FATAL_ERROR "add_vorla_library(${name}): SOURCES is required")
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
    # Run-time loaded: the installation tree lays it out beside every program.
    set_property(GLOBAL APPEND PROPERTY VORLA_RUNTIME_LIBRARIES ${name})
  elseif(A_STATIC OR (NOT VORLA_SHARED_LIBRARIES AND NOT A_MODULE))
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${VORLA_LIBRARY_DIR}"
      BUILD_RPATH_USE_ORIGIN ON)
    if(A_MODULE)
      set_property(GLOBAL APPEND PROPERTY VORLA_MODULE_LIBRARIES ${name})
    else()
      set_property(GLOBAL APPEND PROPERTY VORLA_SUITE_LIBRARIES ${name})
    endif()
    # Calls between a library's own functions bind inside it when it is linked: no
    # lookup by name through every library of the program when a call is first made.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
    _vorla_local_vague_symbols(${name})
  endif()
  # Each function in a section of its own, so that the start-up list moves functions,
  # not whole source files: each program runs a small part of every library it loads
  # at start (the common layers alone held 0.7-1.3 MB more per program at its main
  # screen with a section per source file).
  if(VORLA_LINKER_ORDERS_SYMBOLS)
    target_compile_options(${name} PRIVATE -ffunction-sections)
  endif()
  if(VORLA_LINKER_ORDERS_SYMBOLS AND NOT A_STATIC AND (A_SHARED OR A_MODULE OR VORLA_SHARED_LIBRARIES))
    # Start-up code first in the linked file (top CMakeLists.txt).
    target_link_options(${name} PRIVATE "LINKER:--no-warn-symbol-ordering"
                        "LINKER:--symbol-ordering-file=${VORLA_STARTUP_ORDER}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${VORLA_STARTUP_ORDER}")
  endif()
  # Each library's copies of inline functions stay its own: never exported, looked up by
  # name or bound through the symbol table when a program starts (function-local statics
  # keep one copy for the whole program, as before).
  set_target_properties(${name} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/BaseUtil/Base")
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} ${A_SYSTEM_DEPENDS})
endfunction()

# vorla_pkg_config_includes(<imported target>)
# pkg-config hands some packages' header folders as "-isystem <dir>": a first configure
# turns them into include folders, every later one into compile options, so the second
# configure changed every command line that sees them and rebuilt nearly everything.
# Keeps them include folders whichever way they came.
function(vorla_pkg_config_includes target)
  get_target_property(_options ${target} INTERFACE_COMPILE_OPTIONS)
  get_target_property(_includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT _options)
    set(_options)
  endif()
  if(NOT _includes)
    set(_includes)
  endif()
  set(_kept)
  set(_next_is_dir FALSE)
  foreach(_o IN LISTS _options)
    if(_next_is_dir)
      list(APPEND _includes "${_o}")
      set(_next_is_dir FALSE)
    elseif(_o STREQUAL "-isystem")
      set(_next_is_dir TRUE)
    elseif(_o MATCHES "^-isystem(.+)$")
      list(APPEND _includes "${CMAKE_MATCH_1}")
    else()
      list(APPEND _kept "${_o}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _includes)
  set_target_properties(${target} PROPERTIES
    INTERFACE_COMPILE_OPTIONS "${_kept}"
    INTERFACE_INCLUDE_DIRECTORIES "${_includes}")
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

# The headers nearly every test source includes (GoogleTest and the standard
# library, tests/support/TestPch.h) are compiled once, in vorla_test_pch, and
# every suite reuses that precompiled header: parsing them was about half of
# each test source's compile time. The compiler takes a precompiled header only
# under the options it was made with, so the suites compile with the same code
# model (-fPIC) as the one target that makes it.
option(VORLA_TEST_PCH "Compile the test suites with one shared precompiled header" ON)
function(vorla_test_precompiled_header name)
  if(NOT VORLA_TEST_PCH)
    return()
  endif()
  if(NOT TARGET vorla_test_pch)
    add_library(vorla_test_pch OBJECT "${PROJECT_SOURCE_DIR}/tests/support/TestPch.cpp")
    set_target_properties(vorla_test_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(vorla_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(vorla_test_pch PRIVATE -O0)
    target_precompile_headers(vorla_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/TestPch.h")
  endif()
  target_precompile_headers(${name} REUSE_FROM vorla_test_pch)
  target_compile_options(${name} PRIVATE -fPIC)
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
  # A test's own sources are glue over the libraries it drives, which keep their
  # optimisation; unoptimised they compile in about half the time.
  target_compile_options(${name} PRIVATE -O0)
  vorla_test_precompiled_header(${name})
  # The pictures made from the icon theme, for tests that lay out a tree of their own.
  target_compile_definitions(${name} PRIVATE VORLA_TEST_ICONS_DIR="${VORLA_ICONS_DIR}")
  if(TARGET icons)
    add_dependencies(${name} icons)
  endif()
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

# vorla_prints_through_htmlprint(<target>)
# The target's code prints as a desk's installation does, through our HTML printing
# program, which it finds at VORLA_HTMLPRINT_PROGRAM.
function(vorla_prints_through_htmlprint name)
  add_dependencies(${name} htmlprint)
  target_compile_definitions(${name} PRIVATE VORLA_HTMLPRINT_PROGRAM="$<TARGET_FILE:htmlprint>")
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
  # The pictures made from the icon theme, for benchmarks that lay out a tree of their own.
  target_compile_definitions(${name} PRIVATE VORLA_TEST_ICONS_DIR="${VORLA_ICONS_DIR}")
  if(TARGET icons)
    add_dependencies(${name} icons)
  endif()
endfunction()

# vorla_stamp_programs(<library> <version>)
# Every program file that links <library>, directly or through another library, carries
# "VorlaProductVersion=<version>;" in its own bytes: the About box and the install
# utilities read a program's version from its file, and the library itself is shared. Kept where the linker drops what nothing refers to.
function(vorla_stamp_programs library version)
  set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${library}_ProductStamp.cpp")
  file(CONFIGURE OUTPUT "${_stamp}" CONTENT
"// Written by the build: the product version stamp of every program that links ${library}.
namespace {
[[gnu::used, gnu::retain]] const char kProgramVersionStamp[] = \"VorlaProductVersion=${version};\";
}
" @ONLY)
  target_sources(${library} INTERFACE "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${_stamp}>")
endfunction()
