// Setting patterns up while the game runs: sound, shuffle, blend,
// head-loop-tail and abstract patterns. Each applies its defaults and checks, updates the
// pattern in place or makes it, and, unless a configuration import is
// running, carries the change to the voices that play at once.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_patterns {

namespace {

using namespace kit;
using namespace platter;

// The statics of each function: the system and its pattern dictionary.
void InitStatics(const Value& s)
{
    s[_system] = __PlatterSystem();
    s[_patternDict] = s[_system][__patternDict];
}

// The mix a setup names: "sfx" when it names none, none for "no mix".
Value MixName(const Value& mix)
{
    const Value name = mix == undefined ? Value("sfx"_s) : mix;
    return name == "no mix"_s ? Value() : name;
}

void ResolveUnlessImporting(const Value& s)
{
    if (!s[_system][__importingJSON]) __PlatterResolveChanges(false, undefined, undefined);
}

// A shuffle's gain or pitch as a range: a number for both ends, [low, high],
// 1 to 1 when undefined.
void Range(const Value& value, const ConstString& message, Value* low, Value* high)
{
    if (value == undefined) {
        *low = 1;
        *high = 1;
    } else if (is_array(value)) {
        if (array_length(value) != 2) __PlatterError(message, array_length(value), ")"_s);
        *low = value[0];
        *high = value[1];
    } else {
        *low = value;
        *high = value;
    }
}

} // namespace

} // namespace platter_setup_patterns

// PlatterSetupSound(sound, gain = 1, pitch = 1, loop, mix = "sfx", duck-on,
//                   duck priority, emitter alias, metadata)
kit::Value Script_PlatterSetupSound(kit::Args args)
{
    using namespace platter_setup_patterns;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value gain = args.opt(1, 1), pitch = args.opt(2, 1);
    line(2);
    if (is_array(gain)) __PlatterError("Cannot use an array as a sound gain"_s);
    if (is_array(pitch)) __PlatterError("Cannot use an array as a sound pitch"_s);
    line(3);
    const Value mix = MixName(args[4]);
    line(4);
    const Value pattern = __PlatterEnsurePatternSound(args[0]);
    line(5);
    pattern[__UpdateSetup](gain, pitch, args[3], mix, args[5], args[6], args[7], args[8]);
    line(6);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupShuffle(name, sounds, gain, pitch, loop, mix = "sfx", duck-on,
//                     duck priority, emitter alias, metadata)
kit::Value Script_PlatterSetupShuffle(kit::Args args)
{
    using namespace platter_setup_patterns;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value name = args[0];
    Value gainMin, gainMax, pitchMin, pitchMax;
    line(2);
    Range(args[2], "Array length for gain argument must be 2 (found "_s, &gainMin, &gainMax);
    Range(args[3], "Array length for pitch argument must be 2 (found "_s, &pitchMin, &pitchMax);
    line(3);
    const Value mix = MixName(args[5]);
    line(4);
    const Value pattern = variable_struct_get(s[_patternDict], name);
    line(5);
    if (pattern != undefined) {
        pattern[__UpdateSetup](args[1], gainMin, gainMax, pitchMin, pitchMax, args[4], mix, args[6], args[7], args[8],
                               args[9]);
    } else {
        variable_struct_set(s[_patternDict], name,
                            New(__PlatterClassPatternShuffle, name, args[1], gainMin, gainMax, pitchMin, pitchMax,
                                args[4], mix, args[6], args[7], args[8], args[9]));
    }
    line(6);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupBlend(name, sounds, loop, gain = 1, animation curve, mix =
//                   "sfx", duck-on, duck priority, emitter alias, metadata)
kit::Value Script_PlatterSetupBlend(kit::Args args)
{
    using namespace platter_setup_patterns;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value name = args[0], gain = args.opt(3, 1);
    line(2);
    if (is_array(gain)) __PlatterError("Cannot use an array as a blend pattern gain"_s);
    line(3);
    const Value mix = MixName(args[5]);
    line(4);
    const Value pattern = variable_struct_get(s[_patternDict], name);
    line(5);
    if (pattern != undefined) {
        pattern[__UpdateSetup](args[1], args[2], gain, args[4], mix, args[6], args[7], args[8], args[9]);
    } else {
        variable_struct_set(s[_patternDict], name,
                            New(__PlatterClassPatternBlend, name, args[1], args[2], gain, args[4], mix, args[6],
                                args[7], args[8], args[9]));
    }
    line(6);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupHLT(name, head, loop, tail, gain = 1, mix = "sfx", duck-on,
//                 duck priority, emitter alias, metadata)
kit::Value Script_PlatterSetupHLT(kit::Args args)
{
    using namespace platter_setup_patterns;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value name = args[0], gain = args.opt(4, 1);
    line(2);
    if (is_array(gain)) __PlatterError("Cannot use an array as a blend pattern gain"_s);
    line(3);
    const Value mix = MixName(args[5]);
    line(4);
    const Value pattern = variable_struct_get(s[_patternDict], name);
    line(5);
    if (pattern != undefined) {
        pattern[__UpdateSetup](args[1], args[2], args[3], gain, mix, args[6], args[7], args[8], args[9]);
    } else {
        variable_struct_set(s[_patternDict], name,
                            New(__PlatterClassPatternHLT, name, args[1], args[2], args[3], gain, mix, args[6], args[7],
                                args[8], args[9]));
    }
    line(6);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupAbstract(name, gain = 1, pitch = 1, mix = "sfx", duck-on,
//                      duck priority, metadata)
kit::Value Script_PlatterSetupAbstract(kit::Args args)
{
    using namespace platter_setup_patterns;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value name = args[0], gain = args.opt(1, 1), pitch = args.opt(2, 1);
    line(2);
    if (is_array(gain)) __PlatterError("Cannot use an array as gain for an abstract pattern"_s);
    if (is_array(pitch)) __PlatterError("Cannot use an array as pitch for an abstract pattern"_s);
    line(3);
    const Value mix = MixName(args[3]);
    line(4);
    const Value pattern = variable_struct_get(s[_patternDict], name);
    line(5);
    if (pattern != undefined) {
        pattern[__UpdateSetup](gain, pitch, undefined, mix, args[4], args[5], args[6]);
    } else {
        variable_struct_set(s[_patternDict], name,
                            New(__PlatterClassPatternAbstract, name, gain, pitch, mix, args[4], args[5], args[6]));
    }
    line(6);
    ResolveUnlessImporting(s);
    return undefined;
}

} // namespace game
