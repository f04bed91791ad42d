#pragma once
// The localisation table the game reads at start-up (localization.csv),
// checked before the build puts it beside data.win. The game's loader reads
// the file with load_csv's rules and stops at the first text it lacks with an
// error that names no row; so the build refuses, naming the line or the key,
// a file the loader would misread or fail on:
//   - a header that is not 16 cells (the key and the 15 languages);
//   - a quote that is never closed (it would swallow the rest of the file
//     into one cell);
//   - a data row whose key the loader refuses: empty (a line of commas from
//     a spreadsheet) or beginning "@@";
//   - a row missing among those the configuration reads at start-up.
// The text is read as load_csv reads it: a UTF-8 byte-order mark skipped,
// the text ending at its first NUL byte, lines cut at CR, LF and CR LF,
// empty lines skipped, commas and line breaks inside double quotes kept.

#include <string>
#include <vector>

// The row keys the configuration script reads at start-up: the language
// tables' and the language names' rows.
const std::vector<std::string>& Localisation_StartUpKeys();

// Checks the file's text; false with one sentence naming what is wrong.
bool Localisation_Check(const std::string& text, const std::vector<std::string>& requiredKeys, std::string* error);

// The file's non-empty lines as the loader reads them, each its cells (the
// header first). A quote never closed keeps the rest of the file in its cell.
std::vector<std::vector<std::string>> Localisation_Rows(const std::string& text);
