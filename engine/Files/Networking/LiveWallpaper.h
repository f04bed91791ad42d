#pragma once
// Live-wallpaper mode: the game runs as a live wallpaper ("-wallpaper" on the
// command line). The command-line parser sets the flag once at start-up;
// the wallpaper link grows around it.

// While set, extension libraries are never loaded.
extern bool LiveWallpaperMode;
