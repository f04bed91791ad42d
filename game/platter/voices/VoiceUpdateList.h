#pragma once
// What the sound, shuffle and blend voices do alike on self: join the
// system's update list once, start a fade-out, and aim the duck gain.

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
