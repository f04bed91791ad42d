// The torv water script's top-level body and its switches: whether torv
// water is present for a kind of liquid, whether the torv render path draws
// the frame, and which sides of one surface warble.

#include "game/level/WaterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::water_torv {

using namespace level;

Var ok{"ok"}, k{"k"}, blend{"blend"}, bias{"bias"}, wd_join{"wd_join"}, warble_top{"warble_top"},
    warble_bottom{"warble_bottom"}, warble_left{"warble_left"}, warble_right{"warble_right"};
GlobalVar water_torv_alt{"water_torv_alt"}, water_torv_drop{"water_torv_drop"};
Builtin surface_format_is_supported{"surface_format_is_supported"},
    variable_instance_exists{"variable_instance_exists"};

} // namespace level::water_torv

// qvl_GlobalScript_scr_water_torv: the asset's functions are bound before
// the body runs; the body makes the two globals.
kit::Value GlobalScript_scr_water_torv(kit::Args)
{
    using namespace level::water_torv;
    line(1);
    water_torv_alt = false;
    line(2);
    water_torv_drop = Struct({{k, 2}, {blend, 3}, {bias, 0.5}});
    return Value();
}

// water_torv_on(kind): torv water is present for the water pool kind while
// a torv surface lives in the room.
kit::Value Script_water_torv_on(kit::Args args)
{
    using namespace level::water_torv;
    line(1);
    if (args[0] == Value(obj_water)) return instance_exists(obj_water_torv);
    return false;
}

// water_torv_lowres(kind): the torv render path draws this kind of liquid.
kit::Value Script_water_torv_lowres(kit::Args args)
{
    using namespace level::water_torv;
    line(1);
    const Value s = statics([](const Value& s) { s[ok] = surface_format_is_supported(kSurfaceRgba16Float); });
    line(2);
    if (!Value(s[ok]).Truth()) return false;
    line(3);
    if (!water_torv_on(args[0]).Truth()) return false;
    line(4);
    return !Value(water_torv_alt).Truth();
}

// water_torv_flags(): the sides of self that warble and are not joined to a
// pool; 1 (the top) for any liquid instance that is not a torv surface.
kit::Value Script_water_torv_flags(kit::Args)
{
    using namespace level::water_torv;
    line(1);
    if (Value(object_index) != Value(obj_water_torv)) return 1;
    line(2);
    // The join mask is worked out once per surface and kept.
    if (!variable_instance_exists(self, "wd_join"_s).Truth()) wd_join = water_torv_join(self);
    line(3);
    const Value s = Value(warble_top) + Value(warble_bottom) * 2 + Value(warble_left) * 4 + Value(warble_right) * 8;
    line(4);
    return integer(s.Int64() & ~Value(wd_join).Int64());
}

} // namespace game
