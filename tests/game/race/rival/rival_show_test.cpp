// What the rival shows and sounds, through recording stand-ins of the
// engine's built-ins: its saxophone's notes, falls, licks and stops; the
// splashes of water it crosses; its Draw (the pose table, the frame fitting,
// the angle on a torv rail, the hurt flash, the dash and its trail, the
// depth in a pool, the saxophone and defeat after the finish, the developer
// label); and the race texts of its Draw End.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fstream>
#include <map>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "tests/game/race/rival/RivalGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace rival_test {

namespace {

using namespace game;
using namespace game::race::rival;
using game_test::ShaderRecorder;
using race_test::Vars;

// Each handle finds its variable by name on whatever instance is at work. The same kind of handle
// reads a field, as with sax_t_s, or runs a method, as with sax_note_s(3, false). go_s serves
// twice: as the start line's flag and as the key of a race text.
Var run_s{"run"}, hspd_s{"hspd"}, vspd_s{"vspd"}, timr_s{"timr"}, depth_s{"depth"}, pre_s{"pre"},
    x_s{"x"}, y_s{"y"}, state_s{"state"}, done_s{"done"}, won_s{"won"}, pose_s{"pose"}, target_id_s{"target_id"},
    sax_v_s{"sax_v"}, sax_t_s{"sax_t"}, sax_lk_s{"sax_lk"}, sax_li_s{"sax_li"}, sax_next_s{"sax_next"},
    sax_note_s{"sax_note"}, sax_fall_s{"sax_fall"}, sax_play_s{"sax_play"}, water_fx_s{"water_fx"},
    is_system_paused_s{"is_system_paused"}, show_hud_s{"show_hud"}, selected_lang_s{"selected_lang"},
    race_s{"race"}, go_s{"go"}, velocity_wins_s{"velocity_wins"}, restart_s{"restart_or_finish_2nd"},
    on_your_marks_s{"on_your_marks"}, pre_scale_s{"__pre_scale"}, blend_alpha_s{"__blend_alpha"},
    go_t_s{"go_t"}, rail_dir_v{"rail_dir"};
GlobalVar hitbox_visible_s{"hitbox_visible"}, small_font_s{"small_font"};
Builtin asset_get_index_s{"asset_get_index"}, sprite_get_number_s{"sprite_get_number"},
    shader_is_compiled_s{"shader_is_compiled"}, instance_number_s{"instance_number"}, string_s{"string"};

// Emptied when a Texts begins, not when it ends, so what was noted can still be read afterwards.
std::vector<std::string> texts;
TRoutine text_original = nullptr;

// Takes draw_text's place with the same arguments, x, y and text, so the string is args[2]. A call
// with fewer arguments notes nothing. The result is filled in by hand as undefined, and nothing
// reaches the screen.
void NoteText(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 2) texts.push_back(Value::Copy(args[2]).Text());
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

// draw_text's texts while a Texts lives.
struct Texts {
    // The built-in is fetched before it is replaced; the other way round, text_original would hold
    // NoteText and the destructor could not bring the drawing back. For the same reason, and
    // because texts is shared, only one Texts may live at a time.
    Texts()
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("draw_text", &id));
        Function_GetInfo(id, nullptr, &text_original, nullptr);
        Function_Replace("draw_text", &NoteText);
        texts.clear();
    }
    ~Texts() { Function_Replace("draw_text", text_original); }
};

// The game's sound names by index, from its sound table: a game booted
// without audio knows no sound by name.
std::map<std::string, int32_t> sound_index;
TRoutine asset_original = nullptr;

// Answers only a single string argument whose name is in sound_index, apart from the one name
// below. Every other call goes on to the real built-in with its arguments untouched, so sprites
// are still found while this is in place.
void FindAsset(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc == 1 && args[0].Kind() == KIND_STRING) {
        const std::string name = Value::Copy(args[0]).Text();
        const auto found = sound_index.find(name);
        // The long 09 plays as missing: a note whose long variant the game
        // lacks takes the short one.
        if (name == "snd_sax_l09") {
            // -1 is what asset_get_index gives for a name it does not know.
            result.InitReal(-1);
            return;
        }
        if (found != sound_index.end()) {
            Asset_MakeRef(result, AssetKind_Sound, found->second);
            return;
        }
    }
    asset_original(result, self, other, argc, args);
}

