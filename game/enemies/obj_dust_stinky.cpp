// obj_dust_stinky: the skunk's stink cloud, a green puff whose hitbox hurts
// only the player and which goes once its animation has played through.

#include "game/enemies/GroundEnemyNames.h"

namespace game {

namespace enemies::dust_stinky {

using namespace ground;

const kit::Script& PuffFn = anon_40_1_40_qvl_Object_obj_dust_stinky_Create_0;
const kit::Script& OnHitOtherFn = anon_40_2_40_qvl_Object_obj_dust_stinky_Create_0;

// Red 140, green 214, blue 18, blue in the high byte.
constexpr int64_t kStinkTint = 1234572;
constexpr double kShadowOffset = 2, kShadowAlpha = 0.5;

} // namespace enemies::dust_stinky

void Object_obj_dust_stinky_Create_0()
{
    using namespace enemies::dust_stinky;
    line(1);
    event_inherited();
    line(2);
    image_blend = integer(kStinkTint);
    idle_sprite = spr_dust_stinky;
    hurt_sprite = spr_dust_stinky;
    has_ini_hitbox = true;
    has_ini_hurtbox = false;
    ini_ispeed = 0.2;
    iindex = 0;
    grav = 0;
    line(3);
    puff_state = method(PuffFn);
    ini_state = puff_state;
    on_hit_other = method(OnHitOtherFn);
}

// puff_state: plays once, then goes with its hitbox.
kit::Value Script_anon_40_1_40_qvl_Object_obj_dust_stinky_Create_0(kit::Args)
{
    using namespace enemies::dust_stinky;
    line(1);
    if (animate_actor().Truth()) {
        destroy_hitbox();
        instance_destroy();
    }
    return kit::Value();
}

// on_hit_other(hurtbox): the standard result, a success only against the
// player.
kit::Value Script_anon_40_2_40_qvl_Object_obj_dust_stinky_Create_0(kit::Args args)
{
    using namespace enemies::dust_stinky;
    const Value hurtbox = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    const Value who = hurtbox[owner];
    if (!IsLive(who) || who[object_index] != Value(obj_tumbo)) res[hit_success] = false;
    return res;
}

// The shadow at the exact position, then the tinted cloud.
void Object_obj_dust_stinky_Draw_0()
{
    using namespace enemies::dust_stinky;
    line(1);
    draw_sprite_ext(sprite_index, iindex, Value(x) + kShadowOffset, Value(y) + kShadowOffset, image_xscale,
                    image_yscale, 0, integer(0), kShadowAlpha);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

} // namespace game
