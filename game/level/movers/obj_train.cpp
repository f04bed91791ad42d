// The subway train obj_train: four cars that close in on the view's left
// edge and hurt the player, until the train stands at release_x with a
// living player. Then the stretch's falling walls topple; once they have
// landed or left the view (or after 121 updates) the train darkens, drops
// its hitbox, switches its smashers off and rolls away to the right.

#include "game/level/movers/WreckNames.h"

namespace game {

namespace level::train {

using namespace level::wreck;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_train_Create_0;
const kit::Script& StateFn = anon_40_2_40_qvl_Object_obj_train_Create_0;
const kit::Script& UpdateFn = anon_40_3_40_qvl_Object_obj_train_Create_0;
const kit::Script& OnHitOtherFn = anon_40_4_40_qvl_Object_obj_train_Create_0;

// The hit reaction: its length, its squash and the push of the struck player.
constexpr double kHitTime = 10, kHitSquash = 1.2, kKnockBack = 5;
// The chase closes this share of the distance to the view's edge, one of
// the two at random each update.
constexpr double kRateA = 0.014, kRateB = 0.016;
// The release waits for the walls at most until the counter passes this.
constexpr double kReleaseWait = 120;
// The walls count as busy while within these margins of the camera.
constexpr double kWallMarginX = 64, kWallMarginY = 400;
// The cars behind the lead one, as shares of the sprite's width, and the
// shadows' offset.
constexpr double kCarOffsets[] = {-2.1, -1.4, -0.7};
constexpr double kShadow = 2, kShadowAlpha = 0.5;

bool Live(const Value& inst)
{
    return inst != noone && instance_exists(inst).Truth();
}

bool PlayerPresent()
{
    return instance_exists(obj_tumbo).Truth() && Value(Value(obj_tumbo)[death_state]) == 0;
}

// Whether a falling wall that has not landed is still in view.
bool WallsBusy()
{
    bool busy = false;
    with(obj_falling_wall, [&] {
        if (!busy && !Value(lnd).Truth() && in_camera_view(kWallMarginX, kWallMarginY).Truth()) busy = true;
    });
    return busy;
}

void DrawCar(const Value& px, const Value& py, const Value& colour, const Value& alpha)
{
    draw_sprite_ext(sprite_index, iindex, px, py, Value(xscale) * xgum, Value(yscale) * ygum, iangle, colour, alpha);
}

} // namespace level::train

void Object_obj_train_Create_0()
{
    using namespace level::train;
    line(1);
    event_inherited();
    line(2);
    parent_ini = ini;
    ini = method(IniFn);
    blnd = kWhite;
    release_t = 0;
    release_x = 1900;
    exit_spd = 3;
    hittimr = 0;
    hits = 0;
    ignore_owp = false;
    line(3);
    iindex = 0;
    ispeed = 1;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    depth = 700;
    spd = 2;
    hspd = 0;
    vspd = 0;
    grav = 0.3;
    grounded = false;
    death_dir = 0;
    line(4);
    ini_team = integer(1);
    has_ini_hitbox = true;
    in_collision = false;
    hit_x_offset = 0;
    hit_y_offset = 0;
    hurt_x_offset = 0;
    hurt_y_offset = 0;
    ignore_cull_test = true;
    kb_pending = false;
    kb_target = noone;
    wait = 100;
    line(5);
    state = method(StateFn);
    main_update = method(UpdateFn);
    line(6);
    AddToUpdateEvents(main_update);
    AddToSelfDyingEvents(enemy_state_hurt);
    AddToSelfDeathEvents(enemy_state_death);
    line(7);
    on_hit_other = method(OnHitOtherFn);
}

// ini(): the actor's reset, then white, no reaction or release counted, and
// the smashers back on.
kit::Value Script_anon_40_1_40_qvl_Object_obj_train_Create_0(kit::Args)
{
    using namespace level::train;
    line(1);
    parent_ini();
    line(2);
    blnd = kWhite;
    hittimr = 0;
    release_t = 0;
    line(3);
    instance_activate_object(obj_train_smasher);
    return Value();
}

// state(): the train has no state behaviour of its own.
kit::Value Script_anon_40_2_40_qvl_Object_obj_train_Create_0(kit::Args)
{
    return kit::Value();
}

// main_update(): knock-back, hit reaction, chase or release, then the
// hitbox, the rail sound and the animation.
kit::Value Script_anon_40_3_40_qvl_Object_obj_train_Create_0(kit::Args)
{
    using namespace level::train;
    line(1);
    if (Value(kb_pending).Truth()) {
        kb_pending = false;
        const Value target = kb_target;
        if (Live(target) && Value(target[state]) == Value(tumbo_state_hurt)) target[hspd] = kKnockBack;
    }
    line(2);
    if (Value(hittimr) > 0) {
        hittimr -= 1;
        if (Value(hittimr) == 0) {
            sprite_index = kTrainNormal;
            xgum = 1;
            ygum = 1;
        }
    }
    line(3);
    const Value view_left = camera_get_view_x(view_camera[0]);
    line(4);
    const bool present = PlayerPresent();
    line(5);
    if (Value(x) < release_x || !present) {
        if (Value(x) < release_x && !hitbox_exists().Truth()) {
            create_hitbox(x, y, sprite_index, undefined, undefined, ini_team, hitbox_destroy_on_hit);
        }
        const Value rate = choose(kRateA, kRateB);
        x = lerp(x, view_left, rate);
    } else {
        with(obj_falling_wall, [] { mve = true; });
        bool busy = WallsBusy();
        const Value before = release_t;
        release_t += 1;
        if (before > kReleaseWait) busy = false;
        if (!busy) {
            blnd = kDarkGrey;
            destroy_hitbox();
            instance_deactivate_object(obj_train_smasher);
            x += exit_spd;
        }
    }
    line(6);
    in_collision = false;
    line(7);
    if (hitbox_exists().Truth()) {
        set_hitbox_position(Value(x) + Value(hit_x_offset) * xscale, Value(y) + Value(hit_y_offset) * yscale);
    }
    line(8);
    if (Value(iindex) == 1) PlatterPlay("subway_rail"_s);
    line(9);
    animate_actor();
    line(10);
    state();
    line(11);
    if (array_length(Value(QV)[qv_cam_state_stack]) == 0) {
        const Value manager = QV;
        manager[SetSideScrollMode](false);
        animate_actor();
    }
    return Value();
}

// on_hit_other(hurtbox): a hit on a player who is not invulnerable shows the
// hit sprite with a squash and pushes the player at the next update.
kit::Value Script_anon_40_4_40_qvl_Object_obj_train_Create_0(kit::Args args)
{
    using namespace level::train;
    line(1);
    const Value hurtbox = args[0];
    if (!Live(hurtbox)) return Value();
    const Value struck = hurtbox[owner];
    if (!Live(struck) || Value(struck[object_index]) != obj_tumbo) return Value();
    if (Value(Value(obj_tumbo)[invul]).Truth()) return Value();
    line(2);
    sprite_index = kTrainHit;
    xgum = kHitSquash;
    ygum = kHitSquash;
    hittimr = kHitTime;
    kb_pending = true;
    kb_target = struck;
    return Value();
}

// Draw: the four cars' shadows, then the cars, rear first.
void Object_obj_train_Draw_0()
{
    using namespace level::train;
    line(1);
    const Value w = sprite_width;
    for (double share : kCarOffsets) DrawCar(Value(x) + w * share + kShadow, Value(y) + kShadow, kBlack, kShadowAlpha);
    DrawCar(round_of(x) + kShadow, round_of(y) + kShadow, kBlack, kShadowAlpha);
    line(2);
    for (double share : kCarOffsets) DrawCar(Value(x) + w * share, y, blnd, image_alpha);
    DrawCar(x, y, blnd, image_alpha);
}

} // namespace game
