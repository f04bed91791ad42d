#pragma once
// The string-formatting built-in "@@string@@" that compiled code calls
// directly (CallStringBuiltin): formats its argument values into one string.

struct RValue;
class CInstance;

void F_String(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
