// Texture groups, in the least form the texture table needs: the game data
// defines none yet, so no texture belongs to a group.

#include "engine/Files/Graphics/Graphics_Services.h"

void TextureGroup_RemapTextures() {}
void TextureGroup_AssignSlots() {}
int32_t TextureGroup_FindByTexture(int32_t) { return -1; }
const char* TextureGroup_GetName(int32_t) { return nullptr; }
void TextureGroup_UpdateStatus(int32_t) {}
void TextureGroup_ClearLoaded(int32_t) {}
