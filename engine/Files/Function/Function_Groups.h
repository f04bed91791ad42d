#pragma once
// Registrars of the four general built-in groups ("Math..", "Resource..",
// "Misc..", "Time..") and the frame through which other subsystems add to them.
//
// Each group has one source (Function_Math.cpp, Function_Resource.cpp,
// Function_Misc.cpp, Function_Time.cpp) holding two tables: the families of
// general built-ins, each in a source of its own, and the registrars other
// subsystems add to the group. An added registrar is a named function in its
// owner's folder (as Function_FlexPanel_Register is in Files/Room); to add one,
// append it to the group's table of additions. Function_RegisterAll runs each
// group once at start-up, in the registry's fixed order.
//
// Some names that scripts count among the general built-ins need what another
// subsystem owns (the event dispatcher, the sprite table, the window); that
// owner registers them through its registrar. The reserved list names each
// with its owner, so that no family here registers it too: a second
// registration of a name is the registry's error.

#include <cstddef>
#include <initializer_list>

// Registers the "Math.." group: maths and random numbers.
void Function_Math_Register();
// Registers the "Resource.." group: asset queries and tags.
void Function_Resource_Register();
// Registers the "Misc.." group: strings, dates and the rest; its additions
// include the flexible-panel built-ins (Function_FlexPanel_Register).
void Function_Misc_Register();
// Registers the "Time.." group: time sources.
void Function_Time_Register();

// One registrar in a group's table. `what` names the family or the adding
// subsystem, for readers and for the report of a reserved name.
struct FunctionGroupEntry {
    const char* what;
    void (*registrar)();
};

// Runs a group: its own families in order, then the additions in order. A
// family that registers a reserved name is reported as a runtime error
// naming the name, the family and the owner; its registration still stands.
void Function_RegisterGroup(std::initializer_list<FunctionGroupEntry> families,
                            std::initializer_list<FunctionGroupEntry> additions);

// A built-in name registered by another subsystem, and that subsystem.
struct ReservedFunctionName {
    const char* name;
    const char* owner;
};

// The reserved names, in no particular order.
const ReservedFunctionName* Function_ReservedNames(size_t* count);

// The owner of a reserved name, or null when no other subsystem reserves it.
const char* Function_ReservedOwner(const char* name);
