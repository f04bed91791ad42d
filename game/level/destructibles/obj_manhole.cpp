// The manhole cover obj_manhole: a heavy lid that drops onto the first
// ground below its placement and remembers that resting place. Whole, it
// falls under gravity, carries what stands on it when something else moves
// it, and offers a hurtbox. A hit launches it straight at 5 pixels per
// update in the hit's direction (away from a blast); it bounces off solids
// without gravity and strikes with a hitbox of its own. After 181 updates,
// or at once when it strikes a destructible block, it returns to its place
// through a reappear animation. A sideways hit on the ground only bounces
// off; the player's ground pound makes it hop. It is never destroyed.

#include "game/level/destructibles/DoorNames.h"

namespace game {

namespace level::manhole {

using namespace level::door;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_manhole_Create_0;
const kit::Script& UpdateFn = anon_40_2_40_qvl_Object_obj_manhole_Create_0;
const kit::Script& OnHitFn = anon_40_3_40_qvl_Object_obj_manhole_Create_0;
const kit::Script& OnHitOtherFn = anon_40_4_40_qvl_Object_obj_manhole_Create_0;
const kit::Script& DyingStateFn = anon_40_5_40_qvl_Object_obj_manhole_Create_0;
const kit::Script& RespawnFn = anon_40_6_40_qvl_Object_obj_manhole_Create_0;

// Gravity of the whole cover and its speed limit, its slowing, and the
// most a rider is lifted out of the cover in one update.
constexpr double kGravity = 0.2, kMaxFall = 6, kSlow = 0.5, kLift = 2;

// Create's drop onto the first ground below, in steps of half a tile. The
// search ends at the room's bottom: with no ground there the cover stays
// where the room put it.
void DropOntoGround()
{
    const Value ground = get_ground_types();
    for (int k = 1;; ++k) {
        const Value probe = Value(y) + TileToDist(k) * 0.5;
        if (probe > room_height) {
            show_debug_message(string_of("obj_manhole {0}: no ground below ({1}, {2}); it rests where placed"_s, id,
                                         x, y));
            return;
        }
        const Value found = instance_place(x, probe, ground);
        if (found != noone) {
            y += distance_to_object(found);
            return;
        }
    }
}

// The riders carried by the cover's displacement so far in this step; a
// rider carried into a solid (the cover and one-way platforms aside) is put
// back where it stood. Runs with self the cover.
void CarryRiders(const Value& riders_found, const Value& solids)
{
    const int64_t n = instance_place_list(x, Value(y) - 1, get_moved_by_platforms(), riders_found, false).Int();
    const Value dx = Value(x) - xprevious, dy = Value(y) - yprevious;
    const Value cover = id, cover_top = bbox_top;
    for (int64_t i = 0; i < n; ++i) {
        with(ds_list_find_value(riders_found, i), [&] {
            ignore_owp = false;
            yprevious = y;
            xprevious = x;
            x += dx;
            y += dy;
            y -= min(kLift, abs_of(cover_top - bbox_bottom));
            ds_list_clear(solids);
            const int64_t m = instance_place_list(x, y, get_solid_types(undefined), solids, false).Int();
            for (int64_t j = 0; j < m; ++j) {
                const Value solid = ds_list_find_value(solids, j);
                if (solid == cover) continue;
                if (asset_has_tags(solid[object_index], "one-way"_s, kObjectAssets).Truth()) continue;
                x = xprevious;
                if (y != yprevious) {
                    ignore_owp = true;
                    grounded = false;
                }
                y = yprevious;
            }
        });
    }
}

} // namespace level::manhole

void Object_obj_manhole_PreCreate_0()
{
    using namespace level::manhole;
    line(1);
    event_inherited();
}

void Object_obj_manhole_Create_0()
{
    using namespace level::manhole;
    line(1);
    event_inherited();
    line(2);
    mask_index = idle_sprite;
    line(3);
    grounded = false;
    vspd = 0;
    hspd = 0;
    line(4);
    idle_sprite = sprite_index;
    line(5);
    TakeOwnBoxes();
    line(6);
    DropOntoGround();
    line(7);
    xorig = x;
    yorig = y;
    line(8);
    rez_timer = 0;
    rez_max = 180;
    line(9);
    parent_ini = ini;
    line(10);
    const Value manager = QV;
    manager[slime_controls][AddMask](self);
    manager[water_controls][AddMask](self);
    line(11);
    ini = method(IniFn);
    update = method(UpdateFn);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    dying_state = method(DyingStateFn);
    respawn = method(RespawnFn);
    line(12);
    RegisterPhases();
}

// Begin Step: the framework's phase runner.
void Object_obj_manhole_Step_1()
{
    using namespace level::manhole;
    line(1);
    event_inherited();
}

// ini(): the actor's own initialisation, unchanged.
kit::Value Script_anon_40_1_40_qvl_Object_obj_manhole_Create_0(kit::Args)
{
    using namespace level::manhole;
    line(1);
    parent_ini();
    return Value();
}

// update(): the whole cover falls, keeps a fresh hurtbox, carries its
// riders and moves.
kit::Value Script_anon_40_2_40_qvl_Object_obj_manhole_Create_0(kit::Args)
{
    using namespace level::manhole;
    if (death_state != integer(ALIVE)) return Value();
    line(1);
    // Two lists every cover shares, made by the first update of any.
    const Value s = statics([](const Value& s) {
        s[c_list] = ds_list_create();
        s[solids_list] = ds_list_create();
    });
    const Value riders_found = s[c_list], solids = s[solids_list];
    ds_list_clear(riders_found);
    ds_list_clear(solids);
    line(2);
    Value grav = kGravity;
    bool airborne = true;
    if (check_grounded().Truth()) {
        grav = 0;
        airborne = false;
    }
    line(3);
    ClearFlightBoxes();
    line(5);
    create_hurtbox(x, y, airborne ? Value(kCoverMoving) : Value(idle_sprite), ini_team);
    line(6);
    vspd = clamp(Value(vspd) + grav, -kMaxFall, kMaxFall);
    line(7);
    hspd = approach(hspd, 0, kSlow);
    line(8);
    sprite_index = kCoverAtRest;
    mask_index = kCoverAtRest;
    line(9);
    CarryRiders(riders_found, solids);
    line(10);
    update_bboxes();
    line(11);
    collide(undefined, undefined);
    line(12);
    ShowMotion(kCoverMoving, kCoverAtRest);
    return Value();
}

// on_hit(dir): launched along the hit cut to a right angle; a sideways hit
// on the ground bounces off, the player's ground pound from above makes the
// cover hop; hits on a flying or returning cover are ignored.
kit::Value Script_anon_40_3_40_qvl_Object_obj_manhole_Create_0(kit::Args args)
{
    using namespace level::manhole;
    line(1);
    const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
    result[skip_hit] = true;
    line(2);
    if (death_state != integer(ALIVE)) return result;
    line(3);
    const Value dir = LaunchDirection(args[0]);
    line(5);
    Value sx, sy;
    LaunchAlong(dir, sx, sy);
    line(7);
    if (grounded && (dir == 0 || dir == 180)) {
        PlatterPlay("e_bounce"_s);
        hspd = 0;
        vspd = 0;
        return result;
    }
    line(8);
    ThrowImpactDebris();
    line(9);
    if (dir == 90 && OwnerIs(obj_tumbo) && PlayerPounding(true)) {
        result[skip_hit] = false;
        return result;
    }
    line(10);
    create_hurtbox(x, y, kCoverMoving, ini_team);
    line(11);
    FeelHit(sx, sy);
    line(13);
    StartFlight(kCoverMoving);
    line(16);
    return Value();
}

// on_hit_other(hurtbox, flags, dir): a destructible block struck starts
// the return at once.
kit::Value Script_anon_40_4_40_qvl_Object_obj_manhole_Create_0(kit::Args args)
{
    using namespace level::manhole;
    line(1);
    if (StrikesBlock(args[0])) {
        iindex = 0;
        death_state = integer(REZ);
    }
    return Value();
}

// dying_state(): the flight, straight and without gravity, blinking in its
// second half, until the update that finds its end starts the return.
kit::Value Script_anon_40_5_40_qvl_Object_obj_manhole_Create_0(kit::Args)
{
    using namespace level::manhole;
    line(1);
    if (FlightTick()) {
        iindex = 0;
        death_state = integer(REZ);
    }
    line(2);
    update_bboxes();
    line(3);
    collide_bounce(undefined, undefined);
    line(4);
    animate_actor();
    return Value();
}

// respawn(): the reappear animation at the resting place, without boxes;
// once it has played, the cover is whole.
kit::Value Script_anon_40_6_40_qvl_Object_obj_manhole_Create_0(kit::Args)
{
    using namespace level::manhole;
    if (death_state != integer(REZ)) return Value();
    line(1);
    BackToRest();
    line(2);
    destroy_hurtbox();
    destroy_hitbox();
    line(3);
    if (animate_actor().Truth()) death_state = integer(ALIVE);
    return Value();
}

} // namespace game
