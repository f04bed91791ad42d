#include "engine/Files/Room/Room_Names.h"

#include "engine/Files/Room/Room_Main.h"

namespace {
int32_t CurrentRoomIndex = -1;
}

const char* Room_GetName(int32_t roomIndex)
{
    const char* name = Room_NameOf(roomIndex);
    return name != nullptr ? name : "<undefined>";
}

int32_t Room_GetCurrent() { return CurrentRoomIndex; }
void Room_SetCurrent(int32_t roomIndex) { CurrentRoomIndex = roomIndex; }
