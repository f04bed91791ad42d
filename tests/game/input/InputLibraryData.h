#pragma once
// The Input library's side of the game data, as the code manifest gives it:
// every script file of the library a script whose body runs at start-up (in
// manifest order), every function of it a script of its own (constructors
// marked), so that the units' statics and references are those of the game.
// Used by the library's tests and its benchmark on data they build.

#include <string>

#include "tools/datafile/GameDataProject.h"

namespace input_test {

// Adds the library's scripts and start-up bodies to the project; false, with
// the reason, when the manifest cannot be read or names a unit the linked
// compiled table lacks.
bool AddInputLibrary(GameDataProject& project, std::string* error);

} // namespace input_test
