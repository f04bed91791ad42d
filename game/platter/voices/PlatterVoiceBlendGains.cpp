// The blend voice's member gains: how the voice shares its loudness among
// its members (a cross-fade along the member list by the blend factor, the
// channels of an animation curve at the factor, or gains set by hand), and
// the members' pitches. These only store; the voice sends them.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_blend_gains {

namespace {

using namespace kit;
using namespace platter;

Builtin animcurve_get_channel{"animcurve_get_channel"};
Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"}, abs_{"abs"}, min{"min"};

constexpr int ManualMode = 0, LinearMode = 1, CurveMode = 2;

Value Clamped(const Value& factor)
{
    return PlatterClamp(factor.Real(), 0, 1);
}

void Linear(const Value& sounds, const Value& gains, int32_t count)
{
    const Value position = Clamped(__blendFactor) * (count - 1);
    for (int32_t i = 0; i < count; ++i) {
        gains[i] = __PlatterSoundGetGain(sounds[i]) * max(0, 1 - abs_(i - position));
    }
}

// Channel i of the curve, or undefined past its last channel. The count of
// channels is not read from the curve's struct: that struct is a view of
// the engine's curve whose member names the game's variables do not reach.
Value ChannelOf(const Value& curve, int32_t i)
{
    Value channel;
    try_catch([&] { channel = animcurve_get_channel(curve, i); }, [](const Value&) {});
    return channel;
}

void Curve(const Value& sounds, const Value& gains, int32_t count)
{
    const Value curve = __blendAnimCurve, factor = __blendFactor;
    int32_t i = 0;
    for (; i < count; ++i) {
        const Value channel = ChannelOf(curve, i);
        if (channel == undefined) break;
        gains[i] = __PlatterSoundGetGain(sounds[i]) * max(0, animcurve_channel_evaluate(channel, factor));
    }
    for (; i < count; ++i) gains[i] = 0;
}

} // namespace

} // namespace platter_voice_blend_gains

// __SetBlend(factor)
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend_gains;
    line(1);
    if (__blendMode == ManualMode) __blendMode = LinearMode;
    line(2);
    const Value factor = Clamped(args[0]);
    line(3);
    if (factor != __blendFactor) {
        __blendFactor = factor;
        self[__SetMemberGains]();
        self[__UpdateVoiceGains]();
    }
    return undefined;
}

// __SetBlendAnimCurve(curve, factor)
kit::Value Script_anon_40_22_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend_gains;
    const Value curve = args[0], factor = args[1];
    line(1);
    if (curve == __blendAnimCurve && __blendAnimCurveOverride == true) {
        if (factor != undefined) self[__SetBlend](factor);
        return undefined;
    }
    line(2);
    if (factor != undefined) __blendFactor = Clamped(factor);
    __blendMode = CurveMode;
    __blendAnimCurve = curve;
    __blendAnimCurveOverride = true;
    self[__SetMemberGains]();
    self[__UpdateVoiceGains]();
    return undefined;
}

// __SetMemberGain(index, gain). The voice joins the update list, so that
// the gain is heard at its next update.
kit::Value Script_anon_40_23_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend_gains;
    line(1);
    __blendMode = ManualMode;
    line(2);
    if (args[0] < 0 || args[0] >= __voiceCount) return undefined;
    line(3);
    const int32_t index = static_cast<int32_t>(args[0].Real());
    __gainArray[index] = __PlatterSoundGetGain(__pattern[__soundArray][index]) * args[1];
    __gainArrayDirty = true;
    if (__inUpdateArray == false) {
        __inUpdateArray = true;
        array_push(_voiceUpdateArray, self);
    }
    return undefined;
}

// __GetMemberGain(index): the member's weight or hand-set gain; 0 for a
// member whose sound's gain is 0, whose share no longer shows.
kit::Value Script_anon_40_24_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend_gains;
    line(1);
    if (args[0] < 0 || args[0] >= __voiceCount) return 0;
    line(2);
    const int32_t index = static_cast<int32_t>(args[0].Real());
    const Value soundGain = __PlatterSoundGetGain(__pattern[__soundArray][index]);
    if (soundGain == 0) return 0;
    return __gainArray[index] / soundGain;
}

// __SetMemberGains(). Curve mode with no curve to read blends linearly.
kit::Value Script_anon_40_25_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend_gains;
    line(1);
    const Value sounds = __pattern[__soundArray], gains = __gainArray;
    const int32_t count = __voiceCount.get().Int();
    const Value mode = __blendMode;
    line(2);
    if (mode == LinearMode || (mode == CurveMode && __blendAnimCurve == undefined)) Linear(sounds, gains, count);
    else if (mode == CurveMode) Curve(sounds, gains, count);
    return undefined;
}

// __SetMemberPitches()
kit::Value Script_anon_40_26_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend_gains;
    line(1);
    const Value sounds = __pattern[__soundArray], pitches = __pitchArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) pitches[i] = __PlatterSoundGetPitch(sounds[i]);
    return undefined;
}

} // namespace game
