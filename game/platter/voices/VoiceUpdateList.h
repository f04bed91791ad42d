#pragma once
// What the voices do alike on self: join the system's update list once,
// start a fade-out and step it, aim the duck gain, and ramp the local gain,
// the duck gain and the local pitch toward their targets.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"

namespace game::platter::voice_update {

// Joins the update list unless the voice is on it already.
inline void Enlist()
{
    using namespace kit;
    if (__inUpdateArray == false) {
        __inUpdateArray = true;
        array_push(_voiceUpdateArray, self);
    }
}

// __FadeOut(rate, pause): a fade that ends in a stop is never undone.
inline kit::Value FadeOut(const kit::Args& args)
{
    using namespace kit;
    line(1);
    if (__gainFadeOutStop == true) return undefined;
    Enlist();
    __gainFadeOutSpeed = args[0];
    __gainFadeOutStop = !args[1].Truth();
    return undefined;
}

// One update's step of a running fade-out: the fade gain lowered by elapsed
// times its speed. At silence a fade that ends in a stop stops the voice;
// one that ends in a pause pauses it and is over, its gain back at 1.
enum class Fade { None, Stepped, Stopped };
inline Fade FadeOutStep(const kit::Value& elapsed)
{
    using namespace kit;
    const Value speed = __gainFadeOutSpeed;
    if (speed.IsUndefined()) return Fade::None;
    __gainFadeOut -= elapsed * speed;
    if (__gainFadeOut <= 0) {
        if (__gainFadeOutStop == true) {
            self[__Stop]();
            return Fade::Stopped;
        }
        __gainFadeOut = 1;
        __gainFadeOutSpeed = undefined;
        self[__SetPause](true);
    }
    return Fade::Stepped;
}

// __Duck(target gain, rate)
inline kit::Value Duck(const kit::Args& args)
{
    using namespace kit;
    line(1);
    if (args[0] != __gainDuckTarget) {
        Enlist();
        __gainDuckSpeed = args[1];
        __gainDuckTarget = args[0];
    }
    return undefined;
}

// One update's ramps. Each is true when it moved its value, so that the
// voice passes the new gain or pitch on to what it plays.

// A value that is off its target, moved toward it at speed.
inline bool RampOffTarget(const kit::Var& value, const kit::Var& target, const kit::Var& speed,
                          const kit::Value& elapsed)
{
    if (value != target) {
        value = PlatterRamp(value, target, elapsed, speed);
        return true;
    }
    return false;
}

inline bool RampGainLocal(const kit::Value& elapsed)
{
    return RampOffTarget(__gainLocal, __gainLocalTarget, __gainLocalSpeed, elapsed);
}

inline bool RampPitchLocal(const kit::Value& elapsed)
{
    return RampOffTarget(__pitchLocal, __pitchLocalTarget, __pitchLocalSpeed, elapsed);
}

// The duck gain, from the first __Duck on: it keeps ramping (and reporting
// a change) once on its target, as the voices' updates do.
inline bool RampGainDuck(const kit::Value& elapsed)
{
    using namespace kit;
    if (__gainDuckSpeed != undefined) {
        __gainDuck = PlatterRamp(__gainDuck, __gainDuckTarget, elapsed, __gainDuckSpeed);
        return true;
    }
    return false;
}

} // namespace game::platter::voice_update
