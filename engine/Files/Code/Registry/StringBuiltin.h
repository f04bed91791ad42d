#pragma once
// The record of `string` ("@@string@@"), which compiled code calls directly
// (CallStringBuiltin) rather than through the function table, and which its
// errors name. The string built-ins put theirs in as the program starts
// (Function/Function_String.cpp); until then, and in a program without them,
// the record's routine leaves the result undefined.

#include "engine/Files/Code/Registry/Code_Function.h"

extern RFunction* g_StringBuiltin;
