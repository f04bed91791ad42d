// The multiblock obj_destructible_multiblock: one breakable body of tile
// cells, its instance stretched over the body. It falls as one piece onto
// ground and rails, throws debris when it lands hard, splashes once on
// entering a liquid, pushes a player out of its way (killing one pinned
// against another solid), carries a player standing on it, and breaks whole
// under one hit. Also the steps the steel and triggered bodies share with it.

#include "game/level/destructibles/MultiblockNames.h"

namespace game {

namespace level::multiblock {

const kit::Script& LiquidCheckFn = anon_40_1_40_qvl_Object_obj_destructible_multiblock_Create_0;
const kit::Script& LandDebrisFn = anon_40_2_40_qvl_Object_obj_destructible_multiblock_Create_0;
const kit::Script& OnHitFn = anon_40_3_40_qvl_Object_obj_destructible_multiblock_Create_0;
const kit::Script& UpdateFn = anon_40_4_40_qvl_Object_obj_destructible_multiblock_Create_0;
const kit::Script& MovedFn = anon_40_5_40_qvl_Object_obj_destructible_multiblock_Create_0;
const kit::Script& FlatTestFn = anon_40_1_40_qvl_Object_obj_destructible_steel_multiblock_Create_0;

// Gravity per frame and the fastest fall.
constexpr double kGravity = 0.3, kMaxFall = 5;
// A fall faster than this throws landing debris; a liquid entered faster
// than this splashes.
constexpr double kHardLanding = 1.5, kSplashSpeed = 0.5;
// A body wider than this splashes at its edges too.
constexpr double kWideBody = 24;
// The splash is heard this far outside the camera view.
constexpr double kHearingMargin = 32;
// The splash debris' scale.
constexpr double kSplashScale = 7;
// Pixels of one cell.
constexpr double kCell = 16;
// The most pixels a player is pushed in one frame: a player deeper in the
// body than this stays where the last step left them, as the bumper and
// the flip wall leave theirs.
constexpr int kMaxPushSteps = 40;

// A tile record: a struct with the cell's tile and its two offsets.
bool IsTileRecord(const Value& e)
{
    return is_struct(e).Truth() && variable_struct_exists(e, "tile_id"_s).Truth() &&
           variable_struct_exists(e, "row_pos"_s).Truth() && variable_struct_exists(e, "col_pos"_s).Truth();
}

void SetUpBody()
{
    line(2);
    ini_ispeed = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    held = false;
    liquid_prev = noone;
    line(3);
    liquid_check = method(LiquidCheckFn);
    land_debris = method(LandDebrisFn);
}

void Fall()
{
    line(1);
    // Gravity, limited, with one read and one store of the speed.
    const Value fall_speed = clamp(Value(vspd) + kGravity, 0, kMaxFall);
    vspd = fall_speed;
    line(2);
    // get_ground_types() is made once and never changes, so the copy with
    // the rails is made once too.
    const Value s = statics([](const Value& st) {
        const Value ground = variable_clone(get_ground_types());
        array_push(ground, obj_rail);
        st[ground_list] = ground;
    });
    line(4);
    collide(undefined, s[ground_list]);
    line(5);
    if (fall_speed > kHardLanding && vspd == 0) land_debris();
    line(6);
    liquid_check(fall_speed);
}

void SolidWears(const Value& solid, const kit::SpriteAsset& sprite)
{
    solid[sprite_index] = sprite;
    solid[mask_index] = sprite;
}

void FallWithSolidSwitched()
{
    line(1);
    const Value solid = my_solid;
    const bool switched = instance_exists(solid).Truth();
    if (switched) SolidWears(solid, kNoCollisionMask);
    line(2);
    if (!held) Fall();
    line(3);
    if (switched) SolidWears(solid, kBlockSprite);
    line(4);
    if (instance_exists(solid).Truth()) {
        solid[x] = x;
        solid[y] = y;
    }
    line(5);
    update_bboxes();
}

void ConvertFlatTiles()
{
    line(1);
    if (!array_any(tiles, method(FlatTestFn)).Truth()) return;
    line(2);
    const Value w = image_xscale, h = image_yscale;
    const Value hw = w / 2, hh = h / 2;
    line(3);
    Value c = -hw, r = -hh;
    line(4);
    const Value last = floor_of(hw);
    for (int32_t i = 0; i < array_length(tiles).Int(); ++i) {
        const Value record = Struct({{tile_id, tiles[Value(i)].get()}, {row_pos, c}, {col_pos, r}});
        c += 1;
        if (c > last) {
            c = -hw;
            r += 1;
        }
        tiles[Value(i)] = record;
    }
}

} // namespace level::multiblock

void Object_obj_destructible_multiblock_PreCreate_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    tileset = noone;
    tiles = Array();
}

void Object_obj_destructible_multiblock_Create_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    SetUpBody();
    on_hit = method(OnHitFn);
    line(4);
    AddToUpdateEvents(method(UpdateFn));
    line(5);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
    line(6);
    AddToMovementFinishedEvents(method(MovedFn));
}

