#pragma once
// What the text library (game/dozadovi) needs in the data of a game test to
// start: the bake shaders and the text shader at their places in the game's
// shader table, fonts the builder renders from their font files (with their
// tags and texture groups), and a script for every unit of the game's code
// (from the code generator's data fragment), so that the library's statics
// and constructors are found. The library's own top-level bodies may run as
// the global initialisation, in the code manifest's order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datafile/GameDataProject.h"

namespace game_test {

struct TextLibraryFont {
    std::string name;
    std::string file; // a TrueType file (an absolute path)
    double size = 12;
    int32_t first = 32, last = 126;
    // Inclusive ranges of characters in place of first..last, when given.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // The texts of the game's localisation table (the content folder's)
    // whose characters the font also holds, as the builder's "texts" JSON
    // (empty: none), and the file of the characters the first lacks, as the
    // game's own fonts have them.
    std::string texts;
    std::string fallback;
    int32_t sdfSpread = 0;
    std::vector<std::string> tags;
};

struct TextLibraryShader {
    int32_t index = 0;
    std::string name;
    std::string pixelFile; // an absolute path; the vertex stage is the game's
};

struct TextLibraryData {
    std::string contentDir;   // the game's content/ folder (its shaders)
    std::string codeFragment; // the code generator's data fragment
    std::vector<TextLibraryFont> fonts;
    std::vector<std::string> textureGroups; // the builder's texture-group objects, as JSON
    std::vector<TextLibraryShader> shaders; // in place of the game's, or beyond them
    // The builder's sprite, sound and tag objects, as JSON (files read from
    // the project's folder); the tags come after the fonts' own.
    std::vector<std::string> sprites;
    std::vector<std::string> sounds;
    std::vector<std::string> tags;
    // The library's top-level bodies as the global initialisation; without
    // build, all of them but the one that builds the library's state.
    bool startUp = true;
    bool build = true;
};

// The game's font for the text library by that name: DejaVu Sans at 12
// points, the printable ASCII characters.
TextLibraryFont TextLibrary_Font(const std::string& name);

// A project holding what the library needs, built in folder; false with
// *error when the builder refused it.
bool TextLibrary_Project(const TextLibraryData& data, const std::string& folder, GameDataProject* out,
                         std::string* error);

// Adds the library's shaders, fonts, tags and texture groups to a fixture's
// project, and the scripts of the library's units its scripts lack.
bool TextLibrary_AddTo(const TextLibraryData& data, const std::string& folder, GameDataProject* project,
                       std::string* error);

} // namespace game_test
