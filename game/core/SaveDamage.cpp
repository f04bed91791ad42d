// The damage notes of the save data's records.

#include "game/core/SaveDamage.h"

#include "game/core/CoreNames.h"

namespace game::core {

namespace save_damage {

namespace {

// Set by every note and cleared only by TakeSaveDamage, so one flag covers all records read
// between two takes.
bool damage_seen = false;

const char* KindName(SavedKind kind)
{
    switch (kind) {
    case SavedKind::Number: return "a number";
    case SavedKind::Text: return "a text";
    case SavedKind::List: return "a list";
    case SavedKind::Object: return "an object";
    }
    return "";
}

} // namespace

} // namespace save_damage

void NoteSaveDamage(const kit::Value& what)
{
    using namespace kit;
    using namespace save_damage;
    show_debug_message("save data: "_s + what);
    damage_seen = true;
}

bool TakeSaveDamage()
{
    using namespace save_damage;
    // Copied before the clear: a second call with no note in between gives false.
    const bool seen = damage_seen;
    damage_seen = false;
    return seen;
}

bool IsSavedKind(const kit::Value& v, SavedKind kind)
{
    switch (kind) {
    case SavedKind::Number: return is_numeric(v).Truth();
    case SavedKind::Text: return is_string(v).Truth();
    case SavedKind::List: return is_array(v).Truth();
    // A method also passes is_struct, so callables are ruled out here.
    case SavedKind::Object: return is_struct(v).Truth() && !is_callable(v).Truth();
    }
    return false;
}

kit::Value OfSavedKind(const kit::Value& v, SavedKind kind, const kit::Value& what, const kit::Value& fallback)
{
    using namespace kit;
    using namespace save_damage;
    // Undefined is of no kind and would be noted as damage; Setting in SaveData.cpp handles absent
    // members before calling.
    if (IsSavedKind(v, kind)) return v;
    // A sfx_gain of "loud" with fallback 1 reads "sfx_gain is loud, not a number; it is taken as
    // 1".
    NoteSaveDamage(string("{0} is {1}, not {2}; it is taken as {3}"_s, what, v, Value::String(KindName(kind)), fallback));
    return fallback;
}

} // namespace game::core
