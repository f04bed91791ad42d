// __InputConfigVerbs(): the game's ten verbs with their default bindings
// (Windows virtual-key codes, one-letter texts for letter keys; gamepad input
// constants, a negated stick axis for its negative direction), and the one
// cluster of the four directions.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace config_verbs {
// Keyboard keys.
constexpr double VK_BACK = 0x08;
constexpr double VK_RETURN = 0x0D;
constexpr double VK_SHIFT = 0x10;
constexpr double VK_ESCAPE = 0x1B;
constexpr double VK_SPACE = 0x20;
constexpr double VK_LEFT = 0x25;
constexpr double VK_UP = 0x26;
constexpr double VK_RIGHT = 0x27;
constexpr double VK_DOWN = 0x28;
// Gamepad inputs.
constexpr double FACE_SOUTH = 32769;
constexpr double FACE_EAST = 32770;
constexpr double FACE_WEST = 32771;
constexpr double FACE_NORTH = 32772;
constexpr double START = 32778;
constexpr double DPAD_UP = 32781;
constexpr double DPAD_DOWN = 32782;
constexpr double DPAD_LEFT = 32783;
constexpr double DPAD_RIGHT = 32784;
} // namespace config_verbs

Value Script___InputConfigVerbs(Args)
{
    using namespace config_verbs;
    line(1);
    InputDefineVerb(INPUT_VERB::UP, "up"_s, Array(VK_UP, "W"_s), Array(-INPUT_GAMEPAD_AXIS_LV, DPAD_UP));
    InputDefineVerb(INPUT_VERB::DOWN, "down"_s, Array(VK_DOWN, "S"_s), Array(INPUT_GAMEPAD_AXIS_LV, DPAD_DOWN));
    InputDefineVerb(INPUT_VERB::LEFT, "left"_s, Array(VK_LEFT, "A"_s), Array(-INPUT_GAMEPAD_AXIS_LH, DPAD_LEFT));
    InputDefineVerb(INPUT_VERB::RIGHT, "right"_s, Array(VK_RIGHT, "D"_s), Array(INPUT_GAMEPAD_AXIS_LH, DPAD_RIGHT));
    InputDefineVerb(INPUT_VERB::ACCEPT, "accept"_s, Array("Z"_s, VK_SPACE, VK_RETURN), FACE_SOUTH);
    InputDefineVerb(INPUT_VERB::CANCEL, "cancel"_s, VK_BACK, FACE_EAST);
    InputDefineVerb(INPUT_VERB::ACTION, "action"_s, "X"_s, FACE_WEST);
    InputDefineVerb(INPUT_VERB::SPECIAL, "special"_s, VK_SHIFT, FACE_NORTH);
    InputDefineVerb(INPUT_VERB::PAUSE, "pause"_s, VK_ESCAPE, START);
    InputDefineVerb(INPUT_VERB::JUMP, "jump"_s, Array("Z"_s, VK_SPACE), FACE_SOUTH);
    line(2);
    InputDefineCluster(INPUT_CLUSTER::NAVIGATION, INPUT_VERB::UP, INPUT_VERB::RIGHT, INPUT_VERB::DOWN, INPUT_VERB::LEFT);
    return undefined;
}

} // namespace game
