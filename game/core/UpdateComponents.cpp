// Update components of the root update object: the component record and its
// id, the thirteen phase constructors and the per-phase holder, all defined
// by the root's Create event.

#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"

namespace game {

namespace core::update_components {

using namespace core::update;

// One phase constructor: the variable it is stored in and the key variable
// that gives its phase.
struct PhaseConstructor {
    const Var& name;
    const Var& key;
    const kit::Script& function;
};

const PhaseConstructor kPhaseConstructors[] = {
    {AlwaysUpdateComponent, __always_do_key, anon_40_12_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {PreUpdateComponent, __premain_key, anon_40_13_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {UpdateComponent, __main_key, anon_40_14_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {RoomStartComponent, __room_start_key, anon_40_15_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {ResurrectComponent, __resurrect_key, anon_40_16_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {PlayerResurrectComponent, __player_resurrect_key, anon_40_17_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {MovementComponent, __movement_key, anon_40_18_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {ForceMoveComponent, __forced_movement_key, anon_40_19_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {PostMoveComponent, __post_movement_key, anon_40_20_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {DyingComponent, __actor_dying_key, anon_40_21_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {PlayerDyingComponent, __player_dying_key, anon_40_22_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {DeathComponent, __actor_death_key, anon_40_23_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {PlayerDeathComponent, __player_death_key, anon_40_24_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
};

// A phase constructor's body, run on the new record (self) by the instance
// that constructs it (other): data defaults to a Null, the type to the
// instance's key, and the root's own record builder runs with them.
kit::Value RunPhaseConstructor(const Var& key, kit::Args args)
{
    line(1);
    Value data_value = args[1];
    if (data_value.IsUndefined()) data_value = New(game::Null);
    line(2);
    Value type_key = args[2];
    if (type_key.IsUndefined()) type_key = other[key];
    line(3);
    BuildComponentRecord(type_key, args[0], data_value, Value(other)[GenerateComponentID]);
    return Value();
}

} // namespace core::update_components

namespace core::update {

void BuildComponentRecord(const Value& type_key, const Value& callback, const Value& data_value,
                          const Value& generate_id)
{
    type = type_key;
    update_callback = callback;
    Update = method(ComponentUpdateFn);
    data = is_instanceof(data_value, game::Null).Truth() ? Value() : data_value;
    array_slot = -1;
    component_id = variable_get_hash(generate_id(ptr(self)));
    inst_owner = noone;
}

void DefineComponentMachinery()
{
    using namespace core::update_components;
    GenerateComponentID = method(GenerateComponentIDFn);
    ComponentWrapper = method(undefined, ComponentWrapperFn);
    for (const PhaseConstructor& c : kPhaseConstructors) c.name = method(undefined, c.function);
}

} // namespace core::update

// ComponentHolder(): one phase's records, its flat list of callables and
// the walk that runs them all at once.
kit::Value Script_anon_40_7_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    components_array = Array();
    raw_updates = Array();
    Update = method(HolderUpdateFn);
    return Value();
}

// The holder's Update: every record present when the walk starts, in order;
// one taken out meanwhile shortens the walk instead of being read past the end.
kit::Value Script_anon_40_8_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    const Value records = components_array;
    const int32_t n = records.ArrayLength();
    for (int32_t i = 0; i < n && i < records.ArrayLength(); ++i) {
        const Value record = records[i];
        with(record, [] { Update(); });
    }
    return Value();
}

// GenerateComponentID(value): the digest of the salt and the value's text.
kit::Value Script_anon_40_9_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value s = statics([](const Value& st) { st[salt] = Value(ComponentIdSalt()); });
    line(2);
    return md5_string_utf8(s[salt] + string_of(args[0]));
}

// ComponentWrapper(type, update_callback, data), the root's own.
kit::Value Script_anon_40_10_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    BuildComponentRecord(args[0], args[1], args[2], Value(other)[core::update::GenerateComponentID]);
    return Value();
}

// A record's Update: its callback with its data, as they are now. An owner
// destroyed earlier in the step (an always-phase check may end it) has its
// already queued updates skipped.
kit::Value Script_anon_40_11_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    const Value owner = inst_owner;
    if (owner != noone && !instance_exists(owner).Truth()) return Value();
    const Value callback = update_callback;
    return callback(data);
}

#define LH_PHASE_CONSTRUCTOR(n, index)                                                                           \
    kit::Value Script_anon_40_##n##_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)                      \
    {                                                                                                            \
        return core::update_components::RunPhaseConstructor(core::update_components::kPhaseConstructors[index].key, \
                                                            args);                                               \
    }

LH_PHASE_CONSTRUCTOR(12, 0)
LH_PHASE_CONSTRUCTOR(13, 1)
LH_PHASE_CONSTRUCTOR(14, 2)
LH_PHASE_CONSTRUCTOR(15, 3)
LH_PHASE_CONSTRUCTOR(16, 4)
LH_PHASE_CONSTRUCTOR(17, 5)
LH_PHASE_CONSTRUCTOR(18, 6)
LH_PHASE_CONSTRUCTOR(19, 7)
LH_PHASE_CONSTRUCTOR(20, 8)
LH_PHASE_CONSTRUCTOR(21, 9)
LH_PHASE_CONSTRUCTOR(22, 10)
LH_PHASE_CONSTRUCTOR(23, 11)
LH_PHASE_CONSTRUCTOR(24, 12)

#undef LH_PHASE_CONSTRUCTOR

} // namespace game
