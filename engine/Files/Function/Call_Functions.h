#pragma once
// The built-ins that make method values and call functions through values or
// ids: method, method_call, method_get_self, script_execute,
// script_execute_ext, script_exists, script_get_name.

#include <cstdint>

struct RValue;

void CallFunctions_Register();

// The function id of a method value: 100000 + the script's slot for script
// code, the built-in's index for a built-in (each table searched from its
// end); -1 for anything else.
int32_t Method_GetFunctionIndex(const RValue* method);

// The self a method value is bound to, as method_get_self gives it: an
// instance as its reference, a struct as itself; result (holding nothing) is
// left as it is for an unbound method or any other value.
void Method_GetBoundSelf(const RValue* method, RValue* result);
