// __InputCompareVersions(required, available): whether the available version
// satisfies the required one: the same major number and a minor number at
// least the required one; the patch number never counts.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace compare_versions {
constexpr const Script& FuncSplit = anon_40_1_40_qvl_Script___InputCompareVersions;
constexpr const Script& FuncSafeReal = anon_40_2_40_qvl_Script___InputCompareVersions;
constexpr const Script& KeepDigitsAndDots = anon_40_3_40_qvl_Script___InputCompareVersions;
} // namespace compare_versions

Value Script___InputCompareVersions(Args args)
{
    const Value st = statics([](const Value& s) { s[_funcSplit] = method(undefined, compare_versions::FuncSplit); });
    line(1);
    const Value required = string(args[0]);
    const Value available = string(args[1]);
    line(2);
    const Value a = st[_funcSplit](required);
    const Value b = st[_funcSplit](available);
    line(3);
    if (a[__major] != b[__major]) return false;
    if (a[__minor] > b[__minor]) return false;
    return true;
}

// _funcSplit(text): the version record of a text, from its digits and dots
// alone.
Value Script_anon_40_1_40_qvl_Script___InputCompareVersions(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_charArray] = Array();
        s[_funcSafeReal] = method(undefined, compare_versions::FuncSafeReal);
    });
    const Value chars = st[_charArray];
    line(1);
    array_resize(chars, 0);
    string_foreach(args[0], method(st, compare_versions::KeepDigitsAndDots));
    line(2);
    const Value record = Struct({{__major, 0}, {__minor, 0}});
    const Value dot = array_get_index(chars, "."_s);
    line(3);
    if (dot < 0) {
        record[__major] = st[_funcSafeReal](string_concat_ext(chars));
    } else {
        record[__major] = st[_funcSafeReal](string_concat_ext(chars, 0, dot));
        const Value next = array_get_index(chars, "."_s, dot + 1);
        if (next < 0) {
            record[__minor] = st[_funcSafeReal](string_concat_ext(chars, dot + 1));
        } else {
            record[__minor] = st[_funcSafeReal](string_concat_ext(chars, dot + 1, next - dot - 1));
        }
    }
    line(4);
    array_resize(chars, 0);
    return record;
}

// _funcSafeReal(text): the number a text spells; 0 for the empty text and for
// a text that is no number.
Value Script_anon_40_2_40_qvl_Script___InputCompareVersions(Args args)
{
    const Value text = args[0];
    if (text == ""_s) return 0;
    Value number = 0;
    try_catch([&] { number = real(text); }, [&](const Value&) { number = 0; });
    return number;
}

// The character walk of _funcSplit, on its statics: keeps "0" to "9" and ".".
Value Script_anon_40_3_40_qvl_Script___InputCompareVersions(Args args)
{
    const Value character = args[0];
    const Value code = ord(character);
    if ((code >= 48 && code <= 57) || code == 46) array_push(self[_charArray], character);
    return undefined;
}

} // namespace game
