# Dependencies point down: run with
#   cmake -DSOURCE_DIR=<repository> -P tests/app/DependencyRules.cmake
# Fails, naming every offending line, when
# - a file outside app/ (and its tests and the benchmarks that measure the
#   whole game) includes app/: the app is the composition root and nothing
#   depends on it;
# - a feature joins the app from its own folder (deferred CMake calls,
#   WS_HAVE_* switches): the app lists what it links;
# - an activity includes another activity's files, or ads/ or ui/ include
#   an activity (what several activities share lives below activities/,
#   e.g. countdowns/).

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(faults "")
function(add_fault text)
  set(faults "${faults}\n  ${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER sources EXCLUDE REGEX "^build")
foreach(file ${sources})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  file(STRINGS ${SOURCE_DIR}/${file} switches REGEX "WS_HAVE_[A-Z_]+")
  foreach(line ${switches})
    add_fault("${file}: feature switch: ${line}")
  endforeach()
  string(REGEX MATCH "^activities/([^/]+)/" own "${file}")
  set(ownActivity "${CMAKE_MATCH_1}")
  foreach(line ${includes})
    string(REGEX MATCH "\"([^\"]+)\"" path "${line}")
    set(path "${CMAKE_MATCH_1}")
    if(path MATCHES "^app/" AND NOT file MATCHES "^(app|tests/app|bench/game)/")
      add_fault("${file}: includes the app: ${path}")
    endif()
    if(path MATCHES "^activities/([^/]+)/")
      set(included "${CMAKE_MATCH_1}")
      if(ownActivity AND NOT included STREQUAL ownActivity)
        add_fault("${file}: includes another activity: ${path}")
      endif()
      if(file MATCHES "^(ads|ui)/")
        add_fault("${file}: includes an activity: ${path}")
      endif()
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE buildFiles RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/*/CMakeLists.txt ${SOURCE_DIR}/*.cmake)
list(FILTER buildFiles EXCLUDE REGEX "^build")
list(FILTER buildFiles EXCLUDE REGEX "^tests/app/DependencyRules.cmake$")
# The build's own machinery (cmake/) defers its bookkeeping; it is no feature.
list(FILTER buildFiles EXCLUDE REGEX "^cmake/")
foreach(file ${buildFiles})
  file(STRINGS ${SOURCE_DIR}/${file} deferred REGEX "cmake_language[ \t]*\\([ \t]*DEFER|WS_HAVE_")
  foreach(line ${deferred})
    add_fault("${file}: joins the app from outside it: ${line}")
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Dependencies that point the wrong way:${faults}")
endif()
message(STATUS "Dependencies point down.")
