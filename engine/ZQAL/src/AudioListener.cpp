// The listener and the global listener mask.

#include "engine/ZQAL/src/AudioListener.h"

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

namespace {

// Holds the single listener and the mask that emitters start with. Position, velocity and
// orientation are stored by their setters and reach OpenAL in Update, whereas the gain is sent at
// once. The listener is null before creation and after destruction, so callers of
// AudioListener_Get must allow for that.
AudioListener* Listener = nullptr;
int32_t GlobalMask = 1;

void Set3(float* target, float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void CheckListener(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Listener, function, line);
}

} // namespace

void AudioListener::SetPosition(float x, float y, float z)
{
    Set3(m_position, x, y, z);
    m_changed = true;
}

void AudioListener::SetVelocity(float x, float y, float z)
{
    Set3(m_velocity, x, y, z);
    m_changed = true;
}

void AudioListener::SetOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ)
{
    Set3(m_at, atX, atY, atZ);
    Set3(m_up, upX, upY, upZ);
    m_changed = true;
}

void AudioListener::SetGain(float gain)
{
    m_gain = gain;
    m_changed = true;
    ZQOpenAL::ListenerSetFloat(AL_GAIN, gain);
    CheckListener("Setting listener gain", "SetGain", __LINE__);
}

void AudioListener::Update()
{
    if (zqalcGetCurrentContext() != nullptr) {
        ZQOpenAL::ListenerSet3Float(AL_POSITION, m_position[0], m_position[1], m_position[2]);
        // Checking after each call ties an error to the step that raised it.
        CheckListener("Setting listener position", "Update", __LINE__);
        ZQOpenAL::ListenerSet3Float(AL_VELOCITY, m_velocity[0], m_velocity[1], m_velocity[2]);
        CheckListener("Setting listener velocity", "Update", __LINE__);
        // OpenAL takes the orientation as six floats in one array, the "at" vector first and then
        // "up".
        const float orientation[6] = {m_at[0], m_at[1], m_at[2], m_up[0], m_up[1], m_up[2]};
        ZQOpenAL::ListenerSetVector(AL_ORIENTATION, orientation);
        CheckListener("Setting listener orientation", "Update", __LINE__);
    }
    m_changed = false;
}

AudioListener* AudioListener_Get() { return Listener; }

AudioListener* AudioListener_Create()
{
    // A repeated create returns the existing listener with its settings unchanged.
    if (Listener == nullptr) Listener = Audio_New<AudioListener>();
    return Listener;
}

void AudioListener_Destroy()
{
    Audio_Delete(Listener);
    // Without this, AudioListener_Get would return a deleted object and AudioListener_Create would
    // not make a new one.
    Listener = nullptr;
}

int32_t AudioListener_GetGlobalMask() { return GlobalMask; }
void AudioListener_SetGlobalMask(int32_t mask) { GlobalMask = mask; }
