#pragma once
// What the variable access source files share: the instances that
// numeric targets select, and the method value a global can stand for.

#include <cstdint>

class CInstance;
struct RValue;

// Numeric instance targets of compiled code and of the variable access.
constexpr int32_t Target_Self = -1;
constexpr int32_t Target_Other = -2;
constexpr int32_t Target_All = -3;
constexpr int32_t Target_Noone = -4;
constexpr int32_t Target_Global = -5;
// Targets from here on are instance ids; below it, object indices.
constexpr int32_t Target_FirstInstanceId = 100000;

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
