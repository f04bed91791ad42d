// The compiled code of the meadow game: one script file whose top-level body
// runs as the game's global initialisation, and the events of its two
// objects. A lantern logs its Create and Room Start events; a firefly is a
// lantern (its child object) with a Create event of its own, so it runs the
// lantern's Room Start. The data file (tests/data/meadow/) names these units by code
// index: index i is record i here. Its code list holds a stand-in for each
// record, so that the bytecode units it adds take the indices after them.

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Script/CompiledGame.h"

namespace {

RValue* qvl_GlobalScript_scr_main(CInstance* /*self*/, CInstance* /*other*/, RValue* result, int /*argc*/,
                                  RValue** /*args*/)
{
    StackTraceFrameGuard frame("qvl_GlobalScript_scr_main", 1);
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// "<object> <id> <what>", the object being self's own.
void LogEvent(CInstance* self, const char* what)
{
    OutputConsole.Output("%s %d %s\n", Object_GetName(self->i_objectindex), self->m_ID, what);
}

void qvl_Object_obj_lantern_Create_0(CInstance* self, CInstance* /*other*/)
{
    StackTraceFrameGuard frame("qvl_Object_obj_lantern_Create_0", 1);
    LogEvent(self, "lights up");
}

void qvl_Object_obj_lantern_Other_4(CInstance* self, CInstance* /*other*/)
{
    StackTraceFrameGuard frame("qvl_Object_obj_lantern_Other_4", 1);
    LogEvent(self, "glows at room start");
}

void qvl_Object_obj_firefly_Create_0(CInstance* self, CInstance* /*other*/)
{
    StackTraceFrameGuard frame("qvl_Object_obj_firefly_Create_0", 1);
    LogEvent(self, "takes flight");
}

// Event units sit in the script-style slot of the table.
CompiledScriptFunction AsTableEntry(CompiledEventFunction function)
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(function));
}

CompiledFunction CompiledFunctions[] = {
    {"qvl_GlobalScript_scr_main", &qvl_GlobalScript_scr_main, nullptr},
    {"qvl_Object_obj_lantern_Create_0", AsTableEntry(&qvl_Object_obj_lantern_Create_0), nullptr},
    {"qvl_Object_obj_lantern_Other_4", AsTableEntry(&qvl_Object_obj_lantern_Other_4), nullptr},
    {"qvl_Object_obj_firefly_Create_0", AsTableEntry(&qvl_Object_obj_firefly_Create_0), nullptr},
};

VariableSlotRef* VariableRefs[] = {nullptr};
VariableSlotRef* FunctionRefs[] = {nullptr};

} // namespace

int CompiledGameInfo_Init(CompiledGameInfo* info)
{
    info->embeddedData = nullptr;
    info->embeddedDataSize = 0;
    info->globalVariableCount = 0;
    info->variableCount = 0;
    info->compiledFunctionCount = static_cast<int32_t>(sizeof(CompiledFunctions) / sizeof(CompiledFunctions[0]));
    info->variableRefs = VariableRefs;
    info->functionRefs = FunctionRefs;
    info->compiledFunctions = CompiledFunctions;
    info->stackTraceHead = &StackTraceHead;
    return 0;
}
