# The runtime core (engine/Files/Code, engine/Files/Support, engine/Files/Base)
# sits beneath every subsystem: its sources include only each other's
# headers, engine/Platform's and host/os's, and the standard and system
# headers. Run as
#   cmake -DENGINE=<source>/engine -P core_layering.cmake
# it lists every #include line of a core source that names a header outside
# those folders and fails when it finds one: the core reaches a subsystem
# only through an interface it declares and the subsystem fills at start-up.
# Given -DEXPECT_FINDINGS=<n> (its own test, over a small tree of faults), it
# instead fails unless it finds exactly n.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/layering_findings.cmake)

if(NOT ENGINE OR NOT IS_DIRECTORY "${ENGINE}")
  message(FATAL_ERROR "core_layering: ENGINE must name the engine's source folder (given '${ENGINE}')")
endif()

# Folders below the project root that a core source may include from.
set(core_folders "engine/Files/Code/" "engine/Files/Support/" "engine/Files/Base/")
set(below_folders "engine/Platform/" "host/os/")

set(found "")
set(checked 0)
foreach(folder IN LISTS core_folders)
  string(REGEX REPLACE "^engine/" "" inside "${folder}")
  file(GLOB_RECURSE sources RELATIVE "${ENGINE}" "${ENGINE}/${inside}*.h" "${ENGINE}/${inside}*.hpp"
       "${ENGINE}/${inside}*.cpp" "${ENGINE}/${inside}*.c" "${ENGINE}/${inside}*.inc")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${ENGINE}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine|host|game|tools|tests)/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
      set(inward FALSE)
      foreach(prefix IN LISTS core_folders below_folders)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(inward TRUE)
        endif()
      endforeach()
      if(NOT inward)
        string(APPEND found "  engine/${source} includes ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "core_layering: no core sources found under ${ENGINE}")
endif()
lh_layering_expect_findings(core_layering "${found}" "upward includes")

if(NOT found STREQUAL "")
  message(FATAL_ERROR "core_layering: core sources include headers above the core "
                      "(reach them through an interface the core declares, or move the code):\n${found}")
endif()
message(STATUS "core_layering: ${checked} core sources, none includes a header above the core")
