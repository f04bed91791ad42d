// __InputVibrateClassPlayer(playerIndex): one player's vibration: the events
// queued for it, a pause flag and a strength factor. Its __Update, once a
// frame, advances the events and writes their summed speeds to the device
// record of the player's gamepad.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/input/vibration/VibrationSteps.h"
#include "game/kit/Cells.h"
#include "game/kit/CurveEvaluate.h"
#include "game/kit/MemberCall.h"
#include "game/kit/MemberCells.h"
#include "game/kit/NumberCells.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_class_player {
constexpr const Script& Update = anon_40_1_40_qvl_Script___InputVibrateClassPlayer;

// A sum of the events' outputs. While every output added is a number the
// event holds itself it is kept as a plain real, which is what adding those
// numbers to a real value one by one gives; the first output of another kind
// (unset, an accessor, not a number) makes it a value, and from there on
// each output is read and added as the script adds it, with its errors.
class OutputSum {
public:
    // sum += event.output, the output read where the event holds it.
    LH_KIT_INLINE void Add(const Value& event, const Var& output, const Cell* ownCell, const Value& events, int i)
    {
        if (plain_ && holds_real(ownCell)) [[likely]] {
            real_ += real_in(*ownCell);
            return;
        }
        AddOfAnyKind(event, output, ownCell, events, i);
    }
    // sum += what the general read of an element's output gave.
    void Add(const Value& read)
    {
        MakeValue();
        value_ += read;
    }
    Value get() const { return plain_ ? Value(real_) : value_; }

    // left += event.outputLeft; right += event.outputRight, in that order.
    // While both sums are plain and both outputs numbers the event holds
    // itself, the two adds share one test; anything else takes them one by one.
    LH_KIT_INLINE static void AddBoth(OutputSum& left, OutputSum& right, const Value& event,
                                      const Cell* const (&cells)[2], const Value& events, int i)
    {
        if ((left.plain_ & right.plain_) && holds_real(cells[0]) && holds_real(cells[1])) [[likely]] {
            left.real_ += real_in(*cells[0]);
            right.real_ += real_in(*cells[1]);
            return;
        }
        left.Add(event, __outputLeft, cells[0], events, i);
        right.Add(event, __outputRight, cells[1], events, i);
    }

private:
    void MakeValue()
    {
        if (!plain_) return;
        value_ = real_;
        plain_ = false;
    }
    [[gnu::noinline]] void AddOfAnyKind(const Value& event, const Var& output, const Cell* ownCell,
                                        const Value& events, int i)
    {
        MakeValue();
        if (holds_real(ownCell)) {
            add_from(value_, *ownCell);
            return;
        }
        if (const Cell* cell = PeekMember(event, output, ownCell)) {
            add_from(value_, *cell);
            return;
        }
        value_ += ReadPath(events, {PathStep(i), output});
    }

    double real_ = 0.0;
    bool plain_ = true;
    Value value_;
};

// The members the mix finds in each event: the update and the outputs it
// calls and adds, then those of the four event classes' updates. (Finding
// only a class's own members, when its first event asks for them, made
// fewer searches but timed slower.)
enum EventMember {
    kUpdate, kOutputLeft, kOutputRight, kTime, kDuration, kStrengthLeft, kStrengthRight, kRepeats, kCurve,
    kTimeInPhase, kSustainLevel, kPhase, kAttack, kDecay, kSustain, kRelease, kEventMembers
};
using EventCells = QueueMemberCells<kEventMembers>::Cells;

