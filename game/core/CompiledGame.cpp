// The game's compiled-function table. The game has no code units yet: its
// data (content/) names no code, so the table is empty and every room runs
// on its objects' defaults. The code manifest's generated table takes this
// file's place once the game has units.

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Script/CompiledGame.h"

namespace {

CompiledFunction CompiledFunctions[] = {
    {nullptr, nullptr, nullptr},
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
    info->compiledFunctionCount = 0;
    info->variableRefs = VariableRefs;
    info->functionRefs = FunctionRefs;
    info->compiledFunctions = CompiledFunctions;
    info->stackTraceHead = &StackTraceHead;
    return 0;
}
