// The saved settings SaveData: the in-memory form of the save document. It
// wraps the parsed document itself (`ref`, never copied), builds the three
// slot records over its slot objects, reads the settings with their
// defaults, keeps which slot is in use, and writes the settings back before
// each save. RebindData, declared beside it, has no members.

#include "game/core/CoreNames.h"
#include "game/core/SaveDamage.h"
#include "game/input/bindings/BindingSet.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::saved_settings {

namespace {

using namespace kit;

Var GetSlots{"GetSlots"}, ChangeSaveSlot{"ChangeSaveSlot"};
Var slot1{"slot1"}, slot2{"slot2"}, slot3{"slot3"}, selected_lang{"selected_lang"},
    reverse_binds_enabled{"reverse_binds_enabled"}, recent_slot_idx{"recent_slot_idx"},
    slot_enumeration{"slot_enumeration"}, sfx_gain{"sfx_gain"}, music_gain{"music_gain"},
    screenshake_factor{"screenshake_factor"}, schema_version{"schema_version"};
Var SetMusicGain{"SetMusicGain"}, SetSFXGain{"SetSFXGain"};

Builtin is_real{"is_real"};

// The current form of the document, written by the version-1 conversion.
constexpr double kSchemaVersion = 2;

// A setting of the document; fallback() when it is absent, undefined or
// null (worked out only then) or of another kind than its default.
template <class Fallback>
Value Setting(const Var& key, SavedKind kind, const Fallback& fallback)
{
    const Value v = struct_get_from_hash(ref, key);
    if (is_nullish(v)) return fallback();
    if (IsSavedKind(v, kind)) return v;
    return OfSavedKind(v, kind, Value::String(key.name()), fallback());
}

// Bindings the Input library can import: an object whose verbs hold binding
// lists. Anything else would stop the load in the import or the library's
// reads later on: the current bindings take the place of the object, or of
// the verb's list. A verb the object lacks is left to the import (it clears
// that verb), and members that name no verb stay as they are.
Value Bindings(const Var& key, bool gamepad)
{
    const Value current = InputBindingsExport(gamepad, undefined);
    const Value stored = struct_get_from_hash(ref, key);
    if (is_nullish(stored)) return current;
    if (!IsSavedKind(stored, SavedKind::Object)) {
        NoteSaveDamage(string("{0} is not an object ({1}); the current bindings are used"_s, Value::String(key.name()), stored));
        return current;
    }
    const Value verbs = struct_get_names(current);
    for (int32_t i = 0; i < verbs.ArrayLength(); ++i) {
        const Value verb = verbs[i];
        const Value list = variable_struct_get(stored, verb);
        if (list.IsUndefined() || input::IsBindingList(list)) continue;
        NoteSaveDamage(string("{0}.{1} is {2}, not a list of bindings; the current bindings are used"_s,
                              Value::String(key.name()), verb, list));
        variable_struct_set(stored, verb, variable_struct_get(current, verb));
    }
    return stored;
}

// The slot in use: 0, 1 or 2; any other stored value makes it the first.
Value SlotIndex()
{
    const Value v = Setting(recent_slot_idx, SavedKind::Number, [] { return Value(0); });
    if (is_numeric(v) && v == floor(v) && v == clamp(v, 0, 2)) return v;
    NoteSaveDamage(string("recent_slot_idx is {0}, not a slot; the first slot is used"_s, v));
    return 0;
}

} // namespace

} // namespace core::saved_settings

