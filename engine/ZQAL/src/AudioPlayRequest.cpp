// Play requests and the checks that refuse them.

#include "engine/ZQAL/src/AudioPlayRequest.h"

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/Audio_Error.h"

// Resolves a sound id and an emitter index to pointers once, then judges whether the result may
// play. Failed lookups leave null pointers instead of stopping construction, so IsUnplayable has
// to be asked before the request is used. An emitter that was found also supplies the listener
// mask.
AudioPlayRequest::AudioPlayRequest(int32_t playKind, int32_t sound, double playPriority, bool looping, int32_t emitterAt)
    : kind(playKind), asset(Audio_FindSound(sound)), soundId(sound), emitter(AudioEmitters_Find(emitterAt)),
      emitterIndex(emitterAt), priority(static_cast<float>(playPriority)), loop(looping)
{
    if (emitter != nullptr) listenerMask = emitter->listenerMask;
}

bool AudioPlayRequest::IsUnplayable() const
{
    if (asset == nullptr) return true;
    const auto group = static_cast<int32_t>(asset->groupId);
    // Reads the sound's group, so it must follow the null test above.
    if (!AudioGroups_IsLoaded(group)) {
        Audio_Log(AudioLog_Error, "Error: Audio group for %s (%d) is not loaded\n", asset->name.c_str(), group);
        return true;
    }
    if (kind == AudioPlay_OnEmitter && emitter == nullptr) {
        Audio_Log(AudioLog_Error, "Error: No emitter found for index %d\n", emitterIndex);
        return true;
    }
    // The emitter cannot be null here, as the check before has already returned.
    if (kind == AudioPlay_OnEmitter && !emitter->active) {
        Audio_Log(AudioLog_Error, "Error: Emitter %d is inactive\n", emitterIndex);
        return true;
    }
    return false;
}
