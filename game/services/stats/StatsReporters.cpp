// The game's event reporters: the level token, and one reporter for each
// occurrence of play (a level started, restarted, completed, quit or lost, a
// cart collected, a race finished, the punching bag left, the player dead, a
// setting changed), each turning it into the client's design and
// progression events while the client is live.

#include <cstdint>

#include "game/services/stats/StatsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::stats::reporters {

using namespace kit;

GlobalVar worlds{"worlds"};
Var levels{"levels"}, world_id{"world_id"}, level_id{"level_id"}, save{"save"}, music_gain{"music_gain"},
    sfx_gain{"sfx_gain"}, screenshake_factor{"screenshake_factor"}, data{"data"}, data_time{"time"},
    deaths{"deaths"}, no_hit{"no_hit"}, pacifist{"pacifist"};
Var x{"x"}, y{"y"}, id{"id"}, xstart{"xstart"}, ystart{"ystart"}, room_height{"room_height"}, hit_owner{"hit_owner"},
    object_index{"object_index"};
Builtin static_get{"static_get"}, variable_instance_exists{"variable_instance_exists"},
    instance_exists{"instance_exists"}, object_get_name{"object_get_name"}, is_numeric{"is_numeric"};

constexpr double kMicrosPerSecond = 1000000;
// The death position's grid cell, in room pixels.
constexpr double kCellW = 256, kCellH = 144;

// The current room's name.
Value R()
{
    return room_get_name(room);
}

// The level clock of the level being played, in seconds.
Value LevelSeconds()
{
    return Value(Value(QV)[data])[data_time] / Value(kMicrosPerSecond);
}

} // namespace services::stats::reporters

// stats_tok(): the world table's name of the level being played; "" when
// the save file's indices name no level of the table.
kit::Value Script_stats_tok(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    line(1);
    const Value s = static_get(SaveFile);
    const Value w = Value(worlds);
    const Value wv = s[world_id], lv = s[level_id];
    if (!is_numeric(wv).Truth() || !is_numeric(lv).Truth()) return ""_s;
    const int64_t wi = wv.Int64(), li = lv.Int64();
    if (wi < 0 || wi >= w.ArrayLength()) return ""_s;
    const Value ls = Value(w[Value(wi)])[levels];
    if (li < 0 || li >= ls.ArrayLength()) return ""_s;
    return Value(ls[Value(li)]);
}

// stats_room(first): a room starts; the first room of a level reports the
// level's start once.
kit::Value Script_stats_room(kit::Args args)
{
    using namespace services::stats;
    const bool first = args[0].Truth();
    line(1);
    stats_flush();
    line(2);
    if (!first || !stats_live().Truth()) return Value();
    line(3);
    const Value T = stats_tok();
    line(4);
    if (Value(stats_in) == T) return Value();
    line(5);
    stats_in = T;
    line(6);
    stats_prog("Start"_s, T, undefined);
    line(7);
    stats_design(InputPlayerUsingGamepad().Truth() ? "input:gamepad"_s : "input:kbm"_s, undefined);
    return Value();
}

kit::Value Script_stats_level_restart(kit::Args)
{
    using namespace services::stats;
    line(1);
    stats_in = ""_s;
    line(2);
    if (stats_live().Truth()) stats_design("restart:"_s + stats_tok(), undefined);
    return Value();
}

// stats_cart(): self is the cart; it is named by room and placement.
kit::Value Script_stats_cart(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    line(1);
    if (!stats_live().Truth()) return Value();
    stats_design("cart:"_s + R() + ":"_s + string_of(xstart) + "_"_s + string_of(ystart), undefined);
    return Value();
}

// stats_race(won, time): time in microseconds, reported in seconds.
kit::Value Script_stats_race(kit::Args args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    const bool won = args[0].Truth();
    const Value time = args[1];
    line(1);
    if (!stats_live().Truth()) return Value();
    stats_design("race:"_s + stats_tok() + ":"_s + (won ? "won"_s : "lost"_s), time / Value(kMicrosPerSecond));
    return Value();
}

