# Helpers that every area uses to declare its targets.
#
# Layers are enforced by what a target links:
#   0  std only
#   1  + QtCore (+ QtNetwork)
#   2  + QtGui
#   3  + QtWidgets, QtPrintSupport
# Qt headers are included as <QClass>, so a layer that reaches too high does not compile.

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
    list(APPEND libs Qt6::Core Qt6::Network)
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
# The folder holding the sources is the public include root of the area: #include "text/codec.h".
function(pelapad_library name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  _pelapad_common(${name} ${A_LAYER})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${qtlibs})
  if(A_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT_DIR})
  endif()
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME} SUFFIX "")
  endif()
endfunction()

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
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "layer${A_LAYER}")
endfunction()

# pelapad_qtest(name LAYER n SOURCES ... [DEPS ...]): Qt Test binary for layers 2-3, offscreen.
function(pelapad_qtest name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
  if(A_LAYER GREATER PELAPAD_MAX_LAYER)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  _pelapad_common(${name} ${A_LAYER})
  _pelapad_qt_libs(qtlibs ${A_LAYER})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${qtlibs} Qt6::Test)
  target_compile_definitions(${name} PRIVATE PELAPAD_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;${PELAPAD_TEST_CONFIG_HOME};${PELAPAD_TEST_DATA_HOME}"
    LABELS "layer${A_LAYER}")
endfunction()

# pelapad_fuzzer(name SOURCES ... DEPS ...): libFuzzer target, only with -DPELAPAD_FUZZ=ON and clang.
function(pelapad_fuzzer name)
  cmake_parse_arguments(A "" "LAYER" "SOURCES;DEPS" ${ARGN})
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
endfunction()

if(PELAPAD_FUZZ)
  # Every library a fuzzer links must carry coverage instrumentation.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# pelapad_bench_link(lib ...): libraries whose engines pelapad-bench runs.
function(pelapad_bench_link)
  set_property(GLOBAL APPEND PROPERTY PELAPAD_BENCH_LIBS ${ARGN})
endfunction()
