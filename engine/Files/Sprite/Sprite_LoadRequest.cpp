#include "engine/Files/Sprite/Sprite_LoadRequest.h"

bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest*) { return false; }
