#include "engine/Files/Sprite/Sprite_Frame.h"

void VectorSprite_PruneCache() {}
void Sprite_Shutdown() {}
