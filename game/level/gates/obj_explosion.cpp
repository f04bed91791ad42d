// Least form of the explosion obj_explosion until the effects are built: an
// actor whose one hitbox has the shape of its sprite (a strong hit, upwards,
// of its own team, kept through every hit it lands) for as long as the
// sprite plays once; then it goes. No sound and no turn yet.

#include "game/level/gates/GatesNames.h"

namespace game {

namespace level::explosion {

using namespace level::gates;

// The hit: strong (2), upwards, on the explosions' team, kept on hit.
constexpr int64_t kFlags = 2, kTeam = 4;
constexpr double kDirection = 90;

} // namespace level::explosion

void Object_obj_explosion_PreCreate_0()
{
    using namespace level::explosion;
    line(1);
    event_inherited();
    line(2);
    triggers_combo = true;
}

void Object_obj_explosion_Create_0()
{
    using namespace level::explosion;
    line(1);
    event_inherited();
    line(2);
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    line(3);
    create_hitbox(x, y, sprite_index, integer(kFlags), kDirection, integer(kTeam), false);
}

// Draw: the sprite as the engine animates it.
void Object_obj_explosion_Draw_0()
{
    using namespace level::explosion;
    line(1);
    draw_sprite(sprite_index, -1, x, y);
}

// Animation End: played once, gone with its hitbox.
void Object_obj_explosion_Other_7()
{
    using namespace level::explosion;
    line(1);
    destroy_hitbox();
    instance_destroy();
}

} // namespace game
