// The shrewy boss's stomp: on the spot, one boulder dropped from the top of
// the view at each impact of its stomp animation, until as many boulders
// are on the field as its lost health asks for; a stomp a dodge
// interrupted drops all the missing ones at once when it is resumed.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::stomp {

using namespace shrewy;

// The frame of the stomp animation on which the foot lands, and the frame
// the animation skips on to afterwards.
constexpr double kImpactFrame = 2, kAfterImpact = 3;
// Below this health the batch's last boulder is a mega boulder.
constexpr double kMegaBelowHp = 4;
// Tiles from the view's middle of the last boulder of a batch, and of the
// mega boulder of an instant drop.
constexpr double kBatchEndTiles = 2, kInstantMegaTiles = 4;

// The drop positions: a one-tile grid on the boss's facing side (left when
// xscale is above 0.5), starting a tile and a pixel clear of its box and
// ending a tile short of the room's edge, shuffled.
void RebuildDropPositions()
{
    const double tile = TileToDist(1).Real();
    array_resize(opts, 0);
    if (Value(xscale) > 0.5) {
        for (double at = Value(bbox_left).Real() - 1 - tile; at > tile; at -= tile) array_push(opts, at);
    } else {
        const double end = Value(room_width).Real() - tile;
        for (double at = Value(bbox_right).Real() + 1 + tile; at < end; at += tile) array_push(opts, at);
    }
    array_shuffle_ext(opts);
}

// The view's middle, and the next drop x (the middle once none are left).
Value ViewMiddle()
{
    const Value manager = QV;
    return manager[cam_x] + manager[cam_w] / 2;
}

Value NextDropX(const Value& middle)
{
    const Value taken = array_shift(opts);
    return taken.IsUndefined() ? middle : taken;
}

Value DropBoulder(const Value& at_x, const Value& values)
{
    return create_actor_instance(at_x, Value(QV)[cam_y], layer, obj_boss_shrewy_boulder, values);
}

} // namespace enemies::bosses::shrewy::stomp

// shrewy_stomp_state(): one frame of the stomp.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::stomp;
    line(1);
    const Value wanted = Value(rocks_to_drop) - hp;
    can_hit = true;
    double alive = instance_number(obj_boss_shrewy_boulder).Real();
    line(2);
    const bool resuming = InState(last_state, shrewy_stomp_state);
    if (resuming || alive == 0) RebuildDropPositions();
    line(3);
    if (!(Value(alive) < wanted)) {
        destroy_hitbox();
        opts = Array();
        last_state = undefined;
        sprite_index = spr_shrewy_idle;
        ispeed = sprite_get_speed(sprite_index);
        animate_actor(undefined);
        state = shrewy_idle_state;
        return kit::Value();
    }
    line(4);
    if (resuming) {
        last_state = undefined;
        while (Value(alive) < wanted) {
            PlatterPlay(kImpactSound);
            const Value middle = ViewMiddle();
            Value at_x = NextDropX(middle);
            const Value values = Struct({{ignore_cull_test, ignore_cull_test}});
            alive += 1;
            if (Value(alive) >= floor_of(wanted) && Value(hp) < kMegaBelowHp) {
                values[is_mega] = true;
                at_x = middle + TileToDist(sign(middle - x) * kInstantMegaTiles);
            }
            DropBoulder(at_x, values);
            screenshake(4, 5);
            screenpause(10);
        }
        return kit::Value();
    }
    line(5);
    sprite_index = spr_shrewy_stomp;
    ispeed = sprite_get_speed(sprite_index);
    if (Value(iindex) < kImpactFrame) {
        create_hitbox(x, y, sprite_index, undefined, undefined, integer(kEnemyTeam), true);
    } else {
        destroy_hitbox();
    }
    if (animate_actor(undefined).Truth()) AddGummy(1.2, 0.7, 4);
    if (Value(iindex) >= kImpactFrame && Value(iindex) - ispeed < kImpactFrame) {
        PlatterPlay(kImpactSound);
        const Value middle = ViewMiddle();
        Value at_x = NextDropX(middle);
        Value values = Struct({});
        if (Value(alive) >= wanted - 1) {
            values = Struct({{ignore_cull_test, ignore_cull_test}, {is_mega, Value(hp) < kMegaBelowHp}});
            at_x = middle + TileToDist(sign(middle - x) * kBatchEndTiles);
        }
        DropBoulder(at_x, values);
        screenshake(2, 1.5);
        screenpause(4);
        iindex = kAfterImpact;
        pause_frames = 70 - 10 * wanted;
    }
    return kit::Value();
}

} // namespace game
