/*
 * Starts false, so NetworkManager_Start makes no link until this is set.
 */
#include "engine/Files/Networking/LiveWallpaper.h"

bool LiveWallpaperMode = false;
