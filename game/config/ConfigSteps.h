#pragma once
// The steps of the configuration script's top-level body (MACRO_CONFIGS.cpp),
// in the order it runs them; each builds its globals and leaves the next step
// what it needs. They run inside the body's unit: its frame, its scope (the
// global object as self) and its line numbers. Each step's file keeps its
// names in a namespace of its own.

#include "game/kit/Kit.h"

namespace game::config {

namespace localisation {
// loc_dict from localization.csv, then lang as an empty struct.
void LoadLocalisationTable();
// The text of a localisation row in one language: element `element` of the
// loc_dict member named by the row key. A row the file lacks reads as
// undefined, and indexing it raises "array_get :: argument 0 is not an
// array 5(00000005)".
kit::Value LocalisedText(const kit::Var& row, const kit::Value& element);
} // namespace localisation

namespace language_tables {
// lang.en to lang.fr, one LanguageStrings table per language.
void BuildLanguageTables();
} // namespace language_tables

namespace language_names {
// lang.isoname, then each table's names, Back label, crash and consent texts.
void NameLanguages();
} // namespace language_names

namespace level_table {
// all_levels_unlocked, then leveldat with the subzone records.
void BuildLevelTable();
} // namespace level_table

namespace world_table {
void BuildWorldTable();
} // namespace world_table

namespace start_up_flags {
// boss_checker, booted and brimble_laser.
void SetBossCheckerAndFlags();
} // namespace start_up_flags

} // namespace game::config
