// The script asset SoundPlayer: the music player. Its constructor's members
// are all shared (the game never keeps an instance; callers use the class
// as a namespace): which track each room plays, one looping level track
// kept running across rooms that share it, the Swumbo track over a silenced
// level track, fading out, pausing, the "music" and "sfx" mix gains and the
// underground low-pass switch. music_play and music_stop play music outside
// the player.

#include "game/fx/PresentationNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::sound_player {

namespace {

using namespace kit;
using namespace presentation;

Var world_id{"world_id"}, track{"track"}, effects{"effects"}, bypass{"bypass"}, voice{"voice"}, func{"func"},
    ts_handle{"ts_handle"}, is_swole{"is_swole"}, state{"state"}, death_state{"death_state"},
    soundtrack{"soundtrack"};
GlobalVar worlds{"worlds"};

Builtin asset_get_tags{"asset_get_tags"}, asset_get_index{"asset_get_index"}, string_split{"string_split"},
    string_starts_with{"string_starts_with"}, array_length{"array_length"},
    variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    audio_sound_loop_start{"audio_sound_loop_start"}, audio_sound_loop_end{"audio_sound_loop_end"},
    call_later{"call_later"}, call_cancel{"call_cancel"};

// The tracks this player names by role: the one it falls back on, and the
// one of the Swumbo form.
const auto& kDefaultTrack = mu_music_00;
const auto& kSwumboTrack = mu_music_33;

// The engine's kind number of rooms, for asset_get_tags.
constexpr int64_t kRoomAssets = 3;
// Time-source units: frames.
constexpr int64_t kFrames = 1;

} // namespace

} // namespace fx::sound_player

// qvl_GlobalScript_SoundPlayer: the victory tune's loop region, the shared
// members and the playlist of the three fixed front-end rooms.
kit::Value GlobalScript_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(2);
    // Samples 1,830,605 and 4,150,107 at 44,100 Hz.
    audio_sound_loop_start(mu_victory_head, 41.51031746031746);
    audio_sound_loop_end(mu_victory_head, 94.10673469387756);
    line(3);
    New(SoundPlayer);
    line(4);
    const Value player = static_get(SoundPlayer);
    const Value playlist = player[MasterPlaylist];
    variable_struct_set(playlist, "rm_title"_s, player[GetTrackFromRoomTag](rm_title));
    variable_struct_set(playlist, "rm_lvl_select"_s, player[GetTrackFromRoomTag](rm_lvl_select));
    variable_struct_set(playlist, "rm_lvl_clear"_s, "victory"_s);
    return Value();
}

// qvl_Script_SoundPlayer(): the shared members, made on the first run only.
kit::Value Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    statics([](const Value& s) {
        line(1);
        s[MasterPlaylist] = Struct({});
        s[current_track] = kDefaultTrack;
        s[current_voice] = undefined;
        s[music_gain] = 1;
        s[sfx_gain] = 1;
        line(2);
        s[PlayLevelTrack] = method(s, anon_40_1_40_qvl_Script_SoundPlayer);
        s[StopLevelTrack] = method(s, anon_40_2_40_qvl_Script_SoundPlayer);
        line(3);
        s[swumbo_voice] = undefined;
        s[ducked_voice] = undefined;
        line(4);
        s[UpdateSwumboTrack] = method(s, anon_40_3_40_qvl_Script_SoundPlayer);
        s[PauseLevelTrack] = method(s, anon_40_4_40_qvl_Script_SoundPlayer);
        s[UnpauseLevelTrack] = method(s, anon_40_5_40_qvl_Script_SoundPlayer);
        s[GetTrackFromRoomTag] = method(s, anon_40_6_40_qvl_Script_SoundPlayer);
        s[SetSFXGain] = method(s, anon_40_7_40_qvl_Script_SoundPlayer);
        s[SetMusicGain] = method(s, anon_40_8_40_qvl_Script_SoundPlayer);
        s[GetSFXGain] = method(s, anon_40_9_40_qvl_Script_SoundPlayer);
        s[GetMusicGain] = method(s, anon_40_10_40_qvl_Script_SoundPlayer);
        s[EnableLPFTrackBus] = method(s, anon_40_11_40_qvl_Script_SoundPlayer);
    });
    return Value();
}

