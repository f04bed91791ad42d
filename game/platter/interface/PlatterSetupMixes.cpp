// Setting mixes, duckers, queue templates and global metadata up while the
// game runs.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_mixes {

namespace {

using namespace kit;
using namespace platter;

// Each setup looks its name up in a dictionary of the system, then either hands the new values to
// the object found there through __UpdateSetup or makes one and stores it. An object that exists
// is changed in place, so whatever already refers to it sees the new settings. Mixes and duckers
// are also listed in an array beside their dictionary. These setups end in ResolveUnlessImporting;
// global metadata is a plain store without that step.
Var _mixArray{"_mixArray"};
Var _duckerArray{"_duckerArray"};

void ResolveUnlessImporting(const Value& s)
{
    // Script___PlatterImportDuckerJSON calls the ducker setup once for each entry, so with the
    // import flag set the resolve is skipped here instead of running again for every entry.
    if (!s[_system][__importingJSON]) __PlatterResolveChanges(false, undefined, undefined);
}

} // namespace

} // namespace platter_setup_mixes

// PlatterSetupMix(name, base gain = 1, members loop, members duck-on,
//                 members emitter alias, metadata)
kit::Value Script_PlatterSetupMix(kit::Args args)
{
    using namespace platter_setup_mixes;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_mixDict] = s[_system][__mixDict];
        s[_mixArray] = s[_system][__mixArray];
    });
    const Value name = args[0], baseGain = args.opt(1, 1);
    line(2);
    if (is_array(baseGain)) __PlatterError("Cannot use an array as a mix gain"_s);
    // MixName in the pattern setups turns this name into undefined, so a mix stored under it could
    // not be picked by a pattern.
    if (name == "no mix"_s) {
        __PlatterError("Cannot set up a new mix with the same name as PLATTER_NO_MIX ("_s, "\"no mix\""_s, ")"_s);
    }
    line(3);
    const Value mix = variable_struct_get(s[_mixDict], name);
    line(4);
    if (mix != undefined) {
        mix[__UpdateSetup](baseGain, args[2]);
    } else {
        const Value made = New(__PlatterClassMix, name, baseGain, args[2], args[3], args[4], args[5]);
        // A new mix goes into the dictionary and the array together. The update branch touches
        // neither, so setting a mix up twice still leaves one array entry.
        variable_struct_set(s[_mixDict], name, made);
        array_push(s[_mixArray], made);
    }
    line(5);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupDucker(name, ducked gain = 0, rate of change = 1,
//                    same-priority interrupt = true)
kit::Value Script_PlatterSetupDucker(kit::Args args)
{
    using namespace platter_setup_mixes;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_duckerDict] = s[_system][__duckerDict];
        s[_duckerArray] = s[_system][__duckerArray];
    });
    // The ducker's exports leave out a ducked gain of 0, a rate of 1 and an interrupt of true, so
    // these defaults and the export conditions have to change together.
    const Value name = args[0], duckedGain = args.opt(1, 0), rate = args.opt(2, 1), interrupt = args.opt(3, true);
    line(2);
    if (is_array(duckedGain)) __PlatterError("Cannot use an array as the ducked gain"_s);
    line(3);
    const Value ducker = variable_struct_get(s[_duckerDict], name);
    line(4);
    if (ducker != undefined) {
        ducker[__UpdateSetup](duckedGain, rate, interrupt);
    } else {
        const Value made = New(__PlatterClassDucker, name, duckedGain, rate, interrupt);
        variable_struct_set(s[_duckerDict], name, made);
        array_push(s[_duckerArray], made);
    }
    line(5);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupQueueTemplate(name, sounds, behaviour, loop queue, emitter alias)
kit::Value Script_PlatterSetupQueueTemplate(kit::Args args)
{
    using namespace platter_setup_mixes;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_queueTemplateDict] = s[_system][__queueTemplateDict];
    });
    const Value name = args[0];
    line(2);
    const Value found = variable_struct_get(s[_queueTemplateDict], name);
    line(3);
    if (found != undefined) {
        found[__UpdateSetup](args[1], args[2], args[3], args[4]);
    } else {
        // Templates live in the dictionary alone, with no array to keep in step.
        variable_struct_set(s[_queueTemplateDict], name,
                            New(__PlatterClassQueueTemplate, name, args[1], args[2], args[3], args[4]));
    }
    line(4);
    ResolveUnlessImporting(s);
    return undefined;
}

// PlatterSetupGlobalMetadata(name, data)
kit::Value Script_PlatterSetupGlobalMetadata(kit::Args args)
{
    using namespace platter_setup_mixes;
    line(1);
    const Value s = statics([](const Value& s) { s[_metadataDict] = __PlatterSystem()[__metadataDict]; });
    line(2);
    // A later call with the same name replaces the data.
    variable_struct_set(s[_metadataDict], args[0], args[1]);
    return undefined;
}

} // namespace game
