// InputVerbStateWrite(buffer, [playerIndex]): writes the player's verb
// states into the buffer as one record at its position: the header, the
// verb count, per verb its previous held state, raw and clamped values and
// the frames since its last press, and the footer. The frames are relative
// to this frame, so a reader with other frame numbers can take them back.
//
// A verb never pressed is an infinite number of frames ago. The record's
// 32-bit field cannot hold that: it is written as 0, what the engine's
// integer conversion makes of an infinite value, so the reader sees a press
// in its own frame (the record keeps that meaning, the file format has no
// "never" value). Finite differences beyond the 32-bit range keep their
// low 32 bits.

#include <cmath>

#include "game/input/Input.h"
#include "game/input/verbs/VerbStateRecord.h"

namespace game {
using namespace kit;
using namespace input;

namespace verb_state_write {
// The frames since a press, as the record's signed 32-bit field holds them.
Value FramesSince(const Value& frame, const Value& pressFrame)
{
    const double since = (frame - pressFrame).Real();
    if (!std::isfinite(since)) return 0;
    return since;
}
} // namespace verb_state_write

Value Script_InputVerbStateWrite(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value buffer = args[0];
    const Value playerIndex = nullish(args.opt(1, 0), 0);
    line(1);
    const Value frame = st[_system][__frame];
    const Value count = InputVerbCount();
    line(2);
    buffer_write(buffer, kRecordText, Value::String(kRecordHeader));
    buffer_write(buffer, kRecordU16, count);
    const Value verbStates = st[_playerArray][playerIndex][__verbStateArray];
    const int n = count.Int();
    for (int i = 0; i < n; ++i) {
        line(3);
        const Value state = verbStates[i];
        buffer_write(buffer, kRecordBool, state[__prevHeld]);
        buffer_write(buffer, kRecordF32, state[__valueRaw]);
        buffer_write(buffer, kRecordF32, state[__valueClamp]);
        buffer_write(buffer, kRecordS32, verb_state_write::FramesSince(frame, state[__pressFrame]));
    }
    line(4);
    buffer_write(buffer, kRecordText, Value::String(kRecordFooter));
    return undefined;
}

} // namespace game
