// The run rating: ThumbsUpDataV2 rates a level in thumbs up through its four
// rating presenters (blocks, onions, combo, time) plus the no-hit and
// pacifist flags, and keeps the level's personal records. A level record's
// GenerateRecordWriter makes one linked to the record (the record is its
// shared parent); GetNewThumbs turns the record's rating into the thumbs it
// newly earns for the slot.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::run_rating {

namespace {

using namespace kit;

// The writer's presenters, count and methods.
Var highest_combo{"highest_combo"}, level_time{"level_time"}, internal_thumbs_count{"internal_thumbs_count"};
Var UpdateTimeRecord{"UpdateTimeRecord"}, UpdateDestructionRecord{"UpdateDestructionRecord"},
    UpdateOnionsRecord{"UpdateOnionsRecord"}, UpdateComboRecord{"UpdateComboRecord"}, SetThumbsCount{"SetThumbsCount"},
    GetThumbsCount{"GetThumbsCount"};
// The thresholds and the presenters' members.
// The level record's records and flags.
Var ExternCount{"ExternCount"};
// What the game manager holds of the run.
Var data{"data"}, biggest_combo{"biggest_combo"}, GetStageLevelCollectedOnions{"GetStageLevelCollectedOnions"};

Builtin static_set{"static_set"};
Builtin min_of{"min"};

// The thumbs a presenter's Tick at t = 1 gives a final value.
Value Rate(const Value& presenter, const Value& final_value)
{
    return presenter[Tick](final_value, 1)[thumbs];
}

// A record as self reads it: its own, else its shared parent's; undefined
// when neither holds one.
Value Record(const Var& name)
{
    return struct_get_from_hash(self, name);
}

// An update method: stores the run's value as self's own record when it is
// at least as good as the current one (lower_is_better: not above it).
Value UpdateRecord(const Var& name, const Value& run, bool lower_is_better)
{
    const Value current = Record(name);
    const bool better = lower_is_better ? current >= run : current <= run;
    if (!better) return false;
    self[name] = run;
    return true;
}

} // namespace

} // namespace core::run_rating

// qvl_Script_ThumbsUpDataV2(level = undefined): the rating of the level with
// that code, with the level table's thresholds (the defaults for a code the
// table lacks).
kit::Value Script_ThumbsUpDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    const Value config = GetThumbsConfig(args[0]);
    line(2);
    blocks_destroyed = New(ThumbsDataPresenter, config[blocks][min], config[blocks][max]);
    onions_collected = New(ThumbsDataPresenter, config[onions][min], config[onions][max]);
    highest_combo = New(ThumbsDataPresenter, config[combo][min], config[combo][max]);
    level_time = New(ThumbsDataPresenter, config[time][min], config[time][max]);
    line(3);
    level_time[op_type] = 1;
    line(4);
    internal_thumbs_count = 0;
    line(5);
    UpdateTimeRecord = method(anon_40_1_40_qvl_Script_ThumbsUpDataV2);
    UpdateDestructionRecord = method(anon_40_2_40_qvl_Script_ThumbsUpDataV2);
    UpdateOnionsRecord = method(anon_40_3_40_qvl_Script_ThumbsUpDataV2);
    UpdateComboRecord = method(anon_40_4_40_qvl_Script_ThumbsUpDataV2);
    SetThumbsCount = method(anon_40_5_40_qvl_Script_ThumbsUpDataV2);
    GetThumbsCount = method(anon_40_6_40_qvl_Script_ThumbsUpDataV2);
    toString = method(anon_40_7_40_qvl_Script_ThumbsUpDataV2);
    return Value();
}

// UpdateTimeRecord(t): true, keeping t as the writer's record, when t is at
// or below the current record time.
kit::Value Script_anon_40_1_40_qvl_Script_ThumbsUpDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    return UpdateRecord(record_level_time, args[0], true);
}

// UpdateDestructionRecord(n), UpdateOnionsRecord(n), UpdateComboRecord(n):
// true, keeping n, when n is at or above the current record.
kit::Value Script_anon_40_2_40_qvl_Script_ThumbsUpDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    return UpdateRecord(record_blocks_destroyed, args[0], false);
}

kit::Value Script_anon_40_3_40_qvl_Script_ThumbsUpDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    return UpdateRecord(record_onions_collected, args[0], false);
}

kit::Value Script_anon_40_4_40_qvl_Script_ThumbsUpDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    return UpdateRecord(record_highest_combo, args[0], false);
}

