// obj_plane: the small aircraft the player rides in the Brimble fight.
// Free, it homes in on the player, bobbing and puffing exhaust; a player
// who touches it and may board is put into the riding state and the plane
// hides. When the player leaves the riding states the plane comes back:
// onto the player once it lives again after a death, else after a wait,
// from just left of and above the bottom of the view.

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"

namespace game {

namespace enemies::brimble_parts::plane {

const kit::Script& CanBoardFn = anon_40_1_40_qvl_Object_obj_plane_Create_0;
const kit::Script& MainUpdateFn = anon_40_2_40_qvl_Object_obj_plane_Create_0;
const kit::Script& AlwaysFn = anon_40_3_40_qvl_Object_obj_plane_Create_0;
const kit::Script& ReturnFn = anon_40_4_40_qvl_Object_obj_plane_Create_0;

// The wait before a plane comes back without a death, and where it
// reappears from the view's bottom-left corner.
constexpr double kReturnWait = 180, kReturnInset = 32;
// The bob's period factor, and the exhaust: every 8 frames, behind the
// plane, drifting back.
constexpr double kBobPeriod = 40, kPuffEvery = 7, kPuffBack = 15, kPuffDrift = -1;

// Whether the player's state is one of riding the plane or flying in.
bool Riding(const Value& player)
{
    const Value s = player[state];
    return s == Value(actor_state_plane) || s == Value(actor_state_plane_punch) || s == player[brimble_plane_entry];
}

bool PlayerExists()
{
    return instance_exists(obj_tumbo).Truth();
}

} // namespace enemies::brimble_parts::plane

void Object_obj_plane_Create_0()
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::plane;
    line(1);
    event_inherited();
    line(2);
    timr2 = 0;
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    can_board = method(CanBoardFn);
    main_update = method(MainUpdateFn);
    fly_spd = 2;
    after_death = false;
    iindex = choose(0, 1, 2, 3);
    puff_t = 0;
    ispeed = sprite_get_speed(spr_squabber_bomba);
    iangle = 0;
    timr = 0;
    xscale = choose(0.3, 0.5, 0.7, 1);
    yscale = choose(0.3, 0.5, 0.7, 1);
    line(3);
    AddToUpdateEvents(main_update);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    AddToSelfResurrectedEvents(method(ReturnFn));
}

// Draw: the shadow, then the body; the engine skips it while hidden.
void Object_obj_plane_Draw_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + Value(2), Value(y) + Value(2), xscale, yscale, 0, 0, 0.5);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, yscale, iangle, image_blend, image_alpha);
}

// can_board(): a living player who is not spawning, hurt, riding or
// flying in may board.
kit::Value Script_anon_40_1_40_qvl_Object_obj_plane_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::plane;
    line(1);
    if (!PlayerExists()) return false;
    line(2);
    const Value p = obj_tumbo;
    if (p[death_state] != Value(0)) return false;
    const Value s = p[state];
    if (s == Value(tumbo_state_spawn) || s == Value(tumbo_state_hurt) || Riding(p)) return false;
    line(3);
    return true;
}

// main_update(): boarding on touch, then the homing, the bob, the
// animation and the exhaust.
kit::Value Script_anon_40_2_40_qvl_Object_obj_plane_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::plane;
    line(1);
    if (can_board().Truth()) {
        const Value rider = instance_place(x, y, obj_tumbo);
        if (rider != Value(noone)) {
            with(rider, [&] {
                destroy_hitbox();
                sprite_index = spr_tumbo_plane;
                ispeed = 1;
                state = actor_state_plane;
            });
            PlatterPlay("motor"_s);
            with(rider, [&] {
                xgum = 1.8;
                ygum = 0.6;
                AddGummy(0.8, 1.25, 5);
                AddGummy(1, 1, 7);
            });
            visible = false;
            death_state = integer(DEACTIVATED);
        }
    }
    line(2);
    // With no player there is nothing to home in on: the plane holds still.
    if (PlayerExists()) {
        const Value p = obj_tumbo;
        x += clamp(p[x] - Value(x), -Value(fly_spd), fly_spd);
        y += clamp(p[y] - Value(y), -Value(fly_spd), fly_spd);
    }
    line(3);
    y += sin_b(Value(timr2) / Value(kBobPeriod));
    timr2 += 1;
    line(4);
    sprite_index = spr_squabber_bomba;
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    line(5);
    const Value was = puff_t;
    puff_t -= 1;
    if (was <= Value(0)) {
        puff_t = kPuffEvery;
        PlatterPlay("motor2"_s);
        const Value puff = instance_create_depth(Value(x) - Value(kPuffBack), y, depth, obj_plane_exhaust);
        puff[hspeed] = kPuffDrift;
    }
    return Value();
}

// The always phase: a death of the player is remembered, and a hidden
// plane starts coming back once the player rides no more.
kit::Value Script_anon_40_3_40_qvl_Object_obj_plane_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::plane;
    line(1);
    const bool player = PlayerExists();
    if (player && Value(obj_tumbo)[death_state] != Value(0)) after_death = true;
    line(2);
    if (death_state == Value(DEACTIVATED) && !(player && Riding(obj_tumbo))) death_state = integer(REZ);
    return Value();
}

// The return, while coming back: onto the living player after a death,
// else after the wait at the view's bottom-left.
kit::Value Script_anon_40_4_40_qvl_Object_obj_plane_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::plane;
    line(1);
    if (Value(after_death).Truth()) {
        if (!PlayerExists()) return Value();
        const Value p = obj_tumbo;
        if (p[death_state] != Value(0)) return Value();
        if (p[state] == Value(tumbo_state_spawn)) return false;
        timr = 0;
        death_state = integer(ALIVE);
        x = p[x];
        y = p[y];
        visible = true;
        return Value();
    }
    line(2);
    const Value waited = timr;
    timr += 1;
    if (waited > Value(kReturnWait)) {
        const Value qv = QV;
        timr = 0;
        death_state = integer(ALIVE);
        y = Value(qv[cam_y]) + Value(qv[cam_h]) - Value(kReturnInset);
        x = Value(qv[cam_x]) - Value(kReturnInset);
        visible = true;
    }
    return Value();
}

} // namespace game