// asset_get_index answers sound names as a game with audio would, while a
// SoundNames lives.
struct SoundNames {
    // Swaps the lookup for as long as the object lives. As asset_original is one shared pointer,
    // two of these must not overlap: the second would save FindAsset as the original, and
    // FindAsset would then call itself.
    SoundNames()
    {
        // The table is read once for the whole program and kept in sound_index; later objects only
        // swap the function.
        if (sound_index.empty()) {
            std::ifstream in(std::string(LH_GAME_CONTENT) + "/sounds.json");
            int32_t index = 0;
            for (std::string l; std::getline(in, l);) {
                // The search goes line by line and takes one name from each line that has the
                // pattern. A sound's index is its place among those lines, counted from 0, so the
                // order of the table matters.
                const size_t at = l.find("{\"name\": \"");
                if (at == std::string::npos) continue;
                // The pattern is 10 characters long, so from is the first letter of the name and
                // to is the quote that closes it.
                const size_t from = at + 10, to = l.find('"', from);
                sound_index[l.substr(from, to - from)] = index++;
            }
        }
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("asset_get_index", &id));
        Function_GetInfo(id, nullptr, &asset_original, nullptr);
        Function_Replace("asset_get_index", &FindAsset);
    }
    ~SoundNames() { Function_Replace("asset_get_index", asset_original); }
};

// Keeps the order of the calls, which the tests rely on when they read entry 0 as the first call
// and entry 1 as the second.
std::vector<ShaderRecorder::Call> Only(const std::vector<ShaderRecorder::Call>& calls, const std::string& builtin)
{
    std::vector<ShaderRecorder::Call> out;
    for (const auto& c : calls) {
        if (c.builtin == builtin) out.push_back(c);
    }
    return out;
}

} // namespace

class RivalShow : public RivalGame {
protected:
    double Asset(const std::string& name)
    {
        double out = -1;
        OnManager([&] { out = Value(asset_get_index_s(Value::String(name))).Real(); });
        return out;
    }
    // Looks in the map itself and not through the replaced built-in, so it still gives an index
    // for snd_sax_l09, which FindAsset hides. The map is empty until a SoundNames has been made.
    double SoundIndex(const std::string& name)
    {
        const auto found = sound_index.find(name);
        return found == sound_index.end() ? -1 : found->second;
    }
    double Frames(double sprite)
    {
        double out = 0;
        OnManager([&] { out = Value(sprite_get_number_s(SpriteAsset{static_cast<int32_t>(sprite)})).Real(); });
        return out;
    }
    // The sounds started while body runs on the rival, by asset index.
    std::vector<double> Plays(CInstance* rival, const std::function<void()>& body)
    {
        // The sound is the first argument of audio_play_sound but the second of
        // audio_play_sound_on, which takes the emitter first; hence the choice of 0 or 1 below.
        // The recorder lives only in this call, so each use counts its own sounds.
        ShaderRecorder recorder({"audio_play_sound", "audio_play_sound_on"});
        On(rival, body);
        std::vector<double> out;
        for (const auto& c : recorder.Calls()) out.push_back(c.values[c.builtin == "audio_play_sound" ? 0 : 1]);
        return out;
    }
    std::vector<ShaderRecorder::Call> Drawn(CInstance* rival)
    {
        // Only the built-ins listed here are recorded. A test that looks for another one in the
        // result would find no calls, whatever the Draw did.
        ShaderRecorder recorder({"draw_sprite_ext", "gpu_set_fog", "shader_set", "shader_reset", "gpu_set_depth",
                                 "draw_set_colour", "draw_line_width", "draw_rectangle"});
        RunEvent(rival, Object_obj_shadow_Draw_0);
        return recorder.Calls();
    }
    // A rival on the fixture take, started and on row k, nothing else under way.
    CInstance* Racing(double k = 100)
    {
        // The caller owns the rival and takes it away with Remove. Its started flag is set because
        // the Draw shows other poses, and the Draw End another text, before the start.
        CInstance* r = MakeRival(300, 300, {{&run_s, "take.csv"_s}});
        Set(r, started, true);
        Set(r, i_, k);
        return r;
    }
    void Pose(CInstance* r, const Vars& vars)
    {
        for (const auto& [var, value] : vars) Set(r, *var, value);
    }
};

