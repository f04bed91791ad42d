// The compiled code of the sample game: one script file whose top-level body
// runs as the game's global initialisation. The data file (content/) lists
// the script and the global initialisation entry by code index 0, which is
// record 0 here.

#include "engine/Files/Code/Compiled/CompiledCode.h"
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

CompiledFunction CompiledFunctions[] = {
    {"qvl_GlobalScript_scr_main", &qvl_GlobalScript_scr_main, nullptr},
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
