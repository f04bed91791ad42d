// The language names: lang.isoname, the codes in column order, and the pass
// over it that adds to every language table its display name, the caption of
// the language option, its code, the Back label and the texts of the crash
// page and of the analytics consent page.

#include "game/config/ConfigSteps.h"
#include "gen/CodeUnits.h"

namespace game {

namespace config::language_names {

namespace {

using namespace kit;
using localisation::LocalisedText;

GlobalVar lang{"lang"};
GlobalVar loc_dict{"loc_dict"};

Var isoname{"isoname"};
Var settings{"settings"}, ui{"ui"}, back{"back"};
Var language_name{"language_name"}, language_label{"language_label"}, language_code{"language_code"};
Var crash_prompt{"crash_prompt"}, crash_prompt2{"crash_prompt2"}, crash_send{"crash_send"},
    crash_dont_send{"crash_dont_send"}, stats_prompt{"stats_prompt"}, stats_prompt2{"stats_prompt2"},
    stats_yes{"stats_yes"}, stats_no{"stats_no"}, stats_privacy{"stats_privacy"}, stats_more{"stats_more"};

// The rows of localization.csv the pass reads.
namespace row {
Var language_name{"language_name"}, language_label{"language_label"}, ui_back{"ui_back"};
Var crash_prompt{"crash_prompt"}, crash_prompt2{"crash_prompt2"}, crash_send{"crash_send"},
    crash_dont_send{"crash_dont_send"}, stats_prompt{"stats_prompt"}, stats_prompt2{"stats_prompt2"},
    stats_yes{"stats_yes"}, stats_no{"stats_no"}, stats_privacy{"stats_privacy"}, stats_more{"stats_more"};
} // namespace row

Builtin variable_struct_get{"variable_struct_get"};
Builtin array_foreach{"array_foreach"};

} // namespace

void NameLanguages()
{
    line(40);
    lang[isoname] = ConstArray();
    // Stored in the order of the codes' names, each at its language's
    // element: the gaps in between read as the number 0 until the fifteenth
    // store, and nothing reads the list before it.
    line(41);
    lang[isoname][3] = "br_pt"_s;
    lang[isoname][1] = "de"_s;
    lang[isoname][11] = "du"_s;
    lang[isoname][0] = "en"_s;
    lang[isoname][12] = "es_latin"_s;
    lang[isoname][2] = "es_sp"_s;
    lang[isoname][14] = "fr"_s;
    lang[isoname][10] = "it"_s;
    lang[isoname][8] = "jp"_s;
    lang[isoname][7] = "ko"_s;
    lang[isoname][13] = "pl"_s;
    lang[isoname][4] = "ru"_s;
    lang[isoname][5] = "sch"_s;
    lang[isoname][6] = "tch"_s;
    lang[isoname][9] = "tu"_s;
    line(42);
    array_foreach(lang[isoname], method(anon_40_99249_40_MACRO_CONFIGS));
}

} // namespace config::language_names

// qvl_Script_anon@99249@MACRO_CONFIGS(c, i): the pass's work for language
// code c at position i of lang.isoname, which is the language's element in
// every loc_dict array.
kit::Value Script_anon_40_99249_40_MACRO_CONFIGS(kit::Args args)
{
    using namespace config::language_names;
    // The crash reporter has a script of this name too; here it is the row.
    using config::language_names::crash_send;
    const Value c = args[0];
    const Value i = args[1];
    line(1);
    const Value T = variable_struct_get(lang, c);

    line(2);
    Value N = struct_get_from_hash(loc_dict, row::language_name);
    if (is_nullish(N)) N = lang[isoname];
    line(3);
    T[language_name] = N[i];

    line(4);
    const Value L = struct_get_from_hash(loc_dict, row::language_label);
    line(5);
    if (L != undefined) {
        T[language_label] = L[i];
    } else {
        T[language_label] = "Langauge"_s;
    }

    line(6);
    T[language_code] = c;

    line(7);
    if (struct_get_from_hash(loc_dict, row::ui_back) != undefined) {
        T[settings][back] = LocalisedText(row::ui_back, i);
    } else {
        T[settings][back] = "Back"_s;
    }

    // No fallbacks: a row the file lacks ends the script here, at "en".
    line(8);
    T[ui][crash_prompt] = LocalisedText(row::crash_prompt, i);
    T[ui][crash_prompt2] = LocalisedText(row::crash_prompt2, i);
    T[ui][crash_send] = LocalisedText(row::crash_send, i);
    T[ui][crash_dont_send] = LocalisedText(row::crash_dont_send, i);
    line(9);
    T[ui][stats_prompt] = LocalisedText(row::stats_prompt, i);
    T[ui][stats_prompt2] = LocalisedText(row::stats_prompt2, i);
    T[ui][stats_yes] = LocalisedText(row::stats_yes, i);
    T[ui][stats_no] = LocalisedText(row::stats_no, i);
    T[ui][stats_privacy] = LocalisedText(row::stats_privacy, i);
    T[ui][stats_more] = LocalisedText(row::stats_more, i);
    return Value();
}

} // namespace game
