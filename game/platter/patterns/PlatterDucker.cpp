// The ducker: while a voice of a higher priority plays, the ducker's other
// voices are driven toward its ducked gain. It only hands its voices duck
// targets and a rate; each voice ramps its own duck gain.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_ducker {

namespace {

using namespace kit;
using namespace platter;

// Keeps the member voices in one array and their priorities in another, index for index, with the
// highest priority cached in __maxPriority. __Push compares a newcomer with that top, ducks the
// lower members and, with same-priority interrupt on, lets it take the place of an equal one.
// __Update and __Remove take members out, and __Refresh then finds the new top and raises it. The
// exports write the settings, and the import feeds them back through PlatterSetupDucker.
Var __rateOfChange{"__rateOfChange"};
Var __samePriorityInterrupt{"__samePriorityInterrupt"};
Var __Refresh{"__Refresh"};

const Script& UpdateSetup = anon_40_1_40_qvl_Script___PlatterClassDucker;
const Script& ClearSetup = anon_40_2_40_qvl_Script___PlatterClassDucker;
const Script& Push = anon_40_3_40_qvl_Script___PlatterClassDucker;
const Script& Remove = anon_40_4_40_qvl_Script___PlatterClassDucker;
const Script& Get = anon_40_5_40_qvl_Script___PlatterClassDucker;
const Script& Update = anon_40_6_40_qvl_Script___PlatterClassDucker;
const Script& Refresh = anon_40_7_40_qvl_Script___PlatterClassDucker;
const Script& ExportJSON = anon_40_8_40_qvl_Script___PlatterClassDucker;
const Script& ExportQVL = anon_40_9_40_qvl_Script___PlatterClassDucker;

// The index of the first member of that priority, or -1.
int32_t FirstOfPriority(const Value& priority)
{
    const Value priorities = __priorityArray;
    for (int32_t i = 0, n = array_length(priorities).Int(); i < n; ++i) {
        if (priorities[i] == priority) return i;
    }
    return -1;
}

// Takes member i out of both arrays.
void RemoveMember(int32_t i)
{
    // Both deletes belong together, or later priorities would be matched to the wrong voices.
    // __maxPriority is left as it was, so a caller that may have taken out the top member has to
    // run __Refresh.
    array_delete(__voiceArray, i, 1);
    array_delete(__priorityArray, i, 1);
}

// Ducks a voice to a gain at the ducker's rate; interrupts it (a fade to a
// stop at that rate).
void Duck(const Value& voice, const Value& gain)
{
    // The gain is a target: 1 for a member at the top, __duckedGain for one below it.
    voice[__Duck](gain, __rateOfChange);
}
void Interrupt(const Value& voice)
{
    // The false is the pause argument, so the voice fades to a stop and not to a pause. Callers
    // also take it out of the arrays or overwrite its slot, so the ducker gives it no further
    // targets.
    voice[__FadeOut](__rateOfChange, false);
}

} // namespace

} // namespace platter_ducker

// __PlatterClassDucker(ducker name, ducked gain, rate of change, same-priority interrupt)
kit::Value Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    line(1);
    statics([](const Value& s) {
        s[_toUpdateArray] = __PlatterSystem()[__toUpdateArray];
        // Bound to undefined, a method runs with the ducker it is called on as self, so all
        // duckers can share these statics.
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__Push] = method(undefined, Push);
        s[__Remove] = method(undefined, Remove);
        s[__Get] = method(undefined, Get);
        s[__Update] = method(undefined, Update);
        s[__Refresh] = method(undefined, Refresh);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __duckerName = args[0];
    __duckedGain = args[1];
    __rateOfChange = args[2];
    __samePriorityInterrupt = args[3];
    // With no members the top is minus infinity, so the first voice pushed at any finite priority
    // becomes the top.
    __maxPriority = -infinity;
    __voiceArray = Array();
    __priorityArray = Array();
    return undefined;
}

