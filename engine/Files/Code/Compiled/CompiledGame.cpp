#include "engine/Files/Code/Compiled/CompiledGame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

CompiledGameInfo* Game = nullptr;

int32_t Milliseconds(int64_t from, int64_t to)
{
    return static_cast<int32_t>((to - from) / 1000);
}

// A record keeps the slot it was given before the chunks only while that
// slot is still its name's: the game data's variables chunk starts the names
// afresh, and one of its own may hold the slot now. Keeping it then would
// give two variables one slot.
bool NamedOtherwise(int32_t slot, const char* name)
{
    return Code_Variable_IsNamed(slot) && std::strcmp(Code_Variable_GetName(slot), name) != 0;
}

} // namespace

void CompiledGame_Set(CompiledGameInfo* info)
{
    Game = info;
}

CompiledGameInfo* CompiledGame_Get()
{
    return Game;
}

int32_t CompiledGame_Count()
{
    if (Game == nullptr || Game->compiledFunctions == nullptr || Game->compiledFunctionCount < 0) return 0;
    return Game->compiledFunctionCount;
}

CompiledFunction* CompiledGame_Record(int32_t codeIndex)
{
    const int32_t index = codeIndex & 0x7FFFFFFF;
    if (index >= CompiledGame_Count()) return nullptr;
    return &Game->compiledFunctions[index];
}

void CompiledGame_LookupPass()
{
    if (Game == nullptr) return;
    const int64_t start = Timing_GetMicroseconds();

    int32_t variableCount = 0;
    if (Game->variableRefs != nullptr) {
        // The names that get new slots take them in the order of their text,
        // not of the list: the list is in the order the program's files were
        // initialised in, which differs from one program to another (the
        // game's own, a test's) that links the same game code, and the slots,
        // with every slot handed out after them, are what variable_get_hash
        // gives the game's code and what its structs' members are kept by.
        std::vector<VariableSlotRef*> unbound;
        for (VariableSlotRef** ref = Game->variableRefs; *ref != nullptr; ++ref, ++variableCount) {
            VariableSlotRef* record = *ref;
            if (record->id < VariableSlot_FirstScript || NamedOtherwise(record->id, record->name)) {
                unbound.push_back(record);
            } else {
                Code_Variable_AddNameAtSlot(record->name, record->id);
            }
        }
        std::stable_sort(unbound.begin(), unbound.end(), [](const VariableSlotRef* a, const VariableSlotRef* b) {
            return std::strcmp(a->name != nullptr ? a->name : "", b->name != nullptr ? b->name : "") < 0;
        });
        for (VariableSlotRef* record : unbound) record->id = Code_Variable_FindOrAppend(record->name);
    }
    const int64_t afterVariables = Timing_GetMicroseconds();

    int32_t functionRefCount = 0;
    if (Game->functionRefs != nullptr) {
        for (VariableSlotRef** ref = Game->functionRefs; *ref != nullptr; ++ref, ++functionRefCount) {
            int32_t id = -1;
            Function_Find((*ref)->name, &id);
            (*ref)->id = id;
            // A call of it can only fail; say which name, once, while the
            // game starts (an extension function is found only while the
            // game data describes its package).
            if (id < 0) {
                DebugConsole.Output("ZQC lookup: \"%s\" names no built-in, script or extension function\n",
                                    (*ref)->name != nullptr ? (*ref)->name : "");
            }
        }
    }
    const int64_t afterFunctions = Timing_GetMicroseconds();

    const int32_t count = CompiledGame_Count();
    for (int32_t i = 0; i < count; ++i) {
        CompiledFunction& record = Game->compiledFunctions[i];
        if (record.refInfo == nullptr) continue;
        int32_t id = -1;
        if (Function_Find(record.name, &id) && id > 0) record.refInfo->id = id;
    }
    const int64_t end = Timing_GetMicroseconds();

    DebugConsole.Output("ZQC lookup took %d (%d) (%d) (%d) ms with %d userfuncs %d patched funcs %d vars\n",
                        Milliseconds(start, end), Milliseconds(start, afterVariables),
                        Milliseconds(afterVariables, afterFunctions), Milliseconds(afterFunctions, end), count,
                        functionRefCount, variableCount);
}
