// The cursor index of a level room's name piece.

#include "game/core/LevelRoomIndex.h"

#include "game/core/CoreNames.h"

namespace game::core {

kit::Value LevelRoomIndex(const kit::Value& piece)
{
    using namespace kit;
    const Value digits = string_digits(piece);
    if (digits == ""_s) return Value();
    return max_of(real(digits) - 1, 0);
}

} // namespace game::core
