// The root update object's component registry: filing, removing and finding
// components in the phase holders, and the holder lookup and runner.

#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"

namespace game {

namespace core::component_registry {

using namespace core::update;

Builtin variable_struct_remove{"variable_struct_remove"};

} // namespace core::component_registry

// AddComponent(component): into the holder of its type, behind the others.
kit::Value Script_anon_40_52_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::component_registry;
    const Value c = args[0];
    const Value key = c[type];
    line(1);
    // A type no phase has gets a whole holder, so that filing it works; no
    // runner queues it.
    if (is_nullish(variable_struct_get(Components, key))) variable_struct_set(Components, key, New(Value(ComponentHolder)));
    line(2);
    const Value holder = variable_struct_get(Components, key);
    line(3);
    c[inst_owner] = id;
    line(4);
    array_push(holder[components_array], c);
    line(5);
    array_push(holder[raw_updates], c[Update]);
    line(6);
    struct_set_from_hash(holder, c[component_id], c);
    return c;
}

// RemoveComponent(component): every entry of it out of its holder's lists,
// the others kept in order, the shared list in element 0 kept.
kit::Value Script_anon_40_53_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::component_registry;
    const Value c = args[0];
    line(1);
    const Value holder = variable_struct_get(Components, c[type]);
    line(2);
    if (is_struct(holder)) {
        const Value context = Struct({{component, c}});
        const Value records = holder[components_array];
        array_resize(records, array_filter_ext(records, method(context, KeepOtherRecordsFn)));
        const Value updates = holder[raw_updates];
        array_resize(updates, array_filter_ext(updates, method(context, KeepOtherUpdatesFn)));
        // The member filed under the record's id goes too: kept, it would
        // hold every removed record for the holder's life. Its name is the
        // digest of the record's address, which the record still has.
        line(3);
        const Value name = core::update::GenerateComponentID(ptr(c));
        if (variable_struct_get(holder, name) == c) variable_struct_remove(holder, name);
    }
    return false;
}

// The filter of the records: those with another id.
kit::Value Script_anon_40_54_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    return args[0][component_id] != Value(component)[component_id];
}

// The filter of the callables: whatever is not callable, and the other ones.
kit::Value Script_anon_40_55_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    const Value element = args[0];
    line(1);
    return !is_callable(element).Truth() || element != Value(component)[Update];
}

// HasComponent(type, component_id).
kit::Value Script_anon_40_56_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value holder = GetComponentTypes(args[0]);
    line(2);
    const Value context = Struct({{component_id, args[1]}});
    return array_any(holder[components_array], method(context, HasIdFn));
}

// The search of HasComponent: a record with the id.
kit::Value Script_anon_40_57_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    return args[0][component_id] == Value(component_id);
}

// GetComponentTypes(type): the holder, made empty when the phase has none.
kit::Value Script_anon_40_58_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    const Value key = args[0];
    line(1);
    if (!variable_struct_exists(Components, key).Truth() || variable_struct_get(Components, key).IsUndefined()) {
        variable_struct_set(Components, key, New(Value(ComponentHolder)));
    }
    line(2);
    return variable_struct_get(Components, key);
}

// UpdateTypes(type): the phase's components at once, in order.
kit::Value Script_anon_40_59_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value holder = GetComponentTypes(args[0]);
    line(2);
    holder[Update]();
    return Value();
}

} // namespace game
