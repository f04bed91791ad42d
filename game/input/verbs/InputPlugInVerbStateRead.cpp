// InputPlugInVerbStateRead(buffer, [playerIndex]): inside an UPDATE_PLAYER
// callback, reads a record InputVerbStateWrite wrote into the player's verb
// states. Press frames come back relative to this frame; held follows the
// clamped value. The verbs take the record's values as they are read, so a
// wrong footer is found only after every verb was set.

#include "game/input/Input.h"
#include "game/input/verbs/VerbStateRecord.h"

namespace game {
using namespace kit;
using namespace input;

namespace verb_state_read {
// "<what> mismatch (expecting "<expected>", got "<got>"".
Value Mismatch(const char* what, const Value& expected, const Value& got)
{
    return Value::String(what) + " mismatch (expecting \""_s + string(expected) + "\", got \""_s + string(got) +
           "\""_s;
}
} // namespace verb_state_read

Value Script_InputPlugInVerbStateRead(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
    });
    const Value buffer = args[0];
    const Value playerIndex = nullish(args.opt(1, 0), 0);
    line(1);
    if (st[_system][__plugInCurrentCallback] != INPUT_PLUG_IN_CALLBACK::UPDATE_PLAYER) {
        __InputError("Cannot call InputPlugInVerbStateRead() outside of a INPUT_PLUG_IN_CALLBACK.UPDATE_PLAYER callback"_s);
    }
    line(2);
    const Value frame = st[_system][__frame];
    const Value header = read_buffer(buffer, kRecordText);
    if (header != Value::String(kRecordHeader)) {
        __InputError(verb_state_read::Mismatch("Header", Value::String(kRecordHeader), header));
    }
    line(3);
    const Value count = read_buffer(buffer, kRecordU16);
    if (count != InputVerbCount()) __InputError(verb_state_read::Mismatch("Verb count", InputVerbCount(), count));
    const Value verbStates = st[_playerArray][playerIndex][__verbStateArray];
    const int n = count.Int();
    for (int i = 0; i < n; ++i) {
        line(4);
        const Value state = verbStates[i];
        state[__prevHeld] = read_buffer(buffer, kRecordBool);
        state[__valueRaw] = read_buffer(buffer, kRecordF32);
        state[__valueClamp] = read_buffer(buffer, kRecordF32);
        state[__pressFrame] = frame - read_buffer(buffer, kRecordS32);
        state[__held] = state[__valueClamp] > 0;
    }
    line(5);
    const Value footer = read_buffer(buffer, kRecordText);
    if (footer != Value::String(kRecordFooter)) {
        __InputError(verb_state_read::Mismatch("Footer", Value::String(kRecordFooter), footer));
    }
    return undefined;
}

} // namespace game
