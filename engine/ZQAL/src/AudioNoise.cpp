// Voices: set-up from a play request, the source's settings, the combined
// gain and pitch, and the loop points.

#include "engine/ZQAL/src/AudioNoise.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/AudioListener.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Turns a play request into the settings of one source and later passes loop changes on to it.
// Setup copies the request into the voice, then ConfigureSource picks a set-up for decoded, queued
// or whole sounds and adds the placement. Gain and pitch are multiplied out afresh at each call,
// so they follow the sound and the emitter as they are now. Loop changes are clipped, stored in
// the voice and then sent to the source or the decode task. The id counter and the falloff model
// are shared by all voices.
constexpr uint32_t FirstVoiceId = 400001;
constexpr float LowestPitch = 1.0f / 256.0f;
// Decoded sounds are read ahead in fixed blocks: they cannot race through
// them as fast as a sound held whole.
constexpr float HighestDecodedPitch = 4.0f;
constexpr float HighestPitch = 256.0f;
constexpr float FlatMaxDistance = 100000.0f;

uint32_t NextVoiceId = FirstVoiceId;
int32_t FalloffModel = 0;

// Names ConfigureSource in the log, so it suits calls from that method only. The line is passed in
// because __LINE__ written here would name this line for every step.
void Check(const char* step, int32_t line) { Audio_CheckALError(step, AudioSource_Noise, "ConfigureSource", line); }

// Seconds that are not a number count as 0 (infinities are clipped like any value).
double NumberOrZero(double seconds) { return std::isnan(seconds) ? 0.0 : seconds; }

} // namespace

int32_t Audio_GetFalloffModel() { return FalloffModel; }
// Only stores the number. A positioned voice reads it when ConfigureSource runs, so sources
// already set up keep their distance model.
void Audio_SetFalloffModel(int32_t model) { FalloffModel = model; }

int32_t Audio_FalloffDistanceModel(int32_t model)
{
    if (model == 0) return AL_NONE;
    // Relies on the eight distance models having consecutive values from AL_INVERSE_DISTANCE:
    // model 1 gives that constant itself, model 3 gives it plus 2.
    if (model >= 1 && model <= 8) return AL_INVERSE_DISTANCE + (model - 1);
    Audio_LogError("Audio falloff is an unknown model\n");
    return -1;
}

void AudioNoise_ResetVoiceIds() { NextVoiceId = FirstVoiceId; }

AudioNoise::AudioNoise(int32_t index) : sourceIndex(index), listenerMask(AudioListener_GetGlobalMask()) {}

uint32_t AudioNoise::SourceName() const { return Audio_SourceName(sourceIndex); }

// Looked up by id at each call instead of keeping a pointer, so callers must handle null; the
// getters below then use neutral values such as gain 1 or duration 0.
AudioAsset* AudioNoise::Asset() const { return Audio_FindSound(soundId); }

// The fields must be filled before ConfigureSource runs, since it calls GetGain, GetPitch, GetBus
// and GetStartOffset, which read them. The active flag is left alone here.
void AudioNoise::Setup(const AudioPlayRequest& request)
{
    stopping = false;
    voiceId = NextVoiceId++;
    soundId = request.soundId;
    priority = request.priority;
    const AudioAsset* asset = request.asset;
    // A queue never loops, whatever the request says.
    loop = request.loop && !(asset != nullptr && asset->isQueue);
    gain.SetTarget(request.gain, 0);
    startOffset = request.offset;
    pitch = request.pitch;
    listenerMask = request.listenerMask;
    // Kept for every kind of request: a flat sound with an emitter still takes that emitter's
    // gain, pitch and bus. Only AudioPlay_OnEmitter joins its voice list.
    emitter = request.emitter;
    // The voice has its own copy of the loop points, so SetLoopStart and SetLoopEnd leave the
    // sound's values as they are.
    loopStart = asset != nullptr ? asset->loopStart : 0.0;
    loopEnd = asset != nullptr ? asset->loopEnd : 0.0;
    if (request.kind == AudioPlay_OnEmitter && emitter != nullptr) emitter->AddVoice(this);
    ConfigureSource(request);
}

