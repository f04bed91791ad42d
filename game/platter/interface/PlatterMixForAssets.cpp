// Putting sound assets and named patterns into a mix while the game runs.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

Var _system{"_system"}, _patternDict{"_patternDict"}, _toUpdateArray{"_toUpdateArray"};
Var __patternDict{"__patternDict"}, __toUpdateArray{"__toUpdateArray"}, __importingJSON{"__importingJSON"};
Var __mixName{"__mixName"};

Builtin is_array{"is_array"};
Builtin is_handle{"is_handle"};
Builtin is_string{"is_string"};
Builtin typeof_{"typeof"};
Builtin array_length{"array_length"};
Builtin array_push{"array_push"};
Builtin variable_struct_get{"variable_struct_get"};

} // namespace

// PlatterSetMixForAssets(mix name, asset or array of them, ...)
Value Script_PlatterSetMixForAssets(Args args)
{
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

} // namespace game
