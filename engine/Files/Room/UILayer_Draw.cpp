#include "engine/Files/Room/UILayer_Draw.h"

void UILayer_LayoutAll(const float*, uint32_t) {}
void Layer_EnterUISpace(CLayer*) {}
void Layer_LeaveUISpace(CLayer*) {}