void AudioNoise::ConfigureSource(const AudioPlayRequest& request)
{
    using namespace ZQOpenAL;
    const uint32_t source = SourceName();
    const AudioAsset* asset = request.asset;
    // Must be set before GetPitch is called below, because it selects the upper pitch limit.
    decoded = asset != nullptr && asset->IsStreamFed();
    const bool queue = asset != nullptr && asset->isQueue;
    if (decoded) {
        SourceSetInt(source, AL_SOURCE_TYPE, AL_STREAMING);
        Check("Setting source type", __LINE__);
        // The decode task does the looping for these sounds, so the source itself must not loop,
        // and no loop points are set on it. Buffer 0 detaches whatever the slot's last sound left
        // behind.
        SourceSetInt(source, AL_LOOPING, 0);
        Check("Setting source loop state", __LINE__);
        SourceSetInt(source, AL_BUFFER, 0);
        Check("Setting source buffer", __LINE__);
    } else if (queue) {
        SourceSetInt(source, AL_SOURCE_TYPE, AL_STREAMING);
        Check("Setting source type", __LINE__);
    } else {
        SourceSetInt(source, AL_SOURCE_TYPE, AL_STATIC);
        Check("Setting source type", __LINE__);
        // The buffer is attached before the offset and the loop points, which are positions within
        // it.
        SourceSetInt(source, AL_BUFFER, asset != nullptr ? asset->alBuffer : 0);
        Check("Setting source buffer", __LINE__);
        SourceSetFloat(source, AL_SEC_OFFSET, GetStartOffset());
        Check("Setting source offset", __LINE__);
        SourceSetInt(source, AL_LOOPING, request.loop ? 1 : 0);
        Check("Setting source loop state", __LINE__);
        // Read from the fields, not through GetLoopStart and GetLoopEnd: those give 0 while the
        // voice is not active, and Setup does not make it active.
        SourceSetDouble(source, AL_LOOP_START, loopStart);
        Check("Setting source loop start", __LINE__);
        SourceSetDouble(source, AL_LOOP_END, loopEnd);
        Check("Setting source loop end", __LINE__);
    }
    SourceSetInt(source, AL_BUFFER_NOTIFICATIONS, queue ? 1 : 0);
    Check("Setting buffer notifications", __LINE__);
    SourceSetFloat(source, AL_GAIN, GetGain());
    Check("Setting source gain", __LINE__);
    SourceSetFloat(source, AL_PITCH, GetPitch());
    Check("Setting source pitch", __LINE__);
    SourceSetPointer(source, AL_SOURCE_BUS, GetBus());
    Check("Setting source bus", __LINE__);
    ContextSetListenerMask(listenerMask);

    switch (request.kind) {
    case AudioPlay_Flat:
        SourceSetFloat(source, AL_MAX_DISTANCE, FlatMaxDistance);
        Check("Setting source max distance", __LINE__);
        // With a relative source the position is an offset from the listener, so the zero position
        // below puts the sound at the listener wherever that moves.
        SourceSetInt(source, AL_SOURCE_RELATIVE, 1);
        Check("Setting source relativity", __LINE__);
        SourceSet3Float(source, AL_POSITION, 0, 0, 0);
        Check("Setting source position", __LINE__);
        SourceSet3Float(source, AL_VELOCITY, 0, 0, 0);
        Check("Setting source velocity", __LINE__);
        break;
    case AudioPlay_Positioned:
    case AudioPlay_OnEmitter: {
        // The null test lets an emitter request without an emitter fall back to the request's own
        // position and falloff.
        const bool onEmitter = request.kind == AudioPlay_OnEmitter && emitter != nullptr;
        const float* position = onEmitter ? emitter->position : request.position;
        // A request carries no velocity, so a sound placed by position alone stands still.
        static constexpr float Still[3] = {};
        const float* velocity = onEmitter ? emitter->velocity : Still;
        SourceSetFloat(source, AL_MAX_DISTANCE, onEmitter ? emitter->falloffMax : request.falloffMax);
        Check("Setting source max distance", __LINE__);
        SourceSetInt(source, AL_SOURCE_RELATIVE, 0);
        Check("Setting source relativity", __LINE__);
        SourceSet3Float(source, AL_POSITION, position[0], position[1], position[2]);
        Check("Setting source position", __LINE__);
        SourceSet3Float(source, AL_VELOCITY, velocity[0], velocity[1], velocity[2]);
        Check("Setting source velocity", __LINE__);
        SourceSetFloat(source, AL_REFERENCE_DISTANCE,
                       onEmitter ? emitter->falloffReference : request.falloffReference);
        Check("Setting source reference distance", __LINE__);
        SourceSetFloat(source, AL_ROLLOFF_FACTOR, onEmitter ? emitter->falloffFactor : request.falloffFactor);
        Check("Setting source rolloff factor", __LINE__);
        SourceSetInt(source, AL_DISTANCE_MODEL, Audio_FalloffDistanceModel(Audio_GetFalloffModel()));
        Check("Setting source distance model", __LINE__);
        break;
    }
    default: break;
    }
}

