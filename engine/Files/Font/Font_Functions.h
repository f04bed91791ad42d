#pragma once
// The font built-ins. Those of the font table (font_add, font_add_sprite,
// font_replace_sprite, font_delete, font_exists, font_get_name, ...) join the
// "Resource.." group through Font_RegisterBuiltins; those that inspect fonts
// and switch their SDF rendering, and the text-measuring ones, are found by
// name for the graphics group's list. The built-in variable
// font_texture_page_size is bound with the former. Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

void Font_RegisterBuiltins();
// The function of a font or text-measuring built-in of the graphics group,
// null for any other name.
TRoutine Font_FindBuiltin(const char* name);
