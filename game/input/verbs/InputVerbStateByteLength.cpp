// InputVerbStateByteLength(): a buffer size that holds a verb state record,
// fixed at the first call from the verbs defined then.

#include "game/input/Input.h"
#include "game/input/verbs/VerbStateRecord.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbStateByteLength(Args)
{
    const Value st = statics([](const Value& s) { s[_length] = InputVerbCount() * 20; });
    return st[_length];
}

} // namespace game
