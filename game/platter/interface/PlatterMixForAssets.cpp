// Putting sound assets and named patterns into a mix while the game runs,
// and every sound asset that carries a tag.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_mix_for_assets {

namespace {

using namespace kit;
using namespace platter;

Builtin tag_get_asset_ids{"tag_get_asset_ids"};

} // namespace

} // namespace platter_mix_for_assets

// PlatterSetMixForAssets(mix name, asset or array of them, ...)
kit::Value Script_PlatterSetMixForAssets(kit::Args args)
{
    using namespace platter_mix_for_assets;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_patternDict] = s[_system][__patternDict];
        s[_toUpdateArray] = s[_system][__toUpdateArray];
    });
    const Value mix = args[0] == "no mix"_s ? Value() : args[0];
    line(2);
    for (int32_t a = 1; a < args.count(); ++a) {
        const Value assets = is_array(args[a]) ? args[a] : Array(args[a]);
        for (int32_t i = 0, n = array_length(assets).Int(); i < n; ++i) {
            const Value element = assets[i];
            line(3);
            if (is_handle(element)) {
                const Value pattern = __PlatterEnsurePatternSound(element);
                pattern[__mixName] = mix;
                array_push(s[_toUpdateArray], pattern);
            } else if (is_string(element)) {
                // Voices playing from a named pattern keep their mix; the
                // pattern's next voices join the new one.
                const Value pattern = variable_struct_get(s[_patternDict], element);
                if (pattern == undefined) __PlatterError("Pattern \""_s, element, "\" not found"_s);
                pattern[__mixName] = mix;
            } else if (element != undefined) {
                __PlatterError("Datatype not supported ("_s, typeof_(element), ")"_s);
            }
        }
    }
    line(4);
    if (!s[_system][__importingJSON]) __PlatterResolveChanges(false, undefined, undefined);
    return undefined;
}

// PlatterSetMixForAssetTag(mix name, tag or array of tags)
kit::Value Script_PlatterSetMixForAssetTag(kit::Args args)
{
    using namespace platter_mix_for_assets;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_toUpdateArray] = s[_system][__toUpdateArray];
    });
    const Value mix = args[0] == "no mix"_s ? Value() : args[0];
    line(2);
    // Asset kind 2: sounds.
    const Value sounds = tag_get_asset_ids(args[1], 2);
    line(3);
    for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) {
        const Value pattern = __PlatterEnsurePatternSound(sounds[i]);
        pattern[__mixName] = mix;
        array_push(s[_toUpdateArray], pattern);
    }
    line(4);
    if (!s[_system][__importingJSON]) __PlatterResolveChanges(false, undefined, undefined);
    return undefined;
}

} // namespace game
