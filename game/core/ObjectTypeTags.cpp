// The object-type lists the movers and level pieces test against: asset tags
// of the object assets turned into arrays of object types, each built on its
// function's first call and kept for the run (tags are fixed game data).

#include "game/core/ObjectTypeTags.h"

#include "game/core/MovementNames.h"
#include "game/kit/ScriptStatics.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::object_type_tags {

namespace {

using namespace kit;
using namespace core::movement;

Var ground{"ground"}, walls{"walls"}, owp{"owp"}, solid_t{"solid_t"}, can_carry{"can_carry"}, objs{"objs"};

constexpr double kObjects = 0; // the asset kind of tag_get_asset_ids

// The types of list that do not carry tag, in list order: a new array.
Value WithoutTag(const Value& list, const Value& tag)
{
    Value out = ConstArray();
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value type = list[i];
        if (!asset_has_tags(type, tag)) array_push(out, type);
    }
    return out;
}

} // namespace

} // namespace core::object_type_tags

kit::Value Script_get_ground_types(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) { s[ground] = tag_get_asset_ids("type:ground"_s, kObjects); });
    return s[ground];
}

kit::Value Script_get_wall_types(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) {
        s[walls] = WithoutTag(tag_get_asset_ids("type:wall"_s, kObjects), "one-way"_s);
    });
    return s[walls];
}

kit::Value Script_get_one_way_solids(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) {
        s[owp] = array_unique(array_concat(tag_get_asset_ids("one-way"_s, kObjects), Array(obj_owp)));
    });
    return s[owp];
}

namespace core {

// Each list read where the script keeps it, as the script's return reads it.
kit::HeldOrInPlace wall_types()
{
    using namespace core::object_type_tags;
    static const kit::ScriptStatics of{game::get_wall_types};
    return of.MemberInPlaceOrCall(walls);
}

kit::HeldOrInPlace ground_types()
{
    using namespace core::object_type_tags;
    static const kit::ScriptStatics of{game::get_ground_types};
    return of.MemberInPlaceOrCall(ground);
}

kit::HeldOrInPlace one_way_solids()
{
    using namespace core::object_type_tags;
    static const kit::ScriptStatics of{game::get_one_way_solids};
    return of.MemberInPlaceOrCall(owp);
}

} // namespace core

// qvl_Script_get_solid_types(filter)
kit::Value Script_get_solid_types(kit::Args args)
{
    using namespace core::object_type_tags;
    const Value filter = args[0];
    line(1);
    const Value s =
        statics([](const Value& s) { s[solid_t] = array_union(game::get_ground_types(), game::get_wall_types()); });
    line(2);
    if (core::is_string(filter)) return WithoutTag(s[solid_t], filter);
    line(3);
    return s[solid_t];
}

kit::Value Script_get_carriable_types(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) { s[can_carry] = tag_get_asset_ids("ants:can_carry"_s, kObjects); });
    return s[can_carry];
}

kit::Value Script_get_killed_when_floor_breaks(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s =
        statics([](const Value& s) { s[objs] = tag_get_asset_ids("killed_when:floor_breaks"_s, kObjects); });
    return s[objs];
}

kit::Value Script_get_moved_by_blowers(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) { s[objs] = tag_get_asset_ids("movedby:blowers"_s, kObjects); });
    return s[objs];
}

kit::Value Script_get_moved_by_platforms(kit::Args)
{
    using namespace core::object_type_tags;
    line(1);
    const Value s = statics([](const Value& s) { s[objs] = tag_get_asset_ids("movedby:platforms"_s, kObjects); });
    return s[objs];
}

// qvl_Script_check_moved_by_platforms(type)
kit::Value Script_check_moved_by_platforms(kit::Args args)
{
    using namespace core::object_type_tags;
    line(1);
    return asset_has_tags(args[0], "movedby:platforms"_s);
}

} // namespace game
