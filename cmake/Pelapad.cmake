# Helpers that every area uses to declare its targets.
#
# Layers are enforced by what a target links:
#   0  std only
#   1  + QtCore (+ QtNetwork, linked by the single instance alone)
#   2  + QtGui
#   3  + QtWidgets, QtPrintSupport
# Qt headers are included as <QClass>, so a layer that reaches too high does not compile.
# Beside the layers, the components of the program have an order (cmake/Components.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Components.cmake)

set(PELAPAD_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(PELAPAD_WERROR)
  list(APPEND PELAPAD_WARNINGS -Werror)
endif()

set(PELAPAD_SANITIZER_FLAGS)
if(PELAPAD_SANITIZE)
  set(PELAPAD_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

set(CMAKE_AUTOMOC ON)

function(_pelapad_common target layer)
  _pelapad_schedule_test_check()
  target_compile_options(${target} PRIVATE ${PELAPAD_WARNINGS} ${PELAPAD_SANITIZER_FLAGS})
  target_link_options(${target} PRIVATE ${PELAPAD_SANITIZER_FLAGS})
  if(layer GREATER_EQUAL 1)
    target_compile_definitions(${target} PRIVATE
      QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS)
  endif()
endfunction()

function(_pelapad_qt_libs out layer)
  set(libs)
  if(layer GREATER_EQUAL 1)
    list(APPEND libs Qt6::Core)
  endif()
  if(layer GREATER_EQUAL 2)
    list(APPEND libs Qt6::Gui)
  endif()
  if(layer GREATER_EQUAL 3)
    list(APPEND libs Qt6::Widgets Qt6::PrintSupport)
  endif()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# pelapad_library(name LAYER n SOURCES ... [DEPS ...])
# Headers are included from the source root, #include "platform/text/codec.h", as far as the
# component of the sources may see (cmake/Components.cmake).
function(pelapad_library name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  _pelapad_common(${name} ${A_LAYER})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  _pelapad_use_component(${name} ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${qtlibs})
  set_target_properties(${name} PROPERTIES PELAPAD_LAYER ${A_LAYER})
endfunction()

# pelapad_executable(name LAYER n SOURCES ... [DEPS ...] [OUTPUT_DIR dir] [OUTPUT_NAME file])
function(pelapad_executable name)
  cmake_parse_arguments(A "" "LAYER;OUTPUT_DIR;OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _pelapad_common(${name} ${A_LAYER})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  _pelapad_use_component(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${qtlibs})
  set_target_properties(${name} PROPERTIES PELAPAD_LAYER ${A_LAYER})
  if(A_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT_DIR})
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME} SUFFIX "")
  endif()
endfunction()

# Seconds a test may run before ctest stops it: a hung test fails instead of stalling the suite.
# Generous, for a loaded machine; no test is meant to come near.
set(PELAPAD_TEST_TIMEOUT 120)
set(PELAPAD_FORM_TEST_TIMEOUT 300)

# Form tests never touch the real user's configuration or data folders (scripts/test sets the
# same for every test).
set(PELAPAD_TEST_CONFIG_HOME "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config")
set(PELAPAD_TEST_DATA_HOME "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data")

# pelapad_gtest(name LAYER n SOURCES ... [DEPS ...]): GoogleTest binary for layers 0-1.
function(pelapad_gtest name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _pelapad_common(${name} ${A_LAYER})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${qtlibs} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE PELAPAD_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PELAPAD_LAYER ${A_LAYER})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "layer${A_LAYER}"
               TIMEOUT ${PELAPAD_TEST_TIMEOUT})
endfunction()

# Qt Test binaries also run on the xcb platform, each under tests/xcb/run-xcb.sh (Xvfb and openbox;
# the desktop tests drive them with xdotool: scripts/setup installs all three).
set(PELAPAD_RUN_XCB ${CMAKE_SOURCE_DIR}/tests/xcb/run-xcb.sh)
if(PELAPAD_XCB_TESTS AND PELAPAD_MAX_LAYER GREATER_EQUAL 2)
  foreach(tool Xvfb openbox xdotool)
    find_program(PELAPAD_${tool}_PROGRAM ${tool})
    if(NOT PELAPAD_${tool}_PROGRAM)
      message(FATAL_ERROR "The xcb test runs need ${tool} (scripts/test installs it); without it, "
        "configure with -DPELAPAD_XCB_TESTS=OFF.")
    endif()
  endforeach()
