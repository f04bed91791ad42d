// The level record LevelDataV2: one slot's progress in one level, mirrored
// from its encoded form `ref`, the level's object inside the save document;
// and LevelDataV2Holder, the empty level container a new slot starts with.

#include "game/core/CoreNames.h"
#include "game/core/LevelMembers.h"
#include "game/core/SaveDamage.h"
#include "game/core/StoredObject.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::level_record {

namespace {

using namespace kit;

Var GetNewThumbs{"GetNewThumbs"}, Get{"Get"};


const Var x_pos{"x_pos"}, y_pos{"y_pos"};

// The keys Decode copies, in its order, with the kind of their defaults.
struct Decoded {
    const Var* key;
    SavedKind kind;
};
const Decoded kDecoded[] = {{&level_id, SavedKind::Text},
                            {&completed, SavedKind::Number},
                            {&game_carts_found, SavedKind::List},
                            {&best_thumbs_up, SavedKind::Number},
                            {&no_hit, SavedKind::Number},
                            {&pacifist, SavedKind::Number},
                            {&record_level_time, SavedKind::Number},
                            {&record_blocks_destroyed, SavedKind::Number},
                            {&record_highest_combo, SavedKind::Number},
                            {&record_onions_collected, SavedKind::Number}};
// The keys of the encoded record, in the order Encode sets them.
const Var* const kEncoded[] = {&best_thumbs_up, &level_id,          &completed,
                               &game_carts_found, &no_hit,          &pacifist,
                               &record_blocks_destroyed, &record_onions_collected, &record_level_time,
                               &record_highest_combo};

SavedKind KindOf(const Var& key)
{
    for (const Decoded& d : kDecoded) {
        if (d.key == &key) return d.kind;
    }
    return SavedKind::Number;
}

// Whether a stored cart is one the game controller can turn into a cart:
// a text of three numbers as GameCartData reads it, or an object whose
// place members, where present, are numbers.
bool IsCart(const Value& entry)
{
    if (is_string(entry)) return !New(GameCartData)[Deserialize](entry).IsUndefined();
    if (!IsSavedKind(entry, SavedKind::Object)) return false;
    for (const Var* place : {&subzone, &x_pos, &y_pos}) {
        const Value v = struct_get_from_hash(entry, *place);
        if (!is_nullish(v) && !IsSavedKind(v, SavedKind::Number)) return false;
    }
    return true;
}

// The name a damage note gives a level: its stored code, when that is a text.
Value LevelName(const Value& stored)
{
    const Value code = struct_get_from_hash(stored, level_id);
    return is_string(code) ? "level "_s + code : Value("a level"_s);
}

} // namespace

} // namespace core::level_record

bool core::TakeLevelMember(const kit::Value& record, const kit::Var& key, const kit::Value& v, const kit::Value& where)
{
    using namespace core::level_record;
    const SavedKind kind = KindOf(key);
    const Value what = where + "'s "_s + Value::String(key.name());
    if (!IsSavedKind(v, kind)) {
        OfSavedKind(v, kind, what, Value(record[key]));
        return false;
    }
    if (&key != &game_carts_found) {
        record[key] = v;
        return true;
    }
    const Value carts = Array();
    const Value left_out = Array();
    for (int32_t i = 0; i < v.ArrayLength(); ++i) {
        const Value entry = v[i];
        array_push(IsCart(entry) ? carts : left_out, entry);
    }
    record[key] = variable_clone(carts);
    if (left_out.ArrayLength() == 0) return true;
    NoteSaveDamage(string("{0} holds {1}, which are not carts; they are left out"_s, what, left_out));
    return false;
}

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

// Decode(): every stored key that holds a value of its member's kind copied
// into its member (the carts as a deep copy, those the game can take).
kit::Value Script_anon_40_1_40_qvl_Script_LevelDataV2(kit::Args)
{
    using namespace core;
    using namespace core::level_record;
    line(1);
    const Value stored = ref;
    const Value where = LevelName(stored);
    const Value record = self;
    for (const Decoded& d : kDecoded) {
        const Value v = struct_get_from_hash(stored, *d.key);
        if (v.IsUndefined()) continue;
        // What was taken in place of a damaged value is stored, so a later
        // Decode takes it without a second note.
        if (!TakeLevelMember(record, *d.key, v, where)) stored[*d.key] = variable_clone(Value(record[*d.key]));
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
