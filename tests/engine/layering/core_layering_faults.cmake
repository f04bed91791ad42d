# The core layering check over a small engine tree of planted faults, written
# afresh under WORK: an include above the core is found in each core folder
# and in either quoting, one the allowance list holds is not, and neither are
# the core's own folders, engine/Platform, host/os, system headers nor
# folders whose names only begin like a core folder's. A stale allowance
# fails the check. Run as
#   cmake -DCHECK=<core_layering.cmake> -DWORK=<scratch folder> -P core_layering_faults.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "core_layering_faults: CHECK and WORK must be given")
endif()
set(engine "${WORK}/engine")
file(REMOVE_RECURSE "${WORK}")

# Six faults, one a line, across the three core folders.
file(WRITE "${engine}/Files/Code/VM/Reaches.cpp" [=[
#include "engine/Files/Room/Room_Main.h"
#  include <engine/Files/Object/Instance.h>
#include "host/window/WindowSystem.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/CodeGen/Unit.h"
]=])
file(WRITE "${engine}/Files/Support/Reaches.h" [=[
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Platform/Mutex.h"
#include "host/os/Clock.h"
#include <vector>
]=])
file(WRITE "${engine}/Files/Base/Reaches.cpp" [=[
#include "engine/Files/Base/Random.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Debug/Profiler.h"
]=])
# Code above the core may include anything.
file(WRITE "${engine}/Files/Room/Keeps.cpp" [=[
#include "engine/Files/Object/Instance.h"
]=])
file(WRITE "${WORK}/allowed.txt" [=[
# the one still waiting
engine/Files/Base/Reaches.cpp engine/Files/Debug/Profiler.h
]=])

set(failures "")
execute_process(COMMAND "${CMAKE_COMMAND}" -DENGINE=${engine} -DALLOWED=${WORK}/allowed.txt -DEXPECT_FINDINGS=6
                        -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  string(APPEND failures "planted faults: ${out}\n")
endif()
string(REGEX REPLACE "^-- " "" found_line "${out}")
string(STRIP "${found_line}" found_line)

# An allowance whose include is gone fails an otherwise clean tree.
file(REMOVE "${engine}/Files/Code/VM/Reaches.cpp" "${engine}/Files/Support/Reaches.h")
file(WRITE "${engine}/Files/Base/Reaches.cpp" [=[
#include "engine/Files/Debug/Profiler.h"
]=])
file(APPEND "${WORK}/allowed.txt" "engine/Files/Base/Reaches.cpp engine/Files/Run/RunnerState.h\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DENGINE=${engine} -DALLOWED=${WORK}/allowed.txt -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "engine/Files/Base/Reaches.cpp engine/Files/Run/RunnerState.h")
  string(APPEND failures "a stale allowance was not reported: ${out}\n")
endif()

file(REMOVE_RECURSE "${WORK}")
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "core_layering_faults: ${failures}")
endif()
message(STATUS "${found_line}; a stale allowance is refused")
