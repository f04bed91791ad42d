#include "engine/Files/Sprite/Sprite_Frame.h"

void VectorSprite_PruneCache() {}
void Sprite_DispatchBroadcastMessages() {}
void Sprite_ClearPendingMessages() {}
void Sprite_Shutdown() {}
void Font_Shutdown() {}
