// The level record LevelDataV2: one slot's progress in one level, mirrored
// from its encoded form `ref`, the level's object inside the save document;
// and LevelDataV2Holder, the empty level container a new slot starts with.

#include "game/core/StoredObject.h"
#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::level_record {

namespace {

using namespace kit;

Var GetNewThumbs{"GetNewThumbs"}, Get{"Get"};


// The keys Decode copies, in its order.
const Var* const kDecoded[] = {&level_id,       &completed,          &game_carts_found,        &best_thumbs_up,
                               &no_hit,         &pacifist,           &record_level_time,       &record_blocks_destroyed,
                               &record_highest_combo, &record_onions_collected};
// The keys of the encoded record, in the order Encode sets them.
const Var* const kEncoded[] = {&best_thumbs_up, &level_id,          &completed,
                               &game_carts_found, &no_hit,          &pacifist,
                               &record_blocks_destroyed, &record_onions_collected, &record_level_time,
                               &record_highest_combo};

} // namespace

} // namespace core::level_record

// qvl_Script_LevelDataV2(ref = {}): the record over its stored object,
// defaults first, then the stored values.
kit::Value Script_LevelDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::level_record;
    statics([](const Value& s) {
        line(1);
        s[Decode] = method(undefined, anon_40_1_40_qvl_Script_LevelDataV2);
        s[Encode] = method(undefined, anon_40_2_40_qvl_Script_LevelDataV2);
        s[GenerateRecordWriter] = method(undefined, anon_40_3_40_qvl_Script_LevelDataV2);
        s[GetNewThumbs] = method(undefined, anon_40_4_40_qvl_Script_LevelDataV2);
    });
    line(2);
    level_id = "rm_w-1_l-1"_s;
    completed = false;
    game_carts_found = Array();
    best_thumbs_up = 0;
    no_hit = false;
    pacifist = false;
    record_blocks_destroyed = 0;
    record_onions_collected = 0;
    record_highest_combo = 0;
    line(3);
    record_level_time = static_get(TimeData)[Empty][time_in_microseconds];
    line(4);
    ref = args.opt(0, Struct({}));
    line(5);
    self[Decode]();
    return Value();
}

// Decode(): every stored key that holds a value copied into its member (the
// carts as a deep copy).
kit::Value Script_anon_40_1_40_qvl_Script_LevelDataV2(kit::Args)
{
    using namespace core;
    using namespace core::level_record;
    line(1);
    const Value stored = ref;
    for (const Var* key : kDecoded) {
        const Value v = struct_get_from_hash(stored, *key);
        if (v.IsUndefined()) continue;
        self[*key] = key == &game_carts_found ? variable_clone(v) : v;
    }
    return Value();
}

// Encode(): `ref` rebuilt in place from the members, with exactly the ten
// keys of an encoded record.
kit::Value Script_anon_40_2_40_qvl_Script_LevelDataV2(kit::Args)
{
    using namespace core;
    using namespace core::level_record;
    line(1);
    const Value stored = ref;
    core::ClearInPlace(stored);
    line(2);
    for (const Var* key : kEncoded) stored[*key] = self[*key];
    return Value();
}

// qvl_Script_LevelDataV2Holder(): the empty level container.
kit::Value Script_LevelDataV2Holder(kit::Args)
{
    using namespace core;
    using namespace core::level_record;
    statics([](const Value& s) {
        line(1);
        s[Get] = method(undefined, anon_40_1_40_qvl_Script_LevelDataV2Holder);
    });
    return Value();
}

// Get(code): the record stored under the code, or a new default record that
// is not stored.
kit::Value Script_anon_40_1_40_qvl_Script_LevelDataV2Holder(kit::Args args)
{
    using namespace core;
    using namespace core::level_record;
    line(1);
    const Value found = variable_struct_get(self, args[0]);
    if (is_nullish(found)) return New(LevelDataV2);
    return found;
}

} // namespace game
