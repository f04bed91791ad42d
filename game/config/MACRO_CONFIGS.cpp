// The configuration script MACRO_CONFIGS: its top-level body, run once at
// start-up, builds what the game reads for the whole run, step by step; and
// its first step, the localisation table loc_dict read from localization.csv.

#include "game/config/ConfigSteps.h"
#include "gen/CodeUnits.h"

namespace game {

namespace config::localisation {

namespace {

using namespace kit;

GlobalVar loc_dict{"loc_dict"};
GlobalVar lang{"lang"};

Builtin load_csv{"load_csv"};
Builtin ds_grid_height{"ds_grid_height"};
Builtin ds_grid_get{"ds_grid_get"};
Builtin ds_grid_destroy{"ds_grid_destroy"};
Builtin array_create{"array_create"};
Builtin variable_struct_set{"variable_struct_set"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin show_debug_message{"show_debug_message"};
Builtin array_get{"@@array_get@@"};

// One text per language, in the column order of the file.
constexpr double kLanguageCount = 15;

} // namespace

void LoadLocalisationTable()
{
    line(2);
    Value grid = load_csv("localization.csv"_s);
    line(3);
    loc_dict = Struct({});
    // Row 0 is the file's header: only its width counts. The height is asked
    // again before every row.
    line(4);
    for (Value i = 1; i < ds_grid_height(grid); ++i) {
        line(5);
        Value key = ds_grid_get(grid, 0, i);
        line(6);
        variable_struct_set(loc_dict, key, array_create(kLanguageCount));
        line(7);
        for (Value j = 0; j < kLanguageCount; ++j) {
            array_set(variable_struct_get(loc_dict, key), j, ds_grid_get(grid, j + 1, i));
        }
        line(8);
        show_debug_message(array_get(variable_struct_get(loc_dict, key), 1));
    }
    line(9);
    ds_grid_destroy(grid);
    line(10);
    lang = Struct({});
}

Value LocalisedText(const Var& row, const Value& element)
{
    return array_get(struct_get_from_hash(loc_dict, row), element);
}

} // namespace config::localisation

// qvl_GlobalScript_MACRO_CONFIGS. Catches nothing: an error in a step ends
// the body there, and the engine's handling of uncaught errors takes over.
kit::Value GlobalScript_MACRO_CONFIGS(kit::Args)
{
    config::localisation::LoadLocalisationTable();
    config::language_tables::BuildLanguageTables();
    config::language_names::NameLanguages();
    config::level_table::BuildLevelTable();
    config::world_table::BuildWorldTable();
    config::start_up_flags::SetBossCheckerAndFlags();
    return kit::Value();
}

} // namespace game
