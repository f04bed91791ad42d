#include "engine/Files/IO/InputState.h"

void IO_Clear() {}
