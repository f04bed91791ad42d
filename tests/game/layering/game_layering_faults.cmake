# The layering check over a small game tree of planted faults, written
# afresh under WORK: every rule is found where it is broken, the names that
# only look like the engine's are not, and the kit may reach the engine. Run as
#   cmake -DCHECK=<game_layering.cmake> -DWORK=<scratch folder> -P game_layering_faults.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "game_layering_faults: CHECK and WORK must be given")
endif()
set(game "${WORK}/game")
file(REMOVE_RECURSE "${game}")

# Nine faults, one a line.
file(WRITE "${game}/level/reaches.cpp" [=[
#include "engine/Files/Code/Value/Code_Conversion.h"
#  include <host/Window.h>
void Walk(RValue* cells);
int Flags(const CInstance& self);
CAnimCurveChannel* channel = nullptr;
const CDS_Grid* grid = nullptr;
auto body = value.pArray;
double bits = value.v.v64;
double read = RValue_AsReal(cell);
]=])
# None of these is a fault.
file(WRITE "${game}/level/keeps.h" [=[
#include "game/kit/Kit.h"
#include "game/engine_room/Boiler.h"
int MyRValue = 0;
int CInstances = 0;
int apArray = 0, pArrayLength = 0;
double vv64 = value.v64;
]=])
file(WRITE "${game}/kit/Cells.h" [=[
#include "engine/Files/Code/Value/Code_Conversion.h"
inline double Real(const RValue& cell) { return cell.val; }
]=])

execute_process(COMMAND "${CMAKE_COMMAND}" -DGAME=${game} -DEXPECT_FINDINGS=9 -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE "${game}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "game_layering_faults: ${out}")
endif()
string(REGEX REPLACE "^-- " "" out "${out}")
string(STRIP "${out}" out)
message(STATUS "${out}")
