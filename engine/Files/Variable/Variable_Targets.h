#pragma once
// What the variable access source files share: the instances that
// numeric targets select, and the method value a global can stand for.

#include <cstdint>

// The numeric targets (Target_Self ...) are the core's.
#include "engine/Files/Code/Registry/VariableCalls.h"

class CInstance;
struct RValue;

// The first live instance of the current room's active list; null without a
// room or a live instance.
CInstance* Variable_FirstLiveInRoom();
// The first live instance of an object index: its instance list, then the
// pending object-change array, then the pending instance set.
CInstance* Variable_FirstLiveOfObject(int32_t objectIndex);

// out (holding nothing) becomes an unbound method value of the built-in
// function named like the slot; false (out untouched) when no built-in
// function has that name.
bool Variable_MakeBuiltinMethod(int32_t slot, RValue* out);
