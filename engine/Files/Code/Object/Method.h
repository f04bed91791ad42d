#pragma once
// Calling a method value from native code: the built-ins that take a
// callback, the value-to-text conversion, the collector's dispose calls, the
// JSON filters and the callbacks of other subsystems.
//
// Self and other of the call:
//
//   | call                          | bound method (bound self a struct) | unbound method        |
//   | Method_InvokeWithArgs(s, o)   | self = bound, other = s            | self = s, other = o   |
//   | Method_Invoke(s)              | self = bound, other = s            | self = s, other = s   |
//
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

// Calls a method value (a struct value holding a method object) with argc
// values at args (the caller keeps them); the method's result goes to
// result, which holds nothing to release. Returns 1 without calling anything
// when the value is not a method value, else 2 when an exception is
// unwinding after the call, else 0.
int32_t Method_InvokeWithArgs(CInstance* self, CInstance* other, RValue* result, const RValue* method, int argc,
                              RValue* args);
// As Method_InvokeWithArgs with the caller's self as other.
int32_t Method_Invoke(CInstance* self, RValue* result, const RValue* method, int argc, RValue* args);