endif()
# The tests' wait for a window the window manager has placed asks the X server itself
# (tests/support/placed.h).
if(PELAPAD_MAX_LAYER GREATER_EQUAL 2)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
endif()

function(_pelapad_qtest_binary name layer sources deps)
  add_executable(${name} ${sources})
  _pelapad_common(${name} ${layer})
  _pelapad_qt_libs(qtlibs ${layer})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${deps} ${qtlibs} Qt6::Test PkgConfig::XCB)
  # Waits with limits for a loaded machine, whatever the test file includes.
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/waits.h)
  target_compile_definitions(${name} PRIVATE PELAPAD_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PELAPAD_LAYER ${layer})
endfunction()

# _pelapad_xcb_run(test target labels [run-xcb.sh options]): the Qt Test binary `target` run
# as ctest entry `test` under an X server (and window manager) of its own.
function(_pelapad_xcb_run test target labels)
  add_test(NAME ${test} COMMAND ${PELAPAD_RUN_XCB} ${ARGN} $<TARGET_FILE:${target}>)
  set(environment "QT_LOGGING_RULES=qt.qpa.*=false;${PELAPAD_TEST_CONFIG_HOME};${PELAPAD_TEST_DATA_HOME}")
  # LeakSanitizer's stop-the-world tracer can crash at exit on a loaded machine while the X
  # connection's threads still run; the offscreen run of the same binary checks for leaks.
  if(PELAPAD_SANITIZE)
    string(APPEND environment ";ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "${environment}"
    LABELS "${labels}" TIMEOUT ${PELAPAD_FORM_TEST_TIMEOUT})
endfunction()