// SetThumbsCount(): rates the run the game manager holds, keeps the better
// rating, and writes the records and flags back to the level record.
kit::Value Script_anon_40_5_40_qvl_Script_ThumbsUpDataV2(kit::Args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    Value count = 0;
    line(2);
    count += Rate(blocks_destroyed, Value(QV)[data][blocks_destroyed]);
    line(3);
    count += Rate(onions_collected, Value(QV)[GetStageLevelCollectedOnions]());
    line(4);
    count += Rate(highest_combo, Value(QV)[biggest_combo]);
    line(5);
    count += Rate(level_time, Value(QV)[data][time]);
    line(6);
    count += real(Value(QV)[no_hit]);
    count += real(Value(QV)[pacifist]);
    line(7);
    internal_thumbs_count = max_of(internal_thumbs_count, count);
    line(8);
    const Value hit = Record(no_hit);
    const Value peaceful = Record(pacifist);
    const Value onions_record = Record(record_onions_collected);
    const Value blocks_record = Record(record_blocks_destroyed);
    const Value combo_record = Record(record_highest_combo);
    const Value time_record = Record(record_level_time);
    line(9);
    const Value level_record = static_get(self);
    level_record[no_hit] = hit;
    level_record[pacifist] = peaceful;
    level_record[record_onions_collected] = onions_record;
    level_record[record_highest_combo] = combo_record;
    level_record[record_blocks_destroyed] = blocks_record;
    level_record[record_level_time] = time_record;
    return Value();
}

// GetThumbsCount(): the rating shown: 6 for a perfect 10, else at most 5.
kit::Value Script_anon_40_6_40_qvl_Script_ThumbsUpDataV2(kit::Args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    if (internal_thumbs_count == 10) return 6;
    return clamp(internal_thumbs_count, 0, 5);
}

// toString(): the four presenters, as a struct.
kit::Value Script_anon_40_7_40_qvl_Script_ThumbsUpDataV2(kit::Args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    return Struct({{blocks_destroyed, blocks_destroyed},
                   {onions_collected, onions_collected},
                   {highest_combo, highest_combo},
                   {level_time, level_time}});
}

// LevelDataV2.GenerateRecordWriter(): a rating of this level linked to this
// record, holding the rating of the records as they stand.
kit::Value Script_anon_40_3_40_qvl_Script_LevelDataV2(kit::Args)
{
    using namespace core;
    using namespace core::run_rating;
    line(1);
    const Value writer = New(ThumbsUpDataV2, level_id);
    line(2);
    static_set(writer, self);
    line(3);
    Value count = 0;
    with(writer, [&] {
        count += Rate(blocks_destroyed, Record(record_blocks_destroyed));
        count += Rate(onions_collected, Record(record_onions_collected));
        count += Rate(highest_combo, Record(record_highest_combo));
        count += Rate(level_time, Record(record_level_time));
        count += real(Record(no_hit));
        count += real(Record(pacifist));
    });
    line(4);
    writer[internal_thumbs_count] = max_of(writer[internal_thumbs_count], count);
    return writer;
}

// LevelDataV2.GetNewThumbs(): the shown thumbs this record's rating earns
// over the rating it was last encoded with (0 or more); best_thumbs_up rises
// to the better of the two.
kit::Value Script_anon_40_4_40_qvl_Script_LevelDataV2(kit::Args)
{
    using namespace core;
    using namespace core::run_rating;
    const Value s = statics([](const Value& s) {
        line(1);
        s[ExternCount] = method(undefined, anon_40_1_40_qvl_Script_anon_40_4_40_qvl_Script_LevelDataV2);
    });
    line(2);
    Value old = struct_get_from_hash(ref, best_thumbs_up);
    if (is_nullish(old)) old = 0;
    line(3);
    const Value rating = self[GenerateRecordWriter]()[internal_thumbs_count];
    line(4);
    best_thumbs_up = max_of(rating, old);
    line(5);
    return max_of(0, s[ExternCount](rating) - s[ExternCount](old));
}

// ExternCount(count): the rating shown for an internal one: 0 to 4 as they
// are, 5 to 9 as 5, 10 as 6.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_4_40_qvl_Script_LevelDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::run_rating;
    const Value count = args[0];
    line(1);
    if (count < 10) return min_of(count, 5);
    return min_of(count, 6);
}

} // namespace game
