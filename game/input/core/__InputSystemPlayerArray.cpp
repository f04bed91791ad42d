// __InputSystemPlayerArray(): the player array, made on the first call: the
// verb and cluster counts are fixed then, a skipped verb index becomes
// undefined, and the one player is created.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace system_player_array {
constexpr const Script& NewPlayer = anon_40_1_40_qvl_Script___InputSystemPlayerArray;
} // namespace system_player_array

Value Script___InputSystemPlayerArray(Args)
{
    const Value st = statics([](const Value& s) {
        const Value system = __InputSystem();
        with(system, [&] {
            line(1);
            __verbCount = array_length(__verbDefinitionArray);
            __clusterCount = array_length(__clusterDefinitionArray);
            line(2);
            const int count = Value(__verbCount).Int();
            for (int i = 0; i < count; ++i) {
                if (!is_struct(__verbDefinitionArray[i])) __verbDefinitionArray[i] = undefined;
            }
            line(3);
            __playerArray = array_create_ext(INPUT_PLAYER_COUNT, method(undefined, system_player_array::NewPlayer));
        });
        s[_playerArray] = system[__playerArray];
    });
    return st[_playerArray];
}

// Element i of the player array.
Value Script_anon_40_1_40_qvl_Script___InputSystemPlayerArray(Args args)
{
    line(1);
    return New(__InputClassPlayer, args[0]);
}

} // namespace game
