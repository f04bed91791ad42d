#pragma once
// The catalogue of built-in variables: every name in registration order (so
// in slot order), whether it can be written, which subsystem binds its getter
// and setter, and the getter and setter bound here for the variables whose
// state exists already. This one list decides the slots; nothing registers a
// built-in variable anywhere else.

#include <cstdint>

#include "engine/Files/Variable/Variable_BuiltIn.h"

// The subsystem that binds a variable's getter and setter.
enum BuiltinOwner : uint8_t {
    BuiltinOwner_ScriptExecution = 2, // bound by this module
    BuiltinOwner_Runner = 4,          // start-up, window, main loop
    BuiltinOwner_Instances = 5,       // instances, motion, collision, paths, timelines, physics
    BuiltinOwner_Rooms = 6,           // rooms, layers, views
    BuiltinOwner_Graphics = 7,
    BuiltinOwner_Sprites = 8,         // sprites, masks, fonts
    BuiltinOwner_Input = 9,
    BuiltinOwner_Audio = 10,
    BuiltinOwner_Files = 11,
    BuiltinOwner_Sequences = 12,
    BuiltinOwner_Multiplayer = 13,    // rollback and the live-wallpaper link
};

struct BuiltinCatalogueEntry {
    const char* name;
    bool writable;
    uint8_t owner;
    // Bound here; both null while the owner has not bound the variable.
    BuiltinGetter getter;
    BuiltinSetter setter;
};

// Number of catalogued variables, and how many of them (the first ones) are
// per-instance.
int32_t BuiltinCatalogue_Count();
int32_t BuiltinCatalogue_InstanceCount();
// Entry i (0 .. count - 1), else null.
const BuiltinCatalogueEntry* BuiltinCatalogue_Get(int32_t i);
// Index of a catalogued name, -1 when none.
int32_t BuiltinCatalogue_IndexOf(const char* name);
// True when the variable has a getter (here or by its owner's binding).
bool BuiltinCatalogue_IsBound(int32_t i);

// ---- used by the registry ----------------------------------------------------------

// Registers the per-instance variables, then the global ones; calls
// Variable_BuiltIn_StartGlobals (BuiltinVariables.h) in between.
void Variable_BuiltIn_RegisterInstance();
void Variable_BuiltIn_RegisterGlobals();