TEST_F(RivalShow, TheSaxophonePlaysClampedNotesFallsAndLicksAndStopsWhenToldOrPaused)
{
    CInstance* r = MakeRival(300, 300, {{&run_s, "take.csv"_s}});
    // A game without audio knows no sound by name: a note is refused
    // cleanly, not handed to the player as -1.
    Plays(r, [&] {
        // This has to run before SoundNames is made below, as from then on the names would be
        // found.
        sax_note_s(3, false);
        sax_fall_s();
    });
    EXPECT_EQ(Num(r, sax_v_s), -1);
    SoundNames names;
    // Clamped pitches, the long variant, and the short one where no long exists.
    struct Note {
        double pitch;
        bool long_;
        const char* sound;
    };
    // The number in the sound's name is the pitch plus one, with the pitch held between 0 and 16:
    // -3 becomes 0 and plays 01, 20 becomes 16 and plays 17, and 8 plays 09. The long 8 falls back
    // to s09 because FindAsset answers -1 for l09.
    for (const Note& n : {Note{-3, false, "snd_sax_s01"}, Note{20, false, "snd_sax_s17"}, Note{20, true, "snd_sax_l17"},
                          Note{8, true, "snd_sax_s09"}, Note{8, false, "snd_sax_s09"}}) {
        const auto played = Plays(r, [&] { sax_note_s(n.pitch, n.long_); });
        ASSERT_EQ(played.size(), 1u) << n.sound;
        EXPECT_EQ(played[0], SoundIndex(n.sound)) << n.pitch << " " << n.long_;
    }
    // A fall is any of 01 to 18 but 05.
    std::vector<int> seen(19, 0);
    // The choice is random, so it is sampled 300 times. seen is indexed by the number in the name,
    // 1 to 18, and its slot 0 stays unused.
    for (int k = 0; k < 300; ++k) {
        const auto played = Plays(r, [&] { sax_fall_s(); });
        ASSERT_EQ(played.size(), 1u);
        for (int n = 1; n <= 18; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "snd_sax_f%02d", n);
            if (played[0] == SoundIndex(name)) ++seen[n];
        }
    }
    int total = 0;
    // The sum reaches 300 only if each sound played matched a name in the list; a sound from
    // elsewhere would leave it short.
    for (int n = 1; n <= 18; ++n) total += seen[n];
    EXPECT_EQ(total, 300) << "every fall is one of the fall sounds";
    EXPECT_EQ(seen[5], 0);
    EXPECT_GT(seen[6], 0);

    // Lick 5: the long 17, 36 frames later a fall, then the next decision
    // 40 + 24 frames after the fall.
    Pose(r, {{&sax_lk_s, 5}, {&sax_li_s, 0}, {&sax_t_s, 1}, {&sax_next_s, 500}});
    std::vector<std::pair<int, double>> sounds;
    int decided = -1;
    // sax_t falls by one on a frame where nothing is decided, so a value above before - 1 means
    // that the clock was set anew. The lick sets it too, at frames 0 and 36, so frames up to 36 do
    // not count. The decision is due at 36 + 64 = 100, the last of the 101 frames.
    for (int frame = 0; frame < 101 && decided < 0; ++frame) {
        const double before = Num(r, sax_t_s);
        for (double s : Plays(r, [&] { sax_play_s(true); })) sounds.emplace_back(frame, s);
        if (frame > 36 && Num(r, sax_t_s) > before - 1) decided = frame;
    }
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], std::make_pair(0, SoundIndex("snd_sax_l17")));
    EXPECT_EQ(sounds[1].first, 36);
    EXPECT_EQ(Num(r, sax_lk_s), -1) << "the lick is over";
    EXPECT_EQ(decided, 100) << "the decision after the fall comes 64 frames later";
    // The decision may itself start a sound, so further sounds are allowed, but only on its own
    // frame.
    for (size_t k = 2; k < sounds.size(); ++k) EXPECT_EQ(sounds[k].first, 100);

    // Told to stop: the voice goes once; stopped stays stopped; paused is stopped.
    Plays(r, [&] { sax_note_s(3, false); });
    // Read after the note and before the first stop, so that the loop compares with the clock as
    // it stood when the stopping began.
    const double next = Num(r, sax_next_s);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Plays(r, [&] { sax_play_s(false); }).empty());
        EXPECT_EQ(Num(r, sax_v_s), -1);
        // The note clock is held at 20 while stopped and does not count down, so a resumed
        // saxophone does not play at once.
        EXPECT_EQ(Num(r, sax_t_s), 20);
        EXPECT_EQ(Num(r, sax_lk_s), -1);
        EXPECT_EQ(Num(r, sax_next_s), next) << "the lick clock stands while stopped";
    }
    SetPaused(true);
    // With the clock at 1 the lick above sounded on its very first call, so silence here comes
    // from the pause and not from waiting.
    Pose(r, {{&sax_t_s, 1}});
    EXPECT_TRUE(Plays(r, [&] { sax_play_s(true); }).empty());
    EXPECT_EQ(Num(r, sax_t_s), 20);
    // The pause belongs to the game and not to the rival, so removing the rival would not end it.
    SetPaused(false);
    Remove({r});
}

