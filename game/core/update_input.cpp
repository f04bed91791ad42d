// The script update_input: the input verbs sampled once per frame into the
// calling instance's j_ fields with a 64-frame press history of jump and
// action, the window query on such a history, and the cleared input of a
// frame without input.

#include <bit>
#include <cmath>
#include <cstdint>

#include "game/core/PlayerNames.h"

namespace game {

namespace core::update_input {

using namespace core::player;

Builtin point_direction{"point_direction"}, angle_difference{"angle_difference"};

// The verbs sampled, by their index in the game's verb list.
constexpr double UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, ACTION = 6, JUMP = 9;

// Half the sector each direction owns around its axis, in degrees.
constexpr double kSectorHalf = 60;

// A press history shifted one frame older with this frame's flag in bit 0;
// the oldest press falls out of the top.
Value Shifted(const Value& history, bool pressed)
{
    const uint64_t bits = static_cast<uint64_t>(history.Int64());
    return integer(static_cast<int64_t>((bits << 1) | (pressed ? 1u : 0u)));
}

bool InSector(const Value& dir, double target)
{
    const Value d = angle_difference(dir, target);
    return d >= -kSectorHalf && d <= kSectorHalf;
}

double Count(const Var& flag)
{
    return flag.get().Truth() ? 1 : 0;
}

} // namespace core::update_input

// update_input(): the verbs of this frame into self's fields.
kit::Value Script_update_input(kit::Args)
{
    using namespace core::update_input;
    line(1);
    j_right = InputCheck(RIGHT);
    j_left = InputCheck(LEFT);
    j_up = InputCheck(UP);
    j_down = InputCheck(DOWN);
    line(2);
    const Value ax = InputValue(RIGHT) - InputValue(LEFT);
    const Value ay = InputValue(DOWN) - InputValue(UP);
    line(3);
    // A full digital diagonal keeps the held flags; anything else is read by
    // the sector its direction falls in.
    const bool moved = ax != 0 || ay != 0;
    const bool full_diagonal = std::fabs(ax.Real()) == 1 && std::fabs(ay.Real()) == 1;
    line(4);
    if (moved && !full_diagonal) {
        const Value dir = point_direction(0, 0, ax, ay);
        j_right = InSector(dir, 0);
        j_up = InSector(dir, 90);
        j_left = InSector(dir, 180);
        j_down = InSector(dir, 270);
    }
    line(5);
    j_hor = Count(j_right) - Count(j_left);
    j_ver = Count(j_down) - Count(j_up);
    line(6);
    j_up_pressed = InputPressed(UP);
    j_down_pressed = InputPressed(DOWN);
    j_left_pressed = InputPressed(LEFT);
    j_right_pressed = InputPressed(RIGHT);
    line(7);
    j_dir = static_cast<double>(static_cast<float>(point_direction(0, 0, ax, ay).Real()));
    line(8);
    j_action_pressed = InputPressed(ACTION);
    j_action_held = InputCheck(ACTION);
    j_action_buffer = Shifted(j_action_buffer, j_action_pressed.get().Truth());
    line(9);
    j_jump_pressed = InputPressed(JUMP);
    j_jump_held = InputCheck(JUMP);
    j_jump_buffer = Shifted(j_jump_buffer, j_jump_pressed.get().Truth());
    return Value();
}

// get_input_buffer_result(buffer, frames, count = 1): whether exactly count
// presses lie in the newest frames of the history.
kit::Value Script_get_input_buffer_result(kit::Args args)
{
    using namespace core::update_input;
    line(1);
    const Value count = args.opt(2, 1);
    line(2);
    // The shift count wraps at 64, as the runtime's integer shift does.
    const uint64_t shift = static_cast<uint64_t>(args[1].Int64()) & 63u;
    const uint64_t masked = static_cast<uint64_t>(args[0].Int64()) & ((uint64_t{1} << shift) - 1);
    line(3);
    const double n = std::popcount(masked);
    line(4);
    return Value(n) == count;
}

// clear_input(): the fields of a frame without input; the press histories
// keep their older presses.
kit::Value Script_clear_input(kit::Args)
{
    using namespace core::update_input;
    line(1);
    j_right = false;
    j_left = false;
    j_up = false;
    j_down = false;
    j_hor = Count(j_right) - Count(j_left);
    j_ver = Count(j_down) - Count(j_up);
    j_up_pressed = false;
    j_down_pressed = false;
    j_left_pressed = false;
    j_right_pressed = false;
    j_dir = 0;
    j_action_pressed = false;
    j_action_held = false;
    j_jump_pressed = false;
    j_jump_held = false;
    return Value();
}

} // namespace game