// __UpdateSetup(ducked gain, rate of change, same-priority interrupt)
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    line(1);
    array_push(_toUpdateArray, self);
    line(2);
    // Has to be read before the fields are overwritten below, since it compares the old flag with
    // the new one.
    const bool switchedOn = __samePriorityInterrupt == false && args[2] == true;
    line(3);
    __duckedGain = args[0];
    __rateOfChange = args[1];
    __samePriorityInterrupt = args[2];
    line(4);
    if (switchedOn) {
        // Of each group of equal priorities only the member that joined last stays.
        const Value seen = Array();
        // Walks from the newest member to the oldest, so the first of each priority met is the one
        // kept, and deleting does not shift members still to be visited. Priorities 5, 3, 5 become
        // 3, 5: the last 5 and the 3 are noted, then the first 5 is interrupted at the new rate.
        // Each priority keeps a member, so __maxPriority still holds.
        for (int32_t i = array_length(__voiceArray).Int() - 1; i >= 0; --i) {
            const Value priority = __priorityArray[i];
            if (array_contains(seen, priority)) {
                Interrupt(__voiceArray[i]);
                RemoveMember(i);
            } else {
                array_push(seen, priority);
            }
        }
    }
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassDucker(kit::Args)
{
    using namespace platter_ducker;
    line(1);
    // The same values as the defaults of PlatterSetupDucker. Going through __UpdateSetup also
    // queues the ducker and, if the interrupt was off, thins out equal priorities.
    self[__UpdateSetup](0, 1, true);
    return undefined;
}

// __Push(voice, priority, own-target flag)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    const Value voice = args[0], priority = args[1], ownTarget = args[2];
    line(1);
    const Value top = __maxPriority, ducked = __duckedGain;
    if (__samePriorityInterrupt) {
        if (priority < top) {
            line(2);
            // Without the own-target flag the newcomer gets no duck target from this call; the
            // other members are still ducked or interrupted as usual.
            if (ownTarget) Duck(voice, ducked);
            // In this mode a priority has at most one member, so the first match is the only one.
            // The newcomer takes over its slot, and the priority array needs no change.
            const int32_t same = FirstOfPriority(priority);
            if (same >= 0) {
                Interrupt(__voiceArray[same]);
                __voiceArray[same] = voice;
                return undefined;
            }
        } else {
            line(3);
            __maxPriority = priority;
            if (ownTarget) Duck(voice, 1);
            bool placed = false;
            // No early exit after a match, because lower members may stand on either side of it.
            // With members at 1 and 3, a push at 3 ducks the first, interrupts the second and
            // takes its slot; a push at 4 ducks both and is appended below.
            for (int32_t i = 0, n = array_length(__voiceArray).Int(); i < n; ++i) {
                const Value member = __priorityArray[i];
                if (member < priority) {
                    Duck(__voiceArray[i], ducked);
                } else if (member == priority) {
                    Interrupt(__voiceArray[i]);
                    __voiceArray[i] = voice;
                    placed = true;
                }
            }
            if (placed) return undefined;
        }
    } else {
        line(4);
        // A priority equal to the top falls through both branches: no target changes, and the
        // voice joins beside the others at the top.
        if (priority < top) {
            if (ownTarget) Duck(voice, ducked);
        } else if (priority > top) {
            __maxPriority = priority;
            if (ownTarget) Duck(voice, 1);
            for (int32_t i = 0, n = array_length(__voiceArray).Int(); i < n; ++i) {
                if (__priorityArray[i] < priority) Duck(__voiceArray[i], ducked);
            }
        }
    }
    line(5);
    // Reached only when the voice did not take over a slot, so it is appended with its priority at
    // the same index.
    array_push(__voiceArray, voice);
    array_push(__priorityArray, priority);
    return undefined;
}

// __Remove(voice)
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    line(1);
    const Value index = array_get_index(__voiceArray, args[0]);
    // A voice that is not a member, such as one already interrupted and replaced, is ignored.
    if (index < 0) return undefined;
    line(2);
    RemoveMember(index.Int());
    self[__Refresh]();
    return undefined;
}

// __Get(priority): the reference of the first member of that priority.
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    line(1);
    const int32_t index = FirstOfPriority(args[0]);
    if (index < 0) return undefined;
    return __voiceArray[index][__voiceReference];
}

// __Update(): drops the members that no longer play.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassDucker(kit::Args)
{
    using namespace platter_ducker;
    line(1);
    bool refresh = false;
    const Value voices = __voiceArray;
    // Runs backwards so that a removal does not shift the members still to be checked.
    for (int32_t i = array_length(voices).Int() - 1; i >= 0; --i) {
        if (voices[i][__IsPlaying]()) continue;
        // Losing a lower member leaves the top as it is, so only a loss at the top calls for a
        // refresh. It waits until the loop is done, or it could raise a member that is itself
        // about to be dropped.
        if (__priorityArray[i] >= __maxPriority) refresh = true;
        RemoveMember(i);
    }
    line(2);
    if (refresh) self[__Refresh]();
    return undefined;
}