TEST_F(RivalShow, CrossingPlainWaterSplashesOnScreenAndAtTheWatersTop)
{
    SoundNames names;
    CInstance* water = Place(obj_water, 400, 400, {{&race_test::image_xscale_v, 8}, {&race_test::image_yscale_v, 4}});
    Set(water, mask_index, spr_solid);
    // Read after the mask is set, because the bounding box follows from the mask and the scale.
    const double top = Num(water, bbox_top_v);
    CInstance* r = Racing(100);
    const Value no = noone;
    struct Case {
        const char* name;
        double camera_x;
        size_t sounds;
    };
    const double splash = SoundIndex("snd_splash");
    for (const Case& c : {Case{"on screen", 0, 1}, Case{"off screen", 5000, 0}}) {
        SCOPED_TRACE(c.name);
        // With x at 0 the 800 wide view holds the rival's 400; with x at 5000 it does not. Only
        // the sound depends on this, not the debris.
        SetCamera(c.camera_x, 200, 800, 400);
        // From above the pool into it, and out again.
        Pose(r, {{&x_s, 400}, {&y_s, Num(water, bbox_top_v) + 40}, {&dpx, 400}, {&dpy, top - 80}, {&wet, no},
                 {&skm, no}});
        int debris = 0;
        OnManager([&] { debris = Value(instance_number_s(obj_water_node)).Int(); });
        auto played = Plays(r, [&] { water_fx_s(); });
        EXPECT_EQ(played.size(), c.sounds);
        for (double s : played) EXPECT_EQ(s, splash);
        // This memory is what keeps the next call quiet: nothing is posed in between, so the same
        // step from above the pool is put to it again.
        EXPECT_EQ(Value(Get(r, wet)).Real(), water->m_ID) << "the pool is remembered";
        int after = 0;
        OnManager([&] { after = Value(instance_number_s(obj_water_node)).Int(); });
        EXPECT_GT(after, debris) << "splash debris is made on and off screen";
        // Still in the pool: nothing.
        EXPECT_TRUE(Plays(r, [&] { water_fx_s(); }).empty());
        // The step turned round: 40 below the top before, 80 above it now. wet is left as the
        // entry set it, since leaving needs a pool to leave.
        Pose(r, {{&y_s, top - 80}, {&dpy, top + 40}});
        played = Plays(r, [&] { water_fx_s(); });
        EXPECT_EQ(played.size(), c.sounds) << "leaving splashes the same";
        // -4 is noone, so the next case starts outside the water.
        EXPECT_EQ(Value(Get(r, wet)).Real(), -4);
        EXPECT_EQ(Num(r, mask_index), -1) << "the mask is put back";
    }
    // Underground and hidden: no splash.
    OnManager([&] { race_test::layer_set_visible_b("TilesUnderground"_s, false); });
    // The last case left the camera at 5000, where the sound is missing anyway. Back at 0, only
    // the hidden layer can explain the silence.
    SetCamera(0, 200, 800, 400);
    Pose(r, {{&i_, 700}, {&x_s, 400}, {&y_s, top + 40}, {&dpx, 400}, {&dpy, top - 80}, {&wet, no}});
    EXPECT_TRUE(Plays(r, [&] { water_fx_s(); }).empty());
    Remove({water, r});
}

