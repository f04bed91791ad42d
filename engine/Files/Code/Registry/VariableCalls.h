#pragma once
// The variable access the core calls, which the variables subsystem defines
// (Variable/Variable_Access.h): reading and writing a variable by slot on an
// object, on the global object or on a numeric target, the name messages give
// a target, and the instances numeric targets select. That subsystem puts its
// own functions in as the program starts (Variable_Access.cpp,
// Variable_FindInstance.cpp); until then, and in a program without it,
// nothing is read or written (every reader and writer gives false), every
// target is named "<unknown_object>" and no target selects an instance.
// Main thread only.

#include <cstdint>

class CInstance;
class ZQObjectBase;
struct RValue;

// Numeric instance targets of compiled code and of the variable access.
constexpr int32_t Target_Self = -1;
constexpr int32_t Target_Other = -2;
constexpr int32_t Target_All = -3;
constexpr int32_t Target_Noone = -4;
constexpr int32_t Target_Global = -5;
// Targets from here on are instance ids; below it, object indices.
constexpr int32_t Target_FirstInstanceId = 100000;

// Set by the target readers when they found no instance.
extern bool InstanceNotFound;

struct VariableCallTable {
    // GetObjectVariable: a variable of an instance or any other object.
    bool (*getObject)(ZQObjectBase* object, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
    // SetObjectVariable.
    bool (*setObject)(ZQObjectBase* object, int32_t slot, int32_t index, const RValue* value);
    // GetGlobalVariable and SetGlobalVariable: a member of the global object.
    bool (*getGlobal)(int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
    void (*setGlobal)(int32_t slot, int32_t index, const RValue* value);
    // GetVariableOnTarget (no messages; InstanceNotFound tells a missing
    // instance) and SetVariableOnTarget (reporting when no instance is there).
    bool (*getOnTarget)(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool grow);
    bool (*setOnTarget)(int32_t target, int32_t slot, int32_t index, const RValue* value);
    // Variable_GetTargetName: what the interpreter names a target in its
    // error messages.
    const char* (*targetName)(CInstance* self, CInstance* other, int32_t targetKind, int32_t slot);
    // FindInstanceOrObject: the instance a number names, null after a report.
    ZQObjectBase* (*instanceOrObject)(int32_t number);
    // Variable_FirstLiveInRoom and Variable_FirstLiveOfObject: null when
    // there is none.
    CInstance* (*firstLiveInRoom)();
    CInstance* (*firstLiveOfObject)(int32_t objectIndex);
};

extern VariableCallTable g_VariableCalls;
