// The signal bridge obj_signals_bridge: while the "pressed" signal of the
// instance it watches is on, it writes `value_on_true` into the variable
// `variable_to_set` of `obj_to_target`, so a piece that only reads a
// variable of its own can be driven by a button or a sensor region.
// Nothing is written while the signal is off: the variable keeps what it
// last held. Its bus exists only so that the signal system runs its test
// each frame; its own "pressed" always reads as off.

#include "game/level/signals/SignalNames.h"

namespace game {

namespace level::signals_bridge {

using namespace level::signals;

const kit::Script& BridgeTestFn = anon_40_1_40_qvl_Object_obj_signals_bridge_Create_0;

} // namespace level::signals_bridge

void Object_obj_signals_bridge_PreCreate_0()
{
    using namespace level::signals_bridge;
    line(1);
    signal_obj = noone;
    obj_to_target = noone;
    variable_to_set = ""_s;
    value_on_true = undefined;
}

void Object_obj_signals_bridge_Create_0()
{
    using namespace level::signals_bridge;
    line(1);
    const Value bus = static_get(Signals)[AddBus](string_of("ephemeral:{0}"_s, id));
    SignalBus = bus;
    line(2);
    bus[AddSignalType]("pressed"_s, method(BridgeTestFn));
}

// The bridge's test: the watched instances asked in turn (the last one
// decides), the target written while the answer is on; always undefined.
kit::Value Script_anon_40_1_40_qvl_Object_obj_signals_bridge_Create_0(kit::Args)
{
    using namespace level::signals_bridge;
    line(1);
    Value result = false;
    line(2);
    with(signal_obj, [&] {
        // An instance that carries no bus has no signal to give: off.
        const Value bus = struct_get_from_hash(self, SignalBus);
        result = is_struct(bus).Truth() ? Value(bus[GetSignalStatus]("pressed"_s)) : Value(false);
    });
    line(3);
    if (result.Truth()) variable_struct_set(obj_to_target, variable_to_set, value_on_true);
    line(4);
    return Value();
}

} // namespace game
