// The platform portal obj_platform_portal: an invisible marker placed in
// pairs on platforms' runs. An entrance that a moving platform (or one of
// its custom types) overlaps re-anchors that platform's run at its exit
// portal through the platform's `Reset`, or sends it back to where the room
// placed it when it has no exit. A signal can switch the portal.

#include <cmath>

#include "game/level/movers/PlatformNames.h"

namespace game {

namespace level::platform_portal {

using namespace level::movers;

const kit::Script& CustomMoversFn = anon_40_1_40_qvl_Object_obj_platform_portal_Create_0;
const kit::Script& PlatformMoversFn = anon_40_2_40_qvl_Object_obj_platform_portal_Create_0;

Var platform_types{"platform_types"}, reported{"reported"};

// Whether the portal's signal lets it act. A signalling instance without a
// bus never does, and says so once.
bool Enabled()
{
    const Value source = signalling_inst;
    if (source == noone) return true;
    if (!variable_instance_exists(source, "SignalBus"_s).Truth()) {
        if (!variable_instance_exists(id, "reported"_s).Truth()) {
            reported = true;
            show_debug_message(
                string_of("obj_platform_portal {0}: its signalling instance has no SignalBus; it stays off"_s, id));
        }
        return false;
    }
    const Value name = Value(on_press).Truth() ? "pressed"_s : "!pressed"_s;
    return source[SignalBus][GetSignalStatus](name).Truth();
}

// The caught instance re-anchored at (px, py), when it can be.
void ResetCaught(const Value& px, const Value& py)
{
    if (!variable_instance_exists(self, "Reset"_s).Truth()) {
        show_debug_message(string_of("obj_platform_portal: {0} has no Reset; it is not moved"_s, id));
        return;
    }
    Reset(px, py);
}

} // namespace level::platform_portal

void Object_obj_platform_portal_PreCreate_0()
{
    using namespace level::platform_portal;
    line(1);
    event_inherited();
    line(2);
    is_entrance = true;
    exit_portal = noone;
    custom_values = Array();
    signalling_inst = noone;
    on_press = true;
    resets_inst = true;
    teleports_to = Array("x"_s, "y"_s);
}

void Object_obj_platform_portal_Create_0()
{
    using namespace level::platform_portal;
    line(1);
    const Value custom = custom_values;
    const bool own = is_array(custom).Truth() && array_length(custom) > 0;
    movers = method(own ? CustomMoversFn : PlatformMoversFn);
}

// Step: the signal, the entrance's catch and the re-anchoring.
void Object_obj_platform_portal_Step_0()
{
    using namespace level::platform_portal;
    line(1);
    if (!Enabled()) return;
    line(2);
    if (!Value(is_entrance).Truth()) return;
    line(3);
    const Value caught = instance_place(x, y, movers());
    line(4);
    if (!Value(resets_inst).Truth()) return;
    line(5);
    const Value exit = exit_portal;
    if (exit != noone) {
        const Value place = Struct({{x, std::nan("")}, {y, std::nan("")}});
        const Value names = teleports_to;
        with(exit, [&] {
            const int32_t n = names.ArrayLength();
            for (int32_t i = 0; i < n; ++i) {
                const Value name = names[i];
                variable_struct_set(place, name, variable_struct_get(self, name));
            }
        });
        with(caught, [&] {
            // A place the exit did not give is the caught instance's own.
            const Value px = place[x], py = place[y];
            ResetCaught(px.IsUndefined() || is_nan(px).Truth() ? Value(x) : px,
                        py.IsUndefined() || is_nan(py).Truth() ? Value(y) : py);
        });
        return;
    }
    line(6);
    with(caught, [&] { ResetCaught(xstart, ystart); });
}

// movers(): the types the room code listed.
kit::Value Script_anon_40_1_40_qvl_Object_obj_platform_portal_Create_0(kit::Args)
{
    using namespace level::platform_portal;
    line(1);
    return custom_values;
}

// movers(): the objects tagged as moving platforms, looked up once for all
// portals.
kit::Value Script_anon_40_2_40_qvl_Object_obj_platform_portal_Create_0(kit::Args)
{
    using namespace level::platform_portal;
    const Value s = statics([](const Value& s) {
        line(1);
        s[platform_types] = tag_get_asset_ids("moving_platform"_s, kObjectAssets);
    });
    line(2);
    return s[platform_types];
}

} // namespace game