float AudioNoise::GetStartOffset() const
{
    // Exactly -1 marks a request without an offset; any other value is returned as it is, and 0
    // means the very beginning.
    if (startOffset != -1.0f) return startOffset;
    const AudioAsset* asset = Asset();
    return asset != nullptr ? asset->defaultPosition : 0.0f;
}

MixerBus* AudioNoise::GetBus() const
{
    if (emitter != nullptr) return emitter->GetBus();
    BusRegistry* registry = BusRegistry_Get();
    return registry != nullptr ? registry->GetMainBus() : nullptr;
}

// The product of four factors, a missing one counting as 1. A voice at 0.5, its sound at 0.8, no
// emitter and a group at 0.5 give 0.2.
float AudioNoise::GetGain() const
{
    const AudioAsset* asset = Asset();
    const float sound = asset != nullptr ? asset->gain.GetCurrent() : 1.0f;
    const float shared = emitter != nullptr ? emitter->gain.GetCurrent() : 1.0f;
    const float group = asset != nullptr ? AudioGroups_GetGain(static_cast<int32_t>(asset->groupId)) : 1.0f;
    return gain.GetCurrent() * sound * shared * group;
}

float AudioNoise::GetPitch() const
{
    const AudioAsset* asset = Asset();
    // Sound pitch 2, voice pitch 3 and no emitter give 6: a decoded voice is clipped to 4, a sound
    // held whole keeps 6.
    const float p = (asset != nullptr ? asset->pitch : 1.0f) * pitch * (emitter != nullptr ? emitter->pitch : 1.0f);
    const float highest = decoded ? HighestDecodedPitch : HighestPitch;
    // Written so that a product that is not a number fails the comparison and becomes the lowest
    // pitch; it also differs from r below and is logged.
    float r = p > LowestPitch ? p : LowestPitch;
    if (r > highest) r = highest;
    if (r != p) {
        Audio_Log(AudioLog_Warning, "Warning: Source pitch was clipped to %f\n", r);
        if (decoded && r == HighestDecodedPitch)
            Audio_Log(AudioLog_Info, "%s",
                      "Note: Compressed sounds have a lower pitch limit than uncompressed sounds\n");
    }
    return r;
}

double AudioNoise::GetLoopStart() const { return TakesChanges() ? loopStart : 0.0; }
double AudioNoise::GetLoopEnd() const { return TakesChanges() ? loopEnd : 0.0; }
bool AudioNoise::GetLoopState() const { return TakesChanges() && loop; }

