// The script asset tubmo_state_hurt: the knock-back after a hit. The player
// flies off with the speed the damage gave it, falling unless it is
// underground, for hurt_timer_max frames and one more, then goes back to
// digging or to the normal state with a spell of invulnerability.

#include "game/core/player_states/DamageNames.h"

namespace game {

namespace core::state_hurt {

using namespace core::player;
using namespace core::player_damage;

constexpr kit::SpriteAsset hurt_sprite = spr_tumbo_hurt;
constexpr kit::SoundAsset swim_loop = snd_swim_loop;

// Whether the underground tiles show. A room without them is above ground;
// asking for the layer there would warn every frame.
bool Underground()
{
    return layer_exists("TilesUnderground"_s).Truth() && layer_get_visible("TilesUnderground"_s).Truth();
}

} // namespace core::state_hurt

// qvl_Script_tumbo_state_hurt()
kit::Value Script_tumbo_state_hurt(kit::Args)
{
    using namespace core::state_hurt;
    line(1);
    sprite_index = hurt_sprite;
    iangle = 0;
    ispeed = 0.25;
    line(2);
    if (!Underground()) vspd += grav;
    line(3);
    const Value left = hurt_timer;
    hurt_timer -= 1;
    if (left <= 0) {
        line(4);
        invul = 120;
        line(5);
        if (Underground() && !asset_has_tags(room, "insideflip"_s, kAssetRoom).Truth()) {
            state = Value(actor_state_dig);
        } else {
            state = Value(actor_state_normal);
        }
    }
    line(6);
    if (!is_swimming().Truth()) PlatterStop(swim_loop);
    line(7);
    animate_actor();
    line(8);
    collide_bounce();
    return Value();
}

} // namespace game
