// The instance layer order keeper obj_keep_order: at creation it records
// which instances lie on the surface and the underground instance layers
// and in what order; each time the underground tile layer is shown or
// hidden it puts the recorded instances of the side now shown back in their
// recorded order, the layer's later arrivals in front of them, so the
// recorded ones draw over the rest as the room placed them.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::keep_order {

using namespace kit;

inline const Var lst{"lst"}, ug{"ug"}, grab{"grab"}, fix{"fix"}, visible{"visible"}, id{"id"}, layer{"layer"};
inline const Builtin layer_exists{"layer_exists"}, layer_get_id{"layer_get_id"}, layer_create{"layer_create"},
    layer_add_instance{"layer_add_instance"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_get_element_type{"layer_get_element_type"}, layer_instance_get_instance{"layer_instance_get_instance"},
    layer_get_visible{"layer_get_visible"}, variable_struct_set{"variable_struct_set"},
    variable_struct_get{"variable_struct_get"}, instance_exists{"instance_exists"}, array_push{"array_push"};

const kit::Script& GrabFn = anon_40_318_40_qvl_Object_obj_keep_order_Create_0;
const kit::Script& FixFn = anon_40_726_40_qvl_Object_obj_keep_order_Create_0;

// The element type of an instance on a layer.
constexpr double kInstanceElement = 2;

} // namespace fx::keep_order

void Object_obj_keep_order_Create_0()
{
    using namespace fx::keep_order;
    line(1);
    visible = false;
    line(2);
    const Value own = layer_exists("keep_order"_s).Truth() ? layer_get_id("keep_order"_s)
                                                            : layer_create(0, "keep_order"_s);
    layer_add_instance(own, id);
    line(3);
    lst = Struct({});
    line(4);
    ug = false;
    line(5);
    grab = method(GrabFn);
    line(6);
    grab("Instances"_s);
    grab("UndergroundInstances"_s);
    line(7);
    fix = method(FixFn);
}

void Object_obj_keep_order_Step_2()
{
    using namespace fx::keep_order;
    line(1);
    if (!layer_exists("TilesUnderground"_s).Truth()) return;
    line(2);
    const Value vis = layer_get_visible("TilesUnderground"_s);
    line(3);
    if (vis != Value(ug)) {
        ug = vis;
        fix(vis.Truth() ? Value("UndergroundInstances"_s) : Value("Instances"_s));
    }
}

// grab(layer_name): the instances on the named layer, front first, recorded
// under its name (an empty record for a missing layer).
kit::Value Script_anon_40_318_40_qvl_Object_obj_keep_order_Create_0(kit::Args args)
{
    using namespace fx::keep_order;
    const Value name = args[0];
    line(1);
    const Value found = Array();
    line(2);
    if (layer_exists(name).Truth()) {
        const Value elements = layer_get_all_elements(name);
        for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
            const Value element = elements[i];
            if (layer_get_element_type(element) == kInstanceElement) array_push(found, layer_instance_get_instance(element));
        }
    }
    line(3);
    variable_struct_set(lst, name, found);
    return Value();
}

// fix(layer_name): the recorded instances still on the named layer put at
// its front in recorded order, then the layer's other live instances put in
// front of them in their own order.
kit::Value Script_anon_40_726_40_qvl_Object_obj_keep_order_Create_0(kit::Args args)
{
    using namespace fx::keep_order;
    const Value name = args[0];
    line(1);
    if (!layer_exists(name).Truth()) return Value();
    line(2);
    const Value lid = layer_get_id(name);
    const Value recorded = variable_struct_get(lst, name);
    int32_t n = 0;
    line(3);
    for (int32_t i = recorded.ArrayLength() - 1; i >= 0; --i) {
        const Value inst = recorded[i];
        if (instance_exists(inst).Truth() && inst[layer] == lid) {
            layer_add_instance(lid, inst);
            ++n;
        }
    }
    line(4);
    const Value els = layer_get_all_elements(lid);
    const Value cur = Array();
    line(5);
    for (int32_t i = n; i < els.ArrayLength(); ++i) {
        const Value inst = layer_instance_get_instance(els[i]);
        if (instance_exists(inst).Truth()) array_push(cur, inst);
    }
    line(6);
    for (int32_t i = cur.ArrayLength() - 1; i >= 0; --i) layer_add_instance(lid, cur[i]);
    return Value();
}

} // namespace game
