#pragma once
// What the data-structure built-ins share: the argument-count guard, handle
// arguments resolved to containers, and the shapes of their results. Each
// kind's file registers its built-ins through the Register function named
// below, in the order Function_Data_Structures_Register calls them.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"

namespace DsBuiltin {

// A built-in wrapped so that it runs only when least <= argc <= most (most
// -1: no upper bound); registered under the group's own counts, while the
// calls themselves are never counted by the caller.
template <TRoutine F, int Least, int Most>
void Counted(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (Arg_CheckCount(argc, Least, Most)) F(result, self, other, argc, args);
}

// The live container a handle argument names, by the handle rule with the
// slot test; null after the rule's error (when errors are suppressed).
template <class T>
T* Arg(const RValue* args, int i, DsKind kind, int32_t* index = nullptr)
{
    const int32_t found = DsHandle_Resolve(args, i, kind, true);
    if (index != nullptr) *index = found;
    return found < 0 ? nullptr : static_cast<T*>(DsTable_At(kind, found));
}

// The result becomes a copy of value with the nested-container marks (the
// kind word's upper eight bits) cleared, so they never leave a container.
void SetCopy(RValue& result, const RValue& value);
// The result becomes a copy of value as it stands (marks and all cleared
// only when the caller asks through SetCopy).
void SetValue(RValue& result, const RValue& value);
void SetReal(RValue& result, double number);
void SetBool(RValue& result, bool truth);
// The result becomes a new string taking over a memory-manager text (which
// is freed).
void SetTakenText(RValue& result, char* text);
// A handle of the kind as the result.
void SetHandle(RValue& result, DsKind kind, int32_t index);
// The legacy flag of the _read built-ins of lists, maps, grids, stacks and
// queues: a passed third argument whose integer is above 0.
bool LegacyArg(int argc, const RValue* args);

void RegisterStacks();
void RegisterQueues();
void RegisterLists();
void RegisterMaps();
void RegisterPriorities();
void RegisterGrids();

} // namespace DsBuiltin
