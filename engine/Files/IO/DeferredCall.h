#pragma once
// Script functions queued to run later, at the frame's HTTP-events step,
// outside the code that asked for them (the debug overlay's buttons queue
// their functions from inside its drawing). Main thread only.

#include <cstdint>

struct RValue;

// Appends a call of the function value with one argument: the number 0, or
// the value the JSON text parses to (a text that does not parse gives
// undefined).
void DeferredCall_Queue(const RValue& function, const char* jsonArgument);
// Runs the queued calls oldest first, each with the global struct as self
// and other; a call queued while they run waits for the next drain. A
// script error in a call passes on to the caller, and the calls after it are
// dropped.
void DeferredCall_Drain();
// Calls queued and not yet run (tests).
int32_t DeferredCall_Count();
// Drops every queued call without running it (the end of the game).
void DeferredCall_Clear();
