// The race camera obj_race_cam: it watches the race trophy and its podium,
// and once the player has claimed the trophy it pushes a look-at state on
// the game manager's camera and glides that point, eased, to the winner's
// shot: the trophy centred across the view and the ground under the podium
// cam_floor tiles above the view's bottom edge. It runs on the list that
// runs through hit-stops, so the glide goes on while the props stand still.

#include "game/race/RacePropsNames.h"

namespace game {

namespace race::cam {

using namespace race::props;

const kit::Script& FindFn = anon_40_1_40_qvl_Object_obj_race_cam_Create_0;
const kit::Script& GotFn = anon_40_2_40_qvl_Object_obj_race_cam_Create_0;
const kit::Script& GoFn = anon_40_3_40_qvl_Object_obj_race_cam_Create_0;
const kit::Script& TickFn = anon_40_4_40_qvl_Object_obj_race_cam_Create_0;

constexpr double kFloorTiles = 1, kGlideSeconds = 0.5;
constexpr double kTile = 16;

bool PodiumRising()
{
    return instance_exists(podium).Truth() && Value(podium)[rt].get() > 0;
}

// The trophy's state: 0 waiting, 1 touched, 2 and 3 knocked off, 4 punched.
Value TrophyState()
{
    return Value(trophy)[state].get();
}

} // namespace race::cam

void Object_obj_race_cam_PreCreate_0()
{
    using namespace race::cam;
    line(1);
    event_inherited();
    line(2);
    cam_floor = kFloorTiles;
    cam_lerp = kGlideSeconds;
    cam_lock = true;
}

void Object_obj_race_cam_Create_0()
{
    using namespace race::cam;
    line(1);
    trophy = noone;
    podium = noone;
    on = false;
    t = 0;
    look = undefined;
    sx = 0;
    sy = 0;
    tx = 0;
    ty = 0;
    vy = 0;
    line(2);
    find = method(FindFn);
    got = method(GotFn);
    go = method(GoFn);
    tick = method(TickFn);
}

// Begin Step: the tick, on the list that runs during hit-stops too.
void Object_obj_race_cam_Step_1()
{
    using namespace race::cam;
    line(1);
    array_push(Value(QV)[always_update_cbs], tick);
}

// find(): the nearest trophy, and its own podium or the nearest one.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_cam_Create_0(kit::Args)
{
    using namespace race::cam;
    line(1);
    trophy = instance_nearest(x, y, obj_race_trophy);
    line(2);
    podium = noone;
    line(3);
    if (Value(trophy) != noone) {
        const Value own = Value(trophy)[podium].get();
        if (own != -1 && instance_exists(own).Truth()) {
            podium = own;
            return Value();
        }
    }
    podium = instance_nearest(x, y, obj_race_podium);
    return Value();
}

// got(): a rising podium, or a trophy touched or punched.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_cam_Create_0(kit::Args)
{
    using namespace race::cam;
    line(1);
    if (PodiumRising()) return true;
    line(2);
    if (Value(trophy) == noone) return false;
    const Value s = TrophyState();
    return s != 0 && s != 2 && s != 3;
}

// go(): the winner's shot, from where the camera stands now.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_cam_Create_0(kit::Args)
{
    using namespace race::cam;
    line(1);
    on = true;
    t = 0;
    line(2);
    const Value prize = trophy;
    const Value ground = instance_exists(podium).Truth() ? Value(podium)[gy].get() : prize[bbox_bottom].get() + 1;
    line(3);
    const Value manager = QV;
    const Value w = manager[cam_w], h = manager[cam_h];
    tx = min(Value(room_width) - w, max(0, prize[x].get() - w / 2));
    line(4);
    ty = min(Value(room_height) - h, max(0, ground + Value(cam_floor) * kTile - h));
    line(5);
    sx = manager[cam_x];
    sy = manager[cam_y];
    line(6);
    vy = instance_exists(obj_tumbo).Truth() ? Value(obj_tumbo)[y].get() : Value(0);
    line(7);
    const Value from_x = sx, from_y = sy;
    with(manager, [&] { PushLookat(from_x, from_y); });
    line(8);
    look = array_last(manager[fixed_pos]);
    return Value();
}

// tick(): watch for the claim, then glide toward the shot and hold it.
kit::Value Script_anon_40_4_40_qvl_Object_obj_race_cam_Create_0(kit::Args)
{
    using namespace race::cam;
    line(1);
    if (!instance_exists(trophy).Truth()) find();
    line(2);
    if (Value(trophy) == noone) return Value();
    line(3);
    if (!Value(on).Truth()) {
        if (got().Truth()) go();
        return Value();
    }
    line(4);
    if (TrophyState() == 0 && !PodiumRising()) {
        on = false;
        return Value();
    }
    line(5);
    t += 1;
    line(6);
    const Value p = Value(cam_lerp) > 0 ? min(1, Value(t) / (Value(cam_lerp) * kTicksPerSecond)) : Value(1);
    line(7);
    const Value k = p * p * (3 - p * 2);
    line(8);
    const Value point = look;
    point[x] = lerp(sx, tx, k);
    point[y] = lerp(sy, ty, k);
    line(9);
    if (!Value(cam_lock).Truth() && instance_exists(obj_tumbo).Truth()) {
        const Value manager = QV;
        const Value follow = point[y].get() + Value(obj_tumbo)[y].get() - vy;
        point[y] = min(Value(room_height) - manager[cam_h].get(), max(0, follow));
    }
    return Value();
}

} // namespace game
