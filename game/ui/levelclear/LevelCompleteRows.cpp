// The result rows of the level-complete screen. A count row follows its
// rating presenter's count-up and asks the writer whether the shown value is
// a record; a flag row reports the run's flag and keeps the stored one once
// earned; the carts and rank rows only show a value. Each row is a struct
// literal with its own text and tick operations, bound to the row.

#include "game/ui/levelclear/LevelCompleteRows.h"

#include "game/ui/levelclear/LevelClearNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level_clear::rows {

// A row: its icon, the shared writer, its operations, its presenter and
// the value shown so far.
Value Row(const Value& icon, const Value& writer, const Script& text_op, const Value& shown_by, const Value& start,
          const Script& tick_op)
{
    Value row = Struct({{image, icon}, {records, writer}, {text, undefined}, {presenter, shown_by},
                        {value, start}, {tick, undefined}});
    row[text] = method(row, text_op);
    row[tick] = method(row, tick_op);
    return row;
}

Value Lang()
{
    return Value(QV)[selected_lang];
}
Value Label(const Var& section, const Var& key)
{
    return Value(Lang()[section])[key];
}

// "[font]label value" with the value as a whole number.
Value CountText(const Var& key)
{
    return string_of("[{0}]{1} {2}"_s, small_font, Label(level_end, key), int64_of(value));
}

// A count row's tick: the presenter's count-up toward target, a skip
// jumping to its end, and the writer's answer for the value shown.
Value CountTick(const Value& skip, const Value& target, const Var& update)
{
    Value result = Value(presenter)[Tick](target, skip.Truth() ? Value(1) : Value(undefined));
    value = result[level_clear::value];
    result[record] = Value(records)[update](value);
    return result;
}

// A flag row's tick: pass or fail for the run's flag, a record when the
// flag is newly earned, and the stored flag kept once earned.
Value FlagTick(const Var& flag, bool value_first)
{
    const Value passed = Value(Lang()[boolean])[pass], failed = Value(Lang()[boolean])[fail];
    const Value run = Value(QV)[flag];
    if (value_first) value = run.Truth() ? passed : failed;
    const Value stored = Value(records)[flag];
    const bool newly = run.Truth() && !stored.Truth();
    Value result = Struct({{thumbs, run}, {finished, true}, {record, newly}});
    records[flag] = stored.Truth() || run.Truth();
    if (!value_first) value = run.Truth() ? passed : failed;
    return result;
}

Value ShownOnly()
{
    return Struct({{thumbs, 0}, {finished, true}, {record, false}});
}

} // namespace level_clear::rows

kit::Value level_clear::BuildResultRows(const kit::Value& writer, const kit::Value& thumbs_track, bool boss_level)
{
    using namespace rows;
    line(1);
    const Value list = Array(
        Row(spr_lvlclear_blocks, writer, anon_40_2_40_qvl_Script_seq_level_complete_step_event,
            writer[blocks_destroyed], 0, anon_40_3_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_lvlclear_time, writer, anon_40_4_40_qvl_Script_seq_level_complete_step_event, writer[level_time],
            New(TimeData), anon_40_5_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_lvlclear_onions, writer, anon_40_6_40_qvl_Script_seq_level_complete_step_event,
            writer[onions_collected], 0, anon_40_7_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_lvlclear_combo, writer, anon_40_8_40_qvl_Script_seq_level_complete_step_event,
            writer[highest_combo], 0, anon_40_9_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_tumbo_dead, writer, anon_40_10_40_qvl_Script_seq_level_complete_step_event, undefined, 0,
            anon_40_11_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_squirrel_walk, writer, anon_40_12_40_qvl_Script_seq_level_complete_step_event, undefined, 0,
            anon_40_13_40_qvl_Script_seq_level_complete_step_event),
        Row(spr_game_cart, writer, anon_40_14_40_qvl_Script_seq_level_complete_step_event, undefined,
            0, anon_40_15_40_qvl_Script_seq_level_complete_step_event));
    line(2);
    if (boss_level) {
        array_shift(list);
        array_pop(list);
        array_pop(list);
    }
    line(3);
    array_push(list, Row(kThumbSprite, writer, anon_40_16_40_qvl_Script_seq_level_complete_step_event,
                         thumbs_track, 0, anon_40_17_40_qvl_Script_seq_level_complete_step_event));
    return list;
}

// Blocks row: text, tick(skip).
kit::Value Script_anon_40_2_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return rows::CountText(level_blocks);
}
kit::Value Script_anon_40_3_40_qvl_Script_seq_level_complete_step_event(kit::Args args)
{
    using namespace level_clear;
    line(1);
    return rows::CountTick(args[0], Value(Value(QV)[data])[blocks_destroyed], UpdateDestructionRecord);
}

// Time row: the time as its text, no blank after the label; the count's
// value held in the row's TimeData.
kit::Value Script_anon_40_4_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return string_of("[{0}]{1}{2}"_s, small_font, rows::Label(level_end, level_time), value);
}
kit::Value Script_anon_40_5_40_qvl_Script_seq_level_complete_step_event(kit::Args args)
{
    using namespace level_clear;
    line(1);
    Value result = Value(presenter)[Tick](Value(Value(QV)[data])[time],
                                          args[0].Truth() ? Value(1) : Value(undefined));
    line(2);
    value[Deserialize](result[level_clear::value]);
    line(3);
    result[record] = Value(records)[UpdateTimeRecord](Value(value)[toValue]());
    return result;
}

// Onions row.
kit::Value Script_anon_40_6_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return rows::CountText(level_onions);
}
kit::Value Script_anon_40_7_40_qvl_Script_seq_level_complete_step_event(kit::Args args)
{
    using namespace level_clear;
    line(1);
    return rows::CountTick(args[0], Value(QV)[GetStageLevelCollectedOnions](), UpdateOnionsRecord);
}

// Combo row.
kit::Value Script_anon_40_8_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return rows::CountText(level_combo);
}
kit::Value Script_anon_40_9_40_qvl_Script_seq_level_complete_step_event(kit::Args args)
{
    using namespace level_clear;
    line(1);
    return rows::CountTick(args[0], Value(QV)[biggest_combo], UpdateComboRecord);
}

// No-damage row.
kit::Value Script_anon_40_10_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return string_of("[{0}]{1} {2}"_s, small_font, rows::Label(level_end, level_damaged), value);
}
kit::Value Script_anon_40_11_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return rows::FlagTick(no_hit, false);
}

// Pacifist row.
kit::Value Script_anon_40_12_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return string_of("[{0}]{1} {2}"_s, small_font, rows::Label(level_end, level_enemy_killed), value);
}
kit::Value Script_anon_40_13_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return rows::FlagTick(pacifist, true);
}

// Carts row: found over the level's total.
kit::Value Script_anon_40_14_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return string_of("[{0}]{1} {2}/{3}"_s, small_font, rows::Label(lang_ui, collected), value,
                     Value(Value(QV)[data])[total_cartridges]);
}
kit::Value Script_anon_40_15_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    value = array_length(Value(QV)[carts]);
    return rows::ShownOnly();
}

// Rank row: the counter's thumbs out of five, "?!!?" past them.
kit::Value Script_anon_40_16_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    const Value shown = value;
    return string_of("[{0}]{1} {2}/5{3}"_s, small_font, rows::Label(level_end, level_rank), shown,
                     shown > 5 ? Value("?!!?"_s) : Value(""_s));
}
kit::Value Script_anon_40_17_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    value = Value(Value(presenter)[instanceID])[true_thumbs_count];
    return rows::ShownOnly();
}

} // namespace game
