# Game code reaches the engine only through the kit: no source under game/
# outside game/kit includes the engine's or the host's headers or names the
# engine's value, instance, curve or grid types and members. Run as
#   cmake -DGAME=<source>/game -P game_layering.cmake
# it lists every line that does and fails when there is one. Given
# -DEXPECT_FINDINGS=<n> (its own test, over a small tree of faults), it
# instead fails unless it finds exactly n.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/layering_findings.cmake)

if(NOT GAME OR NOT IS_DIRECTORY "${GAME}")
  message(FATAL_ERROR "game_layering: GAME must name the game's source folder (given '${GAME}')")
endif()

# What no game line may hold, each with the rule's name. An identifier is
# matched whole: the character before it is not part of a name (RValue also
# stands for the engine's RValue_* and RValueKind_* functions).
set(name_start "(^|[^A-Za-z0-9_])")
set(rules
    "includes the engine|#[ \t]*include[ \t]*[\"<]engine/"
    "includes the host|#[ \t]*include[ \t]*[\"<]host/"
    "names RValue|${name_start}RValue"
    "names CInstance|${name_start}CInstance([^A-Za-z0-9_]|$)"
    "names CAnimCurveChannel|${name_start}CAnimCurveChannel([^A-Za-z0-9_]|$)"
    "names CDS_Grid|${name_start}CDS_Grid([^A-Za-z0-9_]|$)"
    "names pArray|${name_start}pArray([^A-Za-z0-9_]|$)"
    "reads .v.v64|\\.v\\.v64")

file(GLOB_RECURSE sources RELATIVE "${GAME}" "${GAME}/*.h" "${GAME}/*.hpp" "${GAME}/*.cpp" "${GAME}/*.inc")
set(found "")
set(checked 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^kit/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  foreach(rule IN LISTS rules)
    string(FIND "${rule}" "|" bar)
    string(SUBSTRING "${rule}" 0 ${bar} what)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${rule}" ${from} -1 pattern)
    file(STRINGS "${GAME}/${source}" hits REGEX "${pattern}")
    foreach(hit IN LISTS hits)
      string(STRIP "${hit}" hit)
      string(APPEND found "  game/${source} ${what}: ${hit}\n")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "game_layering: no game sources found under ${GAME}")
endif()
lh_layering_expect_findings(game_layering "${found}" "faults")
if(NOT found STREQUAL "")
  message(FATAL_ERROR "game_layering: game code outside game/kit reaches into the engine:\n${found}")
endif()
message(STATUS "game_layering: ${checked} game sources keep to the kit")