double AudioNoise::GetEffectiveLoopEnd() const
{
    if (!TakesChanges()) return 0.0;
    // A loop end of 0 stands for the end of the sound, so a sound of 10 seconds with no loop end
    // set gives 10.
    if (loopEnd > 0.0) return loopEnd;
    const AudioAsset* asset = Asset();
    return asset != nullptr ? asset->info.duration : 0.0;
}

void AudioNoise::SetLoopStart(double x)
{
    if (!TakesChanges()) return;
    x = NumberOrZero(x);
    double a = std::max(x, 0.0);
    if (a != x) {
        Audio_Log(AudioLog_Warning, "Warning: Loop start was clipped to %f as it cannot be negative (%f)\n", 0.0, x);
    } else {
        // The upper bound is the effective end, since the stored loop end may be 0. For a sound of
        // 10 seconds without a loop end, a start of 12 becomes 10 with a warning.
        const double b = GetEffectiveLoopEnd();
        a = std::min(b, a);
        if (a != x)
            Audio_Log(AudioLog_Warning,
                      "Warning: Loop start (%f) was clipped to %f as it cannot be greater than the loop end (%f)\n", x,
                      a, b);
    }
    loopStart = a;
    SendLoopPoint(DecodeMessage_LoopStart, a);
}

void AudioNoise::SetLoopEnd(double x)
{
    if (!TakesChanges()) return;
    x = NumberOrZero(x);
    // Zero or less is not held against the loop start, so 0 can always be used to drop the loop
    // end and play to the end of the sound. A negative value becomes 0 with a warning.
    const double lower = x <= 0.0 ? 0.0 : loopStart;
    const AudioAsset* asset = Asset();
    const double duration = asset != nullptr ? asset->info.duration : 0.0;
    // With a loop start of 2, an end of 1 becomes 2. With a duration of 10, an end of 12 passes
    // this test and is cut to 10 below.
    double c = std::max(x, lower);
    if (c != x) {
        Audio_Log(AudioLog_Warning,
                  "Warning: Loop end (%f) was clipped to %f as it cannot be less than the loop start (%f)\n", x, c,
                  lower);
    } else {
        c = std::min(duration, x);
        if (c != x)
            Audio_Log(AudioLog_Warning,
                      "Warning: Loop end (%f) was clipped to %f as it cannot be greater than the duration\n", x, c);
    }
    loopEnd = c;
    SendLoopPoint(DecodeMessage_LoopEnd, c);
}

void AudioNoise::SendLoopPoint(int32_t kind, double seconds)
{
    // The decode task is addressed by voice id, not by slot. Without a stream context nothing is
    // sent, but the voice keeps the new value.
    if (decoded) {
        if (StreamContext* context = StreamContext::Get())
            context->PostMessage(static_cast<int32_t>(voiceId), DecodeMessage::Seconds(kind, seconds));
        return;
    }
    // Any kind other than the loop start is taken as the loop end.
    const bool start = kind == DecodeMessage_LoopStart;
    ZQOpenAL::SourceSetDouble(SourceName(), start ? AL_LOOP_START : AL_LOOP_END, seconds);
    Audio_CheckALError(start ? "Setting source loop start" : "Setting source loop end", AudioSource_Noise,
                       start ? "SetLoopStart" : "SetLoopEnd", __LINE__);
}

void AudioNoise::SetLoopState(bool on)
{
    if (!TakesChanges()) return;
    // Stored before it is sent, so GetLoopState reports the new state at once, even if the decode
    // task has yet to read its message.
    loop = on;
    if (decoded) {
        if (StreamContext* context = StreamContext::Get())
            context->PostMessage(static_cast<int32_t>(voiceId), DecodeMessage::Looping(on));
        return;
    }
    ZQOpenAL::SourceSetInt(SourceName(), AL_LOOPING, on ? 1 : 0);
    Audio_CheckALError("Setting source loop state", AudioSource_Noise, "SetLoopState", __LINE__);
}
