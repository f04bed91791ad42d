// GameCartData: one game cart, named by its subzone and start position, and
// its text form "subzone:x:y" that carts may be stored as.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::game_cart_data {

namespace {

using namespace kit;

Var CartIdMatches{"CartIdMatches"};
Var x_pos{"x_pos"}, y_pos{"y_pos"};

Builtin int64{"int64"};

} // namespace

} // namespace core::game_cart_data

// qvl_Script_GameCartData(): the cart 0:0:0.
kit::Value Script_GameCartData(kit::Args)
{
    using namespace core;
    using namespace core::game_cart_data;
    statics([](const Value& s) {
        line(1);
        s[Empty] = New(GameCartData);
        line(2);
        s[Deserialize] = method(undefined, anon_40_1_40_qvl_Script_GameCartData);
        s[Serialize] = method(undefined, anon_40_2_40_qvl_Script_GameCartData);
        s[toString] = method(undefined, anon_40_3_40_qvl_Script_GameCartData);
        s[CartIdMatches] = method(undefined, anon_40_4_40_qvl_Script_GameCartData);
    });
    line(3);
    subzone = 0;
    x_pos = 0;
    y_pos = 0;
    return Value();
}

// Deserialize(text): on the class, a new cart read from the text; on a cart,
// the cart itself with the three numbers of the text. A text that does not
// hold three numbers gives undefined and changes nothing.
kit::Value Script_anon_40_1_40_qvl_Script_GameCartData(kit::Args args)
{
    using namespace core;
    using namespace core::game_cart_data;
    const Value text = args[0];
    line(1);
    if (Value(self) == static_get(GameCartData)) {
        line(2);
        return New(GameCartData)[Deserialize](text);
    }
    line(3);
    if (!is_string(text)) return Value();
    line(4);
    const Value pieces = string_split(text, ":"_s);
    if (array_length(pieces) < 3) return Value();
    // Every piece is converted, as the form asks; one that is no number
    // leaves the cart as it was.
    line(5);
    Value numbers[3];
    bool readable = true;
    try_catch(
        [&] {
            for (Value i = 0; i < array_length(pieces); ++i) {
                const Value n = int64(pieces[i]);
                if (i < 3) numbers[i.Int()] = n;
            }
        },
        [&](const Value&) { readable = false; });
    if (!readable) return Value();
    line(6);
    subzone = numbers[0];
    x_pos = numbers[1];
    y_pos = numbers[2];
    return self;
}

// Serialize(): the text form.
kit::Value Script_anon_40_2_40_qvl_Script_GameCartData(kit::Args)
{
    using namespace core;
    using namespace core::game_cart_data;
    line(1);
    return self[toString]();
}

// toString(): "subzone:x:y", each number in its text form.
kit::Value Script_anon_40_3_40_qvl_Script_GameCartData(kit::Args)
{
    using namespace core;
    using namespace core::game_cart_data;
    line(1);
    return string("{0}:{1}:{2}"_s, subzone, x_pos, y_pos);
}

// CartIdMatches(subzone, x, y): whether the cart is the one at those numbers.
kit::Value Script_anon_40_4_40_qvl_Script_GameCartData(kit::Args args)
{
    using namespace core;
    using namespace core::game_cart_data;
    line(1);
    return subzone == args[0] && x_pos == args[1] && y_pos == args[2];
}

} // namespace game
