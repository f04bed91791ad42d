// A source's channel gains and doppler pitch factor for the mixer.
//
// Positional sound is not here yet: every source is mixed as a direct
// source, with the same gain on every device channel and no doppler shift.

#include <algorithm>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

void ALsource::Spatialise(const ALCcontext& context, const ALCdevice_struct& device, float gain, bool,
                          float out[ALgainRecordSize]) const
{
    const float g = std::max(gain, minGain) * context.listenerGain;
    for (int32_t k = 0; k < ALgainPitchIndex; ++k) out[k] = k < device.channelCount ? g : 0.0f;
    out[ALgainPitchIndex] = 1.0f;
}
