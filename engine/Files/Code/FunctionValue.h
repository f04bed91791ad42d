#pragma once
// Calls through function values: the one place where a method object is
// called with its kind of code.
//
// What is here serves the compiled-code calls: native built-ins, compiled
// functions and extension functions. Bytecode functions need the
// interpreter, which is not built yet; calling one is reported as an error.

#include <cstdint>

#include "engine/Files/Code/RValue.h"

class CInstance;
class CScriptRef;

// Runs the method's code with self, other and argc contiguous values; result
// holds nothing to release. Returns 2 when an exception is unwinding after
// the call, else 0.
int32_t Function_CallScriptRef(CInstance* self, CInstance* other, RValue* result, CScriptRef* method, int argc,
                               RValue* args);
