// The camera follower obj_tumbo_cam: the object the manager's follow camera
// chases while the player is in play. Its Create builds the speed table that
// turns the follower's movement in a frame, and the player's state, into the
// per-axis rates at which the camera closes on its target.

#include "game/core/PlayerNames.h"

namespace game {

namespace core::obj_tumbo_cam {

using namespace core::player;

Var xdivisor{"xdivisor"}, ydivisor{"ydivisor"}, store{"store"}, basic{"basic"}, get_speed{"get_speed"},
    define_mapping{"define_mapping"}, get_nameof{"get_nameof"};
Builtin asset_has_tags{"asset_has_tags"}, script_get_name{"script_get_name"};

// The engine's kind number of rooms, for the tag query.
constexpr double asset_room = 3;

// The floor of every rate of the basic formula, and the rates of the
// states that move the camera at a constant pace.
constexpr double kFloorRate = 0.1, kDiggingRate = 0.07, kDigRate = 0.5, kFloatingDownRate = 0.04;

const kit::Script& BasicFn = anon_40_1_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& GetSpeedFn = anon_40_2_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& DefineMappingFn = anon_40_3_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& GetNameofFn = anon_40_4_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& DiggingFn = anon_40_5_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& DigFn = anon_40_6_40_qvl_Object_obj_tumbo_cam_Create_0;
const kit::Script& NormalFn = anon_40_7_40_qvl_Object_obj_tumbo_cam_Create_0;

Value Rates(double rx, double ry)
{
    return Struct({{x, rx}, {y, ry}});
}

} // namespace core::obj_tumbo_cam

void Object_obj_tumbo_cam_Create_0()
{
    using namespace core::obj_tumbo_cam;
    line(1);
    xdivisor = 48;
    ydivisor = 48;
    line(2);
    if (asset_has_tags(room, "vertical_level"_s, asset_room)) ydivisor = 64;
    line(3);
    const Value basic_speed = method(BasicFn);
    line(4);
    store = Struct({{basic, basic_speed}});
    line(5);
    get_speed = method(GetSpeedFn);
    define_mapping = method(DefineMappingFn);
    get_nameof = method(GetNameofFn);
    line(6);
    const Value digging = method(DiggingFn);
    line(7);
    define_mapping(tumbo_state_autodig, digging);
    define_mapping(tumbo_state_exit_dig, digging);
    line(8);
    define_mapping(actor_state_dig, method(DigFn));
    line(9);
    define_mapping(actor_state_normal, method(NormalFn));
}

// basic(dx, dy): only rightward and downward movement faster than a tenth of
// a divisor per frame raises a rate above the floor.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_cam;
    const Value dx = args[0], dy = args[1];
    line(1);
    const Value s = Struct({});
    line(2);
    s[x] = max(dx / Value(xdivisor), kFloorRate);
    line(3);
    s[y] = max(dy / Value(ydivisor), kFloorRate);
    return s;
}

// get_speed(dx, dy, state): the rates of the state's entry, or the basic
// ones for a state without an entry.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_cam;
    const Value dx = args[0], dy = args[1], for_state = args[2];
    line(1);
    const Value name = get_nameof(for_state);
    line(2);
    Value speed = struct_get(store, name);
    if (is_nullish(speed)) speed = Value(store)[basic];
    line(3);
    return speed(dx, dy);
}

// define_mapping(state, speed): the entry of the state's name, replacing any
// earlier one.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_cam;
    line(1);
    variable_struct_set(store, get_nameof(args[0]), args[1]);
    return Value();
}

// get_nameof(value): a function's name; a method names the function it
// wraps, so a bound state maps like the state itself.
kit::Value Script_anon_40_4_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_cam;
    line(1);
    return script_get_name(args[0]);
}

// The digging states' constant rates.
kit::Value Script_anon_40_5_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_cam;
    line(1);
    return Rates(kDiggingRate, kDiggingRate);
}

// The dig state's constant rates.
kit::Value Script_anon_40_6_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args)
{
    using namespace core::obj_tumbo_cam;
    line(1);
    return Rates(kDigRate, kDigRate);
}

// The normal state's rates: the basic ones, with a slow vertical follow
// while the player floats down, so the view does not chase a glide.
kit::Value Script_anon_40_7_40_qvl_Object_obj_tumbo_cam_Create_0(kit::Args args)
{
    using namespace core::obj_tumbo_cam;
    line(1);
    const Value s = Value(store)[basic](args[0], args[1]);
    line(2);
    const Value player = Value(obj_tumbo);
    if (player[floating] && player[vspd] > Value(0)) s[y] = kFloatingDownRate;
    return s;
}

} // namespace game