TEST_F(RivalShow, ATorvSurfaceIsSkimmedWithTenThenTwoDropsAndEnteredWithItsOwnSplash)
{
    SoundNames names;
    SetCamera(0, 100, 1400, 600);
    CInstance* surface = Place(obj_water_torv, 600, 400,
                               {{&race_test::image_angle_v, 0}, {&race_test::image_xscale_v, 10},
                                {&race_test::image_yscale_v, 2}, {&skim_top, true}});
    // The rival 22 pixels above the surface's middle, on a skimming row.
    double sx = 0, sy = 0;
    // at() works out the point for half the surface's length, so the two coordinates are read
    // after it and on the surface itself.
    On(surface, [&] {
        game::race::rival::at(Value(len) / 2);
        sx = Value(px).Real();
        sy = Value(py).Real();
    });
    CInstance* r = Racing(400);
    const Value no = noone;
    // The step is +2 in x and level in y, which gives the direction 1 checked below. Only the
    // change between dpx and the new x matters for it, not hspd.
    Pose(r, {{&x_s, sx}, {&y_s, sy - 22}, {&dpx, sx - 2}, {&dpy, sy - 22}, {&wet, no}, {&skm, no}});
    auto drops = [&] {
        int n = 0;
        OnManager([&] { n = Value(instance_number_s(obj_water_node)).Int(); });
        return n;
    };
    const double splash = SoundIndex("snd_splash");
    int before = drops();
    auto played = Plays(r, [&] { water_fx_s(); });
    EXPECT_EQ(drops() - before, 10) << "the first skimming frame";
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], splash);
    EXPECT_EQ(Value(Get(r, skm)).Real(), surface->m_ID);
    EXPECT_EQ(Num(r, rail_dir_v), 1) << "moving with the surface";
    EXPECT_EQ(Num(r, mask_index), -1);
    // The following frames: two drops each, and only the spray's own
    // splash every eighth of them.
    int sounds = 0;
    // Each pass steps from sx + 2 back to sx, against the surface. The pose is set again on each
    // pass so that the rival neither stands still nor drifts off. Eight calls in a row hold
    // exactly one eighth call, wherever the spray's count stood.
    for (int k = 0; k < 8; ++k) {
        before = drops();
        Pose(r, {{&dpx, sx + 2}, {&x_s, sx}});
        sounds += static_cast<int>(Plays(r, [&] { water_fx_s(); }).size());
        EXPECT_EQ(drops() - before, 2);
    }
    EXPECT_EQ(Num(r, rail_dir_v), -1) << "moving against the surface";
    EXPECT_EQ(sounds, 1) << "the spray's eighth call splashes";
    // Standing still on it: no spray, the surface still remembered.
    before = drops();
    // skm is cleared first, so finding the surface in it afterwards shows that this call set it,
    // even with no movement.
    Pose(r, {{&dpx, sx}, {&skm, no}});
    EXPECT_TRUE(Plays(r, [&] { water_fx_s(); }).empty());
    EXPECT_EQ(drops(), before);
    EXPECT_EQ(Value(Get(r, skm)).Real(), surface->m_ID);
    // Running into it: the surface's own splash from this frame's movement,
    // the rival's speeds and mask as they were.
    Pose(r, {{&i_, 100}, {&y_s, sy + 4}, {&dpx, sx - 3}, {&dpy, sy - 40}, {&wet, no}, {&skm, no}, {&hspd_s, 1.5},
             {&vspd_s, -0.7}});
    played = Plays(r, [&] { water_fx_s(); });
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], splash);
    EXPECT_EQ(Value(Get(r, wet)).Real(), surface->m_ID);
    EXPECT_EQ(Num(r, hspd_s), 1.5);
    EXPECT_EQ(Num(r, vspd_s), -0.7);
    EXPECT_EQ(Num(r, mask_index), -1);
    Remove({surface, r});
}

