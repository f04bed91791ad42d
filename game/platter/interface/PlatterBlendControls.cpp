// The public blend controls: the blend factor, animation curve and member
// gains of a blend voice, read and set by its handle. A handle that names
// no blend voice gets the "nothing" answer of each function.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_blend_controls {

namespace {

using namespace kit;
using namespace platter;

void InitStatics(const Value& s)
{
    s[_voiceToStructMap] = __PlatterSystem()[__voiceToStructMap];
}

// The blend voice of the handle, or undefined.
Value BlendVoice(const Value& s, const Value& voice)
{
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found == undefined || !is_instanceof(found, __PlatterClassVoiceBlend)) return undefined;
    return found;
}

} // namespace

} // namespace platter_blend_controls

// PlatterGetBlendFactor(voice)
kit::Value Script_PlatterGetBlendFactor(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    return voice == undefined ? undefined : voice[__blendFactor].get();
}

// PlatterGetBlendAnimCurve(voice): the curve only while the voice blends by it.
kit::Value Script_PlatterGetBlendAnimCurve(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    if (voice == undefined || voice[__blendMode] != 2) return undefined;
    return voice[__blendAnimCurve];
}

// PlatterGetBlendMemberCount(voice)
kit::Value Script_PlatterGetBlendMemberCount(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    return voice == undefined ? Value(0) : voice[__voiceCount].get();
}

// PlatterGetBlendMemberGain(voice, index)
kit::Value Script_PlatterGetBlendMemberGain(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    return voice == undefined ? undefined : voice[__GetMemberGain](args[1]);
}

// PlatterSetBlendFactor(voice, factor)
kit::Value Script_PlatterSetBlendFactor(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    if (voice != undefined) voice[__SetBlend](args[1]);
    return undefined;
}

// PlatterSetBlendAnimCurve(voice, curve, factor)
kit::Value Script_PlatterSetBlendAnimCurve(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    if (voice != undefined) voice[__SetBlendAnimCurve](args[1], args[2]);
    return undefined;
}

// PlatterSetBlendMemberGain(voice, index, gain)
kit::Value Script_PlatterSetBlendMemberGain(kit::Args args)
{
    using namespace platter_blend_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voice = BlendVoice(s, args[0]);
    if (voice != undefined) voice[__SetMemberGain](args[1], args[2]);
    return undefined;
}

} // namespace game
