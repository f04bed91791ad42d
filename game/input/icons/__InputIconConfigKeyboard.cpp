// __InputIconConfigKeyboard: the icons of keyboard keys and mouse buttons:
// key caps for the keys with a glyph, the key's name for the others. Letters
// and digits are named by their characters.

#include "game/input/Input.h"
#include "gen/AssetIds.h"

namespace game {
using namespace kit;
using namespace input;

// Fills the keyboard-and-mouse table one entry per InputIconDefineKeyboard call, so that
// IconLookup can later find an icon by the binding's number. Text bindings become character codes
// on the way in and numbers are stored as they are. Keys, mouse buttons and the wheel share one
// range of numbers, so a second entry for the same number replaces the first. A stored icon is
// either a sprite or a text, and code that shows icons must handle both. Order matters at the end,
// where an entry already made is read back to fill another.
Value GlobalScript___InputIconConfigKeyboard(Args)
{
    line(1);
    // Mouse buttons go in as plain numbers, which keeps them apart from the digit keys: the number
    // 1 is the left button, while the text "1" further down becomes 49. The middle button is 3 and
    // the right one 2.
    InputIconDefineKeyboard(1, spr_control_icon_697); // mouse left
    InputIconDefineKeyboard(3, spr_control_icon_698); // mouse middle
    InputIconDefineKeyboard(2, spr_control_icon_699); // mouse right
    InputIconDefineKeyboard(4, "mouse 4"_s); // mouse forward
    InputIconDefineKeyboard(5, "mouse 5"_s); // mouse back
    InputIconDefineKeyboard(INPUT_MOUSE_WHEEL_DOWN, spr_control_icon_700);
    InputIconDefineKeyboard(INPUT_MOUSE_WHEEL_UP, spr_control_icon_701);
    // Letters must be capitals to match the key codes: "A" is stored as 65, but "a" would be
    // stored as 97, which is the entry of numpad 1.
    InputIconDefineKeyboard("A"_s, spr_control_icon_624);
    InputIconDefineKeyboard("B"_s, spr_control_icon_630);
    InputIconDefineKeyboard("C"_s, spr_control_icon_632);
    InputIconDefineKeyboard("D"_s, spr_control_icon_634);
    InputIconDefineKeyboard("E"_s, spr_control_icon_636);
    InputIconDefineKeyboard("F"_s, spr_control_icon_640);
    InputIconDefineKeyboard("G"_s, spr_control_icon_653);
    InputIconDefineKeyboard("H"_s, spr_control_icon_654);
    InputIconDefineKeyboard("I"_s, spr_control_icon_656);
    InputIconDefineKeyboard("J"_s, spr_control_icon_658);
    InputIconDefineKeyboard("K"_s, spr_control_icon_659);
    InputIconDefineKeyboard("L"_s, spr_control_icon_660);
    InputIconDefineKeyboard("M"_s, spr_control_icon_664);
    InputIconDefineKeyboard("N"_s, spr_control_icon_665);
    InputIconDefineKeyboard("O"_s, spr_control_icon_676);
    InputIconDefineKeyboard("P"_s, spr_control_icon_677);
    InputIconDefineKeyboard("Q"_s, spr_control_icon_680);
    InputIconDefineKeyboard("R"_s, spr_control_icon_681);
    InputIconDefineKeyboard("S"_s, spr_control_icon_685);
    InputIconDefineKeyboard("T"_s, spr_control_icon_689);
    InputIconDefineKeyboard("U"_s, spr_control_icon_691);
    InputIconDefineKeyboard("V"_s, spr_control_icon_692);
    InputIconDefineKeyboard("W"_s, spr_control_icon_693);
    InputIconDefineKeyboard("X"_s, spr_control_icon_694);
    InputIconDefineKeyboard("Y"_s, spr_control_icon_695);
    InputIconDefineKeyboard("Z"_s, spr_control_icon_696);
    // The digits of the main row are stored as 48 to 57, apart from the numpad digits at 96 to
    // 105, so each set has its own glyphs.
    InputIconDefineKeyboard("0"_s, spr_control_icon_614);
    InputIconDefineKeyboard("1"_s, spr_control_icon_615);
    InputIconDefineKeyboard("2"_s, spr_control_icon_616);
    InputIconDefineKeyboard("3"_s, spr_control_icon_617);
    InputIconDefineKeyboard("4"_s, spr_control_icon_618);
    InputIconDefineKeyboard("5"_s, spr_control_icon_619);
    InputIconDefineKeyboard("6"_s, spr_control_icon_620);
    InputIconDefineKeyboard("7"_s, spr_control_icon_621);
    InputIconDefineKeyboard("8"_s, spr_control_icon_622);
    InputIconDefineKeyboard("9"_s, spr_control_icon_623);
    // Punctuation needs the key's number, because its character code is a different key here: "-"
    // as a text would be stored as 45, the insert key, and "[" as 91, the left meta key.
    InputIconDefineKeyboard(189, "-"_s);
    InputIconDefineKeyboard(187, "="_s);
    InputIconDefineKeyboard(186, ";"_s);
    InputIconDefineKeyboard(222, "'"_s);
    InputIconDefineKeyboard(188, ","_s);
    InputIconDefineKeyboard(190, "."_s);
    InputIconDefineKeyboard(221, "]"_s);
    InputIconDefineKeyboard(219, "["_s);
    InputIconDefineKeyboard(191, "/"_s);
    InputIconDefineKeyboard(220, "\\"_s);
    InputIconDefineKeyboard(145, "scroll lock"_s);
    InputIconDefineKeyboard(20, "caps lock"_s);
    InputIconDefineKeyboard(144, "num lock"_s);
    InputIconDefineKeyboard(91, "left meta"_s);
    InputIconDefineKeyboard(92, "right meta"_s);
    InputIconDefineKeyboard(12, "clear"_s);
    InputIconDefineKeyboard(93, "menu"_s);
    InputIconDefineKeyboard(44, "print screen"_s);
    InputIconDefineKeyboard(19, "pause break"_s);
    InputIconDefineKeyboard(27, spr_control_icon_639); // escape
    InputIconDefineKeyboard(8, spr_control_icon_631); // backspace
    InputIconDefineKeyboard(32, spr_control_icon_687); // space
    InputIconDefineKeyboard(13, spr_control_icon_638); // enter
    InputIconDefineKeyboard(38, spr_control_icon_629); // up
    InputIconDefineKeyboard(40, spr_control_icon_626); // down
    InputIconDefineKeyboard(37, spr_control_icon_627); // left
    InputIconDefineKeyboard(39, spr_control_icon_628); // right
    InputIconDefineKeyboard(9, spr_control_icon_690); // tab
    // The right, left and plain forms of a modifier are separate entries. The lookup does not fall
    // back from one to another, so a binding to 16 finds its icon only through the plain shift
    // entry, not through 160 or 161.
    InputIconDefineKeyboard(165, spr_control_icon_682); // right alt
    InputIconDefineKeyboard(164, spr_control_icon_661); // left alt
    InputIconDefineKeyboard(18, spr_control_icon_625); // alt
    InputIconDefineKeyboard(161, spr_control_icon_684); // right shift
    InputIconDefineKeyboard(160, spr_control_icon_663); // left shift
    InputIconDefineKeyboard(16, spr_control_icon_686); // shift
    InputIconDefineKeyboard(163, spr_control_icon_683); // right ctrl
    InputIconDefineKeyboard(162, spr_control_icon_662); // left ctrl
    InputIconDefineKeyboard(17, spr_control_icon_633); // ctrl
    // The codes run in step with the key names (F1 is 112, F12 is 123), but the sprite numbers do
    // not: F1 is 641, F2 is 645 and F10 is 642. A loop that counts both up together would give
    // wrong icons.
    InputIconDefineKeyboard(112, spr_control_icon_641); // F1
    InputIconDefineKeyboard(113, spr_control_icon_645); // F2
    InputIconDefineKeyboard(114, spr_control_icon_646); // F3
    InputIconDefineKeyboard(115, spr_control_icon_647); // F4
    InputIconDefineKeyboard(116, spr_control_icon_648); // F5
    InputIconDefineKeyboard(117, spr_control_icon_649); // F6
    InputIconDefineKeyboard(118, spr_control_icon_650); // F7
    InputIconDefineKeyboard(119, spr_control_icon_651); // F8
    InputIconDefineKeyboard(120, spr_control_icon_652); // F9
    InputIconDefineKeyboard(121, spr_control_icon_642); // F10
    InputIconDefineKeyboard(122, spr_control_icon_643); // F11
    InputIconDefineKeyboard(123, spr_control_icon_644); // F12
    InputIconDefineKeyboard(111, "numpad /"_s);
    InputIconDefineKeyboard(106, "numpad *"_s);
    InputIconDefineKeyboard(109, "numpad -"_s);
    InputIconDefineKeyboard(107, "numpad +"_s);
    InputIconDefineKeyboard(110, "numpad ."_s);
    InputIconDefineKeyboard(96, spr_control_icon_666); // numpad 0
    InputIconDefineKeyboard(97, spr_control_icon_667); // numpad 1
    InputIconDefineKeyboard(98, spr_control_icon_668); // numpad 2
    InputIconDefineKeyboard(99, spr_control_icon_669); // numpad 3
    InputIconDefineKeyboard(100, spr_control_icon_670); // numpad 4
    InputIconDefineKeyboard(101, spr_control_icon_671); // numpad 5
    InputIconDefineKeyboard(102, spr_control_icon_672); // numpad 6
    InputIconDefineKeyboard(103, spr_control_icon_673); // numpad 7
    InputIconDefineKeyboard(104, spr_control_icon_674); // numpad 8
    InputIconDefineKeyboard(105, spr_control_icon_675); // numpad 9
    InputIconDefineKeyboard(46, spr_control_icon_635); // delete
    InputIconDefineKeyboard(45, spr_control_icon_657); // insert
    InputIconDefineKeyboard(36, spr_control_icon_655); // home
    InputIconDefineKeyboard(33, spr_control_icon_679); // page up
    InputIconDefineKeyboard(34, spr_control_icon_678); // page down
    InputIconDefineKeyboard(35, spr_control_icon_637); // end
    // This step must follow the entry for 13, since the lookup reads the table at once: it finds
    // spr_control_icon_638 and stores that under 10. Run earlier, it would store the unsupported
    // icon instead. The icon is taken once, so a later change to 13 does not reach 10.
    line(2);
    // Key code 10 is a second code for the enter key.
    InputIconDefineKeyboard(10, InputIconGetDirect(13, false));
    return undefined;
}

} // namespace game
