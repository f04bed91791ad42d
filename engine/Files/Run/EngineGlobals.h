#pragma once
// The process-wide objects that exist before the program's entry point, and
// the state each one starts in: one list, in start-up order, grouped by the
// subsystem that owns each object.
//
// Every object is defined and built by its owner; this list only names it,
// states its start state and, where the owner offers a way to look, checks it.
// Static initialisation order across translation units is undefined, so no
// object here relies on a dynamic initialiser of another file: each one is
// either constant-initialised (constinit: usable before any initialiser runs)
// or made on its first use through its owner's accessor. The memory manager
// is constant-initialised with its pools off, so from the first initialiser
// on every block it hands out is a heap block.
//
// Objects that own memory free it through exit-time destructors or exit
// handlers, which run in reverse order of registration; threads (the
// collector thread, the job workers) are stopped and joined by exit handlers
// registered when they first start, before the objects they use go away.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct EngineGlobal {
    int32_t subsystem;        // owning subsystem, 1 .. 14
    const char* object;       // what the object is
    const char* owner;        // the module that defines it
    const char* startState;   // its state before the runner's start-up
    // Makes an object that its owner builds on first use, when the owner
    // offers a call that builds it without using it; null otherwise.
    void (*make)();
    // True when the object is in its start state; otherwise false with what
    // differs appended to the text. Null when the owner offers nothing to
    // look at, or the object's subsystem is not built yet.
    bool (*inStartState)(std::string& difference);
    // The object belongs to a subsystem whose own work sets it up; until
    // then the entry only records the start state it must have.
    bool pending;
};

// Every entry, subsystems 1 and 2 first, in the order the program builds them.
std::span<const EngineGlobal> EngineGlobals_List();

// Makes every object whose owner builds it on first use and offers a way to
// build it ahead (the collector's generation maps). Safe to call any number
// of times; optional, since each owner makes its object when first used.
void EngineGlobals_Prepare();

// Checks every entry that can be checked; returns one line "object: what
// differs" for each object not in its start state, none when all are. Only
// meaningful before anything has been registered, drawn or allocated from the
// pools, that is before the runner's start-up. Main thread.
std::vector<std::string> EngineGlobals_CheckStartState();