// qvl_Script_SaveData(ref = {}): the settings over a parsed save document.
kit::Value Script_SaveData(kit::Args args)
{
    using namespace core;
    using namespace core::saved_settings;
    statics([](const Value& s) {
        line(1);
        s[Empty] = New(SaveData);
        line(2);
        s[Deserialize] = method(undefined, anon_40_1_40_qvl_Script_SaveData);
        s[Serialize] = method(undefined, anon_40_2_40_qvl_Script_SaveData);
        s[GetSlots] = method(undefined, anon_40_3_40_qvl_Script_SaveData);
        s[ChangeSaveSlot] = method(undefined, anon_40_4_40_qvl_Script_SaveData);
    });
    line(3);
    ref = args.opt(0, Struct({}));
    line(4);
    const Value document = ref;
    slot1 = New(SaveSlotDataV2, struct_get_from_hash(document, slot1));
    slot2 = New(SaveSlotDataV2, struct_get_from_hash(document, slot2));
    slot3 = New(SaveSlotDataV2, struct_get_from_hash(document, slot3));
    line(5);
    // A version-1 document's slots are encoded by its conversion.
    const bool current = !struct_get_from_hash(document, schema_version).IsUndefined();
    for (const Var* slot : {&slot1, &slot2, &slot3}) {
        const Value record = self[*slot];
        record[Decode]();
        if (current) record[Encode]();
    }
    line(6);
    document[slot1] = slot1[ref];
    document[slot2] = slot2[ref];
    document[slot3] = slot3[ref];
    line(7);
    selected_lang = Setting(selected_lang, SavedKind::Text, [] { return get_default_lang(); });
    reverse_binds_enabled = Setting(reverse_binds_enabled, SavedKind::Number, [] { return Value(false); });
    gp_bindings = Bindings(gp_bindings, true);
    kb_bindings = Bindings(kb_bindings, false);
    recent_slot_idx = SlotIndex();
    slot_enumeration = Array(slot1, slot2, slot3);
    sfx_gain = Setting(sfx_gain, SavedKind::Number, [] { return Value(1); });
    music_gain = Setting(music_gain, SavedKind::Number, [] { return Value(1); });
    screenshake_factor = Setting(screenshake_factor, SavedKind::Number, [] { return Value(1); });
    line(8);
    GetActiveSlot = method(anon_40_5_40_qvl_Script_SaveData);
    return Value();
}

// Deserialize(): a version-1 document converted slot by slot and marked
// current; then the sound gains handed to the sound player.
kit::Value Script_anon_40_1_40_qvl_Script_SaveData(kit::Args)
{
    using namespace core;
    using namespace core::saved_settings;
    line(1);
    if (struct_get_from_hash(ref, schema_version).IsUndefined()) {
        slot1[RegenFromV1Save]();
        slot2[RegenFromV1Save]();
        slot3[RegenFromV1Save]();
        ref[schema_version] = kSchemaVersion;
    }
    line(2);
    const Value player = static_get(SoundPlayer);
    player[SetMusicGain](music_gain);
    player[SetSFXGain](sfx_gain);
    return Value();
}

// Serialize(): the document, its settings written in and the slot in play
// encoded. The slot choice is written too, so a changed one is kept.
kit::Value Script_anon_40_2_40_qvl_Script_SaveData(kit::Args)
{
    using namespace core;
    using namespace core::saved_settings;
    line(1);
    const Value document = ref;
    document[sfx_gain] = sfx_gain;
    document[music_gain] = music_gain;
    document[screenshake_factor] = screenshake_factor;
    document[reverse_binds_enabled] = reverse_binds_enabled;
    document[gp_bindings] = gp_bindings;
    document[kb_bindings] = kb_bindings;
    document[selected_lang] = selected_lang;
    document[recent_slot_idx] = recent_slot_idx;
    line(2);
    static_get(SaveFile)[active_slot][Encode]();
    line(3);
    return document;
}

// GetSlots(): the three slots, the array itself.
kit::Value Script_anon_40_3_40_qvl_Script_SaveData(kit::Args)
{
    using namespace core;
    using namespace core::saved_settings;
    line(1);
    return slot_enumeration;
}

// ChangeSaveSlot(slot): the slot in use by member name ("slot2") or index;
// anything that names no slot changes nothing.
kit::Value Script_anon_40_4_40_qvl_Script_SaveData(kit::Args args)
{
    using namespace core;
    using namespace core::saved_settings;
    const Value slot = args[0];
    line(1);
    Value idx = -1;
    line(2);
    if (is_string(slot)) {
        const Value target = variable_struct_get(self, slot);
        if (!target.IsUndefined()) {
            const Value slots = slot_enumeration;
            for (Value i = 0; i < array_length(slots); ++i) {
                if (slots[i].get() == target) {
                    idx = i;
                    break;
                }
            }
        }
    } else if (is_real(slot)) {
        line(3);
        idx = slot;
    }
    line(4);
    if (idx == clamp(idx, 0, 2)) recent_slot_idx = idx;
    return Value();
}

// GetActiveSlot(): the slot in use.
kit::Value Script_anon_40_5_40_qvl_Script_SaveData(kit::Args)
{
    using namespace core;
    using namespace core::saved_settings;
    line(1);
    return slot_enumeration[Value(recent_slot_idx)];
}

// qvl_Script_RebindData(): no members; nothing makes one.
kit::Value Script_RebindData(kit::Args)
{
    return kit::Value();
}

} // namespace game