// Draw: each cell's tile at its offset, unscaled; elements that are not
// tile records are skipped (said once), as there is nothing to draw of them.
void Object_obj_destructible_multiblock_Draw_0()
{
    using namespace level::multiblock;
    line(1);
    const Value list = tiles;
    const int32_t n = array_length(list).Int();
    for (int32_t i = 0; i < n; ++i) {
        const Value e = list[i];
        if (!IsTileRecord(e)) {
            if (!variable_instance_exists(id, "tiles_reported"_s).Truth()) {
                tiles_reported = true;
                show_debug_message(
                    string_of("{0} {1}: tiles[{2}] is no tile record; it is not drawn"_s, object_index, id, i));
            }
            continue;
        }
        draw_tile(tileset, e[tile_id], 0, x + e[row_pos] * kCell, y + e[col_pos] * kCell);
    }
}

// liquid_check(speed): the splash on entering a liquid fast enough.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args args)
{
    using namespace level::multiblock;
    const Value speed = args[0];
    line(1);
    // get_water_types() makes the same three kinds each call: kept once.
    const Value s = statics([](const Value& st) { st[liquid_kinds] = get_water_types(); });
    const Value liquid = instance_place(x, y, s[liquid_kinds]);
    line(2);
    if (liquid != noone && Value(liquid_prev) == noone && speed > kSplashSpeed) {
        const Value cx = (bbox_left + bbox_right) / 2;
        const Value cy = liquid[bbox_top];
        const Value params = Struct({{scaling_f, kSplashScale}});
        const Value debris = static_get(DebrisTypes);
        const Value kind = liquid[object_index] == kSlimeLiquid ? debris[fx::debris::SlimeLiquidDebris].get()
                                                                : debris[fx::debris::WaterDebris1].get();
        kind[fx::debris::CreateSilentAt](cx, cy, depth - 1, params);
        const Value qv = Value(QV);
        const Value left = qv[core::manager::cam_x] - kHearingMargin;
        const Value top = qv[core::manager::cam_y] - kHearingMargin;
        const Value right = qv[core::manager::cam_x] + qv[core::manager::cam_w] + kHearingMargin;
        const Value bottom = qv[core::manager::cam_y] + qv[core::manager::cam_h] + kHearingMargin;
        if (point_in_rectangle(cx, cy, left, top, right, bottom).Truth()) PlatterPlay("splash"_s);
        if (bbox_right - bbox_left > kWideBody) {
            kind[fx::debris::CreateSilentAt](bbox_left, cy, depth - 1, params);
            kind[fx::debris::CreateSilentAt](bbox_right, cy, depth - 1, params);
        }
    }
    line(3);
    liquid_prev = liquid;
    return Value();
}

// land_debris(): impact puffs along the bottom edge.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    const Value impact = static_get(DebrisTypes)[fx::debris::ImpactDebris];
    impact[fx::debris::CreateAt](bbox_left, bbox_bottom, depth - 1);
    impact[fx::debris::CreateAt]((bbox_left + bbox_right) / 2, bbox_bottom, depth - 1);
    impact[fx::debris::CreateAt](bbox_right, bbox_bottom, depth - 1);
    return Value();
}

// The update: the body's own solid out of the way, the fall unless held,
// the solid back and onto the body, the boxes after it.
kit::Value Script_anon_40_4_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    // The solid is read once: nothing in the fall puts another one in its
    // place.
    const Value solid = my_solid;
    const bool deactivated = instance_exists(solid).Truth();
    if (deactivated) instance_deactivate_object(solid);
    line(2);
    if (!held) Fall();
    line(3);
    if (deactivated) instance_activate_object(solid);
    line(4);
    // What a with block on the solid would visit: the solid, only when it
    // was there and active, and so reactivated just now.
    if (deactivated) {
        solid[x] = x;
        solid[y] = y;
    }
    line(5);
    update_bboxes();
    return Value();
}

// After the movement: a body that moved pushes the player it ran into (and
// kills one pinned against another solid), or else carries the grounded
// player standing on it.
kit::Value Script_anon_40_5_40_qvl_Object_obj_destructible_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    const Value dx = x - xprevious, dy = y - yprevious;
    line(1);
    if (dx == 0 && dy == 0) return Value();
    const Value me = id;
    const Value sx = sign(dx), sy = sign(dy);
    line(2);
    if (place_meeting(x, y, obj_tumbo).Truth()) {
        with(obj_tumbo, [&] {
            for (int i = 0; i < kMaxPushSteps && place_meeting(x, y, me).Truth(); ++i) {
                x += sx;
                y += sy;
            }
            const Value gap = distance_to_object(me);
            const Value solid = me[my_solid];
            if (instance_exists(solid).Truth()) SolidWears(solid, kNoCollisionMask);
            x -= sx * gap;
            y -= sy * gap;
            if (instance_place(x, y, get_solid_types("one-way"_s)) != noone) KillActor();
            if (instance_exists(solid).Truth()) SolidWears(solid, kBlockSprite);
        });
        return Value();
    }
    line(3);
    if (place_meeting(x, Value(y) - 2, obj_tumbo).Truth()) {
        with(obj_tumbo, [&] {
            if (!Value(grounded).Truth()) return;
            const Value kept_h = hspd, kept_v = vspd;
            hspd = dx;
            vspd = dy;
            collide(undefined, undefined);
            hspd = kept_h;
            vspd = kept_v;
        });
    }
    return Value();
}

} // namespace game
