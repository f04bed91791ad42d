// __InputVibrateClassPlayer(playerIndex): one player's vibration: the events
// queued for it, a pause flag and a strength factor. Its __Update, once a
// frame, advances the events and writes their summed speeds to the device
// record of the player's gamepad.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/kit/MemberCall.h"
#include "game/kit/MemberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_class_player {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputVibrateClassPlayer;

// sum += event.output, the output added where the event holds it; one the
// plain read serves otherwise (unset, an accessor) is read along the queue,
// with its errors.
LH_KIT_INLINE inline void AddOutput(Value& sum, const Value& event, const Var& output, const RValue* ownCell,
                                    const Value& events, int i)
{
    // A number the event holds itself is what the plain read gives: added
    // without the tests for the other kinds of cell.
    if (ownCell != nullptr && ownCell->Kind() == KIND_NUMBER) [[likely]] {
        RValue_AddAssign(sum.v, *ownCell);
        return;
    }
    if (const RValue* cell = PeekMember(event, output, ownCell)) {
        RValue_AddAssign(sum.v, *cell);
        return;
    }
    sum += ReadPath(events, {PathStep(i), output});
}
} // namespace vibrate_class_player

Value Script___InputVibrateClassPlayer(Args args)
{
    statics([](const Value& s) { s[__Update] = method(undefined, vibrate_class_player::Update); });
    line(1);
    __playerIndex = args[0];
    __strength = 1;
    __paused = false;
    __eventArray = Array();
    return undefined;
}

// __Update(): mixes the queue into the player's gamepad for this frame.
Value Script_anon_40_1_40_qvl_Script___InputVibrateClassPlayer(Args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputVibrateSystem()[__deviceMap]; });
    const Value events = __eventArray;

    // Without a gamepad nothing plays: the queue is dropped, forced events too.
    line(1);
    // Read once: the library calls below leave this record alone.
    const Value playerIndex = __playerIndex;
    if (!InputPlayerIsConnected(playerIndex) || !InputPlayerUsingGamepad(playerIndex)) {
        array_resize(events, 0);
        return undefined;
    }
    const int count = array_length(events).Int();
    if (count == 0) return undefined;

    line(2);
    using vibrate_class_player::AddOutput;
    const Value device = InputPlayerGetDevice(playerIndex);
    const bool notPaused = !__paused;
    Value left = 0.0;
    Value right = 0.0;
    // Each event's cells are kept from the frame before while its members
    // stay the same.
    static MemberCells<3> cells;
    static const Var* const members[] = {&__Update, &__outputLeft, &__outputRight};
    // Each kind of event's update, found where its class keeps it.
    static PrototypeCells updates;
    int i = 0;
    for (int n = 0; n < count; ++n) {
        line(3);
        // The event is read where the queue holds it, without a copy of its
        // own: an event's update changes only the event, never the queue.
        const Element element = events[i];
        const RValue* held = element.PeekLocal();
        bool running = true;
        if (held != nullptr && held->Kind() == KIND_STRUCT && held->pObj != nullptr &&
            held->pObj->m_Kind == ZQOBJECT_KIND_STRUCT) [[likely]] {
            const Value event = Value::Object(held->pObj);
            if (notPaused || event[__force]) {
                const auto& found = cells.Of(event.v.pObj, members);
                // The output cells, kept by value: the update could run code
                // that finds other structs' cells here.
                const RValue* outputCells[2] = {found[1], found[2]};
                const SlotMap* table = event.v.pObj->varMap;
                const uint32_t changes = table != nullptr ? table->Changes() : 0;
                running = call_member(event, __Update, found[0], updates).Truth();
                // An update that changed the event's members moved its cells:
                // they are found again.
                if (event.v.pObj->varMap != table || (table != nullptr && table->Changes() != changes)) [[unlikely]] {
                    const auto& own = cells.Of(event.v.pObj, members);
                    outputCells[0] = own[1];
                    outputCells[1] = own[2];
                }
                AddOutput(left, event, __outputLeft, outputCells[0], events, i);
                AddOutput(right, event, __outputRight, outputCells[1], events, i);
            }
        } else if (notPaused || element[__force]) {
            // Anything but a plain struct takes the general reads, and their errors.
            running = element[__Update]().Truth();
            left += ReadPath(events, {PathStep(i), __outputLeft});
            right += ReadPath(events, {PathStep(i), __outputRight});
        }
        // An event's output still counts on the frame it ends.
        if (running) {
            ++i;
        } else {
            array_delete(events, i, 1);
        }
    }

    line(4);
    const Value strength = __strength;
    left = left * strength;
    right = right * strength;
    const Value record = ds_map_find_value(st[_deviceMap], device);
    if (!is_undefined(record)) {
        record[__vibrating] = true;
        record[__left] = left;
        record[__right] = right;
    }
    return undefined;
}

} // namespace game
