// The script asset SaveDataConstructors: the save data's constructors. Its
// top-level body binds them and builds one throw-away value at start-up, so
// the class's shared members exist before any save is read.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::save_data_constructors {

namespace {

using namespace kit;

Var selected_lang{"selected_lang"};

Builtin variable_struct_get{"variable_struct_get"};

} // namespace

} // namespace core::save_data_constructors

kit::Value GlobalScript_SaveDataConstructors(kit::Args)
{
    kit::line(1);
    kit::New(SaveData);
    return kit::Value();
}

// qvl_Script_SaveData(source = {}): the save data of a parsed save document.
// A document without a language (missing, undefined or a null pointer)
// takes the one get_default_lang chooses.
kit::Value Script_SaveData(kit::Args args)
{
    using namespace core::save_data_constructors;
    line(1);
    const Value source = args.opt(0, Struct({}));
    line(2);
    const Value saved = variable_struct_get(source, "selected_lang"_s);
    selected_lang = is_nullish(saved) ? get_default_lang() : saved;
    return Value();
}

} // namespace game