# pelapad_qtest(name LAYER n SOURCES ... [DEPS ...]): Qt Test binary for layers 2-3, offscreen,
# and once more on xcb (name_xcb, label xcb).
function(pelapad_qtest name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  _pelapad_qtest_binary(${name} ${A_LAYER} "${A_SOURCES}" "${A_DEPS}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;${PELAPAD_TEST_CONFIG_HOME};${PELAPAD_TEST_DATA_HOME}"
    LABELS "layer${A_LAYER}" TIMEOUT ${PELAPAD_FORM_TEST_TIMEOUT})
  # The same binary again where users run it: the xcb platform with its key bindings, real focus
  # and activation, on an X server and window manager of its own.
  if(PELAPAD_XCB_TESTS)
    _pelapad_xcb_run(${name}_xcb ${name} "layer${A_LAYER};xcb")
  endif()
endfunction()

# pelapad_desktop_test(name LAYER n SOURCES ... [DEPS ...] [NO_WM]): a Qt Test binary that drives
# windows with real input (xdotool) and so runs on xcb only: name_xcb with the window manager, and
# with NO_WM also name_xcb_nowm on the bare X server. Labels xcb and integration.
function(pelapad_desktop_test name)
  cmake_parse_arguments(A "NO_WM" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(NOT PELAPAD_XCB_TESTS OR A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  _pelapad_qtest_binary(${name} ${A_LAYER} "${A_SOURCES}" "${A_DEPS}")
  set(runs ${name}_xcb)
  if(A_NO_WM)
    list(APPEND runs ${name}_xcb_nowm)
  endif()
  foreach(run ${runs})
    set(options)
    if(run MATCHES "_nowm$")
      set(options --no-wm)
    endif()
    _pelapad_xcb_run(${run} ${name} "layer${A_LAYER};xcb;integration" ${options})
  endforeach()
endfunction()

# pelapad_fuzzer(name LAYER n SOURCES ... DEPS ... [CORPUS dir ...] [DICT file]): libFuzzer
# target, only with -DPELAPAD_FUZZ=ON and clang. With a corpus it is also a ctest entry (label
# fuzz) that replays the corpus and then fuzzes on for PELAPAD_FUZZ_SECONDS; what it finds new goes
# into build/fuzz/<name>.corpus, never into the source tree.
function(pelapad_fuzzer name)
  cmake_parse_arguments(A "" "LAYER;DICT" "SOURCES;DEPS;CORPUS" ${ARGN})
  if(NOT PELAPAD_FUZZ OR A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${qtlibs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
  if(NOT A_CORPUS)
    return()
  endif()
  set(found ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus)
  file(MAKE_DIRECTORY ${found})
  set(corpus)
  foreach(dir ${A_CORPUS})
    list(APPEND corpus ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  endforeach()
  set(options -max_total_time=${PELAPAD_FUZZ_SECONDS} -timeout=20 -print_final_stats=1
    -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/${name}-)
  if(A_DICT)
    list(APPEND options -dict=${CMAKE_CURRENT_SOURCE_DIR}/${A_DICT})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${options} ${found} ${corpus})
  math(EXPR timeout "${PELAPAD_FUZZ_SECONDS} + 120")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

if(PELAPAD_FUZZ)
  # Every library a fuzzer links must carry coverage instrumentation.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
  set(PELAPAD_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target's ctest entry runs")
  # `cmake --build <dir> --target fuzzers` builds the fuzz targets and nothing else.
  add_custom_target(fuzzers)
endif()

# pelapad_bench_link(lib ...): libraries whose engines pelapad-bench runs.
function(pelapad_bench_link)
  set_property(GLOBAL APPEND PROPERTY PELAPAD_BENCH_LIBS ${ARGN})
endfunction()

# Checks run once every area is configured (deferred to the end of the top-level CMakeLists):
# a target of one layer never links a target of a higher layer, nor one of a component it may not
# use.
function(_pelapad_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _pelapad_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Each directory that declares targets checks its own tests when it is done (a test's properties
# can only be read from its own directory).
function(_pelapad_check_tests_here)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set(untimed)
  foreach(test ${tests})
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      list(APPEND untimed "  ${test}")
      continue()
    endif()
    # Qt Test's own limit for one test function (5 minutes) must not end a slow test on a loaded
    # machine before the test's TIMEOUT does.
    get_test_property(${test} ENVIRONMENT environment)
    if(NOT environment)
      set(environment)
    endif()
    math(EXPR ms "${timeout} * 1000")
    list(APPEND environment "QTEST_FUNCTION_TIMEOUT=${ms}")
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
  endforeach()
  if(untimed)
    list(JOIN untimed "\n" text)
    message(FATAL_ERROR "Every test needs a TIMEOUT (set_tests_properties(name PROPERTIES "
      "TIMEOUT \${PELAPAD_TEST_TIMEOUT})):\n${text}")
  endif()
endfunction()

function(_pelapad_schedule_test_check)
  get_property(scheduled DIRECTORY PROPERTY PELAPAD_TEST_CHECK)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY PELAPAD_TEST_CHECK ON)
    cmake_language(DEFER CALL _pelapad_check_tests_here)
  endif()
endfunction()

function(pelapad_check_layers)
  _pelapad_targets_in(${CMAKE_SOURCE_DIR} targets)
  set(errors)
  foreach(target ${targets})
    get_target_property(layer ${target} PELAPAD_LAYER)
    if(NOT layer AND NOT layer STREQUAL "0")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(linked ${links})
      if(NOT TARGET ${linked})
        continue()
      endif()
      get_target_property(linkedLayer ${linked} PELAPAD_LAYER)
      if(NOT linkedLayer AND NOT linkedLayer STREQUAL "0")
        continue()
      endif()
      if(linkedLayer GREATER layer)
        list(APPEND errors "  ${target} (layer ${layer}) links ${linked} (layer ${linkedLayer})")
      endif()
    endforeach()
  endforeach()
  if(errors)
    list(JOIN errors "\n" text)
    message(FATAL_ERROR "A target links a target of a higher layer; move the code down a layer "
      "or raise the target's LAYER:\n${text}")
  endif()
  _pelapad_check_components("${targets}" errors)
  if(errors)
    list(JOIN errors "\n" text)
    message(FATAL_ERROR "A target links a target of a later component (the order is in "
      "cmake/Components.cmake); move the code to a component it may use:\n${text}")
  endif()

endfunction()
