// The root update object's registration methods, which wrap a callback in a
// component of its phase, file it and switch the phase family on, and the
// family markers and holder runners the flags take.

#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"

namespace game {

namespace core::event_registration {

using namespace core::update;

// What a registration returns.
enum class Result { Nothing, Built, Filed };

// One registration method: its variable, the family flag it switches and
// the internal function it stores there, the component constructor (null:
// the global ComponentWrapper under the wake-up key) and its result.
struct Registration {
    // Fields are references to the variables themselves, so flag and internal are read when a
    // callback is registered, not when the table is built. DefineRegistrationMethods assigns
    // through name even though a row is const.
    const Var& name;
    const Var& flag;
    const Var& internal;
    const Var* constructor;
    Result result;
    const kit::Script& function;
};

// Row order matters: the generated scripts further down pick their row by position. Moving a row
// without its index would make a method switch another family's flag and build another component.
// Several rows may share one flag, as the four on Update do.
const Registration kRegistrations[] = {
    {AddToRoomStartEvents, RoomStart, __RoomStart, &RoomStartComponent, Result::Nothing,
     anon_40_25_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToSelfResurrectedEvents, Respawn, __Respawn, &ResurrectComponent, Result::Filed,
     anon_40_26_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToPlayerResurrectedEvents, PlayerRespawn, __PlayerRespawn, &PlayerResurrectComponent, Result::Filed,
     anon_40_27_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToOnWakeEvents, OnWake, __OnWake, nullptr, Result::Filed, anon_40_28_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToSelfDyingEvents, Dying, __Dying, &DyingComponent, Result::Filed,
     anon_40_29_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToSelfDeathEvents, Death, __Death, &DeathComponent, Result::Filed,
     anon_40_30_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToPlayerDyingEvents, PlayerDying, __PlayerDying, &PlayerDyingComponent, Result::Filed,
     anon_40_31_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToPlayerDeathEvents, PlayerDeath, __PlayerDeath, &PlayerDeathComponent, Result::Filed,
     anon_40_32_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToForcedMovementEvents, Update, __Update, &ForceMoveComponent, Result::Nothing,
     anon_40_33_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToMovementFinishedEvents, Update, __Update, &PostMoveComponent, Result::Nothing,
     anon_40_34_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToAlwaysUpdateEvents, NoDelayUpdate, __NoDelayUpdate, &AlwaysUpdateComponent, Result::Built,
     anon_40_35_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToPreUpdateEvents, Update, __Update, &PreUpdateComponent, Result::Nothing,
     anon_40_36_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
    {AddToUpdateEvents, Update, __Update, &UpdateComponent, Result::Built,
     anon_40_37_40_qvl_Object_ROOT_UPDATEABLE_Create_0},
};

// Shared body of the thirteen registration scripts; args[0] is the callback and args[1] its data.
// It reads NoOpFunction and the row's internal function, so DefineRegistrationMethods has to run
// first.
kit::Value Register(const Registration& r, kit::Args args)
{
    line(1);
    const Value data_value = args[1];
    line(2);
    // The flag changes only while it still holds NoOpFunction, so the first registration turns the
    // family on and later ones leave it alone. For example, AddToPreUpdateEvents stores __Update
    // in Update, and a following AddToUpdateEvents finds it switched and just files its component.
    if (Value(r.flag) == Value(NoOpFunction)) r.flag = Value(r.internal);
    line(3);
    // The callback is bound to the current self, so the component gets a method rather than the
    // bare argument.
    const Value bound = method_builtin(self, args[0]);
    line(4);
    // A null constructor occurs only in the AddToOnWakeEvents row. ComponentWrapper takes the key
    // as an extra first argument, so the bound callback and data move one place along.
    const Value built = r.constructor != nullptr ? New(Value(*r.constructor), bound, data_value)
                                                 : New(game::ComponentWrapper, __on_wake_key, bound, data_value);
    line(5);
    // Filing happens whatever the row's result is; result only picks what the caller sees. Built
    // hands back the component itself, Filed whatever AddComponent returned for it.
    const Value filed = AddComponent(built);
    line(6);
    switch (r.result) {
    case Result::Built:
        return built;
    case Result::Filed:
        return filed;
    case Result::Nothing:
        break;
    }
    return Value();
}

} // namespace core::event_registration

namespace core::update {

// Gives the registration names, family functions and NoOpFunction their method values. It does not
// set the family flags: a flag must already hold NoOpFunction when a callback is registered, or
// Register will not switch it.
void DefineRegistrationMethods()
{
    using namespace core::event_registration;
    for (const Registration& r : kRegistrations) r.name = method(r.function);
    AddToInitializeEvents = method(anon_40_38_40_qvl_Object_ROOT_UPDATEABLE_Create_0);
    // One method value is stored under two names here, and likewise for Update and RoomStart
    // below, so both names refer to the same function.
    __INTERN_ALWAYS_UPDATE = method(NoDelayUpdateMarkerFn);
    __NoDelayUpdate = __INTERN_ALWAYS_UPDATE;
    __INTERN_UPDATE = method(UpdateMarkerFn);
    __Update = __INTERN_UPDATE;
    __INTERN_ROOM_START = method(RoomStartFn);
    __RoomStart = __INTERN_ROOM_START;
    __RoomEnd = method(RoomEndFn);
    __PlayerDying = method(PlayerDyingFn);
    __PlayerDeath = method(PlayerDeathMarkerFn);
    __PlayerRespawn = method(PlayerRespawnMarkerFn);
    __Dying = method(DyingMarkerFn);
    __Death = method(DeathMarkerFn);
    __Respawn = method(RespawnMarkerFn);
    __OnWake = method(OnWakeMarkerFn);
    // Markers do nothing when called, just like this one, so a flag's state shows in which
    // function it holds, not in what a call does. NoOpFunction therefore has to remain a separate
    // value from the markers.
    NoOpFunction = method(NoOpFunctionFn);
}

} // namespace core::update

// n is pasted into the function name, so it must be a literal number; index is the row in
// kRegistrations.
#define LH_REGISTRATION(n, index)                                                                                \
    kit::Value Script_anon_40_##n##_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)                      \
    {                                                                                                            \
        return core::event_registration::Register(core::event_registration::kRegistrations[index], args);       \
    }

// The index is the script number minus 25: script 28 takes row 3, AddToOnWakeEvents. A new
// registration needs both a table row and a matching line here.
LH_REGISTRATION(25, 0)
LH_REGISTRATION(26, 1)
LH_REGISTRATION(27, 2)
LH_REGISTRATION(28, 3)
LH_REGISTRATION(29, 4)
LH_REGISTRATION(30, 5)
LH_REGISTRATION(31, 6)
LH_REGISTRATION(32, 7)
LH_REGISTRATION(33, 8)
LH_REGISTRATION(34, 9)
LH_REGISTRATION(35, 10)
LH_REGISTRATION(36, 11)
LH_REGISTRATION(37, 12)

#undef LH_REGISTRATION

// AddToInitializeEvents(callback, data): room start, self and player
// resurrection, three components.
kit::Value Script_anon_40_38_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    const Value callback = args[0], data_value = args[1];
    line(1);
    // These calls go through the variables, so all three must be assigned by now. Each runs
    // Register separately, binding the callback again and switching its own flag: RoomStart,
    // Respawn, then PlayerRespawn. The filed values from the last two are dropped.
    AddToRoomStartEvents(callback, data_value);
    line(2);
    AddToSelfResurrectedEvents(callback, data_value);
    line(3);
    AddToPlayerResurrectedEvents(callback, data_value);
    return Value();
}

// The markers: empty, each its own function value.
#define LH_EMPTY_METHOD(n)                                                                                       \
    kit::Value Script_anon_40_##n##_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args) { return kit::Value(); }

// Numbers 41 to 43 are absent because those functions have real bodies below.
LH_EMPTY_METHOD(39)
LH_EMPTY_METHOD(40)
LH_EMPTY_METHOD(44)
LH_EMPTY_METHOD(45)
LH_EMPTY_METHOD(46)
LH_EMPTY_METHOD(47)
LH_EMPTY_METHOD(48)
LH_EMPTY_METHOD(49)
LH_EMPTY_METHOD(50)
LH_EMPTY_METHOD(51)
LH_EMPTY_METHOD(65)

#undef LH_EMPTY_METHOD

// __RoomStart(): every room-start component at once.
kit::Value Script_anon_40_41_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    // Update serves here as a key on the room_start holder, not as this object's family flag. The
    // holder is looked up at call time and must exist by then.
    Components[room_start][Update]();
    return Value();
}

// __RoomEnd(): every room-end component at once.
kit::Value Script_anon_40_42_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    Components[room_end][Update]();
    return Value();
}

// __PlayerDying(): every player-dying component at once.
kit::Value Script_anon_40_43_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    // The holder's key is tumbo_dying, although the flag and registration method say PlayerDying.
    Components[tumbo_dying][Update]();
    return Value();
}

} // namespace game
