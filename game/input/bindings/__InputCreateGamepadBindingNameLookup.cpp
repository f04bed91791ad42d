// __InputCreateGamepadBindingNameLookup(): a new map from gamepad binding to
// its display name (a negated stick axis names the axis' negative direction).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace gamepad_binding_names {
struct Entry {
    // Signed, because __InputBindingScan multiplies the input it finds by the sign of its value:
    // axis 32785 read at -0.8 is captured as -32785, which is the key for "thumbstick l left",
    // while a push to 0.8 keeps 32785, "thumbstick l right".
    double binding;
    const char* name;
};
// In the order they are entered.
constexpr Entry kNames[] = {
    {-32785, "thumbstick l left"}, {-32786, "thumbstick l up"},  {32785, "thumbstick l right"},
    {32786, "thumbstick l down"},  {32779, "thumbstick l click"}, {-32787, "thumbstick r left"},
    {-32788, "thumbstick r up"},   {32787, "thumbstick r right"}, {32788, "thumbstick r down"},
    {32780, "thumbstick r click"}, {32773, "shoulder l"},         {32774, "shoulder r"},
    {32775, "trigger l"},          {32776, "trigger r"},          {32781, "dpad up"},
    {32782, "dpad down"},          {32783, "dpad left"},          {32784, "dpad right"},
    {32769, "face south"},         {32770, "face east"},          {32771, "face west"},
    {32772, "face north"},         {32777, "select"},             {32778, "start"},
    {32799, "home"},               {32804, "paddle r"},           {32805, "paddle l"},
    {32806, "paddle rb"},          {32807, "paddle lb"},          {32800, "extra 1"},
    {32801, "extra 2"},            {32802, "extra 3"},            {32803, "extra 4"},
    {32809, "extra 5"},            {32810, "extra 6"},            {32808, "touchpad"},
};
} // namespace gamepad_binding_names

// Each call builds another ds_map, which is not garbage collected, so the caller owns the result
// and has to keep or destroy it. A binding with no row has no key, and ds_map_find_value gives
// undefined for it.
Value Script___InputCreateGamepadBindingNameLookup(Args)
{
    line(1);
    const Value map = ds_map_create();
    for (const auto& entry : gamepad_binding_names::kNames) {
        // ds_map_set replaces an existing key, so if two rows shared a binding the later name
        // would win.
        ds_map_set(map, entry.binding, Value::String(entry.name));
    }
    return map;
}

} // namespace game