TEST_F(RivalShow, TheDrawPicksThePoseFrameFacingAndAngle)
{
    // The player stands at 100, left of the rival at 300, so a rival that looks at the player
    // faces -1.
    CInstance* player = MakePlayer(100, 300);
    const double body = spr_idle.index, taunt = Asset("spr_velocity_taunt"), run = Asset("spr_velocity_run"),
                 idle = Asset("spr_velocity_idle"), sax = spr_velocity_sax.index;
    SetCamera(0, 100, 1400, 600);
    struct Case {
        const char* name;
        Vars vars;
        double sprite, facing, angle;
        // -1 means that the case does not check the frame, which keeps 0 free as a real
        // expectation.
        double frame = -1;
    };
    const Value row_torv = Array(300, 300, 3, "actor_state_grind_torv"_s, Value(spr_run), 2, 1, 0, -3);
    const Value row_torv_left = Array(300, 300, 3, "actor_state_grind_torv"_s, Value(spr_run), 2, -1, 0, -3);
    // The number after the sprite is the frame and the one after that the facing. The run has 8
    // frames, 0 to 7, so 9.7 is held at 7 and -2 at 0. Wrapping round would give 1 for 9.7, so the
    // case tells the two apart.
    const Value row_run = Array(300, 300, 2, "actor_state_normal"_s, Value(spr_run), 9.7, 1, 0, 0);
    const Value row_back = Array(300, 300, 2, "actor_state_normal"_s, Value(spr_run), -2, 1, 0, 0);
    // The torv pair differs only in facing: turned left, the sprite is mirrored and its angle is
    // 45 + 180 = 225. Each short take holds its row twice, so row 0 has an equal one after it.
    const std::vector<Case> cases = {
        {"taunting at the line", {{&started, false}, {&pre_s, 2}}, taunt, 1, 0},
        {"running to the line", {{&started, false}, {&pre_s, 1}, {&tx, 200}}, run, -1, 0},
        {"standing, looking at the player", {{&stand, true}}, idle, -1, 0},
        {"a torv rail rising right", {{&rows, Array(row_torv, row_torv)}, {&i_, 0}}, run, 1, 45},
        {"a torv rail facing left", {{&rows, Array(row_torv_left, row_torv_left)}, {&i_, 0}}, run, -1, 225},
        {"the run's frame 9.7", {{&rows, Array(row_run, row_run)}, {&i_, 0}}, run, 1, 0, 7},
        {"the run's frame -2", {{&rows, Array(row_back, row_back)}, {&i_, 0}}, run, 1, 0, 0},
        {"finished first, the saxophone", {{&done_s, true}, {&timr_s, 20}}, sax, -1, 0, 2},
        {"beaten, the defeat", {{&done_s, true}, {&won_s, true}, {&timr_s, 20}}, Asset("spr_velocity_defeat"), -1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* r = Racing();
        Pose(r, c.vars);
        // The recorded values follow draw_sprite_ext's arguments: 0 the sprite, 1 the frame, 2 and
        // 3 the position, 4 and 5 the scales, 6 the angle, 8 the alpha. The facing is therefore
        // read from the x scale.
        const auto sprites = Only(Drawn(r), "draw_sprite_ext");
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].values[0], c.sprite);
        if (c.frame >= 0) {
            EXPECT_EQ(sprites[0].values[1], c.frame);
        }
        EXPECT_EQ(sprites[0].values[4], c.facing);
        EXPECT_NEAR(sprites[0].values[6], c.angle, 1e-3);
        Remove({r});
    }
    EXPECT_EQ(Frames(run), 8);
    EXPECT_NE(idle, body) << "the rival has its own standing sprite";
    Remove({player});
}

