// obj_trash_spawner: a placed maker of trashbags in the master gator's
// arena. The spawners follow the "trash_requested" test of the boss's bus
// (their own always-true one without a boss); the spawner numbered 0 picks
// at most one ready spawner a frame, by a rotating index seeded from the
// microsecond timer, and that one makes a bag and rests for its cooldown.

#include "game/enemies/bosses/gator/GatorArenaNames.h"

namespace game {

namespace enemies::trash_spawner {

using namespace gator_arena;

const kit::Script& CanSpawnFn = anon_40_1_40_qvl_Object_obj_trash_spawner_Create_0;
const kit::Script& TrashRequestedFn = anon_40_2_40_qvl_Object_obj_trash_spawner_Create_0;
const kit::Script& SpawnFn = anon_40_3_40_qvl_Object_obj_trash_spawner_Create_0;

constexpr double kCooldown = 180;

} // namespace enemies::trash_spawner

void Object_obj_trash_spawner_PreCreate_0()
{
    using namespace enemies::trash_spawner;
    line(1);
    event_inherited();
}

void Object_obj_trash_spawner_Create_0()
{
    using namespace enemies::trash_spawner;
    line(1);
    const Value signals = static_get(Signals);
    line(2);
    const Value bus = signals[AddBus](string_of("trash_spawner:{0}"_s, id));
    SignalBus = bus;
    line(3);
    bus[AddSignalType]("can_spawn"_s, method(CanSpawnFn))[AddSignalType]("trash_requested"_s, method(TrashRequestedFn));
    line(4);
    TriggerBus = SignalBus;
    cooldown_time = 0;
    cooldown_period = kCooldown;
    line(5);
    Spawn = method(SpawnFn);
}

// Room Start: the boss's bus as trigger, and the spawners numbered once by
// whichever of them starts first.
void Object_obj_trash_spawner_Other_4()
{
    using namespace enemies::trash_spawner;
    line(1);
    const Value signals = static_get(Signals);
    TriggerBus = signals[ThatMatch]("boss"_s);
    line(2);
    if (Value(TriggerBus) == Value(signals[NullBus])) TriggerBus = SignalBus;
    line(3);
    int64_t counter = 0;
    with(obj_trash_spawner, [&] {
        if (variable_instance_exists(id, "UID"_s).Truth()) return;
        UID = static_cast<double>(counter);
        ++counter;
    });
}

// Begin Step: the coordinator's choice of this frame's spawner.
void Object_obj_trash_spawner_Step_1()
{
    using namespace enemies::trash_spawner;
    // A spawner made after the room started has no number and never
    // coordinates.
    if (!variable_instance_exists(id, "UID"_s).Truth() || Value(UID) != Value(0)) return;
    line(1);
    Value t = get_timer();
    const Value n = instance_number(obj_trash_spawner);
    line(2);
    if (!Value(Value(TriggerBus)[GetSignalStatus]("trash_requested"_s)).Truth()) return;
    line(3);
    with(obj_trash_spawner, [&] {
        if (!Value(Value(SignalBus)[GetSignalStatus]("can_spawn"_s)).Truth()) return true;
        const bool numbered = variable_instance_exists(id, "UID"_s).Truth();
        if (numbered && Value(UID) == t % n) {
            Spawn();
            cooldown_time = cooldown_period;
            return false;
        }
        t += 1;
        return true;
    });
}

// "can_spawn": ready once the cooldown has run out; every evaluation
// lowers it, without a floor.
kit::Value Script_anon_40_1_40_qvl_Object_obj_trash_spawner_Create_0(kit::Args)
{
    using namespace enemies::trash_spawner;
    line(1);
    const Value before = cooldown_time;
    cooldown_time -= 1;
    return before <= Value(0);
}

// "trash_requested" of the spawner's own bus: always.
kit::Value Script_anon_40_2_40_qvl_Object_obj_trash_spawner_Create_0(kit::Args)
{
    using namespace enemies::trash_spawner;
    line(1);
    return true;
}

// Spawn(): one bag at the spawner, falling.
kit::Value Script_anon_40_3_40_qvl_Object_obj_trash_spawner_Create_0(kit::Args)
{
    using namespace enemies::trash_spawner;
    line(1);
    const Value bag = instance_create_layer(x, y, layer, obj_trashbag);
    line(2);
    bag[ini]();
    return kit::Value();
}

} // namespace game
