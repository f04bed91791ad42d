#pragma once
// Fonts, in the least form their users need until the font table is built
// from the game data: a table of named slots. Nothing loads fonts yet, so
// the table holds only what Font_AddEmpty put there. Main thread only.

#include <cstdint>

// The number of slots, empty ones included.
int32_t Font_Count();
// Whether the index names a live font.
bool Font_Exists(int32_t index);
// A new font slot of that name at the end of the table; its index.
int32_t Font_AddEmpty(const char* name);
// Deletes a font made at run time; false when there is none.
bool Font_Delete(int32_t index);
// Gives a game-file font its definition back; false when it has none.
bool Font_Restore(int32_t index);
// Empties the table.
void Font_FreeAll();