// __Refresh(): the top again, its member(s) back to full gain.
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassDucker(kit::Args)
{
    using namespace platter_ducker;
    line(1);
    // Starting from minus infinity also resets an emptied ducker, so the next voice becomes the
    // top again.
    __maxPriority = -infinity;
    const int32_t n = array_length(__voiceArray).Int();
    if (__samePriorityInterrupt) {
        line(2);
        Value remembered;
        for (int32_t i = 0; i < n; ++i) {
            if (__priorityArray[i] > __maxPriority) {
                __maxPriority = __priorityArray[i];
                remembered = __voiceArray[i];
            }
        }
        // Only the top is given a target; lower members keep the one they have. If priorities 1, 2
        // and 3 lose the 3, the 2 returns to full gain and the 1 stays ducked. With no members,
        // remembered is still undefined.
        if (remembered != undefined) Duck(remembered, 1);
    } else {
        line(3);
        for (int32_t i = 0; i < n; ++i) {
            if (__priorityArray[i] > __maxPriority) __maxPriority = __priorityArray[i];
        }
        // A second pass, since the top is known only after the first. For 2, 5, 5 both fives are
        // raised and the 2 is left alone.
        for (int32_t i = 0; i < n; ++i) {
            if (__priorityArray[i] >= __maxPriority) Duck(__voiceArray[i], 1);
        }
    }
    return undefined;
}

// __ExportJSON()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassDucker(kit::Args)
{
    using namespace platter_ducker;
    line(1);
    const Value entry = Struct({{keys::ducker, __duckerName}});
    // Values equal to the setup defaults are left out; PlatterSetupDucker fills them in again on
    // import.
    if (__duckedGain != 0) entry[keys::duckedGain] = __duckedGain;
    if (__rateOfChange != 1) entry[keys::rateOfChange] = __rateOfChange;
    if (__samePriorityInterrupt == false) entry[keys::samePriorityInterrupt] = false;
    return entry;
}

// __ExportQVL(buffer, indent)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassDucker(kit::Args args)
{
    using namespace platter_ducker;
    const Value buffer = args[0], indent = args[1];
    // Writes one indented line from up to three parts; the unused ones are empty strings.
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        buffer_write(buffer, buffer_text, indent);
        buffer_write(buffer, buffer_text, a);
        buffer_write(buffer, buffer_text, b);
        buffer_write(buffer, buffer_text, c);
        buffer_write(buffer, buffer_text, "\n"_s);
    };
    line(1);
    lineOf("{"_s);
    lineOf("    ducker: \""_s, __duckerName, "\","_s);
    if (__duckedGain != 0) lineOf("    duckedGain: "_s, __duckedGain, ","_s);
    if (__rateOfChange != 1) lineOf("    rateOfChange: "_s, __rateOfChange, ","_s);
    if (__samePriorityInterrupt == false) lineOf("    samePriorityInterrupt: "_s, __samePriorityInterrupt, ","_s);
    lineOf("},"_s);
    return undefined;
}

// __PlatterImportDuckerJSON(entry): the ducker's name.
kit::Value Script___PlatterImportDuckerJSON(kit::Args args)
{
    using namespace platter_ducker;
    const Value entry = args[0];
    line(1);
    // Checked before the setup call, so an unknown key is reported before the ducker is touched. A
    // new setting needs its key here, in both exports and in the call below.
    const Value key = PlatterUnsupportedKey(entry, {"ducker", "duckedGain", "rateOfChange", "samePriorityInterrupt"});
    if (key != undefined) __PlatterError("Ducker \""_s, entry, "\" property ."_s, key, " not supported"_s);
    line(2);
    PlatterSetupDucker(PlatterField(entry, "ducker"_s), PlatterField(entry, "duckedGain"_s),
                       PlatterField(entry, "rateOfChange"_s), PlatterField(entry, "samePriorityInterrupt"_s));
    return PlatterField(entry, "ducker"_s);
}

} // namespace game