kit::Value Script_stats_punch(kit::Args args)
{
    using namespace services::stats;
    line(1);
    if (!stats_live().Truth()) return Value();
    stats_design("punch:"_s + stats_tok(), args[0]);
    return Value();
}

kit::Value Script_stats_setting(kit::Args args)
{
    using namespace services::stats;
    line(1);
    if (!stats_live().Truth()) return Value();
    stats_design("setting:"_s + args[0], undefined);
    return Value();
}

// stats_level_done(thumbs): the level-complete screen's tally is complete.
kit::Value Script_stats_level_done(kit::Args args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    const Value thumbs = args[0];
    line(1);
    stats_in = ""_s;
    line(2);
    if (!stats_live().Truth()) return Value();
    line(3);
    const Value T = stats_tok();
    line(4);
    stats_prog("Complete"_s, T, thumbs);
    line(5);
    stats_design("time:"_s + T, LevelSeconds());
    line(6);
    stats_design("thumbs:"_s + T, thumbs);
    line(7);
    const Value manager = QV;
    stats_design("deaths:"_s + T, Value(Value(manager[data])[deaths]));
    line(8);
    if (Value(manager[no_hit]).Truth()) stats_design("nohit:"_s + T, undefined);
    line(9);
    if (Value(manager[pacifist]).Truth()) stats_design("pacifist:"_s + T, undefined);
    return Value();
}

kit::Value Script_stats_level_quit(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    line(1);
    stats_in = ""_s;
    line(2);
    if (!stats_live().Truth()) return Value();
    const Value T = stats_tok();
    stats_prog("Fail"_s, T, undefined);
    stats_design("quit:"_s + T, LevelSeconds());
    return Value();
}

kit::Value Script_stats_gameover(kit::Args)
{
    using namespace services::stats;
    line(1);
    stats_in = ""_s;
    line(2);
    if (!stats_live().Truth()) return Value();
    const Value T = stats_tok();
    stats_prog("Fail"_s, T, undefined);
    stats_design("gameover:"_s + T, undefined);
    return Value();
}

// stats_death(): self is the player; where it died, as a cell of the room's
// grid, and what killed it.
kit::Value Script_stats_death(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    line(1);
    if (!stats_live().Truth()) return Value();
    Value cause = "other"_s;
    line(2);
    if (Value(y) >= Value(room_height)) {
        cause = "fell"_s;
    } else if (variable_instance_exists(id, "hit_owner"_s).Truth() && instance_exists(hit_owner).Truth()) {
        line(3);
        cause = object_get_name(Value(Value(hit_owner)[object_index]));
    }
    line(4);
    stats_design("death:"_s + R() + ":"_s + string_of(floor(Value(x) / Value(kCellW))) + "_"_s +
                     string_of(floor(Value(y) / Value(kCellH))),
                 undefined);
    line(5);
    stats_design("cause:"_s + R() + ":"_s + cause, undefined);
    return Value();
}

// stats_settings(): the settings menu closes; each setting that differs
// from what was last reported is reported with its new value.
kit::Value Script_stats_settings(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::reporters;
    line(1);
    if (!stats_live().Truth()) return Value();
    const Value saved = Value(static_get(SaveFile)[save]);
    const Value values = Array(saved[music_gain], saved[sfx_gain], saved[screenshake_factor]);
    const Value names = Array("music"_s, "sfx"_s, "shake"_s);
    line(2);
    for (int32_t i = 0; i < 3; ++i) {
        const Value cache = stats_set_cache;
        if (is_array(cache).Truth() && Value(cache[i]) == Value(values[i])) continue;
        stats_design("setting:"_s + Value(names[i]), Value(values[i]));
    }
    line(3);
    stats_set_cache = values;
    return Value();
}

} // namespace game
