#pragma once
// The builder's check of extension libraries against their descriptions: a
// function the game data lists but its library does not export would bind to
// nothing at run time and quietly answer 0, so the builder refuses it while
// the library file is there to read.
//
// A library is looked for in the bundle folder (the folder data.win is
// written to, where the runner loads libraries from) under the name the
// runner loads: a ".dll" name (any case) stands for the ".so" of the same
// base name, '\' reads as '/'. Packages of the engine maker's own folder
// ("Zoquin"), script files (extension "qvl...") and names without an
// extension are not libraries; a library that is not in the bundle folder
// (absent, absolute, or leading out of it through "..") cannot be checked and
// is left to the runner. Nothing of the library runs: its exported names are
// read from its ELF dynamic symbol table.

#include <set>
#include <string>
#include <vector>

#include "tools/datafile/ExtensionChunkWriter.h"

// Every listed function of every library present in bundleFolder must be
// exported as a function under its external name or as "ZQBuiltin_" + that
// name (the two forms the runner looks up). False with one line per problem
// in error, each naming the entry ("extensions[0].files[1].functions[3]"),
// the function and the library file.
bool ExtensionExports_Check(const std::vector<ExtensionChunkPackage>& packages, const std::string& bundleFolder,
                            std::string* error);

// The names of the functions a 64-bit x86-64 ELF shared library exports
// (defined, global or weak, default or protected visibility). False with the
// reason when the file cannot be read as such a library.
bool ExtensionExports_Read(const std::string& path, std::set<std::string>* names, std::string* error);
