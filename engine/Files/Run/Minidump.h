#pragma once
// Crash reports in place of minidumps.
//
// "-minidump" and "-fullminidump" ask for a report when the game crashes,
// "-minidumpdir <folder>" names where it goes (and asks for it too). The
// Windows build wrote a minidump there; this one writes a text report with
// a backtrace (host/os/CrashReport.h). Without a folder the report goes to
// the current directory. A full dump and a normal one are the same report.
//
// The command-line parser records the options; start-up installs the
// handler once, as early as it can.

// Records the options ("-minidump": full false; "-fullminidump": full true).
void Minidump_Enable(bool full);
// Records "-minidumpdir"; null or "" forgets the folder.
void Minidump_SetDirectory(const char* folder);
bool Minidump_IsEnabled();
const char* Minidump_GetDirectory();

// Installs the crash handler when reports were asked for; logs where they
// go, or why not. True when a handler is in place.
bool Minidump_Install();
// Takes the handler away and forgets the options (tests).
void Minidump_Reset();
