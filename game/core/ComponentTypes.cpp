// The script asset ComponentTypes: the global component record constructor,
// the id maker its records and the root's use, and the Null marker that
// stands for "no data".

#include "game/core/UpdateNames.h"

namespace game {

// The file's body: its functions are bound by then; one Null is made so
// that Null's static value exists from start-up.
kit::Value GlobalScript_ComponentTypes(kit::Args)
{
    using namespace core::update;
    line(1);
    New(Null);
    return Value();
}

// ComponentWrapper(type, update_callback, data): the record as the root's
// constructor builds it, keeping data as given (a Null included).
kit::Value Script_ComponentWrapper(kit::Args args)
{
    using namespace core::update;
    line(1);
    type = args[0];
    update_callback = args[1];
    Update = method(anon_40_1_40_ComponentTypes);
    data = args[2];
    array_slot = -1;
    component_id = variable_get_hash(game::GenerateComponentID(ptr(self)));
    inst_owner = noone;
    return Value();
}

// The global record's Update: its callback with its data.
kit::Value Script_anon_40_1_40_ComponentTypes(kit::Args)
{
    using namespace core::update;
    line(1);
    const Value callback = update_callback;
    return callback(data);
}

// GenerateComponentID(value): 32 lowercase hexadecimal digits.
kit::Value Script_GenerateComponentID(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value s = statics([](const Value& st) { st[salt] = Value(ComponentIdSalt()); });
    line(2);
    return md5_string_utf8(s[salt] + string_of(args[0]));
}

// Null(): no members; its static Type is the first Null made.
kit::Value Script_Null(kit::Args)
{
    using namespace core::update;
    line(1);
    statics([](const Value& st) { st[Type] = New(Null); });
    return Value();
}

} // namespace game
