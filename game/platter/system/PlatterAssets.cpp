// Asset references and sound lookup: the names of every sound, wildcard
// matching over them, sounds, sound lists and animation curves from names
// or references, and the sound pattern that governs each sound (made with
// defaults the first time a sound is asked for).

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_assets {

namespace {

using namespace kit;
using namespace platter;

Var _array{"_array"};
Var _soundNameArray{"_soundNameArray"};

Builtin asset_get_index{"asset_get_index"};
Builtin animcurve_exists{"animcurve_exists"};
Builtin string_split{"string_split"};
Builtin string_pos_ext{"string_pos_ext"};
Builtin struct_set_from_hash{"struct_set_from_hash"};
GlobalVar pointer_null{"pointer_null"};

// The sound every list falls back to when it would otherwise be empty.
constexpr kit::SoundAsset FallbackSound = snd_platter_fallback;

// The single import of a sound or an animation curve: exists tells whether
// an asset of the kind bears the index, notFound opens the missing-name
// message.
template <class Exists>
Value ImportOne(const Args& args, const Exists& exists, const ConstString& notFound)
{
    const Value value = args[0];
    Value strict = args[1];
    line(1);
    if (strict.IsUndefined()) strict = true;
    line(2);
    if (is_string(value)) {
        const Value index = asset_get_index(value);
        if (strict && !exists(index)) __PlatterError(notFound, value, "\" not found"_s);
        return index;
    }
    line(3);
    if (value == undefined || value == pointer_null) return undefined;
    line(4);
    if (is_handle(value)) return value;
    line(5);
    if (strict) __PlatterError("Datatype not supported ("_s, typeof_(value), ")"_s);
    return undefined;
}

} // namespace

} // namespace platter_assets

// __PlatterCompiledSoundArrayEnsure(): the name of every sound asset.
kit::Value Script___PlatterCompiledSoundArrayEnsure(kit::Args)
{
    using namespace platter_assets;
    line(1);
    const Value s = statics([](const Value& s) { s[_array] = undefined; });
    s[_array] = asset_get_ids(2);
    line(2);
    const Value array = s[_array];
    const int32_t count = array_length(array).Int();
    for (int32_t i = 0; i < count; ++i) array[i] = audio_get_name(array[i]);
    line(3);
    return array;
}

// __PlatterFindMatchingAudioAssets(pattern): the sounds whose names hold the
// pattern's pieces in order, each searched from where the one before it was
// found.
kit::Value Script___PlatterFindMatchingAudioAssets(kit::Args args)
{
    using namespace platter_assets;
    line(1);
    const Value s = statics([](const Value& s) { s[_soundNameArray] = __PlatterCompiledSoundArrayEnsure(); });
    line(2);
    const Value result = Array();
    line(3);
    const Value pieces = string_split(args[0], "*"_s, true);
    const int32_t pieceCount = array_length(pieces).Int();
    line(4);
    const Value names = s[_soundNameArray];
    const int32_t nameCount = array_length(names).Int();
    for (int32_t n = 0; n < nameCount; ++n) {
        const Value name = names[n];
        bool matched = true;
        Value position = 1;
        for (int32_t p = 0; p < pieceCount; ++p) {
            position = string_pos_ext(pieces[p], name, position);
            if (position <= 0) {
                matched = false;
                break;
            }
        }
        if (matched) array_push(result, asset_get_index(name));
    }
    line(5);
    return result;
}

// __PlatterImportSound(sound, strict = true)
kit::Value Script___PlatterImportSound(kit::Args args)
{
    using namespace platter_assets;
    return ImportOne(args, [](const Value& index) { return audio_exists(index).Truth(); }, "Sound \""_s);
}

// __PlatterImportAnimCurve(curve, strict = true)
kit::Value Script___PlatterImportAnimCurve(kit::Args args)
{
    using namespace platter_assets;
    return ImportOne(args, [](const Value& index) { return animcurve_exists(index).Truth(); },
                     "Animation curve \""_s);
}

// __PlatterImportSoundArray(sounds, strict): a new array of sounds; an empty
// one holds the fallback sound.
kit::Value Script___PlatterImportSoundArray(kit::Args args)
{
    using namespace platter_assets;
    const Value sounds = args[0];
    const bool strict = args[1].Truth();
    line(1);
    if (!is_array(sounds)) return Array(__PlatterImportSound(sounds));
    line(2);
    const Value result = Array();
    const int32_t count = array_length(sounds).Int();
    for (int32_t i = 0; i < count; ++i) {
        const Value element = sounds[i];
        if (is_string(element)) {
            const Value index = asset_get_index(element);
            if (strict && !audio_exists(index)) __PlatterError("Sound \""_s, element, "\" not found"_s);
            array_push(result, index);
        } else if (is_handle(element)) {
            array_push(result, element);
        } else if (strict) {
            __PlatterError("Datatype not supported ("_s, typeof_(element), ")"_s);
        }
    }
    line(3);
    if (array_length(result) == 0) {
        if (strict) {
            __PlatterError("Sound array must have at least one sound in array (length="_s, array_length(result),
                           ")"_s);
        }
        array_push(result, FallbackSound);
    }
    line(4);
    return result;
}

// __PlatterEnsurePatternSound(sound): the sound's pattern, keyed by the
// sound's index as the member hash; a default one on first use.
kit::Value Script___PlatterEnsurePatternSound(kit::Args args)
{
    using namespace platter_assets;
    line(1);
    const Value s = statics([](const Value& s) { s[_soundDict] = __PlatterSystem()[__soundDict]; });
    line(2);
    const Value key = int64(args[0]);
    Value pattern = struct_get_from_hash(s[_soundDict], key);
    line(3);
    if (pattern.IsUndefined()) {
        pattern = New(__PlatterClassPatternSound, args[0], 1, 1, undefined, "sfx"_s, undefined, undefined, undefined,
                      undefined);
        struct_set_from_hash(s[_soundDict], key, pattern);
    }
    line(4);
    return pattern;
}

// __PlatterSoundGetGain(sound)
kit::Value Script___PlatterSoundGetGain(kit::Args args)
{
    using namespace platter_assets;
    line(1);
    return __PlatterEnsurePatternSound(args[0])[__gain];
}

// __PlatterSoundGetPitch(sound)
kit::Value Script___PlatterSoundGetPitch(kit::Args args)
{
    using namespace platter_assets;
    line(1);
    return __PlatterEnsurePatternSound(args[0])[__pitch];
}

} // namespace game
