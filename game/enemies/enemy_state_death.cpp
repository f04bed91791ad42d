// The dead phase: the launched body spins and falls, blinks and drops
// trail effects, stays hittable while it has hits left, and after 61
// frames bursts into four pieces of impact debris and goes inactive.

#include "game/enemies/EnemyNames.h"

namespace game {

namespace enemies::death {

constexpr double kBurstAngles[] = {45, 135, 225, 315};
// The hitbox flags whose hitbox survives its hits.
constexpr int64_t kLastingHitboxFlags = 2;

} // namespace enemies::death

kit::Value Script_enemy_state_death(kit::Args)
{
    using namespace enemies;
    using namespace enemies::death;
    line(1);
    iangle += vspd;
    iangle += Value(3) * hspd;
    line(2);
    timr += 1;
    timr2 += 1;
    sprite_index = hurt_sprite;
    line(3);
    if (timr2 > 5) {
        timr2 = 0;
        instance_create_depth(x, y, depth, obj_dust);
        image_alpha = 0;
    } else if (timr > 2) {
        image_alpha = 1;
    }
    line(4);
    vspd += grav;
    line(5);
    if (hits < max_hits && hit_cooldown <= 0) {
        create_hurtbox(x, y, hurt_sprite, 2);
        create_hitbox(x, y, idle_sprite, death_hitbox_flags, undefined, 0,
                      Value(death_hitbox_flags) != Value(kLastingHitboxFlags));
    }
    line(6);
    if (timr > 60) {
        array_resize(gummies, 0);
        line(7);
        for (const double angle : kBurstAngles) {
            const Value piece = instance_create_depth(x, y, Value(depth) - Value(1), obj_impact);
            // A puff made off camera removes itself in its Create, and a body
            // launched off the screen bursts there often.
            if (IsLive(piece)) piece[dir] = angle;
        }
        line(8);
        const Value callback = struct_get_from_hash(id, variable_get_hash("on_death_callback"_s));
        if (!callback.IsUndefined()) callback();
        line(9);
        destroy_hitbox();
        destroy_hurtbox();
        line(10);
        visible = false;
        death_state = integer(DEACTIVATED);
    }
    line(11);
    animate_actor();
    collide_enemy_death();
    update_bboxes();
    return Value();
}

} // namespace game
