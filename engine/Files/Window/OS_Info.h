#pragma once
// Facts about the operating system and the machine.

#include <cstdint>
#include <string>

// The platform number the game's code tests: 0, the value of the platform
// the game was written for, so that its platform checks take their usual path.
int32_t OS_GetType();
// The kernel version as major x 65536 + minor (0 when unknown).
int32_t OS_GetVersion();

// The user's language as an ISO 639 code ("de", "zh") and country as an
// ISO 3166 code ("ES", "TW"), from LC_ALL, then LC_MESSAGES, then LANG.
// An unset or "C"/"POSIX" locale is "en" / "US"; a locale without a country
// gives "". The language is at most 15 bytes.
std::string OS_GetLanguage();
std::string OS_GetRegion();
// The parsing of the two above, for a given locale name.
void OS_ParseLocale(const char* locale, std::string* language, std::string* region);

// The machine's id (/etc/machine-id), or "NOT SUPPORTED".
std::string OS_GetMachineId();
// True when a network interface other than loopback is up with an address.
bool OS_IsNetworkConnected();

// ---- the system pause of os_is_paused ------------------------------------------------

// The message pump calls this when the system pauses the application.
void OS_RegisterPauseEvent();
// The main loop calls this once at the start of every frame: a registered
// pause makes os_is_paused true for this frame ("Pause event has been
// registered for this frame"); the next frame drops it again ("Pause event
// has been unregistered").
void OS_UpdatePauseState();
bool OS_IsPaused();