// PlayLevelTrack(): the current room's track, from the playlist, the
// browsed world (level select only), the room's tags, or the track already
// current; a track already playing goes on where it is.
kit::Value Script_anon_40_1_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    Value track_now = variable_struct_get(MasterPlaylist, room_get_name(room));
    line(2);
    if (Value(room) == Value(rm_lvl_select)) {
        const Value w = static_get(SaveFile)[world_id];
        const Value table = worlds;
        // A world index outside the table (a negative one too) leaves the
        // room's own entry.
        if (w >= Value(0) && w < array_length(table)) {
            const Value world_track = table[w].get()[track];
            if (world_track != Value(noone)) track_now = world_track;
        }
    }
    line(3);
    if (is_nullish(track_now)) track_now = GetTrackFromRoomTag(room);
    line(4);
    if (is_nullish(track_now)) track_now = nullish(current_track, kDefaultTrack);
    line(5);
    if (track_now != Value(current_track)) {
        current_track = track_now;
        PlatterStop(current_voice);
        current_voice = PlatterPlay(track_now, true);
        return Value();
    }
    line(6);
    if (!Value(current_track).IsUndefined() && PlatterPatternIsPlaying(current_track)) return Value();
    current_track = nullish(current_track, kDefaultTrack);
    current_voice = PlatterPlay(current_track);
    return Value();
}

// StopLevelTrack(rate = 1): fades the level voice out; a watcher polling
// every 6 frames forgets the track once the voice is silent, so that the
// next PlayLevelTrack starts it again even if it is the same.
kit::Value Script_anon_40_2_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    const Value rate = args.opt(0, 1);
    PlatterFadeOut(current_voice, rate);
    line(2);
    const Value watcher = Struct({{voice, current_voice}});
    watcher[func] = method(watcher, anon_40_12_40_qvl_Script_SoundPlayer);
    watcher[ts_handle] = call_later(6, integer(kFrames), watcher[func], true);
    return Value();
}

// The watcher's func, on the watcher.
kit::Value Script_anon_40_12_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    if (PlatterGetGain(voice) == Value(0)) {
        line(2);
        call_cancel(ts_handle);
        line(3);
        const Value player = static_get(SoundPlayer);
        if (Value(voice) == player[current_voice].get()) {
            player[current_track] = undefined;
            player[current_voice] = undefined;
        }
    }
    return Value();
}

// UpdateSwumboTrack(), every step: while the player is in the Swumbo form in
// a gameplay room, the Swumbo track loops over the level track turned down
// to silence; leaving the form fades it out and brings the level back.
kit::Value Script_anon_40_3_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    bool swole = false;
    line(2);
    const Value r = room;
    if (r != Value(rm_title) && r != Value(rm_lvl_select) && r != Value(rm_lvl_clear) &&
        r != Value(rm_minigame_punching) && !Value(QV)[level_complete].get().Truth() &&
        !instance_exists(obj_race_clear).Truth()) {
        with(obj_tumbo, [&] {
            swole = Value(is_swole).Truth() && Value(state) != Value(tumbo_collect) && Value(death_state) == Value(0);
        });
    }
    line(3);
    if (swole) {
        if (Value(swumbo_voice).IsUndefined() || !PlatterIsPlaying(swumbo_voice).Truth()) {
            swumbo_voice = PlatterPlay(kSwumboTrack, true);
        }
        line(4);
        if (!Value(current_voice).IsUndefined() && Value(current_voice) != Value(ducked_voice)) {
            ducked_voice = current_voice;
            PlatterSetGain(current_voice, 0, 2);
        }
        return Value();
    }
    line(5);
    if (!Value(swumbo_voice).IsUndefined()) {
        PlatterFadeOut(swumbo_voice, 2);
        swumbo_voice = undefined;
        line(6);
        if (!Value(current_voice).IsUndefined() && Value(current_voice) == Value(ducked_voice)) {
            PlatterSetGain(current_voice, 1, 2);
        }
        line(7);
        ducked_voice = undefined;
    }
    return Value();
}

