// The abstract pattern: a named pattern that plays no sound. Its voices
// carry a gain and pitch chain, a mix and a ducker like sounding ones, so
// the game can read what a sound it makes by other means would get.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_abstract {

namespace {

using namespace kit;
using namespace platter;

// The blend pattern has methods of these names too, so a mix can call __ExportJSON or __ExportQVL
// on a member without knowing its kind. The numbers follow the order of the definitions below.
const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternAbstract;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternAbstract;
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternAbstract;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternAbstract;
const Script& ExportJSON = anon_40_5_40_qvl_Script___PlatterClassPatternAbstract;
const Script& ExportQVL = anon_40_6_40_qvl_Script___PlatterClassPatternAbstract;

// Gain and pitch are read from the struct the calling script runs on, so this works only from
// within a pattern's method. Both exports ask it when their flag to ignore empty patterns is set.
bool IsEmpty()
{
    return __gain == 1 && __pitch == 1;
}

} // namespace

} // namespace platter_pattern_abstract

// __PlatterClassPatternAbstract(name, gain, pitch, mix name, ducker name,
//                               duck priority, metadata)
kit::Value Script___PlatterClassPatternAbstract(kit::Args args)
{
    using namespace platter_pattern_abstract;
    line(1);
    statics([](const Value& s) {
        s[_toUpdateArray] = __PlatterSystem()[__toUpdateArray];
        // No self is bound, so the scripts work on whichever pattern they are called through.
        s[__Play] = method(undefined, Play);
        s[__IsSoundPlaying] = method(undefined, IsSoundPlaying);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __patternName = args[0];
    __gain = args[1];
    __pitch = args[2];
    __mixName = args[3];
    __duckerName = args[4];
    __duckPrio = args[5];
    __metadata = args[6];
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the new
// abstract voice's reference. Emitter and loop mean nothing without a sound.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternAbstract(kit::Args args)
{
    using namespace platter_pattern_abstract;
    line(1);
    // The voice is given the pattern itself along with the gain, pitch and ducker values of this
    // one call. The first two arguments, emitter and loop, are dropped. The caller gets the
    // voice's reference and not the voice.
    const Value voice = New(__PlatterClassVoiceAbstract, self, args[2], args[3], args[4], args[5]);
    return voice[__voiceReference];
}

// __IsSoundPlaying()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternAbstract(kit::Args)
{
    using namespace platter_pattern_abstract;
    // The answer is fixed: abstract voices started by __Play do not count, as no sound belongs to
    // them.
    return false;
}

// __UpdateSetup(gain, pitch, (ignored), mix name, ducker name, duck priority, metadata)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternAbstract(kit::Args args)
{
    using namespace platter_pattern_abstract;
    line(1);
    // Unlike a mix, the pattern sends nothing to its voices here; it stores the new values and
    // leaves the rest to whatever works through the queue.
    array_push(_toUpdateArray, self);
    line(2);
    __gain = args[0];
    __pitch = args[1];
    // The third argument is skipped, so the mix name is at index 3. A caller must still fill that
    // slot, as __ClearSetup does with false, or the later values shift by one.
    __mixName = args[3];
    __duckerName = args[4];
    __duckPrio = args[5];
    __metadata = args[6];
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternAbstract(kit::Args)
{
    using namespace platter_pattern_abstract;
    line(1);
    // Gain 1, pitch 1, no ducker and priority 0 are the values the exports leave out, so a cleared
    // pattern exports as its name alone. The name itself is not reset.
    self[__UpdateSetup](1, 1, false, "sfx"_s, undefined, 0, undefined);
    return undefined;
}

// __ExportJSON(ignore empty)
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternAbstract(kit::Args args)
{
    using namespace platter_pattern_abstract;
    line(1);
    // The flag has to equal true. A mix calls this without an argument, so its abstract members
    // are exported even at gain 1 and pitch 1.
    if (args[0] == true && IsEmpty()) return undefined;
    line(2);
    const Value entry = Struct({{keys::abstract, __patternName}});
    // Only values that differ from the defaults are written: gain 0.5 at pitch 1 with no ducker
    // and priority 0 gives the name and the gain. The mix is not written, since a mix's export
    // lists the pattern among its members.
    if (__gain != 1) entry[keys::gain] = __gain;
    if (__pitch != 1) entry[keys::pitch] = __pitch;
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    return entry;
}

// __ExportQVL(buffer, indent, ignore empty)
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternAbstract(kit::Args args)
{
    using namespace platter_pattern_abstract;
    const Value buffer = args[0], indent = args[1];
    line(1);
    // Leaving before the first write keeps the buffer unchanged for a skipped pattern.
    if (args[2] == true && IsEmpty()) return undefined;
    // Writes the indent, up to three pieces and a line break. The empty defaults let a lone brace
    // use the same path as a property, whose pieces are label, value and closing text.
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        buffer_write(buffer, buffer_text, indent);
        buffer_write(buffer, buffer_text, a);
        buffer_write(buffer, buffer_text, b);
        buffer_write(buffer, buffer_text, c);
        buffer_write(buffer, buffer_text, "\n"_s);
    };
    line(2);
    lineOf("{"_s);
    lineOf("    abstract: \""_s, __patternName, "\","_s);
    if (__gain != 1) lineOf("    gain: "_s, __gain, ","_s);
    if (__pitch != 1) lineOf("    pitch: "_s, __pitch, ","_s);
    if (__duckerName != undefined) lineOf("    duckOn: \""_s, __duckerName, "\","_s);
    if (__duckPrio != 0) lineOf("    duckPrio: "_s, string(__duckPrio), ","_s);
    lineOf("},"_s);
    return undefined;
}

// __PlatterImportAbstractJSON(entry): the pattern's name.
kit::Value Script___PlatterImportAbstractJSON(kit::Args args)
{
    using namespace platter_pattern_abstract;
    const Value entry = args[0];
    line(1);
    // There is no "mix" among the accepted keys, so an entry that names its own mix is reported.
    const Value key = PlatterUnsupportedKey(entry, {"abstract", "gain", "pitch", "duckOn", "duckPrio", "metadata"});
    if (key != undefined) __PlatterError("Abstract pattern \""_s, entry, "\" property ."_s, key, " not supported"_s);
    line(2);
    // The mix is passed as undefined, because the entry cannot carry one. For a member of a mix,
    // the mix importer assigns it afterwards through PlatterSetMixForAssets.
    PlatterSetupAbstract(PlatterField(entry, "abstract"_s), PlatterField(entry, "gain"_s),
                         PlatterField(entry, "pitch"_s), undefined, PlatterField(entry, "duckOn"_s),
                         PlatterField(entry, "duckPrio"_s), PlatterField(entry, "metadata"_s));
    return PlatterField(entry, "abstract"_s);
}

} // namespace game
