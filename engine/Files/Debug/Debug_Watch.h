#pragma once
// Watch expressions and breakpoint conditions: the environment compiles
// them to bytecode and sends each as an expression packet with relocation
// tables (names are resolved here). The packet is read with every count and
// offset checked, the bytecode relocated, then run with errors suppressed in
// the context of the current interpreter frame. Main thread.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DebugRequest;

// The smallest packet: an empty text and five zero counts.
constexpr uint32_t DebugExpression_MinimumBytes = 24;

// Where the function ids are patched: a watch's at the relocation offset
// itself, a condition's one word later.
enum class DebugExpressionUse { Watch, Condition };

// Reads one packet at the request's position, relocates and runs it. The
// value is "Unable to evaluate" when a name is unknown, an offset lies
// outside the bytecode or the run raises an error. False (nothing run) when
// the packet runs short of the request.
bool Debug_EvaluateWatch(DebugRequest& request, RValue* out);

// A breakpoint's condition: true when the break is taken (the value is
// above 0.5, or the condition could not be evaluated).
bool Debug_ConditionTaken(const uint8_t* packet, int32_t length);

// Test hook: with execution off, packets are read and relocated but never
// run (every watch gives "Unable to evaluate"). The request fuzzer turns it
// off: bytecode it makes up may loop for ever, as a watch may.
void Debug_SetWatchExecution(bool on);