TEST_F(RivalShow, FlashDashPoolAndLabelAreDrawnAndTheRendererPutBack)
{
    SetCamera(0, 100, 1400, 600);
    // The hurt flash every other 3 steps.
    for (double h : {4.0, 6.0}) {
        CInstance* r = Racing();
        Pose(r, {{&hurt, h}});
        const auto fog = Only(Drawn(r), "gpu_set_fog");
        // Steps 3 to 5 flash and 6 to 8 do not, so 4 and 6 lie on either side of a change.
        if (h == 4) {
            ASSERT_EQ(fog.size(), 2u) << "on, then off";
            EXPECT_EQ(fog[0].values[0], 1);
            EXPECT_EQ(fog[0].values[1], 16777215);
            // Fog is a setting of the renderer, not of one sprite; left on, it would turn whatever
            // is drawn next white as well.
            EXPECT_EQ(fog[1].values[0], 0);
        } else {
            EXPECT_TRUE(fog.empty());
        }
        Remove({r});
    }
    // A dash of (12, 0): stretched, three fading copies behind.
    {
        CInstance* r = Racing();
        const double rx = Num(r, x_s), ry = Num(r, y_s);
        Pose(r, {{&dsh, 10}, {&dpx, rx - 12}, {&dpy, ry}});
        const auto sprites = Only(Drawn(r), "draw_sprite_ext");
        ASSERT_EQ(sprites.size(), 4u);
        // The copies lie 1.5 steps apart: 12 * 1.5 = 18, then 36 and 54, with alphas of 0.15 times
        // 3, 2 and 1. The farthest and faintest is drawn first and the rival itself last, at k =
        // 3, so it lies on top.
        const double behind[3] = {54, 36, 18}, alpha[3] = {0.15, 0.3, 0.45};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(sprites[k].values[2], rx - (k < 3 ? behind[k] : 0), 1e-3);
            EXPECT_NEAR(sprites[k].values[4], 2, 1e-9);
            EXPECT_NEAR(sprites[k].values[5], 0.7, 1e-9);
            EXPECT_NEAR(sprites[k].values[8], k < 3 ? alpha[k] : 1, 1e-9);
        }
        // Without movement: on the spot, the facing as scale.
        Pose(r, {{&dpx, rx}});
        for (const auto& c : Only(Drawn(r), "draw_sprite_ext")) {
            EXPECT_NEAR(c.values[2], rx, 1e-3);
            EXPECT_EQ(c.values[4], 1);
            EXPECT_EQ(c.values[5], 1);
        }
        Remove({r});
    }
    // In a pool: at 9999, then its own depth, with the label on.
    {
        CInstance* r = Racing();
        CInstance* water = Place(obj_water, Num(r, x_s), Num(r, y_s), {{&race_test::image_xscale_v, 4}});
        Set(water, mask_index, spr_solid);
        OnManager([&] { hitbox_visible_s = true; });
        const Value segment = Struct({{target_id_s, "3a"_s}});
        Pose(r, {{&sgs, Array(segment)}, {&sg, 0}, {&key, "*"_s}, {&i_, 120}, {&fin, 400}, {&hst, 2}});
        std::vector<ShaderRecorder::Call> calls;
        {
            // The inner block ends the swap of draw_text as soon as the one Draw is done, while
            // calls, declared outside it, is kept for the depth checks.
            Texts label;
            calls = Drawn(r);
            ASSERT_EQ(texts.size(), 1u);
            // The parts come from the pose above: the segment's target_id 3a, the key *, row 120
            // of 400, the state and, for hst 2, the ff.
            EXPECT_EQ(texts[0], "seg 3a * 120/400 actor_state_normal ff");
        }
        // The flag is global, so it is turned off here, or the Draws that follow would carry the
        // label too.
        OnManager([&] { hitbox_visible_s = false; });
        const auto depths = Only(calls, "gpu_set_depth");
        ASSERT_EQ(depths.size(), 2u);
        EXPECT_EQ(depths[0].values[0], 9999);
        // The second call gives the depth back; without it, later drawing in the event would stay
        // at 9999.
        EXPECT_EQ(depths[1].values[0], Num(r, depth_s));
        Remove({water, r});
    }
    // A player sprite without a rival version goes through the recolour
    // shader when it compiled, and is drawn plain when it did not.
    {
        CInstance* r = Racing();
        Pose(r, {{&hl, 3}});
        bool compiled = false;
        // Whether the shader compiles depends on the machine's renderer, so the test asks the game
        // and expects either a matching set and reset or neither.
        OnManager([&] { compiled = Value(shader_is_compiled_s(shd_velocity)).Truth(); });
        const auto calls = Drawn(r);
        const auto sprites = Only(calls, "draw_sprite_ext");
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].values[0], spr_tumbo_air.index);
        EXPECT_EQ(Only(calls, "shader_set").size(), compiled ? 1u : 0u);
        EXPECT_EQ(Only(calls, "shader_reset").size(), compiled ? 1u : 0u);
        Remove({r});
    }
}

