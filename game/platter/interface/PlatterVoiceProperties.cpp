// A voice's gain, pitch, loop, asset, engine sound, length and position:
// each read or set through one member or operation of its voice struct, or,
// for a handle the voice map does not hold, through the engine.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/interface/PlatterArguments.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_properties {

namespace {

using namespace kit;
using namespace platter;

Var _position{"_position"}, x{"x"}, y{"y"}, z{"z"};

Builtin audio_emitter_get_x{"audio_emitter_get_x"};
Builtin audio_emitter_get_y{"audio_emitter_get_y"};
Builtin audio_emitter_get_z{"audio_emitter_get_z"};

void InitStatics(const Value& s)
{
    s[_voiceToStructMap] = __PlatterSystem()[__voiceToStructMap];
}

} // namespace

} // namespace platter_voice_properties

// PlatterGetGain(voice): the local gain, during a change the value now.
kit::Value Script_PlatterGetGain(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__gainLocal];
    line(2);
    if (!PlatterReachesEngine(voice)) return 0;
    return audio_sound_get_gain(voice);
}

// PlatterGetPitch(voice): the local pitch.
kit::Value Script_PlatterGetPitch(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__pitchLocal];
    line(2);
    if (!PlatterReachesEngine(voice)) return 0;
    return audio_sound_get_pitch(voice);
}

// PlatterGetFinalGain(voice): the gain the voice hands the engine.
kit::Value Script_PlatterGetFinalGain(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__GetFinalGain]();
    line(2);
    if (!PlatterReachesEngine(voice)) return 0;
    return audio_sound_get_gain(voice);
}

// PlatterGetFinalPitch(voice)
kit::Value Script_PlatterGetFinalPitch(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__GetFinalPitch]();
    line(2);
    if (!PlatterReachesEngine(voice)) return 1;
    return audio_sound_get_pitch(voice);
}

// PlatterGetLoop(voice)
kit::Value Script_PlatterGetLoop(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__GetLoop]();
    line(2);
    if (!PlatterReachesEngine(voice)) return false;
    return audio_sound_get_loop(voice);
}

// PlatterSetLoop(voice, loop)
kit::Value Script_PlatterSetLoop(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0], loop = args[1];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) {
        found[__SetLoop](loop);
        return undefined;
    }
    line(2);
    if (PlatterReachesEngine(voice)) audio_sound_loop(voice, loop);
    return undefined;
}

// PlatterSetGain(voice, gain, rate of change = infinity): a rate above 100
// applies the gain at once, any other glides to it. An engine sound that
// plays without a voice gets one, so that its gain can glide.
kit::Value Script_PlatterSetGain(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0], gain = args[1], rateOfChange = args.opt(2, infinity);
    line(1);
    if (voice == undefined) return undefined;
    line(2);
    __PlatterEnsureSoundVoice(voice)[__SetLocalGain](max(0, gain), max(0.001, rateOfChange));
    return undefined;
}

// PlatterSetPitch(voice, pitch, rate of change = infinity)
kit::Value Script_PlatterSetPitch(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0], pitch = args[1], rateOfChange = args.opt(2, infinity);
    line(1);
    if (voice == undefined) return undefined;
    line(2);
    __PlatterEnsureSoundVoice(voice)[__SetLocalPitch](max(0.001, pitch), max(0.001, rateOfChange));
    return undefined;
}

// PlatterGetAsset(voice): the audio asset the voice plays (-1 for one that
// has ended).
kit::Value Script_PlatterGetAsset(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    if (voice == undefined) return undefined;
    return __PlatterEnsureSoundVoice(voice)[__GetAsset]();
}

// PlatterGetQVVoice(voice): the engine sound instance behind the voice.
kit::Value Script_PlatterGetQVVoice(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0];
    line(1);
    if (voice == undefined) return undefined;
    return __PlatterEnsureSoundVoice(voice)[__GetCorvaneVoice]();
}

// PlatterGetLength(voice, with pitch = false): the length of the voice's
// audio asset in seconds, with pitch divided by the asset's own engine
// pitch. A blend voice's is its first member's. A voice that plays no asset
// (an abstract voice, an idle queue) and one that has ended (the null
// voice's -1, which the engine refuses with an error) get 0, as undefined
// does.
kit::Value Script_PlatterGetLength(kit::Args args)
{
    using namespace platter_voice_properties;
    const Value voice = args[0], withPitch = args.opt(1, false);
    line(1);
    if (voice == undefined) return 0;
    line(2);
    Value asset = __PlatterEnsureSoundVoice(voice)[__GetAsset]();
    line(3);
    if (is_array(asset)) {
        if (array_length(asset) == 0) return 0;
        asset = asset[0];
    }
    if (asset == undefined || asset == -1) return 0;
    line(4);
    if (withPitch) return audio_sound_length(asset) / max(0.0001, audio_sound_get_pitch(asset));
    return audio_sound_length(asset);
}

// PlatterGetPosition(voice): where the voice's emitter stands, 0, 0, 0 for a
// voice on none. One struct, refilled and returned by every call.
kit::Value Script_PlatterGetPosition(kit::Args args)
{
    using namespace platter_voice_properties;
    line(1);
    const Value s = statics([](const Value& s) { s[_position] = Struct({{x, 0}, {y, 0}, {z, 0}}); });
    const Value position = s[_position];
    line(2);
    const Value emitter = PlatterGetEmitter(args[0]);
    line(3);
    if (emitter == undefined) {
        position[x] = 0;
        position[y] = 0;
        position[z] = 0;
    } else {
        position[x] = audio_emitter_get_x(emitter);
        position[y] = audio_emitter_get_y(emitter);
        position[z] = audio_emitter_get_z(emitter);
    }
    return position;
}

} // namespace game
