#pragma once
// The built-in variables as the subsystems see them: the registry, which is
// the core's (Code/Registry/BuiltinVariables.h), its start from the
// catalogue, the owners' bindings, and the working directory text.
//
// Variables whose owner has not bound its getter and setter read undefined
// and report a runtime error naming the variable when written. An owner binds
// them with Variable_BuiltIn_Bind, before or after the registry starts; the
// binding survives a restart of the registry (Free, then Init). Main thread
// only.

#include "engine/Files/Code/Registry/BuiltinVariables.h"

// Makes a new name map, clears the table and registers every built-in
// variable: the per-instance ones, then the global ones (the first global
// slot is the count at that moment). Runner start-up calls it once.
void Variable_BuiltIn_Init();

// ---- binding by the owning subsystems -------------------------------------------

// Gives a catalogued variable its owner's getter and setter. The shape must
// match the catalogue: a getter always, a setter exactly for a writable
// variable. Both null drops an earlier binding. False (nothing changed) for a
// name the catalogue does not hold or a shape that does not match.
bool Variable_BuiltIn_Bind(const char* name, BuiltinGetter getter, BuiltinSetter setter);

// ---- working directory ----------------------------------------------------------------

// The game loader calls this once the game file's path is known: the working
// directory becomes the path up to and including its last '/' (or, when it
// has none, its last '\'); a path with neither gives "". Later calls change
// nothing.
void Variable_BuiltIn_InitWorkingDirectory(const char* gameFilePath);
// "" until set. Never null.
const char* Variable_BuiltIn_GetWorkingDirectory();
