// __InputCreateKbmBindingNameMap(): a new map from keyboard key (its Windows
// virtual-key code) or mouse binding to its display name. Letters and digits
// have no entry: their names are their characters.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace kbm_binding_names {
struct Entry {
    double binding;
    const char* name;
};
// The listed entries, in the order they are entered.
constexpr Entry kNames[] = {
    // Mouse.
    {1, "mouse button left"}, {3, "mouse button middle"}, {2, "mouse button right"}, {4, "mouse button forward"},
    {5, "mouse button back"}, {40964, "mouse wheel up"}, {40965, "mouse wheel down"},
    // Punctuation keys, each its own character.
    {192, "`"}, {189, "-"}, {187, "="}, {186, ";"}, {222, "'"}, {188, ","}, {190, "."}, {221, "]"}, {219, "["},
    {191, "/"}, {220, "\\"},
    // Lock and system keys.
    {145, "scroll lock"}, {20, "caps lock"}, {144, "num lock"}, {91, "left meta"}, {92, "right meta"}, {12, "clear"},
    {93, "menu"}, {44, "print screen"}, {19, "pause break"},
    // Escape, backspace, space and enter.
    {27, "escape"}, {8, "backspace"}, {32, "space"}, {13, "enter"},
    // Arrows.
    {38, "arrow up"}, {40, "arrow down"}, {37, "arrow left"}, {39, "arrow right"},
    // Tab and the modifiers.
    {9, "tab"}, {165, "right alt"}, {164, "left alt"}, {18, "alt"}, {161, "right shift"}, {160, "left shift"},
    {16, "shift"}, {163, "right ctrl"}, {162, "left ctrl"}, {17, "ctrl"},
    // F1 to F12.
    {112, "f1"}, {113, "f2"}, {114, "f3"}, {115, "f4"}, {116, "f5"}, {117, "f6"}, {118, "f7"}, {119, "f8"},
    {120, "f9"}, {121, "f10"}, {122, "f11"}, {123, "f12"},
    // The number pad.
    {111, "numpad /"}, {106, "numpad *"}, {109, "numpad -"}, {107, "numpad +"}, {110, "numpad ."}, {96, "numpad 0"},
    {97, "numpad 1"}, {98, "numpad 2"}, {99, "numpad 3"}, {100, "numpad 4"}, {101, "numpad 5"}, {102, "numpad 6"},
    {103, "numpad 7"}, {104, "numpad 8"}, {105, "numpad 9"},
    // Navigation keys.
    {46, "delete"}, {45, "insert"}, {36, "home"}, {33, "page up"}, {34, "page down"}, {35, "end"},
};
} // namespace kbm_binding_names

Value Script___InputCreateKbmBindingNameMap(Args)
{
    line(1);
    const Value map = ds_map_create();
    for (const auto& entry : kbm_binding_names::kNames) ds_map_set(map, entry.binding, Value::String(entry.name));
    line(2);
    ds_map_set(map, 10, ds_map_find_value(map, 13));
    line(3);
    for (int code = 124; code <= 143; ++code) ds_map_set(map, code, "f"_s + string(code - 111));
    return map;
}

} // namespace game
