#pragma once
// The physics library stops the process at its own assertions, so every call
// that could trip one is checked here first and, when it would, skipped. With
// reporting on (physics_debug), the refused condition is also raised as a
// runtime error naming it; off (the start-up state), the call is skipped
// without a word. Main thread only.

// Turns the reporting of refused calls on or off.
void Physics_SetAssertReporting(bool on);
bool Physics_AssertReporting();

// A call refused because condition does not hold: reported when reporting is
// on (which throws out of the caller like any runtime error), else nothing.
// Always false, so a check can end with `return Physics_Refuse("...")`.
bool Physics_Refuse(const char* condition);