// An event of the library's own classes whose update is its class's own
// (the compiled method the call would run at once) and whose members all
// hold numbers is updated here, on the cells the mix holds for it: the step
// its update would make on the same cells, which runs no other code, raises
// no error and adds no member. Anything else returns false, the event left
// as it was, and the update is called.
LH_KIT_INLINE inline bool UpdateInPlace(CompiledScriptFunction update, const EventCells& c, double step, bool* running)
{
    using namespace vibration_steps;
    const auto n = [&](int m) { return NumberCell(c[m]); };
    if (update == anon_40_1_40_qvl_Script___InputVibrateClassConstant.native) {
        if (!hold_numbers<kTime, kDuration>(c)) return false;
        *running = ConstantStep(n(kTime), n(kDuration), step);
        return true;
    }
    if (update == anon_40_1_40_qvl_Script___InputVibrateClassADSR.native) {
        if (!hold_numbers<kTimeInPhase, kSustainLevel, kPhase, kStrengthLeft, kStrengthRight, kOutputLeft,
                          kOutputRight, kAttack, kDecay, kSustain, kRelease>(c)) {
            return false;
        }
        *running = EnvelopeStep({n(kTimeInPhase), n(kSustainLevel), n(kPhase), n(kStrengthLeft), n(kStrengthRight),
                                 n(kOutputLeft), n(kOutputRight), n(kAttack), n(kDecay), n(kSustain), n(kRelease)},
                                step);
        return true;
    }
    if (update == anon_40_1_40_qvl_Script___InputVibrateClassCurve.native) {
        // Only a curve read in place, of one channel: any other runs the
        // curve built-ins, which the update makes.
        const CurveChannel channel = sole_curve_channel(c[kCurve]);
        if (!channel ||
            !hold_numbers<kTime, kDuration, kStrengthLeft, kStrengthRight, kOutputLeft, kOutputRight>(c)) {
            return false;
        }
        double t = 1;
        *running = CurveClock(n(kTime), n(kDuration), step, &t);
        CurveScale(CurveLevel(channel, t), n(kStrengthLeft), n(kStrengthRight), n(kOutputLeft), n(kOutputRight));
        return true;
    }
    if (update == anon_40_1_40_qvl_Script___InputVibrateClassPulse.native) {
        if (!hold_numbers<kTime, kDuration, kRepeats, kStrengthLeft, kStrengthRight, kOutputLeft, kOutputRight>(c)) {
            return false;
        }
        *running = PulseStep({n(kTime), n(kDuration), n(kRepeats), n(kStrengthLeft), n(kStrengthRight),
                              n(kOutputLeft), n(kOutputRight)},
                             step);
        return true;
    }
    return false;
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
    const Value device = InputPlayerGetDevice(playerIndex);
    const bool notPaused = !__paused;
    vibrate_class_player::OutputSum left;
    vibrate_class_player::OutputSum right;
    // Each event's cells, and its update where its class keeps it, are kept
    // from the frame before, by its place in the queue, while its members and
    // its class's stay the same.
    static QueueMemberCells<vibrate_class_player::kEventMembers> cells;
    static const Var* const members[] = {&__Update,        &__outputLeft,  &__outputRight, &__time,
                                         &__duration,      &__strengthLeft, &__strengthRight, &__repeats,
                                         &__curve,         &__timeInPhase, &__sustainLevel, &__phase,
                                         &__attack,        &__decay,       &__sustain,      &__release};
    // The frame's time in milliseconds, as each update reads it: only the
    // main loop, between frames, changes it.
    const double step = delta_time.Real() / 1000;
    // The queue's body, read where it lies: the reference is this frame's
    // own constant, so only the body's length and elements, which an update
    // or a deletion moves, are read again for each event.
    const ArrayElements queue(events);
    // The event as the update's target: one value, given each event's
    // struct in turn.
    Value event = Value::Object(nullptr);
    int i = 0;
    for (int remaining = count; remaining != 0; --remaining) {
        line(3);
        // The event is read where the queue holds it, without a copy of its
        // own: an event's update changes only the event, never the queue.
        const Cell* held = queue.at(i);
        bool running = true;
        if (holds_plain_struct(held)) [[likely]] {
            ZQObjectBase* const object = held->pObj;
            event.v.pObj = object;
            if (notPaused || event[__force]) {
                const auto& found = cells.At(static_cast<uint32_t>(i), object, members);
                // The output cells, kept by value: the update could run code
                // that finds other structs' cells here.
                const Cell* outputCells[2] = {found.cells[vibrate_class_player::kOutputLeft],
                                              found.cells[vibrate_class_player::kOutputRight]};
                const Cell* update = found.First(object, __Update);
                if (!vibrate_class_player::UpdateInPlace(direct_method(update), found.cells, step, &running))
                    [[unlikely]] {
                    // The table the entry was just proved against, and its count.
                    const SlotMap* table = found.map;
                    const uint32_t changes = found.changes;
                    running = call_found_member(event, __Update, update).Truth();
                    // An update that changed the event's members moved its
                    // cells: they are found again.
                    if (object->varMap != table || (table != nullptr && table->Changes() != changes)) [[unlikely]] {
                        const auto& own = cells.At(static_cast<uint32_t>(i), object, members);
                        outputCells[0] = own.cells[vibrate_class_player::kOutputLeft];
                        outputCells[1] = own.cells[vibrate_class_player::kOutputRight];
                    }
                }
                vibrate_class_player::OutputSum::AddBoth(left, right, event, outputCells, events, i);
            }
        } else {
            const Element element = events[i];
            if (notPaused || element[__force]) {
                // Anything but a plain struct takes the general reads, and their errors.
                running = element[__Update]().Truth();
                left.Add(ReadPath(events, {PathStep(i), __outputLeft}));
                right.Add(ReadPath(events, {PathStep(i), __outputRight}));
            }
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
    const Value leftSpeed = left.get() * strength;
    const Value rightSpeed = right.get() * strength;
    const Value record = ds_map_find_value(st[_deviceMap], device);
    if (!is_undefined(record)) {
        record[__vibrating] = true;
        record[__left] = leftSpeed;
        record[__right] = rightSpeed;
    }
    return undefined;
}

} // namespace game
