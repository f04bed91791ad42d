#pragma once
// The interpreter's built-ins: debug_get_callstack.

class CInstance;
struct RValue;

// Registers them (an addition to the "Misc.." group).
void Function_VM_Register();

// "debug_get_callstack" ([max]): an array of "name:line" texts, one per
// compiled stack-trace frame from the innermost (the bare name for a frame
// without a line), at most max of them (100 when not given; a negative max
// counts as 0), followed by the number 0.
void F_DebugGetCallstack(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
