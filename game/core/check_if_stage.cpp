// check_if_stage: whether a room is a stage room, one a save slot keeps a
// level record for, told from its name alone: a boss room by the boss's
// name, a level room by "rm", a world word starting with "w", a level word
// starting with "l" and a part number below 100 ("rm_w1_l2_03").

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::stage_room_test {

namespace {

using namespace kit;

Var boss_names{"boss_names"};

Builtin string_lower{"string_lower"};
Builtin string_char_at{"string_char_at"};

// Whether the words after "rm" begin with the boss name's words (each word
// of the room's name lowercased first).
bool IsBossName(const Value& words, const Value& boss)
{
    const Value boss_words = string_split(boss, "_"_s);
    const Value k = array_length(boss_words);
    // A name with too few words is no boss room, and is not read past.
    if (array_length(words) < k + 1) return false;
    for (Value i = 0; i < k; ++i) {
        if (string_lower(words[i + 1]) != boss_words[i]) return false;
    }
    return true;
}

// Whether the word's first character, lowercased, is the letter.
bool StartsWithLetter(const Value& word, const Value& letter)
{
    return string_lower(string_char_at(word, 1)) == letter;
}

} // namespace

} // namespace core::stage_room_test

// qvl_Script_check_if_stage(room): true for a stage room. A name that is
// just "rm", or whose part word holds no digit, is no stage room.
kit::Value Script_check_if_stage(kit::Args args)
{
    using namespace core;
    using namespace core::stage_room_test;
    const Value s = statics([](const Value& s) {
        line(1);
        s[boss_names] = Array("shrewy"_s, "master_gator"_s, "brimble"_s, "fishpig"_s);
    });
    line(2);
    const Value words = string_split(room_get_name(args[0]), "_"_s);
    line(3);
    if (words[Value(0)] != "rm"_s) return false;
    line(4);
    const Value bosses = s[boss_names];
    for (Value i = 0; i < array_length(bosses); ++i) {
        if (IsBossName(words, bosses[i])) return true;
    }
    line(5);
    if (array_length(words) < 4) return false;
    line(6);
    if (!StartsWithLetter(words[Value(1)], "w"_s)) return false;
    line(7);
    if (!StartsWithLetter(words[Value(2)], "l"_s)) return false;
    line(8);
    const Value digits = string_digits(words[Value(3)]);
    if (digits == ""_s) return false;
    return real(digits) < 100;
}

} // namespace game
