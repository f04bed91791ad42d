// The language string tables: lang.en to lang.fr, one LanguageStrings table
// per language, each the same tree of groups of interface texts, every text
// taken from one row of loc_dict in the language's column; a few members are
// literals, the same in every language.

#include "game/config/ConfigSteps.h"

namespace game::config::language_tables {

namespace {

using namespace kit;
using localisation::LocalisedText;

// Has to be a struct before this step runs; LoadLocalisationTable leaves it empty, and the tables
// are added to it as members.
GlobalVar lang{"lang"};

// The groups and their members.
Var numeric{"numeric"}, decimal{"decimal"}, separator{"separator"}, quantity_suffix{"quantity_suffix"},
    quantity_prefix{"quantity_prefix"};
Var boolean{"boolean"}, pass{"pass"}, fail{"fail"};
// The member names differ from the row names in places: peppermint_pier reads level_pier,
// macaroni_metro reads level_subway and ziti_zone reads level_construction.
Var level_names{"level_names"}, matcha_meadow{"matcha_meadow"}, fudge_forest{"fudge_forest"},
    bundtcake_burrows{"bundtcake_burrows"}, bubblegum_beach{"bubblegum_beach"}, peppermint_pier{"peppermint_pier"},
    sourworm_sewer{"sourworm_sewer"}, macaroni_metro{"macaroni_metro"}, rigatoni_rooftop{"rigatoni_rooftop"},
    ziti_zone{"ziti_zone"}, bonus{"bonus"};
Var settings{"settings"}, music_volume{"music_volume"}, sfx_volume{"sfx_volume"}, ss_strength{"ss_strength"};
// These sit one level deeper than the other settings, in settings.keybinds.
Var keybinds{"keybinds"}, jump{"jump"}, accept{"accept"}, action{"action"}, cancel{"cancel"},
    flip_scheme{"flip_scheme"}, enter_menu{"enter_menu"};
Var ui{"ui"}, combo_word{"combo_word"}, multi_word{"multi_word"}, combo_failure_value{"combo_failure_value"},
    play_game_token{"play_game_token"}, choose_settings_token{"choose_settings_token"},
    exit_game_token{"exit_game_token"}, collected{"collected"}, new_record{"new_record"};
Var level_end{"level_end"}, stage_clear{"stage_clear"}, level_blocks{"level_blocks"}, level_time{"level_time"},
    level_onions{"level_onions"}, level_combo{"level_combo"}, level_damaged{"level_damaged"},
    level_enemy_killed{"level_enemy_killed"}, level_gilded_thumbs{"level_gilded_thumbs"}, level_rank{"level_rank"},
    boss_clear{"boss_clear"};
// Used twice: as a group inside level_end and as a group of the table itself.
Var bosses{"bosses"}, shrewy{"shrewy"}, master_gator{"master_gator"}, fishpig{"fishpig"}, brimble{"brimble"};
Var race{"race"}, on_your_marks{"on_your_marks"}, go{"go"}, velocity_wins{"velocity_wins"},
    restart_or_finish_2nd{"restart_or_finish_2nd"}, clear{"clear"}, tumbo_time{"tumbo_time"},
    velocity_time{"velocity_time"}, new_cartridge{"new_cartridge"}, opts_restart{"opts_restart"},
    opts_level_select{"opts_level_select"}, opts_main_menu{"opts_main_menu"};
Var pause{"pause"}, restart{"restart"}, stage_select{"stage_select"}, main_menu{"main_menu"}, header{"header"};

// The rows of localization.csv the tables read.
namespace row {
// A row name is the key of a loc_dict member, so its spelling must match the file. A wrong one
// reads as undefined, and indexing it raises an error in the first table built.
Var objective_success{"objective_success"}, objective_failure{"objective_failure"};
Var level_matcha_meadows{"level_matcha_meadows"}, level_fudge_forest{"level_fudge_forest"},
    level_bundtcake_burrows{"level_bundtcake_burrows"}, level_bubblegum_beach{"level_bubblegum_beach"},
    level_pier{"level_pier"}, level_sewer{"level_sewer"}, level_subway{"level_subway"},
    level_rooftops{"level_rooftops"}, level_construction{"level_construction"}, level_bonus{"level_bonus"};
// option_screenshake_amt is the row behind ss_strength.
Var option_music_vol{"option_music_vol"}, option_sfx_vol{"option_sfx_vol"},
    option_screenshake_amt{"option_screenshake_amt"};
// input_remap is the row behind enter_menu; the others share their member's name after the prefix.
Var input_jump{"input_jump"}, input_accept{"input_accept"}, input_action{"input_action"},
    input_cancel{"input_cancel"}, input_flip_scheme{"input_flip_scheme"}, input_remap{"input_remap"};
Var ui_combo{"ui_combo"}, ui_multi{"ui_multi"}, ui_combo_dropped{"ui_combo_dropped"}, ui_play{"ui_play"},
    ui_settings{"ui_settings"}, ui_quit{"ui_quit"}, ui_collected{"ui_collected"}, ui_new_record{"ui_new_record"};
// In spite of their ui_ prefix these rows fill level_end, not the ui group.
Var ui_stage_clear{"ui_stage_clear"}, ui_block_count{"ui_block_count"}, ui_finish_time{"ui_finish_time"},
    ui_onion_count{"ui_onion_count"}, ui_combo_count{"ui_combo_count"}, ui_no_damage{"ui_no_damage"},
    ui_no_kills{"ui_no_kills"}, ui_final_ranking{"ui_final_ranking"}, ui_defeated{"ui_defeated"};
// Each of these rows is read twice per table, once for each bosses group.
Var boss_name_shrewy{"boss_name_shrewy"}, boss_name_mastergator{"boss_name_mastergator"},
    boss_name_fishpig{"boss_name_fishpig"}, boss_name_brimble{"boss_name_brimble"};
Var race_on_your_marks{"race_on_your_marks"}, race_go{"race_go"}, race_velocity_wins{"race_velocity_wins"},
    race_restart_or_finish_2nd{"race_restart_or_finish_2nd"}, race_clear{"race_clear"},
    race_tumbo_time{"race_tumbo_time"}, race_velocity_time{"race_velocity_time"},
    race_new_cartridge{"race_new_cartridge"}, race_opts_restart{"race_opts_restart"},
    race_opts_level_select{"race_opts_level_select"}, race_opts_main_menu{"race_opts_main_menu"};
Var pause_menu_restart{"pause_menu_restart"}, pause_menu_stage_select{"pause_menu_stage_select"},
    pause_menu_main_menu{"pause_menu_main_menu"}, pause_menu_header{"pause_menu_header"};
} // namespace row

// The languages in the order their tables are built; the element is the
// language's index into every loc_dict array (its column of the file less one).
Var en{"en"}, de{"de"}, es_sp{"es_sp"}, br_pt{"br_pt"}, ru{"ru"}, sch{"sch"}, tch{"tch"}, ko{"ko"}, jp{"jp"},
    tu{"tu"}, it{"it"}, du{"du"}, es_latin{"es_latin"}, pl{"pl"}, fr{"fr"};
// Refers to one of the Vars above instead of copying it; they live as long as the program, so the
// reference stays good. The element is a double, the form of a script number, and becomes the
// Value that indexes the rows.
struct Language {
    const Var& code;
    double element;
};
// The elements must agree with the positions in lang.isoname, which NameLanguages uses to index
// the same arrays: br_pt is 3 in both, fr is 14 in both. If only one side changed, a table would
// mix the texts of two languages. A new language needs an entry here, one there and a column in
// the file.
const Language kLanguages[] = {{en, 0},  {de, 1},  {es_sp, 2},    {br_pt, 3}, {ru, 4},
                               {sch, 5}, {tch, 6}, {ko, 7},       {jp, 8},    {tu, 9},
                               {it, 10}, {du, 11}, {es_latin, 12}, {pl, 13},  {fr, 14}};

// One LanguageStrings table: lang.<code>, its texts at element e.
void BuildLanguageStrings(const Var& code, const Value& e)
{
    // Each line call sets the script line that the statements after it count as, so it has to stay
    // ahead of them. The numbers run from 20 to 31 and start again at 20 for the next language.
    line(20);
    lang[code] = Struct({});
    // The struct is stored in lang first and then read back; table refers to that same struct, so
    // each store below shows in lang.<code> at once. If a row is missing, the table stays behind
    // with the groups filled so far.
    const Value table = lang[code];

    line(21);
    // Literals, so every language gets the same number signs: the German table too has "." for
    // decimals and "," as separator.
    table[numeric] = Struct({});
    table[numeric][decimal] = "."_s;
    table[numeric][separator] = ","_s;
    table[numeric][quantity_suffix] = ""_s;
    table[numeric][quantity_prefix] = "x"_s;

    line(22);
    // A group has to be a struct before its members are stored, so each block begins by creating
    // its own. Creating it again further down would throw away the members stored by then.
    table[boolean] = Struct({});
    // For en, with e = 0, this is element 0 of loc_dict.objective_success; for fr, with e = 14, it
    // is element 14 of the same array.
    table[boolean][pass] = LocalisedText(row::objective_success, e);
    table[boolean][fail] = LocalisedText(row::objective_failure, e);

    line(23);
    table[level_names] = Struct({});
    // The member is singular and the row plural; both spellings are needed as they stand.
    table[level_names][matcha_meadow] = LocalisedText(row::level_matcha_meadows, e);
    table[level_names][fudge_forest] = LocalisedText(row::level_fudge_forest, e);
    table[level_names][bundtcake_burrows] = LocalisedText(row::level_bundtcake_burrows, e);
    table[level_names][bubblegum_beach] = LocalisedText(row::level_bubblegum_beach, e);
    table[level_names][peppermint_pier] = LocalisedText(row::level_pier, e);
    table[level_names][sourworm_sewer] = LocalisedText(row::level_sewer, e);
    table[level_names][macaroni_metro] = LocalisedText(row::level_subway, e);
    table[level_names][rigatoni_rooftop] = LocalisedText(row::level_rooftops, e);
    table[level_names][ziti_zone] = LocalisedText(row::level_construction, e);
    table[level_names][bonus] = LocalisedText(row::level_bonus, e);

    line(24);
    // NameLanguages later adds the Back label to this struct, so the group must exist by then.
    table[settings] = Struct({});
    table[settings][music_volume] = LocalisedText(row::option_music_vol, e);
    table[settings][sfx_volume] = LocalisedText(row::option_sfx_vol, e);
    table[settings][ss_strength] = LocalisedText(row::option_screenshake_amt, e);
    line(25);
    // Must follow the creation of settings, which would otherwise replace the struct that holds
    // the key names.
    table[settings][keybinds] = Struct({});
    table[settings][keybinds][jump] = LocalisedText(row::input_jump, e);
    table[settings][keybinds][accept] = LocalisedText(row::input_accept, e);
    table[settings][keybinds][action] = LocalisedText(row::input_action, e);
    table[settings][keybinds][cancel] = LocalisedText(row::input_cancel, e);
    table[settings][keybinds][flip_scheme] = LocalisedText(row::input_flip_scheme, e);
    table[settings][keybinds][enter_menu] = LocalisedText(row::input_remap, e);

    line(26);
    // Only the first part of the group: NameLanguages adds the crash and consent texts to this
    // same struct afterwards.
    table[ui] = Struct({});
    table[ui][combo_word] = LocalisedText(row::ui_combo, e);
    table[ui][multi_word] = LocalisedText(row::ui_multi, e);
    // The text for a dropped combo, from ui_combo_dropped.
    table[ui][combo_failure_value] = LocalisedText(row::ui_combo_dropped, e);
    table[ui][play_game_token] = LocalisedText(row::ui_play, e);
    table[ui][choose_settings_token] = LocalisedText(row::ui_settings, e);
    table[ui][exit_game_token] = LocalisedText(row::ui_quit, e);
    table[ui][collected] = LocalisedText(row::ui_collected, e);
    table[ui][new_record] = LocalisedText(row::ui_new_record, e);

    line(27);
    table[level_end] = Struct({});
    // Created empty here and filled after the other level_end texts.
    table[level_end][bosses] = Struct({});
    table[level_end][stage_clear] = LocalisedText(row::ui_stage_clear, e);
    table[level_end][level_blocks] = LocalisedText(row::ui_block_count, e);
    table[level_end][level_time] = LocalisedText(row::ui_finish_time, e);
    table[level_end][level_onions] = LocalisedText(row::ui_onion_count, e);
    table[level_end][level_combo] = LocalisedText(row::ui_combo_count, e);
    table[level_end][level_damaged] = LocalisedText(row::ui_no_damage, e);
    table[level_end][level_enemy_killed] = LocalisedText(row::ui_no_kills, e);
    // A literal, not a row: no text in the file can change this member.
    table[level_end][level_gilded_thumbs] = ""_s;
    table[level_end][level_rank] = LocalisedText(row::ui_final_ranking, e);
    // Comes from ui_defeated, while stage_clear above has a row of its own name.
    table[level_end][boss_clear] = LocalisedText(row::ui_defeated, e);
    line(28);
    // Relies on the empty bosses struct made at the start of the level_end block.
    table[level_end][bosses][shrewy] = LocalisedText(row::boss_name_shrewy, e);
    table[level_end][bosses][master_gator] = LocalisedText(row::boss_name_mastergator, e);
    table[level_end][bosses][fishpig] = LocalisedText(row::boss_name_fishpig, e);
    table[level_end][bosses][brimble] = LocalisedText(row::boss_name_brimble, e);

    line(29);
    // The rows of this group are the member names with race_ in front, so a new member should have
    // a row to match.
    table[race] = Struct({});
    table[race][on_your_marks] = LocalisedText(row::race_on_your_marks, e);
    table[race][go] = LocalisedText(row::race_go, e);
    table[race][velocity_wins] = LocalisedText(row::race_velocity_wins, e);
    table[race][restart_or_finish_2nd] = LocalisedText(row::race_restart_or_finish_2nd, e);
    table[race][clear] = LocalisedText(row::race_clear, e);
    table[race][tumbo_time] = LocalisedText(row::race_tumbo_time, e);
    table[race][velocity_time] = LocalisedText(row::race_velocity_time, e);
    table[race][new_cartridge] = LocalisedText(row::race_new_cartridge, e);
    table[race][opts_restart] = LocalisedText(row::race_opts_restart, e);
    table[race][opts_level_select] = LocalisedText(row::race_opts_level_select, e);
    table[race][opts_main_menu] = LocalisedText(row::race_opts_main_menu, e);

    line(30);
    // Here the prefix of the rows is pause_menu_, not the group's name alone.
    table[pause] = Struct({});
    table[pause][restart] = LocalisedText(row::pause_menu_restart, e);
    table[pause][stage_select] = LocalisedText(row::pause_menu_stage_select, e);
    table[pause][main_menu] = LocalisedText(row::pause_menu_main_menu, e);
    table[pause][header] = LocalisedText(row::pause_menu_header, e);

    // The same four names as level_end.bosses, in a struct of their own.
    line(31);
    // The names are read from the rows again, not copied from level_end, so both groups hold equal
    // texts but a later store in one does not show in the other.
    table[bosses] = Struct({});
    table[bosses][shrewy] = LocalisedText(row::boss_name_shrewy, e);
    table[bosses][master_gator] = LocalisedText(row::boss_name_mastergator, e);
    table[bosses][fishpig] = LocalisedText(row::boss_name_fishpig, e);
    // The last store of a table. Its display name, option caption, code, Back label and the crash
    // and consent texts are still absent until NameLanguages has run.
    table[bosses][brimble] = LocalisedText(row::boss_name_brimble, e);
}

} // namespace

// Needs loc_dict and the empty lang from LoadLocalisationTable, and must run before NameLanguages,
// which looks each table up by its code and writes into its settings and ui groups. Running it
// again replaces all fifteen tables with new structs, so whatever NameLanguages had added would be
// lost until that step runs again too.
void BuildLanguageTables()
{
    // lang.en is complete before lang.de begins: a row the file lacks ends
    // the script inside lang.en, before any other table exists.
    for (const Language& language : kLanguages) BuildLanguageStrings(language.code, language.element);
}

} // namespace game::config::language_tables
