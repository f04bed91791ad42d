#include "engine/Files/Room/Camera_Active.h"

bool Camera_ActiveIsPerspective() { return false; }
