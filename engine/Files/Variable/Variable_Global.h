#pragma once
// The global object's making (the object itself is the core's,
// Code/Object/GlobalObject.h) and the global variables' part of a saved game.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Object/GlobalObject.h"

class IBuffer;

// Creates the global object with room for declared members, in the oldest
// generation: the root prototype as its prototype, the root container as a
// member, and a root of that generation, so the collector keeps both alive.
void Variable_Global_CreateObject(int32_t declared);

// The global-variable count the game data names; it also tells whether a
// saved game was written by the same game data.
void Variable_Global_SetDataCount(int32_t count);
int32_t Variable_Global_GetDataCount();

// Appends the globals to a saved game (every integer an s32, values in the
// buffer value format): the game data's global count, the global-declaration
// flags (count, then each flag), the number of members of the global object,
// then each member's slot and whole value. A global that is unset and named
// like a built-in function is first made a method value of it. False when
// the buffer refused a write.
bool Variable_Global_Serialise(IBuffer* buffer);

// Reads the globals of a saved game written by Variable_Global_Serialise.
// Everything is read and checked before anything changes: a different global
// count ("Save game format has changed") or damaged data (a count larger
// than the bytes left could hold, a cut-off entry) is reported, nothing is
// changed, the buffer's position is put back and the result is false. A
// different member count is reported and reading goes on. Unless takeAllKinds
// is set, struct and accessor values are skipped; the others are stored as
// global writes of the whole value.
bool Variable_Global_Deserialise(IBuffer* buffer, bool takeAllKinds);
// Walks the globals of a saved game quietly, changing nothing, and moves
// past them: false when Variable_Global_Deserialise would refuse them,
// *formatChanged telling whether the stored global count is another game's.
bool Variable_Global_SkipSaved(IBuffer* buffer, bool* formatChanged);
