#pragma once
// The effects that run in the eight slots of a bus: their shared base, the
// parameter tables with their clamping, and the factory. Every effect lives
// in a shared holder; the registry, each bus slot and each equaliser slot
// that holds it keep a reference.
//
// Process runs on the mixing thread under the bus registry's lock;
// parameters arrive from the main thread, so each is an atomic value.

#include <atomic>
#include <cstdint>
#include <memory>

struct AudioFormat {
    int32_t sampleRate = 48000;
    int32_t channels = 2;
};

struct AudioEffectParamInfo {
    const char* name;
    double minimum;
    double maximum;
    double fallback;
    bool integer;
};

// Effect kinds (the factory's numbers).
enum AudioEffectKind : int32_t {
    AudioEffect_Bitcrusher = 0,
    AudioEffect_Delay = 1,
    AudioEffect_Gain = 2,
    AudioEffect_HPF2 = 3,
    AudioEffect_LPF2 = 4,
    AudioEffect_Reverb1 = 5,
    AudioEffect_Tremolo = 6,
    AudioEffect_PeakEQ = 7,
    AudioEffect_HiShelf = 8,
    AudioEffect_LoShelf = 9,
    AudioEffect_EQ = 10,
    AudioEffect_Compressor = 11,
};

// One-pole smoothing per frame: current = a * current + (1 - a) * target.
inline constexpr double AudioEffect_SmoothingCoefficient = 0.9741598463438948; // exp(-0.02617993950843811)

// max(min(value, maximum), minimum), truncated for an integer parameter. NaN,
// which no comparison stops, gives the minimum.
double AudioEffect_Clamp(const AudioEffectParamInfo& info, double value);

class AudioEffect {
public:
    AudioEffect();
    virtual void Reset(const AudioFormat& format);
    virtual ~AudioEffect();
    // In place, frames of `channels` interleaved floats.
    virtual void Process(float* samples, int32_t channels, int32_t frames) = 0;
    virtual void SetParam(int32_t index, double value) = 0;

    int32_t GetId() const { return m_id; }
    bool IsBypassed() const { return m_bypassed.load(std::memory_order_relaxed); }
    // Clamped to 0..1; bypassed when the result is not 0.
    void SetBypass(double value);

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

private:
    int32_t m_id;
    std::atomic<bool> m_bypassed{false};
};

// Entry 0 of every table is "bypass".
extern const AudioEffectParamInfo AudioEffect_BypassParam;
// The table of a kind and its length; null and 0 for a kind without one.
const AudioEffectParamInfo* AudioEffect_Params(int32_t kind, int32_t* count);

// A new effect of the kind, from parameter values in table order (bypass
// first; missing values take the table's defaults). Empty for an unknown kind.
std::shared_ptr<AudioEffect> AudioEffect_Create(int32_t kind, const double* values, int32_t valueCount,
                                                const AudioFormat& format);
