// Mix controls: a mix's local gain and pitch, read and set (at once or
// gliding), its metadata, the count of its voices, and fading out, pausing,
// resuming or stopping all of them. A name that no mix has ends the game.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_mix_controls {

namespace {

using namespace kit;
using namespace platter;

void InitStatics(const Value& s)
{
    s[_mixDict] = __PlatterSystem()[__mixDict];
}

// The mix of that name.
Value MixOf(const Value& s, const Value& name)
{
    const Value mix = variable_struct_get(s[_mixDict], name);
    if (mix == undefined) __PlatterError("Mix \""_s, name, "\" not recognised"_s);
    return mix;
}

} // namespace

} // namespace platter_mix_controls

// PlatterMixGetGain(mix): its local gain now (not its target, base or final
// gain).
kit::Value Script_PlatterMixGetGain(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    return MixOf(s, args[0])[__gainLocal];
}

// PlatterMixGetPitch(mix)
kit::Value Script_PlatterMixGetPitch(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    return MixOf(s, args[0])[__pitchLocal];
}

// PlatterMixGetMetadata(mix, fallback)
kit::Value Script_PlatterMixGetMetadata(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value metadata = MixOf(s, args[0])[__metadata];
    return is_nullish(metadata) ? args[1] : metadata;
}

// PlatterMixGetVoiceCount(mix, accurate = false): the entries of its voice
// list. The mix cleans one entry of its list a frame; an accurate count
// first deletes every entry whose voice has ended, for good.
kit::Value Script_PlatterMixGetVoiceCount(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voices = MixOf(s, args[0])[__voiceArray];
    line(2);
    if (args.opt(1, false)) {
        for (int32_t i = 0; i < array_length(voices);) {
            if (PlatterIsPlaying(voices[i])) ++i;
            else array_delete(voices, i, 1);
        }
    }
    line(3);
    return array_length(voices);
}

// PlatterMixSetGain(mix, gain, rate of change = infinity): a rate above 100
// applies the gain at once, any other glides to it in the system update.
kit::Value Script_PlatterMixSetGain(kit::Args args)
{
    using namespace platter_mix_controls;
    const Value gain = args[1], rateOfChange = args.opt(2, infinity);
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value mix = MixOf(s, args[0]);
    line(2);
    mix[__SetLocalGain](max(0, gain), max(0.001, rateOfChange));
    return undefined;
}

// PlatterMixSetPitch(mix, pitch, rate of change = infinity)
kit::Value Script_PlatterMixSetPitch(kit::Args args)
{
    using namespace platter_mix_controls;
    const Value pitch = args[1], rateOfChange = args.opt(2, infinity);
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value mix = MixOf(s, args[0]);
    line(2);
    mix[__SetLocalPitch](max(0, pitch), max(0.001, rateOfChange));
    return undefined;
}

// PlatterMixVoicesFadeOut(mix, rate of change = 1, pause = false)
kit::Value Script_PlatterMixVoicesFadeOut(kit::Args args)
{
    using namespace platter_mix_controls;
    const Value rateOfChange = args.opt(1, 1), pause = args.opt(2, false);
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value mix = MixOf(s, args[0]);
    line(2);
    mix[__VoicesFadeOut](max(0.001, rateOfChange), pause);
    return undefined;
}

// PlatterMixVoicesSetPause(mix, state): without a state every voice resumes.
kit::Value Script_PlatterMixVoicesSetPause(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value mix = MixOf(s, args[0]);
    line(2);
    mix[__VoicesSetPause](args[1]);
    return undefined;
}

// PlatterMixVoicesStop(mix)
kit::Value Script_PlatterMixVoicesStop(kit::Args args)
{
    using namespace platter_mix_controls;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value mix = MixOf(s, args[0]);
    line(2);
    mix[__VoicesStop]();
    return undefined;
}

} // namespace game