TEST_F(RivalShow, TheRaceTextsGrowFadeAndHide)
{
    CInstance* r = Racing();
    OnManager([&] { race_test::show_hud_v = true; });
    Value race_texts;
    std::string font;
    OnManager([&] {
        race_texts = Value(Value(QV)[selected_lang_s])[race_s];
        font = Value(small_font_s).Text();
    });
    // dozadovi hands back the same element for the same string, so this reaches the very one that
    // the Draw End scales and fades. The template, font and text must match the game's exactly, or
    // the test would read an element that is not drawn.
    auto element = [&](const std::string& templ, const Var& text) {
        Value e;
        OnManager([&] { e = dozadovi(string_s(Value::String(templ), Value::String(font), Value(race_texts[text])), undefined); });
        return e;
    };
    // Before the start, with a start line: the call to the marks at twice its size.
    {
        CInstance* start = Place(obj_race_start, 600, 400, {{&go_s, false}});
        const Value marks = element("[{0}][fa_center][wave]{1}", on_your_marks_s);
        // 7 is a scale that the Draw End does not use, so finding 2 afterwards shows that the
        // event wrote it.
        OnManager([&] { marks[pre_scale_s] = 7; });
        Pose(r, {{&started, false}, {&go_t_s, 0}});
        RunEvent(r, Object_obj_shadow_Draw_73);
        EXPECT_EQ(Value(marks[pre_scale_s]).Real(), 2);
        Pose(r, {{&started, true}});
        Remove({start});
    }
    const Value go_text = element("[{0}][fa_center][rainbow][wobble][wave]{1}", go_s);
    struct Go {
        double go_t, scale, alpha;
    };
    // go_t counts down. The scale grows from 1 at 75 to 2 at 45 with an easing that overshoots:
    // halfway, at 60, the ease is 1.0876975, giving 2 * (0.5 + 0.54384875) = 2.0876975. At 5 the
    // scale stays at 2 and the alpha is down to a half.
    for (const Go& g : {Go{75, 1, 1}, Go{60, 2 * (0.5 + 0.5 * 1.0876975), 1}, Go{45, 2, 1}, Go{5, 2, 0.5}}) {
        Pose(r, {{&go_t_s, g.go_t}});
        RunEvent(r, Object_obj_shadow_Draw_73);
        EXPECT_NEAR(Value(go_text[pre_scale_s]).Real(), g.scale, 1e-3) << g.go_t;
        EXPECT_NEAR(Value(go_text[blend_alpha_s]).Real(), g.alpha, 1e-9) << g.go_t;
    }
    const Value wins = element("[{0}][fa_center][c_red][wobble][wave]{1}", velocity_wins_s);
    const Value hint = element("[{0}][fa_center]{1}", restart_s);
    // With go_t at 0 the start's text is over, and done without won is the case in which the rival
    // has won.
    Pose(r, {{&go_t_s, 0}, {&done_s, true}});
    OnManager([&] { hint[pre_scale_s] = 7; });
    // The text shrinks from 4 to 2 in the first 10 steps and then holds; 20 and 21 check that it
    // goes no lower.
    for (const auto& [t, scale] : std::vector<std::pair<double, double>>{{0, 4}, {10, 2}, {20, 2}, {21, 2}}) {
        Pose(r, {{&timr_s, t}});
        RunEvent(r, Object_obj_shadow_Draw_73);
        EXPECT_NEAR(Value(wins[pre_scale_s]).Real(), scale, 1e-9) << t;
    }
    EXPECT_EQ(Value(hint[pre_scale_s]).Real(), 7) << "the hint is never scaled";
    // Hidden: the HUD off, a menu open, or the level complete.
    OnManager([&] { wins[pre_scale_s] = 7; });
    // At step 0 a visible text would be given the scale 4, so a 7 that stays means that the event
    // did not get as far as drawing it.
    Pose(r, {{&timr_s, 0}});
    OnManager([&] { race_test::show_hud_v = false; });
    RunEvent(r, Object_obj_shadow_Draw_73);
    // The HUD comes back on together with the level's completion, so in the second run the
    // completion alone does the hiding.
    OnManager([&] {
        race_test::show_hud_v = true;
        race_test::level_complete_v = true;
    });
    RunEvent(r, Object_obj_shadow_Draw_73);
    OnManager([&] { race_test::level_complete_v = false; });
    // One check serves both runs, since either of them would have overwritten the 7.
    EXPECT_EQ(Value(wins[pre_scale_s]).Real(), 7);
    Remove({r});
}

} // namespace rival_test
