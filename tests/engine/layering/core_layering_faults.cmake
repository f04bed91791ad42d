# The core layering check over a small engine tree of planted faults, written
# afresh under WORK: an include above the core is found in each core folder
# and in either quoting, and in folders whose names only begin like a core
# folder's, and none is found of the core's own folders, engine/Platform,
# host/os or system headers. Run as
#   cmake -DCHECK=<core_layering.cmake> -DWORK=<scratch folder> -P core_layering_faults.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "core_layering_faults: CHECK and WORK must be given")
endif()
set(engine "${WORK}/engine")
file(REMOVE_RECURSE "${WORK}")

# Seven faults, one a line, across the three core folders.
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

set(failures "")
execute_process(COMMAND "${CMAKE_COMMAND}" -DENGINE=${engine} -DEXPECT_FINDINGS=7
                        -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  string(APPEND failures "planted faults: ${out}\n")
endif()
string(REGEX REPLACE "^-- " "" found_line "${out}")
string(STRIP "${found_line}" found_line)

# Run as the build runs it: one upward include fails the check, and a tree
# with none passes.
file(REMOVE "${engine}/Files/Code/VM/Reaches.cpp" "${engine}/Files/Support/Reaches.h")
file(WRITE "${engine}/Files/Base/Reaches.cpp" [=[
#include "engine/Files/Debug/Profiler.h"
]=])
execute_process(COMMAND "${CMAKE_COMMAND}" -DENGINE=${engine} -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0 OR NOT out MATCHES "engine/Files/Base/Reaches.cpp includes engine/Files/Debug/Profiler.h")
  string(APPEND failures "an upward include was not refused: ${out}\n")
endif()
file(WRITE "${engine}/Files/Base/Reaches.cpp" [=[
#include "engine/Files/Base/Random.h"
]=])
execute_process(COMMAND "${CMAKE_COMMAND}" -DENGINE=${engine} -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  string(APPEND failures "a tree with no upward include was refused: ${out}\n")
endif()

file(REMOVE_RECURSE "${WORK}")
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "core_layering_faults: ${failures}")
endif()
message(STATUS "${found_line}; one upward include fails the check, none passes it")
