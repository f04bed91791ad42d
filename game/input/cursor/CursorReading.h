#pragma once
// What InputCursorX, InputCursorY, InputCursorDX and InputCursorDY share: a
// player's cursor position, or its last movement, converted from room space
// into the space the caller asks for (room space when none is given), in the
// transform's one result struct.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game::input_cursor {

// args: [playerIndex], [coordSpace]. The movement goes through the
// conversion as a point would, so in GUI or window space the view's position
// enters it.
inline kit::Value CursorInSpace(const kit::Value& playerArray, const kit::Args& args, bool movement)
{
    using namespace kit;
    line(1);
    const Value record = playerArray[args.opt(0, 0)];
    const Value space = nullish(args[1], INPUT_COORD_SPACE::ROOM);
    Value px = record[__x];
    Value py = record[__y];
    if (movement) {
        px -= record[__prevX];
        py -= record[__prevY];
    }
    line(2);
    return __InputCursorTransformCoordinate(px, py, INPUT_COORD_SPACE::ROOM, space, undefined);
}

} // namespace game::input_cursor
