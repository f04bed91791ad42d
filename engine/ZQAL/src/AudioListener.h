#pragma once
// The library's one listener (index 0). It keeps its settings and mirrors
// them into the context's listener, where spatialisation reads them: the
// gain at once, position, velocity and orientation at every tick.
// Main thread only.

#include <cstdint>

class AudioListener {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = delete;
    AudioListener& operator=(const AudioListener&) = delete;

    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    void SetOrientation(float atX, float atY, float atZ, float upX, float upY, float upZ);
    // Passed to the context at once.
    void SetGain(float gain);
    float GetGain() const { return m_gain; }
    // Passes position, velocity and orientation to the context (every tick).
    void Update();

    const float* GetPosition() const { return m_position; }
    const float* GetVelocity() const { return m_velocity; }
    const float* GetAt() const { return m_at; }
    const float* GetUp() const { return m_up; }
    bool HasChanged() const { return m_changed; }

private:
    float m_position[3] = {};
    float m_velocity[3] = {};
    float m_at[3] = {0.0f, 0.0f, -1.0f};
    float m_up[3] = {0.0f, 0.0f, 1.0f};
    float m_gain = 1.0f;
    bool m_changed = true;
};

// The library's listener, or null; made at start-up, destroyed at quit.
AudioListener* AudioListener_Get();
AudioListener* AudioListener_Create();
void AudioListener_Destroy();

// The listener bits new voices and emitters start with (initially 1).
int32_t AudioListener_GetGlobalMask();
void AudioListener_SetGlobalMask(int32_t mask);
