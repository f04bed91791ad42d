#include "engine/Files/Room/Room_Names.h"

namespace {
int32_t CurrentRoom = -1;
}

const char* Room_GetName(int32_t) { return "<undefined>"; }

int32_t Room_GetCurrent() { return CurrentRoom; }
void Room_SetCurrent(int32_t roomIndex) { CurrentRoom = roomIndex; }
