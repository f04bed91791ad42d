// TimeData: a time in microseconds, and the text of minutes, seconds and
// hundredths the HUD and the results show. Its shared Empty, 99:59:99, is
// the level-time record of a level without one.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::time_data {

namespace {

using namespace kit;

Builtin is_nan{"is_nan"};
Builtin string_format{"string_format"};
Builtin string_replace{"string_replace"};

// 99 minutes, 59 seconds and 999999 microseconds: the largest time the text
// shows without wrapping.
constexpr int64_t kEmptyTime = 5999999999;

// A whole number right-aligned in two characters, its padding space made a
// 0 where the text asks for leading zeros.
Value TwoDigits(const Value& n, bool zeroPadded)
{
    Value text = string_format(n, 2, 0);
    if (zeroPadded) text = string_replace(text, " "_s, "0"_s);
    return text;
}

} // namespace

} // namespace core::time_data

// qvl_Script_TimeData(): a time value holding TimeData.Empty's time.
kit::Value Script_TimeData(kit::Args)
{
    using namespace core;
    using namespace core::time_data;
    statics([](const Value& s) {
        line(1);
        s[Empty] = New(TimeData);
        line(2);
        s[toString] = method(undefined, anon_40_2_40_qvl_Script_TimeData);
        s[Serialize] = method(undefined, anon_40_3_40_qvl_Script_TimeData);
        s[Deserialize] = method(undefined, anon_40_4_40_qvl_Script_TimeData);
    });
    line(3);
    time_in_microseconds = integer(kEmptyTime);
    line(4);
    toValue = method(anon_40_1_40_qvl_Script_TimeData);
    return Value();
}

// toValue(): the time held.
kit::Value Script_anon_40_1_40_qvl_Script_TimeData(kit::Args)
{
    using namespace core;
    using namespace core::time_data;
    line(1);
    return time_in_microseconds;
}

// toString(time = the value's own time): minutes, seconds and hundredths,
// each two characters wide; minutes wrap at 100.
kit::Value Script_anon_40_2_40_qvl_Script_TimeData(kit::Args args)
{
    using namespace core;
    using namespace core::time_data;
    line(1);
    // On the shared struct, without an argument, there is no time of its own.
    const Value t = args[0].IsUndefined() ? struct_get_from_hash(self, time_in_microseconds) : args[0];
    line(2);
    if (t == infinity) return " inf"_s;
    if (is_nan(t)) return " NaN"_s;
    // Negative infinity has no digits to show either.
    if (t == -infinity) return "-inf"_s;
    line(3);
    const Value ms = div(t, 1000);
    const Value s = div(ms, 1000);
    const Value m = div(s, 60);
    line(4);
    const Value hundredths = div(ms, 10) % 100;
    const Value seconds = s % 60;
    const Value minutes = m % 100;
    line(5);
    return TwoDigits(minutes, false) + ":"_s + TwoDigits(seconds, true) + ":"_s + TwoDigits(hundredths, true);
}

// Serialize(): the time held, a plain number for the save file.
kit::Value Script_anon_40_3_40_qvl_Script_TimeData(kit::Args)
{
    using namespace core;
    using namespace core::time_data;
    line(1);
    return time_in_microseconds;
}

// Deserialize(value): holds value as it is; the time value itself.
kit::Value Script_anon_40_4_40_qvl_Script_TimeData(kit::Args args)
{
    using namespace core;
    using namespace core::time_data;
    line(1);
    time_in_microseconds = args[0];
    return self;
}

} // namespace game
