// The shared device record, opening the output with its fallback, closing
// it, and the flags of output changes.

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"

#include <atomic>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_null.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Written by whichever thread hears of a change and by the library tick.
std::atomic<bool> DeviceCurrent{true};
// Acknowledging a change does not restore this flag; once a change is seen it stays false until
// the test reset.
std::atomic<bool> NoneSeen{true};

// The four steps of bringing up an output device; false at the first that
// leaves an error.
bool BringUp(ALCdevice_struct* device, bool check)
{
    // GetError clears what it reads. With check false it is not called at all, so every step runs
    // and a pending error stays for the caller.
    const auto failed = [check] { return check && ZQOpenAL::GetError() != AL_NO_ERROR; };
    device->OpenPlayback("null");
    if (failed()) return false;
    Device_InitPanning(device);
    if (failed()) return false;
    device->ResetPlayback();
    if (failed()) return false;
    device->StartPlayback();
    return !failed();
}

} // namespace

// A device made after an output change starts with resync set; one made before any change does
// not.
ALCdevice_struct::ALCdevice_struct() : resync(!DeviceChange_NoneSeen()) {}
ALCdevice_struct::~ALCdevice_struct() = default;
// The defaults do nothing, so a device kind overrides just the playback or capture calls it
// supports.
void ALCdevice_struct::OpenPlayback(const char*) {}
void ALCdevice_struct::ClosePlayback() {}
void ALCdevice_struct::ResetPlayback() {}
void ALCdevice_struct::StartPlayback() {}
void ALCdevice_struct::StopPlayback() {}
void ALCdevice_struct::OpenCapture(int32_t, int32_t) {}
void ALCdevice_struct::CloseCapture() {}
void ALCdevice_struct::StartCapture() {}
void ALCdevice_struct::StopCapture() {}
void ALCdevice_struct::CaptureSamples(void*, int32_t) {}
int32_t ALCdevice_struct::AvailableSamples() { return 0; }

ALCdevice_struct* zqalcOpenDevice()
{
    ALCdevice_struct* device = Audio_New<ALCdevice_sdl>();
    if (BringUp(device, true)) return device;
    // Bring-up may have stopped at any step, so StopPlayback and ClosePlayback must cope with a
    // device that was never started or fully opened.
    zqalcCloseDevice(device);
    Audio_Log(AudioLog_Warning, "%s",
              "Warning: Could not initialize audio output device. Falling back to dummy device.\n");
    Audio_Log(AudioLog_Warning, "%s", "Note: No audio will be heard.\n");
    device = Audio_New<ALCdevice_null>();
    // The result is ignored because there is nothing further to fall back on.
    BringUp(device, false);
    return device;
}

void zqalcCloseDevice(ALCdevice_struct* device)
{
    if (device == nullptr) return;
    // The mixing thread must have ended before the output it feeds is closed and the device
    // destroyed.
    device->StopPlayback();
    device->ClosePlayback();
    Audio_Delete(device);
}

const char* Config_GetValue(const char*, const char*, const char* fallback) { return fallback; }
bool Config_GetBool(const char*, const char*, bool fallback) { return fallback; }

void DeviceChange_Notify()
{
    DeviceCurrent.exchange(false);
    NoneSeen.store(false);
}

// The exchange reads and resets in one step, so one caller gets true. Several notifications before
// a call merge into a single true.
bool DeviceChange_Acknowledge() { return !DeviceCurrent.exchange(true); }

bool DeviceChange_NoneSeen() { return NoneSeen.load(); }

void DeviceChange_ResetForTest()
{
    DeviceCurrent.store(true);
    NoneSeen.store(true);
}
