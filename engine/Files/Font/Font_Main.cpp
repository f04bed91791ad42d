#include "engine/Files/Font/Font_Main.h"

bool Font_Delete(int32_t) { return false; }
bool Font_Restore(int32_t) { return false; }
