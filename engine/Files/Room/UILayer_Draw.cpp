#include "engine/Files/Room/UILayer_Draw.h"

void Layer_EnterUISpace(CLayer*) {}
void Layer_LeaveUISpace(CLayer*) {}
