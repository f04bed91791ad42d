// The virtual button's touch history (methods of __InputClassVirtualButton,
// the button as self): a ring of 11 points, newest first, made once when
// recording is switched on and reused by every push.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace virtual_button_history {
constexpr int kSamples = INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES + 1;

// The count a direction or distance query may use, after the library error
// for one outside 1 to 10 (then undefined is given back).
bool CheckedFrames(const Value& frames)
{
    if (frames <= 0) {
        line(1);
        __InputError("Number of sampling frames must be 1 or greater"_s);
        return false;
    }
    if (frames > INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES) {
        line(2);
        __InputError("Number of sampling frames ("_s, frames, ") cannot exceed INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES ("_s,
                     INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES, ")"_s);
        return false;
    }
    return true;
}

// The segments the ring holds for a count of frames.
Value Segments(const Value& frames)
{
    return min(__historyCount - 1, frames, INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES);
}
} // namespace virtual_button_history

// RecordHistory(state)
Value Script_anon_40_41_40_qvl_Script___InputClassVirtualButton(Args args)
{
    using namespace virtual_button_history;
    if (__destroyed) return undefined;
    const Value state = args[0];
    __recordHistory = state;
    const Value recording = is_array(__historyArray);
    if (state != recording) {
        line(1);
        if (!recording) {
            const Value ring = Array();
            for (int i = 0; i < kSamples; ++i) array_push(ring, Struct({{x, undefined}, {y, undefined}}));
            __historyArray = ring;
        } else {
            __historyArray = undefined;
        }
        __historyCount = 0;
    }
    return self;
}

// GetHistory(): the ring itself.
Value Script_anon_40_42_40_qvl_Script___InputClassVirtualButton(Args)
{
    if (__destroyed) return undefined;
    return __historyArray;
}

// GetHistoryDirection([frames]): from the point that many frames back to
// the newest.
Value Script_anon_40_43_40_qvl_Script___InputClassVirtualButton(Args args)
{
    using namespace virtual_button_history;
    if (__destroyed) return undefined;
    const Value frames = args.opt(0, INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES);
    if (!CheckedFrames(frames)) return undefined;
    const Value n = Segments(frames);
    if (n <= 0) return 0;
    line(3);
    const Value oldest = __historyArray[n];
    const Value newest = __historyArray[0];
    return point_direction(oldest[x], oldest[y], newest[x], newest[y]);
}

// GetHistoryDistance([frames]): the length of the path over that many
// frames (whole segments only).
Value Script_anon_40_44_40_qvl_Script___InputClassVirtualButton(Args args)
{
    using namespace virtual_button_history;
    if (__destroyed) return undefined;
    const Value frames = args.opt(0, INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES);
    if (!CheckedFrames(frames)) return undefined;
    const Value n = Segments(frames);
    if (n <= 0) return 0;
    line(3);
    Value distance = 0;
    const int segments = static_cast<int>(floor(n).Real());
    for (int i = 0; i < segments; ++i) {
        const Value a = __historyArray[i];
        const Value b = __historyArray[i + 1];
        distance += point_distance(a[x], a[y], b[x], b[y]);
    }
    return distance;
}

// GetHistorySpeed([frames]): the mean path length per frame, over at most
// the ring's segments.
Value Script_anon_40_45_40_qvl_Script___InputClassVirtualButton(Args args)
{
    using namespace virtual_button_history;
    if (__destroyed) return undefined;
    const Value frames = args.opt(0, INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES);
    const Value n = Segments(frames);
    if (n <= 0) return 0;
    line(1);
    return self[GetHistoryDistance](n) / n;
}

// __HistoryPush(x, y): the oldest sample becomes the newest.
Value Script_anon_40_49_40_qvl_Script___InputClassVirtualButton(Args args)
{
    line(1);
    const Value ring = __historyArray;
    const Value sample = ring[INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES];
    sample[x] = args[0];
    sample[y] = args[1];
    array_delete(ring, INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES, 1);
    array_insert(ring, 0, sample);
    __historyCount += 1;
    return undefined;
}

} // namespace game
