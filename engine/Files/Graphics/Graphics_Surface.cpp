// Surfaces, in the least form the device layer needs: none exist yet.

#include "engine/Files/Graphics/Graphics_Services.h"

void GR_Surface_FreeAll() {}
