// __InputRestartTimeout(): whether the last restart lies less than 1000 ms of
// library time back; players collect nothing until then.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace restart_timeout {
constexpr double kTimeout = 1000; // ms
} // namespace restart_timeout

Value Script___InputRestartTimeout(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value system = st[_system];
    return system[__time] - system[__restartTime] < restart_timeout::kTimeout;
}

} // namespace game