// PauseLevelTrack(), UnpauseLevelTrack(): the current track, not its voice:
// for a sound asset every playing instance of it.
kit::Value Script_anon_40_4_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    PlatterSetPause(current_track, true);
    return Value();
}

kit::Value Script_anon_40_5_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    PlatterSetPause(current_track, false);
    return Value();
}

// GetTrackFromRoomTag(room): the first of the room's tags (in stored order)
// that begins with "soundtrack" or "strk" names its track after a ':': a
// pattern name, a sound asset, or -1 for a name that is neither; undefined
// with no such tag.
kit::Value Script_anon_40_6_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    const Value tags = asset_get_tags(args[0], integer(kRoomAssets));
    line(2);
    Value tag;
    const int64_t n = array_length(tags).Int();
    for (int64_t i = 0; i < n && tag.IsUndefined(); ++i) {
        const Value t = tags[integer(i)];
        if (string_starts_with(t, "soundtrack"_s).Truth() || string_starts_with(t, "strk"_s).Truth()) tag = t;
    }
    line(3);
    if (tag.IsUndefined()) return Value();
    line(4);
    const Value pieces = string_split(tag, ":"_s, true);
    // A tag with nothing after its ':' names no track: as if it were absent.
    if (array_length(pieces) < Value(2)) return Value();
    const Value piece = pieces[integer(1)];
    line(5);
    if (PlatterPatternExists(piece)) return piece;
    return asset_get_index(piece);
}

// SetSFXGain(gain), SetMusicGain(gain): the mixes' gains; the members stay.
kit::Value Script_anon_40_7_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    PlatterMixSetGain("sfx"_s, args[0]);
    return Value();
}

kit::Value Script_anon_40_8_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    PlatterMixSetGain("music"_s, args[0]);
    return Value();
}

// GetSFXGain(), GetMusicGain().
kit::Value Script_anon_40_9_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    return sfx_gain;
}

kit::Value Script_anon_40_10_40_qvl_Script_SoundPlayer(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    return music_gain;
}

// EnableLPFTrackBus(freq = 8000): 500 muffles the music and opens the
// reverb, 8000 clears both; any other value changes nothing.
kit::Value Script_anon_40_11_40_qvl_Script_SoundPlayer(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    const Value freq = args.opt(0, 8000);
    const Value main = audio_bus_main;
    if (freq == Value(8000)) {
        line(2);
        const Value qv = QV;
        qv[lpf_target_freq] = 8000;
        if (main.IsStruct()) main[effects][1].get()[bypass] = true;
    } else if (freq == Value(500)) {
        line(3);
        const Value qv = QV;
        qv[lpf_target_freq] = 500;
        if (main.IsStruct()) main[effects][1].get()[bypass] = false;
    }
    return Value();
}

// qvl_Script_music_play(track = QV.data.soundtrack)
kit::Value Script_music_play(kit::Args args)
{
    using namespace fx::sound_player;
    line(1);
    const Value t = args[0].IsUndefined() ? Value(QV)[data].get()[soundtrack].get() : args[0];
    line(2);
    with(QV, [&] { music = PlatterPlay(t); });
    return Value();
}

// qvl_Script_music_stop()
kit::Value Script_music_stop(kit::Args)
{
    using namespace fx::sound_player;
    line(1);
    with(QV, [&] { PlatterStop(music); });
    return Value();
}

} // namespace game
