// The recording boost and the developer message line: world_boost switches
// the boost on and off, world_boost_cmd is the "boost" command that sets
// the factors and writes "boost.txt", world_say shows a message.

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

Value Factors(const Value& b)
{
    return string_of(Value(b[run])) + ","_s + string_of(Value(b[jump])) + ","_s + string_of(Value(b[hover]));
}

} // namespace

} // namespace race::tools

// world_say(text, frames = 60): the message shown for frames; the text.
kit::Value Script_world_say(kit::Args a)
{
    using namespace race::tools;
    const Value text = a[0];
    Value shown = a[1];
    line(1);
    if (shown.IsUndefined()) shown = 60;
    line(2);
    world_msg = text;
    line(3);
    world_msg_t = shown;
    return text;
}

// world_boost(on): the jump factor in force follows; switching off gives
// the player whose speed was taken its own speed back.
kit::Value Script_world_boost(kit::Args a)
{
    using namespace race::tools;
    const Value want = a[0];
    line(1);
    const Value w = world;
    line(2);
    rec_boost_jump = want.Truth() ? Value(Value(rec_boost)[jump]) : Value(1);
    line(3);
    if (w[on].Truth() && !want.Truth()) {
        const Value kept = w[spd_id], base_speed = w[spd0];
        with(obj_tumbo, [&] {
            if (kept == Value(id)) spd = base_speed;
        });
        w[spd_id] = noone;
    }
    line(4);
    w[on] = want;
    return Value();
}

// world_boost_cmd(text): no words report the factors, one sets all three,
// three set run, jump and hover; "boost.txt" keeps them.
kit::Value Script_world_boost_cmd(kit::Args a)
{
    using namespace race::tools;
    const Value text = a[0];
    line(1);
    const Value b = rec_boost, w = world;
    line(2);
    const Value parts = string_split(string_trim(text), " "_s, true);
    line(3);
    if (parts.ArrayLength() == 1) {
        array_push(parts, parts[0]);
        array_push(parts, parts[0]);
    }
    line(4);
    if (parts.ArrayLength() == 3) {
        bool failed = false;
        try_catch(
            [&] {
                b[run] = real(parts[0]);
                b[jump] = real(parts[1]);
                b[hover] = real(parts[2]);
            },
            [&](const Value&) { failed = true; });
        if (failed) return con_err("boost <run> <jump> <hover>"_s);
        const Value f = file_text_open_write("boost.txt"_s);
        file_text_write_string(f, Factors(b));
        file_text_close(f);
        if (w[on].Truth()) rec_boost_jump = Value(b[jump]);
    } else if (parts.ArrayLength() != 0) {
        line(5);
        return con_err("boost <run> <jump> <hover>"_s);
    }
    line(6);
    return "boost run "_s + string_of(Value(b[run])) + " jump "_s + string_of(Value(b[jump])) + " hover "_s +
           string_of(Value(b[hover])) + (w[on].Truth() ? " (on)"_s : " (off till rec lead / seg)"_s);
}

// world_hdr_boost(): the factors as the take headers carry them.
kit::Value Script_world_hdr_boost(kit::Args)
{
    using namespace race::tools;
    line(1);
    return Factors(rec_boost);
}

} // namespace game
