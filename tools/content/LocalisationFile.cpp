// Checking the localisation table's text as the game's loader will read it.

#include "tools/content/LocalisationFile.h"

#include <set>
#include <string_view>

namespace {

// The header's cells: the key column and the 15 language columns.
constexpr size_t kHeaderCells = 16;

// One non-empty line of the file as the loader reads it: the line it starts
// on and its cells.
struct Row {
    int line = 0;
    std::vector<std::string> cells;
};

struct Reading {
    std::vector<Row> rows;
    int openQuoteLine = 0; // the line of a quote never closed; 0: none
};

// Walks the text once, with inRow and inQuotes as its state. It never fails: a quote left open is
// reported by its line, next to the rows read so far.
Reading Read(const std::string& whole)
{
    std::string_view text(whole);
    // Left in place, the byte order mark would become part of the header's first cell.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

    Reading reading;
    Row row;
    std::string cell;
    bool inRow = false;
    bool inQuotes = false;
    // Line breaks inside quotes are counted too, so rows after a cell of several lines still
    // report their true place.
    int line = 1;
    int quoteLine = 0;
    // The last cell has no comma after it, so it is added here; every row therefore has at least
    // one cell, which the check relies on when it takes the first.
    auto endRow = [&] {
        row.cells.push_back(cell);
        reading.rows.push_back(row);
        row = Row();
        cell.clear();
        inRow = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineBreak = c == '\r' || c == '\n';
        // A row opens at its first character that is no line break, so blank lines give no row,
        // but a line holding one space does.
        if (!inRow && !lineBreak) {
            inRow = true;
            row.line = line;
        }
        if (inQuotes) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote stands for one, and the second is skipped so that it does not
                // close the cell.
                cell += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == '"') {
            // Quotes may open in the middle of a cell: ab"c,d"e reads as the single cell abc,de.
            inQuotes = true;
            quoteLine = line;
        } else if (c == ',') {
            row.cells.push_back(cell);
            cell.clear();
        } else if (lineBreak) {
            // With CR LF the CR ends the row, and the LF then finds none open.
            if (inRow) endRow();
        } else {
            cell += c;
        }
        // CR LF is one line break.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    }
    // Keeps a last row that has no line break after it.
    if (inRow) endRow();
    if (inQuotes) reading.openQuoteLine = quoteLine;
    return reading;
}

} // namespace

// The check does not consult this list itself; it tests the keys its caller passes.
const std::vector<std::string>& Localisation_StartUpKeys()
{
    static const std::vector<std::string> keys = {
        // The language tables.
        "objective_success", "objective_failure", "level_matcha_meadows", "level_fudge_forest",
        "level_bundtcake_burrows", "level_bubblegum_beach", "level_pier", "level_sewer", "level_subway",
        "level_rooftops", "level_construction", "level_bonus", "option_music_vol", "option_sfx_vol",
        "option_screenshake_amt", "input_jump", "input_accept", "input_action", "input_cancel", "input_flip_scheme",
        "input_remap", "ui_combo", "ui_multi", "ui_combo_dropped", "ui_play", "ui_settings", "ui_quit", "ui_collected",
        "ui_new_record", "ui_stage_clear", "ui_block_count", "ui_finish_time", "ui_onion_count", "ui_combo_count",
        "ui_no_damage", "ui_no_kills", "ui_final_ranking", "ui_defeated", "boss_name_shrewy", "boss_name_mastergator",
        "boss_name_fishpig", "boss_name_brimble", "race_on_your_marks", "race_go", "race_velocity_wins",
        "race_restart_or_finish_2nd", "race_clear", "race_tumbo_time", "race_velocity_time", "race_new_cartridge",
        "race_opts_restart", "race_opts_level_select", "race_opts_main_menu", "pause_menu_restart",
        "pause_menu_stage_select", "pause_menu_main_menu", "pause_menu_header",
        // The language names.
        "language_name", "language_label", "ui_back", "crash_prompt", "crash_prompt2", "crash_send", "crash_dont_send",
        "stats_prompt", "stats_prompt2", "stats_yes", "stats_no", "stats_privacy", "stats_more"};
    return keys;
}

std::vector<std::vector<std::string>> Localisation_Rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    // Binding to the member keeps the whole temporary Reading alive through the loop, so its cells
    // can be moved out.
    for (Row& row : Read(text).rows) rows.push_back(std::move(row.cells));
    return rows;
}

// Stops at the first problem and leaves *error alone on success; error may be null.
bool Localisation_Check(const std::string& text, const std::vector<std::string>& requiredKeys, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return false;
    };
    const Reading reading = Read(text);
    // Comes first, because an open quote swallows the rows after it, which would otherwise show up
    // as missing keys.
    if (reading.openQuoteLine > 0) {
        return fail("the quote opened on line " + std::to_string(reading.openQuoteLine) +
                    " is never closed: the rest of the file would be one cell");
    }
    if (reading.rows.empty()) return fail("the file holds no row");
    const Row& header = reading.rows.front();
    if (header.cells.size() != kHeaderCells) {
        return fail("the header (line " + std::to_string(header.line) + ") has " +
                    std::to_string(header.cells.size()) + " cells, not 16 (the key and the 15 languages)");
    }
    std::set<std::string> keys;
    for (size_t r = 1; r < reading.rows.size(); ++r) {
        const Row& row = reading.rows[r];
        const std::string& key = row.cells.front();
        if (key.empty()) return fail("line " + std::to_string(row.line) + " has an empty key");
        // The comparison shortens itself to the key's length, so a lone "@" passes.
        if (key.compare(0, 2, "@@") == 0) {
            return fail("line " + std::to_string(row.line) + " has the key \"" + key +
                        "\": a name beginning \"@@\" is refused");
        }
        // A repeated key is accepted and counts once. The header's own first cell is not among the
        // keys, as the loop starts at row 1.
        keys.insert(key);
    }
    for (const std::string& key : requiredKeys) {
        if (keys.count(key) == 0) return fail("no row has the key \"" + key + "\", which the game reads at start-up");
    }
    return true;
}
