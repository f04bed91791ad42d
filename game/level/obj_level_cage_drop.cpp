// obj_level_cage_drop: the end of a level part without a boss. The part's
// cage comes down on the cage sequence placed in the room; this piece holds
// that sequence at its first frame from the room's start, and once the
// sensor region it stands in reports "pressed" it lets the cage's own
// play_seq run the sequence, once. The cage's ini (a respawn) rewinds and
// pauses the sequence again, and that re-arms the drop: a second press drops
// the cage anew.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::cage_drop {

using namespace kit;

inline Var name{"name"}, armed{"armed"}, region{"region"}, cage_element{"cage_element"}, x{"x"}, y{"y"},
    SignalBus{"SignalBus"}, GetSignalStatus{"GetSignalStatus"}, play_seq{"play_seq"};
inline Builtin instance_position{"instance_position"}, instance_exists{"instance_exists"},
    layer_get_all{"layer_get_all"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_get_element_type{"layer_get_element_type"}, layer_sequence_get_sequence{"layer_sequence_get_sequence"},
    layer_sequence_headpos{"layer_sequence_headpos"},
    layer_sequence_get_headpos{"layer_sequence_get_headpos"}, layer_sequence_pause{"layer_sequence_pause"},
    layer_sequence_is_paused{"layer_sequence_is_paused"};

// A room layer element that is a sequence.
constexpr double kSequenceElement = 8;

// The room's first element of the cage sequence (seq_cage), or -1.
Value CageElement()
{
    const Value layers = layer_get_all();
    for (int32_t i = 0; i < layers.ArrayLength(); ++i) {
        const Value elements = layer_get_all_elements(Value(layers[i]));
        for (int32_t k = 0; k < elements.ArrayLength(); ++k) {
            const Value element = elements[k];
            if (layer_get_element_type(element) != Value(kSequenceElement)) continue;
            // The element's sequence, as the sequence's own struct.
            const Value sequence = layer_sequence_get_sequence(element);
            if (sequence.IsStruct() && Value(sequence[name]) == "seq_cage"_s) return element;
        }
    }
    return -1;
}

// Whether the region's bus reports "pressed" this frame.
bool Pressed(const Value& sensor)
{
    if (!instance_exists(sensor).Truth()) return false;
    const Value bus = sensor[SignalBus];
    return bus.IsStruct() && bus[GetSignalStatus]("pressed"_s).Truth();
}

} // namespace level::cage_drop

void Object_obj_level_cage_drop_Create_0()
{
    using namespace level::cage_drop;
    line(1);
    armed = true;
    line(2);
    region = noone;
    cage_element = -1;
}

// Room Start: the region under the drop, and the cage's sequence held at
// its first frame until the press.
void Object_obj_level_cage_drop_Other_4()
{
    using namespace level::cage_drop;
    line(1);
    region = instance_position(x, y, obj_sensor_region);
    line(2);
    const Value element = CageElement();
    cage_element = element;
    line(3);
    if (element != Value(-1)) {
        layer_sequence_headpos(element, 0);
        layer_sequence_pause(element);
    }
}

// Step: a press lets the cage drop; a sequence rewound and paused (the
// cage's ini) arms the drop again.
void Object_obj_level_cage_drop_Step_0()
{
    using namespace level::cage_drop;
    line(1);
    const Value element = cage_element;
    if (element == Value(-1)) return;
    line(2);
    if (!Value(armed).Truth()) {
        if (layer_sequence_is_paused(element).Truth() && layer_sequence_get_headpos(element) == Value(0)) armed = true;
        return;
    }
    line(3);
    if (!Pressed(region)) return;
    line(4);
    armed = false;
    with(obj_cage, [] { play_seq(); });
}

} // namespace game
