#pragma once
// What the voices do alike on self: join the system's update list once,
// start a fade-out and step it, and aim the duck gain.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"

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

} // namespace game::platter::voice_update
