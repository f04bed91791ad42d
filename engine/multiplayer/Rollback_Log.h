#pragma once
// The rollback log, its environment switches, and the assertion that stops
// the program when the saved-frame ring is misused.
//
// The log is switched by the environment once per process: "ggpo_log" turns
// it on, "ggpo_log_file" sends it to "log-<pid>.log" in the working folder
// instead of standard output. Each line starts with the seconds and
// milliseconds since the first logged line. Main thread only.

#include "engine/Files/Code/Error/Console.h"

// True when the environment variable is set to a decimal number other than 0
// (read from its start) or to "true" in any case; only the first 1,024
// characters of the value are read.
bool Rollback_EnvFlag(const char* name);

// The caller supplies the line break. Nothing happens while the log is off.
void Rollback_Log(const char* format, ...) LH_PRINTF_FORMAT(1, 2);

// Logs "Assertion: <expression> @ <source>:<line> (pid:<pid>)", shows it in a
// warning box (on standard error when no box can be shown) and ends the
// process with a failure code.
[[noreturn]] void Rollback_AssertionFailed(const char* expression, const char* source, int line);

// The box of a failed assertion.
void Rollback_ShowAssertion(const char* text);

// Stops in an attached debugger (a tracer of this process); without one the
// game goes on.
void Rollback_BreakIfDebugged();
