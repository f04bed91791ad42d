#include "engine/Files/Graphics/Graphics_DrawTiles.h"

void DrawPass_DrawTileElement(const CBackground*, uint32_t, int32_t, float, float, float) {}

void DrawPass_DrawTilemapElement(const CLayer*, const CLayerTilemapElement*, float, float, float) {}
