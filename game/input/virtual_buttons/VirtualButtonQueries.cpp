// The virtual button's state as the last collection left it (methods of
// __InputClassVirtualButton, the button as self); a destroyed button reads
// as free and still.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace virtual_button_queries {
// A field, or 0 on a destroyed button.
Value Live(const Var& field)
{
    if (__destroyed) return 0;
    return field;
}

// The touch's movement since the last frame along one axis; 0 before two
// points are known.
Value Moved(const Var& now, const Var& before)
{
    if (__destroyed) return 0;
    const Value previous = before;
    if (is_undefined(previous)) return 0;
    return Value(now) - previous;
}
} // namespace virtual_button_queries

// Pressed()
Value Script_anon_40_30_40_qvl_Script___InputClassVirtualButton(Args)
{
    if (__destroyed) return false;
    return !__prevHeld && __held;
}

// Check()
Value Script_anon_40_31_40_qvl_Script___InputClassVirtualButton(Args)
{
    if (__destroyed) return false;
    return __held;
}

// Released()
Value Script_anon_40_32_40_qvl_Script___InputClassVirtualButton(Args)
{
    if (__destroyed) return false;
    return __prevHeld && !__held;
}

// GetX()
Value Script_anon_40_33_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__normalizedX);
}

// GetY()
Value Script_anon_40_34_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__normalizedY);
}

// GetTouchX()
Value Script_anon_40_35_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__touchX);
}

// GetTouchY()
Value Script_anon_40_36_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__touchY);
}

// GetTouchDX()
Value Script_anon_40_37_40_qvl_Script___InputClassVirtualButton(Args)
{
    line(1);
    return virtual_button_queries::Moved(__touchX, __prevX);
}

// GetTouchDY()
Value Script_anon_40_38_40_qvl_Script___InputClassVirtualButton(Args)
{
    line(1);
    return virtual_button_queries::Moved(__touchY, __prevY);
}

// GetTouchStartX()
Value Script_anon_40_39_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__touchStartX);
}

// GetTouchStartY()
Value Script_anon_40_40_40_qvl_Script___InputClassVirtualButton(Args)
{
    return virtual_button_queries::Live(__touchStartY);
}

} // namespace game
