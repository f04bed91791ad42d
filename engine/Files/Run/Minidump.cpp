/*
 * Keeps the crash-report options in file-scope state until Minidump_Install hands them to the
 * host's crash handler. Options must be recorded before that call, since later changes don't reach
 * an installed handler.
 */
#include "engine/Files/Run/Minidump.h"

#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "host/os/CrashReport.h"

namespace {

bool Enabled = false;
bool Installed = false;
std::string Directory;

} // namespace

void Minidump_Enable(bool) { Enabled = true; }

void Minidump_SetDirectory(const char* folder)
{
    Directory = folder != nullptr ? folder : "";
    // Naming a folder also turns reports on; clearing the folder leaves an earlier request
    // standing.
    if (!Directory.empty()) Enabled = true;
}

bool Minidump_IsEnabled() { return Enabled; }
const char* Minidump_GetDirectory() { return Directory.c_str(); }

bool Minidump_Install()
{
    if (!Enabled) return false;
    std::string error;
    const char* folder = Directory.empty() ? "." : Directory.c_str();
    if (!HostCrashReport_Install(folder, "Lanternhop", &error)) {
        DebugConsole.Output("Crash reports are off: %s\n", error.c_str());
        return false;
    }
    Installed = true;
    DebugConsole.Output("Crash reports go to %s\n", HostCrashReport_Path());
    return true;
}

void Minidump_Reset()
{
    // Uninstalls only what a successful Minidump_Install put in place.
    if (Installed) HostCrashReport_Uninstall();
    Installed = false;
    Enabled = false;
    Directory.clear();
}
