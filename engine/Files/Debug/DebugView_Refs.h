#pragma once
// Debug variable references: the places that the controls of script-built
// debug views show and edit. A reference names a variable of an instance,
// struct or the global object, an element of the value another reference
// reads, or a member of it, possibly with an array index read through a
// third reference. References live in one table until the process ends;
// scripts hold them as "dbgref" handles (the table index). Objects are held
// weakly: once the collector frees a target, every reference that depends on
// it fails to read and write. Main thread only.

#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/RValue.h"

class CWeakRef;
class ZQObjectBase;

// The reference type of "dbgref" handles.
constexpr int32_t REFTYPE_DBGREF = 0x4000002;
// The array index of a reference to the whole value.
constexpr int32_t DebugRef_WholeValue = INT32_MIN;

struct DebugVariableRef {
    DebugVariableRef* base = nullptr;     // the reference whose value this one reads into
    DebugVariableRef* indexRef = nullptr; // the reference that gives the array index, or null
    CWeakRef* target = nullptr;           // owner of the variable (only without a base)
    int32_t slot = -1;                    // variable slot, -1 when none of its own
    int32_t index = DebugRef_WholeValue;  // fixed array index
    std::string name;                     // default label and key of copied values
};

// Stores the reference (which the table then owns) in the first empty slot
// or at the end; the index.
int32_t DebugVariableRef_Register(DebugVariableRef* reference);

// The five kinds of reference; each returns its table index. Reference
// indices passed in must name registered references (see DebugVariableRef_Get).
// name, plus "@" and the index when the index is not negative.
int32_t Debug_CreateVariableRef(const char* name, ZQObjectBase* object, int32_t slot, int32_t index);
// name + "@" + the index reference's name.
int32_t Debug_CreateVariableRefIndexed(const char* name, ZQObjectBase* object, int32_t slot, int32_t indexRef);
// The base's name, plus "@" and the index when the index is not negative.
int32_t Debug_CreateElementRef(int32_t base, int32_t index);
// Named like an element reference: the member's name is not part of it.
int32_t Debug_CreateMemberRef(int32_t base, int32_t slot, int32_t index);
// The base's name + "@" + the index reference's name.
int32_t Debug_CreateIndexedRef(int32_t base, int32_t indexRef);

// The registered reference at index, or null when index is outside the
// used part of the table.
DebugVariableRef* DebugVariableRef_Get(int32_t index);
int32_t DebugVariableRef_Count();
int32_t DebugVariableRef_Capacity();

// Reads the referenced value into out (which holds nothing; the caller
// frees it). False, with out undefined, when it cannot be read. Reports
// nothing.
bool DebugVariableRef_Read(const DebugVariableRef* reference, RValue* out);
// Writes value to the referenced place. False when it cannot be written.
// Reports nothing.
bool DebugVariableRef_Write(const DebugVariableRef* reference, const RValue* value);

// A "dbgref" handle value for a table index.
void DebugVariableRef_MakeHandle(RValue* out, int32_t index);

// Forgets every reference (tests; the table otherwise lasts until the
// process ends).
void DebugVariableRef_FreeAll();
