/*
 * Answers false without writing width or height, whatever is passed.
 */
#include "engine/Files/Room/Room_Size.h"

bool Room_GetCurrentSize(int32_t*, int32_t*) { return false; }
