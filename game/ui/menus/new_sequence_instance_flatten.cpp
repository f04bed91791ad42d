// The script file new_sequence_instance_flatten: makes every active track of
// a playing sequence a member of its parent under the track's name (so the
// menus reach a row as self.seqid_music_volume), and gives every channel of
// every text track a callback that shows the channel's key in the current
// language and sizes the track to the text.

#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_core::flatten {

using namespace kit;

// The sequence engine's track type of a text track.
constexpr double kTextTrack = 17;

// The struct a path of track names leads to from the instance struct.
Value ParentAt(const Value& path)
{
    Value parent = self;
    const Value n = array_length(path);
    for (Value i = 0; i < n; i += 1) parent = variable_struct_get(parent, path[i]);
    return parent;
}

// A track may not take the name of a member the engine computes on its
// parent (the instance's headPosition or elementID, a track's posx): the
// write would reach the engine's setter and the member would be lost to
// both the engine and the menus.
void RefuseEngineName(const Value& parent, const Value& track_name)
{
    if (!struct_has_native_member(parent, track_name)) return;
    show_error("new_sequence_instance_flatten: the track \""_s + track_name +
                   "\" is named like a member the sequence engine keeps on its parent; rename the track"_s,
               true);
}

} // namespace menu_core::flatten

// qvl_Script_new_sequence_instance_flatten(tracks = undefined, path = []):
// depth first, a track's own text callbacks before its nested tracks'.
kit::Value Script_new_sequence_instance_flatten(kit::Args args)
{
    using namespace menu_core;
    using namespace menu_core::flatten;
    using namespace kit;
    Value tracks = args[0];
    Value path = args[1];
    line(1);
    if (path.IsUndefined()) path = Array();
    line(2);
    if (tracks.IsUndefined()) {
        tracks = activeTracks;
        text_callbacks = Array();
    }
    line(3);
    for (Value i = 0; i < array_length(tracks); i += 1) {
        line(4);
        const Value t = tracks[i];
        const Value track_def = t[track];
        const Value track_name = track_def[name];
        line(5);
        const Value parent = ParentAt(path);
        line(6);
        RefuseEngineName(parent, track_name);
        variable_struct_set(parent, track_name, t);
        line(7);
        if (Value(track_def[type]) == kTextTrack) {
            const Value frames = track_def[keyframes];
            const Value frame_count = array_length(frames);
            for (Value k = 0; k < frame_count; k += 1) {
                const Value chans = Value(frames[k])[channels];
                const Value channel_count = array_length(chans);
                for (Value c = 0; c < channel_count; c += 1) {
                    line(8);
                    const Value ch = chans[c];
                    const Value record = Struct({{text, ch[text]}, {channel, ch}, {active_track, t}});
                    record[cb] = method(record, anon_40_1_40_qvl_Script_new_sequence_instance_flatten);
                    array_push(text_callbacks, record[cb]);
                }
            }
        }
        line(9);
        const Value nested = t[activeTracks];
        if (is_array(nested).Truth() && array_length(nested) >= 1) {
            const Value nested_path = variable_clone(path);
            array_push(nested_path, track_name);
            new_sequence_instance_flatten(nested, nested_path);
        }
    }
    line(10);
    return true;
}

// The text callback (self its record): the key is looked up afresh on every
// call, so a language change shows on the next run of the callbacks.
kit::Value Script_anon_40_1_40_qvl_Script_new_sequence_instance_flatten(kit::Args)
{
    using namespace menu_core;
    using namespace kit;
    line(1);
    const Value v = LocalisedText(text);
    line(4);
    const Value ch = channel;
    if (!is_nullish(v)) ch[text] = v;
    line(5);
    const Value at = active_track;
    at[frameSizeX] = string_width_dozadovi(ch[text]) / 2;
    line(6);
    at[xorigin] = Value(at[frameSizeX]) / 2;
    return Value();
}

} // namespace game
