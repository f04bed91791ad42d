// The head-loop-tail pattern: a piece in three segments, a head played once,
// a loop repeated until looping is switched off, and a tail played once.
// Its voices do the switching and read the pattern afresh at each switch.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_hlt {

namespace {

using namespace kit;
using namespace platter;

// Holds the state of a three-segment pattern and hands the playing itself to a voice object. The
// constructor and the setup method fill the same fields, and the setup method also raises a change
// flag for each replaced segment and queues the pattern in the system's update array. Playing
// passes the pattern itself to the new voice, so the voice can look up the fields later. The two
// exporters turn the fields back into a configuration entry, as a struct or as script text, and
// the importer goes the other way, from an entry to a setup call.
const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternHLT;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternHLT;
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternHLT;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternHLT;
const Script& UsesSound = anon_40_5_40_qvl_Script___PlatterClassPatternHLT;
const Script& ExportJSON = anon_40_6_40_qvl_Script___PlatterClassPatternHLT;
const Script& ExportQVL = anon_40_7_40_qvl_Script___PlatterClassPatternHLT;

} // namespace

} // namespace platter_pattern_hlt

// __PlatterClassPatternHLT(name, head, loop, tail, gain, mix name, ducker
//                          name, duck priority, emitter alias, metadata)
kit::Value Script___PlatterClassPatternHLT(kit::Args args)
{
    using namespace platter_pattern_hlt;
    line(1);
    statics([](const Value& s) {
        s[_toUpdateArray] = __PlatterSystem()[__toUpdateArray];
        // Bound to undefined, the method takes its self from the pattern it is called on, so one
        // static method serves every pattern made here.
        s[__Play] = method(undefined, Play);
        s[__IsSoundPlaying] = method(undefined, IsSoundPlaying);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__UsesSound] = method(undefined, UsesSound);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __patternName = args[0];
    // From here on undefined stands for an absent segment: the playing check and both exporters
    // test for it before they touch a segment.
    __soundHead = __PlatterImportSound(args[1]);
    __soundLoop = __PlatterImportSound(args[2]);
    __soundTail = __PlatterImportSound(args[3]);
    __gain = args[4];
    __mixName = args[5];
    __duckerName = args[6];
    __duckPrio = args[7];
    __emitterAlias = args[8];
    __metadata = args[9];
    line(3);
    // A new pattern has replaced nothing yet; the flags get their real values in __UpdateSetup.
    __changedHead = false;
    __changedLoop = false;
    __changedTail = false;
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the new
// voice's reference; the voice loops its loop segment whatever loop says.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternHLT(kit::Args args)
{
    using namespace platter_pattern_hlt;
    line(1);
    // Passing self gives the voice the pattern and not a copy of its three sounds. args[1], the
    // loop argument, is skipped, which is why the indexes jump from 0 to 2.
    const Value voice = New(__PlatterClassVoiceHLT, args[0], self, args[2], args[3], args[4], args[5]);
    return voice[__voiceReference];
}

// __IsSoundPlaying()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternHLT(kit::Args)
{
    using namespace platter_pattern_hlt;
    line(1);
    // Asks about the sound asset and not about one instance, so a segment also counts as playing
    // when something other than this pattern started it.
    if (__soundHead != undefined && audio_is_playing(__soundHead)) return true;
    if (__soundLoop != undefined && audio_is_playing(__soundLoop)) return true;
    if (__soundTail != undefined && audio_is_playing(__soundTail)) return true;
    return false;
}

// __UpdateSetup(head, loop, tail, gain, mix name, ducker name, duck priority,
//               emitter alias, metadata)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternHLT(kit::Args args)
{
    using namespace platter_pattern_hlt;
    line(1);
    // Imported into locals first, because the old segments are still needed for the comparison
    // below.
    const Value head = __PlatterImportSound(args[0]);
    const Value loop = __PlatterImportSound(args[1]);
    const Value tail = __PlatterImportSound(args[2]);
    line(2);
    // Must run before the fields are overwritten, or each comparison would be of a value with
    // itself. With the same head, a new loop and no tail before or after, the flags become false,
    // true, false.
    __changedHead = __soundHead != head;
    __changedLoop = __soundLoop != loop;
    __changedTail = __soundTail != tail;
    line(3);
    // Queued before the new values are stored, which does no harm: the array holds the pattern
    // itself, so a later reader finds the finished setup.
    array_push(_toUpdateArray, self);
    line(4);
    __soundHead = head;
    __soundLoop = loop;
    __soundTail = tail;
    __gain = args[3];
    __mixName = args[4];
    __duckerName = args[5];
    __duckPrio = args[6];
    __emitterAlias = args[7];
    __metadata = args[8];
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternHLT(kit::Args)
{
    using namespace platter_pattern_hlt;
    line(1);
    // The present segments are handed back in because the setup call replaces all three. The other
    // values are the ones the exporters leave out (gain 1, no ducker, priority 0, no emitter), so
    // a cleared pattern exports as its name and its segments.
    self[__UpdateSetup](__soundHead, __soundLoop, __soundTail, 1, "sfx"_s, undefined, 0, undefined);
    return undefined;
}

// __UsesSound(sound): whether the sound is one of the three segments.
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternHLT(kit::Args args)
{
    using namespace platter_pattern_hlt;
    line(1);
    const Value sound = args[0];
    // A plain comparison without an import, so the argument has to be in the form
    // __PlatterImportSound returned for the fields.
    return __soundHead == sound || __soundLoop == sound || __soundTail == sound;
}

// __ExportJSON()
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternHLT(kit::Args)
{
    using namespace platter_pattern_hlt;
    line(1);
    const Value entry = Struct({{keys::hlt, __patternName}});
    // Segments go out by asset name, the form a configuration is written in, and an absent one
    // leaves no key behind.
    if (__soundHead != undefined) entry[keys::head] = audio_get_name(__soundHead);
    if (__soundLoop != undefined) entry[keys::loop] = audio_get_name(__soundLoop);
    if (__soundTail != undefined) entry[keys::tail] = audio_get_name(__soundTail);
    // Values at their default are left out. A gain of 0.8 with no ducker, priority 0 and no
    // emitter adds just the gain key to the name and segments.
    if (__gain != 1) entry[keys::gain] = __gain;
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, use macros)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassPatternHLT(kit::Args args)
{
    using namespace platter_pattern_hlt;
    const Value buffer = args[0], indent = args[1], macros = args[2];
    // Writes the indent and then the three parts end to end with nothing between them, so each
    // caller brings its own quotes, comma and newline.
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        buffer_write(buffer, buffer_text, indent);
        buffer_write(buffer, buffer_text, a);
        buffer_write(buffer, buffer_text, b);
        buffer_write(buffer, buffer_text, c);
    };
    line(1);
    lineOf("{\n"_s);
    // The macro is written bare, as an identifier the script resolves, while the plain name needs
    // quotes to be a string literal.
    if (macros == true) lineOf("    hlt: "_s, __PlatterGetPatternMacro(__patternName), ",\n"_s);
    else lineOf("    hlt: \""_s, __patternName, "\",\n"_s);
    line(2);
    // Asset names are identifiers in script and stay unquoted, unlike the ducker name and emitter
    // alias below, which are strings.
    if (__soundHead != undefined) lineOf("    head: "_s, audio_get_name(__soundHead), ",\n"_s);
    if (__soundLoop != undefined) lineOf("    loop: "_s, audio_get_name(__soundLoop), ",\n"_s);
    if (__soundTail != undefined) lineOf("    tail: "_s, audio_get_name(__soundTail), ",\n"_s);
    if (__gain != 1) lineOf("    gain: "_s, __gain, ",\n"_s);
    if (__duckerName != undefined) lineOf("    duckOn: \""_s, __duckerName, "\",\n"_s);
    if (__duckPrio != 0) lineOf("    duckPrio: "_s, string(__duckPrio), ",\n"_s);
    if (__emitterAlias != undefined) lineOf("    emitter: \""_s, __emitterAlias, "\",\n"_s);
    // The trailing comma lets entries follow one another inside an array literal.
    lineOf("},\n"_s);
    return undefined;
}

// __PlatterImportHLTJSON(entry): the pattern's name.
kit::Value Script___PlatterImportHLTJSON(kit::Args args)
{
    using namespace platter_pattern_hlt;
    const Value entry = args[0];
    line(1);
    // Yields a key of the entry that is not in this list, or undefined when all are known. There
    // is no mix key in the list.
    const Value key = PlatterUnsupportedKey(
        entry, {"hlt", "head", "loop", "tail", "gain", "duckOn", "duckPrio", "emitter", "metadata"});
    if (key != undefined) __PlatterError("Head-Loop-Tail pattern property ."_s, key, " not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "hlt"_s);
    // Here loop names a sound, not a flag as in a sound entry. Head and tail may be missing; the
    // loop segment is the one that is required.
    if (!struct_exists(entry, "loop"_s)) {
        __PlatterError("Head-Loop-Tail pattern \""_s, name, "\" property .loop must be defined"_s);
    }
    line(3);
    // The undefined between gain and duckOn stands in the mix name's place, since an entry cannot
    // name a mix.
    PlatterSetupHLT(name, PlatterField(entry, "head"_s), PlatterField(entry, "loop"_s), PlatterField(entry, "tail"_s),
                    PlatterField(entry, "gain"_s), undefined, PlatterField(entry, "duckOn"_s),
                    PlatterField(entry, "duckPrio"_s), PlatterField(entry, "emitter"_s),
                    PlatterField(entry, "metadata"_s));
    return name;
}

} // namespace game
