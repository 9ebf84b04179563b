# Helpers that give every target of the project the same warnings,
# sanitizer flags and test registration.

set(WS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(WS_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
if(WS_SANITIZE AND WS_SANITIZE_THREAD)
  message(FATAL_ERROR "WS_SANITIZE and WS_SANITIZE_THREAD exclude each other (one build folder each)")
endif()

# ws_test_tmpdir(<test>): gives a test its own temporary folder under the
# build folder (build/test-tmp/<test>) as TMPDIR, so that whatever the test
# and the programs it starts write stays out of the system's /tmp and away
# from the other tests running at the same time.
function(ws_test_tmpdir test)
  set(dir ${CMAKE_BINARY_DIR}/test-tmp/${test})
  file(MAKE_DIRECTORY ${dir})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${dir}")
endfunction()

function(ws_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # Which folder each target lives in, for the layering test
  # (target-folders.txt): the folder of its first source file, as targets
  # made in deferred calls are made from the top folder.
  get_target_property(sources ${target} SOURCES)
  if(sources)
    list(GET sources 0 first)
    get_filename_component(first ${first} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder ${first} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    set_property(GLOBAL APPEND PROPERTY WS_TARGET_FOLDERS "${target}=${folder}")
  endif()
  if(WS_SANITIZE)
    target_compile_options(${target} PRIVATE ${WS_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${WS_SANITIZER_FLAGS})
  elseif(WS_SANITIZE_THREAD)
    target_compile_options(${target} PRIVATE ${WS_TSAN_FLAGS})
    target_link_options(${target} PRIVATE ${WS_TSAN_FLAGS})
  endif()
endfunction()

# ws_library(NAME <target> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose public include root is the repository root, so
# headers are included as "engine/Scene.h", "net/CryptoBase.h", ...
function(ws_library)
  cmake_parse_arguments(L "" "NAME" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  ws_target_defaults(${L_NAME})
endfunction()

# ws_executable(NAME <target> SOURCES ... LIBS ...)
function(ws_executable)
  cmake_parse_arguments(E "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${E_NAME} ${E_SOURCES})
  target_include_directories(${E_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${E_NAME} PRIVATE ${E_LIBS})
  ws_target_defaults(${E_NAME})
endfunction()

# ws_test(NAME <target> SOURCES ... LIBS ... [LABELS unit|e2e|pg|tsan ...] [TIMEOUT s])
# One GoogleTest executable, registered with CTest as one test. Labels
# "unit" and "e2e" mark tests that also run in the AddressSanitizer build,
# "tsan" the ones of the ThreadSanitizer build; the targets unit_tests,
# e2e_tests and tsan_tests build just those (and what they start).
function(ws_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    WS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    WS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  ws_target_defaults(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  ws_test_tmpdir(${T_NAME})
  foreach(label unit e2e tsan)
    if(label IN_LIST T_LABELS)
      set_property(GLOBAL APPEND PROPERTY WS_${label}_TESTS ${T_NAME})
    endif()
  endforeach()
endfunction()

# ws_fuzz(NAME <target> SOURCES ... LIBS ... [CORPUS dir])
# A libFuzzer target, built only with WS_BUILD_FUZZ (clang). CTest runs it
# for a short time under the label "fuzz".
function(ws_fuzz)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT WS_BUILD_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  ws_target_defaults(${F_NAME})
  set(args -max_total_time=15 -rss_limit_mb=2048)
  if(F_CORPUS)
    set(workdir ${CMAKE_BINARY_DIR}/fuzz-corpus/${F_NAME})
    file(MAKE_DIRECTORY ${workdir})
    list(APPEND args ${workdir} ${F_CORPUS})
  endif()
  add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${args})
  set_tests_properties(${F_NAME} PROPERTIES LABELS "fuzz" TIMEOUT 120)
  ws_test_tmpdir(${F_NAME})
  set_property(GLOBAL APPEND PROPERTY WS_FUZZ_TARGETS ${F_NAME})
endfunction()

function(ws_write_target_folders)
  get_property(folders GLOBAL PROPERTY WS_TARGET_FOLDERS)
  list(JOIN folders "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/target-folders.txt "${text}\n")
endfunction()

function(ws_finish_test_targets)
  # Called last from the top-level CMakeLists, when every target exists.
  ws_write_target_folders()
  get_property(units GLOBAL PROPERTY WS_unit_TESTS)
  get_property(fuzzers GLOBAL PROPERTY WS_FUZZ_TARGETS)
  add_custom_target(unit_tests)
  if(units OR fuzzers)
    add_dependencies(unit_tests ${units} ${fuzzers})
  endif()
  foreach(label e2e tsan)
    get_property(tests GLOBAL PROPERTY WS_${label}_TESTS)
    add_custom_target(${label}_tests)
    if(tests)
      add_dependencies(${label}_tests ${tests})
    endif()
  endforeach()
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt,
# in name order (bench/, tools/, activities/, tests/ and the like).
function(ws_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
