# The runtime core (engine/Files/Code, engine/Files/Support, engine/Files/Base)
# sits beneath every subsystem: its sources include only each other's
# headers, engine/Platform's and host/os's, and the standard and system
# headers. Run as
#   cmake -DENGINE=<source>/engine -P core_layering.cmake
# it lists every #include line of a core source that names a header outside
# those folders and fails when there is one that the allowance list does not
# hold. The list (core_layering_allowed.txt beside this file, or -DALLOWED=)
# holds the upward includes still waiting for an interface or a move, one
# "<source> <header>" a line; an entry that no longer matches an include
# fails the check too, so the list only shrinks. Given -DEXPECT_FINDINGS=<n>
# (its own test, over a small tree of faults), it instead fails unless it
# finds exactly n unlisted includes.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/layering_findings.cmake)

if(NOT ENGINE OR NOT IS_DIRECTORY "${ENGINE}")
  message(FATAL_ERROR "core_layering: ENGINE must name the engine's source folder (given '${ENGINE}')")
endif()
if(NOT DEFINED ALLOWED)
  set(ALLOWED "${CMAKE_CURRENT_LIST_DIR}/core_layering_allowed.txt")
endif()

# Folders below the project root that a core source may include from.
set(core_folders "engine/Files/Code/" "engine/Files/Support/" "engine/Files/Base/")
set(below_folders "engine/Platform/" "host/os/")

set(allowed_entries "")
if(EXISTS "${ALLOWED}")
  file(STRINGS "${ALLOWED}" allowed_lines)
  foreach(line IN LISTS allowed_lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    list(APPEND allowed_entries "${line}")
  endforeach()
endif()

set(found "")
set(matched "")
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
      if(inward)
        continue()
      endif()
      set(entry "engine/${source} ${header}")
      if(entry IN_LIST allowed_entries)
        list(APPEND matched "${entry}")
      else()
        string(APPEND found "  engine/${source} includes ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "core_layering: no core sources found under ${ENGINE}")
endif()
lh_layering_expect_findings(core_layering "${found}" "upward includes")

set(stale "")
foreach(entry IN LISTS allowed_entries)
  if(NOT entry IN_LIST matched)
    string(APPEND stale "  ${entry}\n")
  endif()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "core_layering: core sources include headers above the core "
                      "(reach them through an interface the core declares, or move the code):\n${found}")
endif()
if(NOT stale STREQUAL "")
  message(FATAL_ERROR "core_layering: ${ALLOWED} allows includes that are gone; remove these lines:\n${stale}")
endif()
list(LENGTH matched left)
message(STATUS "core_layering: ${checked} core sources; ${left} upward includes still allowed")
