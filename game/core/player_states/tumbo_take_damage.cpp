// The script asset tubmo_take_damage: what a hit the player's on-hit handler
// accepted costs. The screen shakes and freezes and the hurt sound plays;
// the normal form then scatters part of its onions and is knocked back into
// the hurt state, or, while digging on its own, only turns invulnerable.

#include "game/core/player_states/DamageNames.h"

namespace game {

namespace core::take_damage {

using namespace core::player;
using namespace core::player_damage;

// The hurt sound: an effect of the configured set, so it plays on the
// effects' emitter and bus.
constexpr kit::SoundAsset hurt_sound = snd_sfx_057;

// The most onions one hit scatters; the rest of the count is lost.
constexpr double kMostDropped = 30;

} // namespace core::take_damage

// qvl_Script_tumbo_take_damage(hit_dir)
kit::Value Script_tumbo_take_damage(kit::Args args)
{
    using namespace core::take_damage;
    const Value hit_dir = args[0];
    line(1);
    screenshake(15, 4);
    line(2);
    screenpause(15);
    line(3);
    PlatterPlay(hurt_sound);
    line(4);
    if (is_swole.get().Truth()) return Value();
    line(5);
    const Value pack = Value(QV)[data];
    Value n = min(div(pack[onions], 2), kMostDropped);
    n = max(n, 1);
    line(6);
    const Value s = state;
    if (s != Value(actor_state_plane) && s != Value(actor_state_plane_punch)) {
        line(7);
        pack[onions] = 0;
        line(8);
        for (int64_t i = 0, count = n.Int64(); i < count; ++i) {
            const Value d = irandom_range(-90, 90) + 90;
            const Value onion = instance_create_layer(x, y - 8, layer, obj_onion_dropped);
            onion[wait] = 10;
            onion[hspd] = lengthdir_x(4, d);
            onion[vspd] = lengthdir_y(4, d);
        }
    }
    line(9);
    if (state != Value(tumbo_state_autodig)) {
        line(10);
        hurt_timer = hurt_timer_max;
        vspd = -4;
        hspd = lengthdir_x(2, -hit_dir);
        state = Value(tumbo_state_hurt);
        line(11);
        destroy_hurtbox();
    } else {
        line(12);
        pack[onions] = 0;
        invul = 120;
    }
    return Value();
}

} // namespace game
