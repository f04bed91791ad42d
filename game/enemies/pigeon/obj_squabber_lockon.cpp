// obj_squabber_lockon: the lock-on marker a homing missile flies at. It
// stands still through its first tracking loop, then creeps after the
// player; once the player has touched it, it sits on the player, plays its
// lock animation and at its end hands the player object over as the
// missile's target. An explosion takes it and its missile; a marker whose
// missile is gone removes itself. Not an actor: it moves by the engine's
// speed and direction and animates by image_index.

#include "game/enemies/pigeon/MissileNames.h"

namespace game {

namespace enemies::lockon {

using namespace missile;

// Frames 0 to 4 are the tracking loop; the lock animation starts here.
constexpr double kLockFrame = 5;
// The creep: at most this fast, turning this share toward the player.
constexpr double kCreepSpeed = 1.8, kTurnShare = 0.08;

} // namespace enemies::lockon

void Object_obj_squabber_lockon_PreCreate_0()
{
    using namespace enemies::lockon;
    line(1);
    event_inherited();
    line(2);
    squab = noone;
}

void Object_obj_squabber_lockon_Create_0()
{
    using namespace enemies::lockon;
    line(1);
    hit_tumbo = false;
    cycles = 0;
}

// Step: tracking, looping and snapping. The player's position is read only
// while there is a player; without one the marker neither creeps nor snaps.
void Object_obj_squabber_lockon_Step_0()
{
    using namespace enemies::lockon;
    line(1);
    speed = 0;
    line(2);
    if (!instance_exists(squab).Truth()) {
        instance_destroy();
        return;
    }
    const bool player = instance_exists(obj_tumbo).Truth();
    line(3);
    if (image_index < kLockFrame) {
        if (cycles < 1) return;
        if (player) {
            const Value px = Value(obj_tumbo)[x], py = Value(obj_tumbo)[y];
            speed = min(point_distance(px, py, x, y), kCreepSpeed);
            direction += angle_difference(point_direction(x, y, px, py), direction) * kTurnShare;
        }
    } else if (!hit_tumbo) {
        line(4);
        cycles += 1;
        image_index = 0;
    }
    line(5);
    if (hit_tumbo && player) {
        x = Value(obj_tumbo)[x];
        y = Value(obj_tumbo)[y];
    }
}

void Object_obj_squabber_lockon_Collision_obj_tumbo()
{
    using namespace enemies::lockon;
    line(1);
    hit_tumbo = true;
}

void Object_obj_squabber_lockon_Collision_obj_explosion()
{
    using namespace enemies::lockon;
    line(1);
    instance_destroy();
    instance_destroy(squab);
}

// Animation End: reached only through the lock animation; the missile
// homes on the player object from now on.
void Object_obj_squabber_lockon_Other_7()
{
    using namespace enemies::lockon;
    line(1);
    if (hit_tumbo) {
        with(squab, [] { missile_target = obj_tumbo; });
    }
    line(2);
    instance_destroy();
}

} // namespace game
