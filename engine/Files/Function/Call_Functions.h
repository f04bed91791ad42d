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
