// The cage obj_cage that ends a boss level: a sequence the room prepared
// brings it down, and until that sequence lets go of it every hit is
// refused. One hit after that breaks it: the level is complete, the HUD
// goes, five fragments fly, the impact and the victory jingle play and the
// cage shows its victory sprite. Once no fragment is left and the jingle
// has ended, the screen fades out and the game goes on to the bonus room.

#include "game/level/cage/CageNames.h"

namespace game {

namespace level::cage {

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_cage_Create_0;
const kit::Script& OnHitFn = anon_40_2_40_qvl_Object_obj_cage_Create_0;
const kit::Script& PlaySeqFn = anon_40_3_40_qvl_Object_obj_cage_Create_0;
const kit::Script& OutroFn = anon_40_4_40_qvl_Object_obj_cage_Create_0;

// The speeds each of the five fragments is thrown with, in pixels per
// update: its vspd and the range its hspd is drawn from.
struct Throw {
    double vspd, hspd_low, hspd_high;
};
constexpr Throw kThrows[5] = {{-4, 1, 1.5}, {-4, -1.5, -1}, {-3, -1.5, 1.5}, {-2, -2, -1.5}, {-2, 1.5, 2}};

// The cone emitters' burst: one batch from every cone emitter of the room
// (a room without one breaks its cage the same, without the burst).
void FireConeEmitters()
{
    with(obj_cone_emitter, [] { Spawn(); });
}

// The five fragments, 30 pixels above the cage's origin.
void ThrowFragments()
{
    for (int32_t k = 0; k < 5; ++k) {
        const Value fragment =
            instance_create_layer(x, Value(y) - 30, "Instances"_s, obj_cage_fragments, Struct({{iindex, k}}));
        fragment[vspd] = kThrows[k].vspd;
        fragment[hspd] = random_range(kThrows[k].hspd_low, kThrows[k].hspd_high);
    }
}

} // namespace level::cage

void Object_obj_cage_PreCreate_0()
{
    using namespace level::cage;
    line(1);
    event_inherited();
    line(2);
    victory_sprite = spr_cage_victory;
    line(3);
    bonus_minigame = rm_minigame_punching;
}

void Object_obj_cage_Create_0()
{
    using namespace level::cage;
    line(1);
    event_inherited();
    line(2);
    xscale = 1;
    yscale = 1;
    line(3);
    was_punched = false;
    start_outro = false;
    line(4);
    has_ini_hurtbox = false;
    line(5);
    seq = noone;
    line(6);
    parent_ini = ini;
    ini = method(IniFn);
    line(7);
    on_hit = method(OnHitFn);
    line(8);
    play_seq = method(PlaySeqFn);
}

// Step: shown; once broken, the HUD kept hidden, the victory sprite, and
// the outro's two waits (the fragments, then the jingle); the hurtbox kept
// on the cage while a sequence moves it.
void Object_obj_cage_Step_0()
{
    using namespace level::cage;
    line(1);
    visible = true;
    line(2);
    if (Value(was_punched).Truth()) {
        line(3);
        const Value manager = QV;
        manager[show_hud] = false;
        line(4);
        sprite_index = victory_sprite;
        line(5);
        if (!Value(start_outro).Truth() && !instance_exists(obj_cage_fragments).Truth()) {
            start_outro = true;
        } else if (Value(start_outro).Truth() && !PlatterIsPlaying(kVictoryJingle).Truth()) {
            line(6);
            // The fader starts one fade and ignores the calls while it runs.
            fade_out(undefined, undefined, method(OutroFn));
        }
    }
    line(7);
    const Value cx = x, cy = y;
    with(my_hurtbox, [&] {
        x = cx;
        y = cy;
    });
}

// Draw: a dark shadow 2 pixels right and below at half alpha, then the
// cage, both at the engine's animated frame.
void Object_obj_cage_Draw_0()
{
    using namespace level::cage;
    line(1);
    if (!(Value(sprite_index) > -1)) return;
    line(2);
    const Value sx = Value(xscale) * xgum, sy = Value(yscale) * ygum;
    draw_sprite_ext(sprite_index, image_index, Value(x) + 2, Value(y) + 2, sx, sy, iangle, kCageShadow, 0.5);
    line(3);
    draw_sprite_ext(sprite_index, image_index, x, y, sx, sy, iangle, 16777215, ialpha);
}

// ini(): the actor's reset, then the cage's sequence back to its first
// frame and held there.
kit::Value Script_anon_40_1_40_qvl_Object_obj_cage_Create_0(kit::Args)
{
    using namespace level::cage;
    line(1);
    parent_ini();
    line(2);
    const Value s = seq;
    if (s.IsStruct()) {
        line(3);
        layer_sequence_headpos(s[elementID], 0);
        line(4);
        layer_sequence_pause(s[elementID]);
    }
    return Value();
}

// on_hit(): refused while a sequence drives the cage; otherwise the break.
kit::Value Script_anon_40_2_40_qvl_Object_obj_cage_Create_0(kit::Args)
{
    using namespace level::cage;
    line(1);
    if (Value(in_sequence).Truth()) {
        const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
        result[hit_fail] = true;
        result[skip_hit] = true;
        return result;
    }
    line(2);
    FireConeEmitters();
    line(3);
    PlatterPlay("impact"_s);
    line(4);
    PlatterPlay(kVictoryJingle, false);
    line(5);
    destroy_hurtbox();
    line(6);
    was_punched = true;
    line(7);
    const Value manager = QV;
    manager[level_complete] = true;
    line(8);
    ThrowFragments();
    return Value();
}

// play_seq(): a cage its sequence drives gets its hurtbox, keeps the
// sequence and plays it; any other cage stays as it is.
kit::Value Script_anon_40_3_40_qvl_Object_obj_cage_Create_0(kit::Args)
{
    using namespace level::cage;
    line(1);
    if (!Value(in_sequence).Truth()) return Value();
    line(2);
    create_hurtbox(x, y, sprite_index, integer(2));
    line(3);
    seq = sequence_instance;
    line(4);
    layer_sequence_play(Value(sequence_instance)[elementID]);
    return Value();
}

// The outro's end, once the screen is dark: the fade back in and the bonus room.
kit::Value Script_anon_40_4_40_qvl_Object_obj_cage_Create_0(kit::Args)
{
    using namespace level::cage;
    line(1);
    fade_in();
    line(2);
    room_goto(bonus_minigame);
    return Value();
}

} // namespace game
