#include "engine/Files/Room/Room_Main.h"

CRoom* CurrentRoom = nullptr;
