#pragma once
// Fonts, in the least form texture groups need until the font table exists:
// no font is ever made, so there is none to delete or to restore to its
// game-file definition. Main thread only.

#include <cstdint>

// Deletes a font made at run time; false when there is none.
bool Font_Delete(int32_t index);
// Gives a game-file font its definition back; false when it has none.
bool Font_Restore(int32_t index);
