// The script asset DebrisConstructors: the debris generator, whose methods
// throw one piece per launch angle with a speed that dies away
// geometrically, createCone's fans of angles, and DebrisTypes, whose shared
// members are the ten debris kinds, made once at start-up.

#include "game/fx/DebrisNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::debris_constructors {

using namespace kit;
using namespace fx::debris;

// One piece per element of the settings record's angles at (atX, atY),
// each thrown along its angle at speed; vars (null: none) go to each
// instance's creation; list (null: none) collects the pieces. Runs with the
// settings record as self.
void Throw(const Value& atX, const Value& atY, const Value& atDepth, const Value& speed, const Value* vars,
           const Value* list)
{
    const Value piece = obj, launch = angles, loss = damping;
    if (!is_array(launch).Truth()) return;
    for (Value i = 0; i < array_length(launch); i += 1) {
        line(3);
        const Value angle = launch[i];
        const Value record = Struct({{hspd, lengthdir_x(speed, angle)}, {vspd, lengthdir_y(speed, angle)}, {damping, loss}});
        line(4);
        const Value made = vars != nullptr ? instance_create_depth(atX, atY, atDepth, piece, *vars)
                                           : instance_create_depth(atX, atY, atDepth, piece);
        line(5);
        with(made, [&] {
            const Value kind = object_index;
            if (kind != Value(obj_water_node) && kind != Value(obj_slime_node)) {
                AddToForcedMovementEvents(method(anon_40_4_40_qvl_Script_DebrisGenerator), record);
            } else {
                // The liquid surfaces move their nodes themselves, by a
                // multiplier rather than a fraction lost.
                fhspd = record[hspd];
                fvspd = record[vspd];
                fdamping = Value(1) - record[damping];
            }
            if (list != nullptr) array_push(*list, id);
        });
    }
}

// CreateAt and CreateSilentAt: the pieces of one call in the method's own
// scratch list, the sound when asked for and the point is in the camera
// view, and a copy of the list.
Value CreateListed(Args args, const Value& scratch_statics, bool audible)
{
    line(1);
    const Value atX = args[0], atY = args[1], atDepth = args[2];
    const Value vars = args[3].IsUndefined() ? Struct({}) : args[3];
    line(2);
    const Value list = scratch_statics[internal_array];
    array_resize(list, 0);
    Throw(atX, atY, atDepth, spd, &vars, &list);
    line(6);
    if (audible && array_length(list) > 0) {
        const Value qv = QV;
        const Value left = qv[cam_x], top = qv[cam_y];
        if (point_in_rectangle(atX, atY, left, top, left + qv[cam_w], top + qv[cam_h]).Truth()) PlayOnce(sound);
    }
    line(7);
    return variable_clone(list, 0);
}

} // namespace fx::debris_constructors

// qvl_GlobalScript_DebrisConstructors: the kinds exist before any room
// starts.
kit::Value GlobalScript_DebrisConstructors(kit::Args)
{
    using namespace kit;
    line(1);
    New(DebrisTypes);
    return Value();
}

// qvl_Script_DebrisGenerator(obj, sound, angles, spd, damping): the methods
// share a settings record no caller can reach.
kit::Value Script_DebrisGenerator(kit::Args args)
{
    using namespace fx::debris_constructors;
    line(1);
    const Value settings = Struct({{obj, args[0]}, {sound, args[1]}, {angles, args[2]}, {spd, args[3]},
                                   {damping, args.opt(4, 0.05)}});
    line(2);
    CreateAt = method(settings, anon_40_1_40_qvl_Script_DebrisGenerator);
    CreateSilentAt = method(settings, anon_40_2_40_qvl_Script_DebrisGenerator);
    CreateSilentWithSpeedOverride = method(settings, anon_40_3_40_qvl_Script_DebrisGenerator);
    return Value();
}

// CreateAt(x, y, depth, vars)
kit::Value Script_anon_40_1_40_qvl_Script_DebrisGenerator(kit::Args args)
{
    using namespace fx::debris_constructors;
    const Value s = statics([](const Value& st) { st[internal_array] = array_create(64); });
    return CreateListed(args, s, true);
}

// CreateSilentAt(x, y, depth, vars)
kit::Value Script_anon_40_2_40_qvl_Script_DebrisGenerator(kit::Args args)
{
    using namespace fx::debris_constructors;
    const Value s = statics([](const Value& st) { st[internal_array] = array_create(64); });
    return CreateListed(args, s, false);
}

// CreateSilentWithSpeedOverride(x, y, depth, launch_speed)
kit::Value Script_anon_40_3_40_qvl_Script_DebrisGenerator(kit::Args args)
{
    using namespace fx::debris_constructors;
    line(1);
    Throw(args[0], args[1], args[2], args[3], nullptr, nullptr);
    return Value();
}

// A piece's forced movement, bound to the piece, with its motion record m:
// the piece moves before its speed is damped.
kit::Value Script_anon_40_4_40_qvl_Script_DebrisGenerator(kit::Args args)
{
    using namespace fx::debris_constructors;
    const Value m = args[0];
    line(1);
    x += m[hspd];
    y += m[vspd];
    line(2);
    const Value keep = Value(1) - m[damping];
    m[vspd] = m[vspd] * keep;
    m[hspd] = m[hspd] * keep;
    return Value();
}

// qvl_Script_createCone(width, count, center = 90): count angles from
// center - width / 2 in steps of width / count.
kit::Value Script_createCone(kit::Args args)
{
    using namespace fx::debris_constructors;
    const Value width = args[0], count = args[1], center = args.opt(2, 90);
    line(1);
    const Value out = Array();
    line(2);
    for (Value k = 0; k < count; k += 1) array_push(out, center - width / 2 + k * (width / count));
    return out;
}

// qvl_Script_DebrisTypes(): the kinds, made once as shared members.
kit::Value Script_DebrisTypes(kit::Args)
{
    using namespace fx::debris_constructors;
    line(1);
    statics([](const Value& s) {
        const Value fan = ConstArray(135, 112.5, 90, 67.5, 45);
        s[PlantDebris] = New(DebrisGenerator, obj_plant_part, "plant"_s, fan, 2, 0.05);
        s[ImpactDebris] = New(DebrisGenerator, obj_impact, "impact"_s, ConstArray(45, 135, 225, 315), 1.2, 0.05);
        s[RockDebris] = New(DebrisGenerator, obj_rocks, "destruction"_s, fan, 5, 0.05);
        s[DigDebris] = New(DebrisGenerator, obj_rocks, "digdive"_s, fan, 5, 0.05);
        s[MetalDebris] = New(DebrisGenerator, obj_metal, "destruction"_s, fan, 6, 0.05);
        s[SlimeDebris] = New(DebrisGenerator, obj_slime_glob, "destruction"_s, fan, 10, 0.05);
        s[WaterDebris1] = New(DebrisGenerator, obj_water_node, "splash"_s, createCone(120, 8), 4, 0.05);
        s[WaterDebris2] = New(DebrisGenerator, obj_water_node, "splash"_s, createCone(80, 11), 7, 0.14);
        s[SlimeLiquidDebris] = New(DebrisGenerator, obj_slime_node, "splash"_s, createCone(120, 8), 4, 0.05);
        s[WoodDebris] = New(DebrisGenerator, obj_wood, "destruction"_s, fan, 6, 0.05);
    });
    return Value();
}

} // namespace game
