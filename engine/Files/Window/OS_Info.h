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

// What the kernel tells of the machine's first graphics card: its PCI ids
// (the subsystem id as subsystem device x 65536 + subsystem vendor) and,
// where the driver reports them, its own video memory and the system memory
// it may map, in bytes. Zeros for what is not known.
struct OS_VideoAdapter {
    int64_t vendorId = 0;
    int64_t deviceId = 0;
    int64_t subsysId = 0;
    int64_t revision = 0;
    int64_t dedicatedVideoMemory = 0;
    int64_t sharedSystemMemory = 0;
};
// Reads the lowest-numbered "cardN" of the kernel's DRM class folder (tests
// pass a folder of their own) that has a device.
OS_VideoAdapter OS_GetVideoAdapter(const char* drmFolder = "/sys/class/drm");

// ---- the system pause of os_is_paused ------------------------------------------------

// The message pump calls this when the system pauses the application.
void OS_RegisterPauseEvent();
// The main loop calls this once at the start of every frame: a registered
// pause makes os_is_paused true for this frame ("Pause event has been
// registered for this frame"); the next frame drops it again ("Pause event
// has been unregistered").
void OS_UpdatePauseState();
bool OS_IsPaused();
