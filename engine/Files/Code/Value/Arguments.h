#pragma once
// Argument access of built-in functions.
//
// Each accessor reads args[i] (i is 0-based) as the kind it needs and reports
// a uniform message when the argument has the wrong kind, naming the running
// built-in (CurrentBuiltin, "Unknown Function" when none), the argument
// (numbered i + 1 unless said otherwise) and the kind it got. An unset value
// standing for an argument the call did not give is reported as the wrong
// count instead (Builtin_Call.h). After a message that returns (errors
// suppressed outside a built-in's own code) the accessor gives the result
// shown. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class ZQObjectBase;

// Number, bool, int32, int64, ref, a string starting with a digit; else 0.
double Arg_GetReal(const RValue* args, int i);
// As Arg_GetReal plus an instance (its id) and a string starting with '-'
// and a digit; single precision; else 0.
float Arg_GetFloat(const RValue* args, int i);
// Number (truncated to 64 bits, low 32 kept), bool, int32, int64 (low 32),
// ref, an instance (its id), a string starting with a digit; else 0.
int32_t Arg_GetInt32(const RValue* args, int i);
// As Arg_GetInt32; a negative number goes through int32 first.
uint32_t Arg_GetUInt32(const RValue* args, int i);
int64_t Arg_GetInt64(const RValue* args, int i);
// A count, position or bound from script: a real cut toward zero and clamped
// to the int64 range (NaN gives 0), so a huge value means "all" rather than
// wrapping; other kinds as Arg_GetInt64.
int64_t Arg_GetCount(const RValue* args, int i);
// Number (> 0.5), bool (non-zero), ptr and struct (non-null), integer kinds
// (> 0), undefined (false); else false.
bool Arg_GetBool(const RValue* args, int i);
// Number (truncated), ptr, int32, int64, ref; else -1.
intptr_t Arg_GetPtr(const RValue* args, int i);
// A ptr only; else 0.
void* Arg_GetPtrOnly(const RValue* args, int i);
// A string's text (owned by the value), or the text form of a number,
// array, ptr, undefined, struct, int32, int64, bool or ref in nursery memory
// (valid until the nursery is reset); else the empty text. Never null.
const char* Arg_GetString(const RValue* args, int i);
// The array body (may be null) of an array argument; forWriting refuses an
// immutable array. Messages number the argument i. Null otherwise.
RValueArray* Arg_GetArray(const RValue* args, int i, bool forWriting = false);
// A struct that is not an instance; else null.
ZQObjectBase* Arg_GetStruct(const RValue* args, int i);
// A method value as it is, or, for a number or script ref naming a function,
// a new unbound method value in nursery memory. The message numbers the
// argument i. Null otherwise.
RValue* Arg_GetMethod(RValue* args, int i, CInstance* self, CInstance* other);

// A ref of the type, or a number read as an int32: the index. Unless skip,
// an index below 0, at or above max, or whose table entry is null (when a
// table is given) is reported. quiet gives -1 without a message for
// undefined, struct and refs of other types.
int32_t Arg_GetRefIndex(const RValue* args, int i, int32_t typeCode, int32_t max, void* const* table, bool skip,
                        bool quiet);
// As Arg_GetRefIndex with a validator in place of the range check (asked
// unless skip or no validator is given).
using RefIndexValidator = bool (*)(int32_t index);
int32_t Arg_GetRefChecked(const RValue* args, int i, int32_t typeCode, RefIndexValidator validator, bool skip,
                          bool quiet);

// Reports "<name>() must be called in an instance context" unless self is
// an instance.
void Builtin_RequireInstance(CInstance* self);

// Calls do not refuse a count that differs from the registered one, so a
// built-in checks it before reading any argument: reports "<name>() - wrong
// number of arguments" unless least <= argc and (most < 0 or argc <= most).
// False when the count is refused (the built-in then leaves its result
// undefined).
bool Arg_CheckCount(int argc, int least, int most);

// A built-in of a fixed argument count with that check made before it runs:
// register Arg_Exactly<F, n> in place of F.
template <void (*F)(RValue&, CInstance*, CInstance*, int, RValue*), int Count>
void Arg_Exactly(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (Arg_CheckCount(argc, Count, Count)) F(result, self, other, argc, args);
}
