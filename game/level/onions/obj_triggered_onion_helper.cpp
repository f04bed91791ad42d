// The triggered onion helper obj_triggered_onion_helper: placed over a group
// of plain onions, it turns each into a signal-revealed onion at the room
// start, handing on its signals and time out and a reveal delay that grows
// with the onion's distance from a source point, so a group shows up as a
// wave spreading from that point.

#include "game/level/onions/CollectibleOnionNames.h"

namespace game {

namespace level::onion_helper {

using namespace level::collect_onions;

const kit::Script& SearchListFn = anon_40_1_40_qvl_Object_obj_triggered_onion_helper_Other_4;

// The reveal delay of an onion at (ox, oy) by reveal_mode, in frames;
// undefined for a mode that sets none.
Value RevealDelay(const Value& ox, const Value& oy)
{
    const Value per_tile = Value(dist_incr) / tile_size;
    const Value mode = reveal_mode;
    if (mode == 1) return per_tile * abs_of(Value(source_y) - oy);
    if (mode == 2) return per_tile * abs_of(Value(source_x) - ox);
    if (mode == 3) return per_tile * point_distance(ox, oy, source_x, source_y);
    return Value();
}

} // namespace level::onion_helper

void Object_obj_triggered_onion_helper_PreCreate_0()
{
    using namespace level::onion_helper;
    line(1);
    reveal_signal = "off"_s;
    hide_signal = "off"_s;
    reveal_mode = 1;
    source_x = x;
    source_y = y;
    dist_incr = 12;
    duration = 0;
}

void Object_obj_triggered_onion_helper_Create_0()
{
    using namespace level::onion_helper;
    line(1);
    tile_size = TileToDist(1);
}

// Room Start: every plain onion under the helper becomes a triggered one.
void Object_obj_triggered_onion_helper_Other_4()
{
    using namespace level::onion_helper;
    line(1);
    const Value found = SearchListFn();
    const int64_t n = instance_place_list(x, y, obj_onion, found, false).Int();
    line(2);
    for (int64_t i = 0; i < n; ++i) {
        const Value plain = ds_list_find_value(found, integer(i));
        const Value ox = plain[x], oy = plain[y];
        line(3);
        const Value made = create_actor_instance(ox, oy, plain[layer], obj_onion_triggered, undefined);
        line(4);
        instance_destroy(plain);
        line(5);
        made[reveal_signal] = reveal_signal;
        made[hide_signal] = hide_signal;
        made[duration_max_seconds] = duration;
        line(6);
        const Value delay = RevealDelay(ox, oy);
        if (!delay.IsUndefined()) made[reveal_delay] = delay;
        line(7);
        // The game manager's room start has already set up the room's actors
        // when the helper runs: the new onion joins the room start and the
        // respawns itself, with the fields just given.
        with(made, [] { RoomIni(); });
    }
    line(8);
    ds_list_clear(found);
}

// The list the helpers' searches fill: one for every helper, made on first
// use and emptied after each search.
kit::Value Script_anon_40_1_40_qvl_Object_obj_triggered_onion_helper_Other_4(kit::Args)
{
    using namespace level::onion_helper;
    line(1);
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    return s[c_list];
}

} // namespace game
