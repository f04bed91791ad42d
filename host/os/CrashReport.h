#pragma once
// Crash reports: where the Windows build wrote a minidump, a fatal signal
// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes a text report with a
// backtrace, then the process dies of the signal as it would have anyway.
//
// The report file is "<directory>/<uuid>.txt", its name chosen when the
// handler is installed. It holds:
//   Lanternhop crash report
//   Program: <program>
//   Signal: <number> (<name>)
//   Fault address: 0x<16 hex digits>
//   Backtrace:
//   <one line per frame, from backtrace_symbols_fd>
// The handler runs on an alternate stack of the installing thread (so a
// stack overflow there can still be reported) and uses only
// async-signal-safe calls. Other threads crash into the same handler on
// their own stacks.

#include <string>

// Installs the handler for the five signals. directory is created when
// missing (one level); program is a name for the report's header. False,
// with the reason in *error, when the directory cannot be used or the
// handlers cannot be installed. A second call replaces the first's path.
bool HostCrashReport_Install(const char* directory, const char* program, std::string* error = nullptr);

// Puts the five signals back to their default action.
void HostCrashReport_Uninstall();

// The report path chosen by the last Install ("" before any).
const char* HostCrashReport_Path();
