#include "engine/Files/Sound/Audio_InterfaceState.h"

#include <string>
#include <unordered_set>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/RunnerOptions.h"

namespace {

int32_t State = 0;
bool ThrowOnError = true;

std::unordered_set<int32_t>& FoundStreams()
{
    static std::unordered_set<int32_t> found;
    return found;
}

// The callers refused since the state was last set. The frame's own audio
// calls and the overlay's audio window run every frame (the sub-tick after
// every flush): a library that never started would otherwise log the same
// line thousands of times a second.
std::unordered_set<std::string>& RefusedCallers()
{
    static std::unordered_set<std::string> refused;
    return refused;
}

} // namespace

int32_t AudioState_Get() { return State; }
void AudioState_Set(int32_t state)
{
    RefusedCallers().clear();
    State = state;
}
bool AudioState_ThrowOnError() { return ThrowOnError; }
void AudioState_SetThrowOnError(bool on) { ThrowOnError = on; }

bool AudioState_Allow(const char* name)
{
    if (Runner_NoAudio()) return false;
    if (State == 1) return true;
    if (RefusedCallers().insert(name != nullptr ? name : "").second) {
        ReportWarning("Warning: Prevented call into an uninitialised zqal from %s\n", name);
    }
    return false;
}

bool AudioState_StreamKnown(int32_t sound) { return FoundStreams().count(sound) != 0; }
void AudioState_RememberStream(int32_t sound) { FoundStreams().insert(sound); }
void AudioState_ForgetStream(int32_t sound) { FoundStreams().erase(sound); }
void AudioState_ForgetStreams() { FoundStreams().clear(); }

bool AudioState_BundleFileExists(const char* path) { return LoadSave_BundleFileExists(path); }
