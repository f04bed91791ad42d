#pragma once
// The live-wallpaper configuration: the settings struct built from the
// game's definition, the latest stream data, and the packets kept for the
// host program. The host link (engine/Files/Networking/NetworkManager.h)
// carries the packets and hands updates in here. Main thread only.

struct RValue;

// How an update from the host was taken.
enum class WallpaperUpdate { kApplied, kIgnored, kRefused };

// Replace the settings (event Other 79) or the stream data (event Other 81)
// with a struct from the host. Ignored before the game set up a
// configuration (or subscriptions); refused, with nothing changed and no
// script error, when the value (null: missing) is not a struct.
WallpaperUpdate Wallpaper_ApplyConfigUpdate(const RValue* value);
WallpaperUpdate Wallpaper_ApplySubscriptionData(const RValue* value);
// Back to the settings the definition gave (event Other 79), then sends them.
void Wallpaper_ResetConfig();
// Send the stored packets; nothing outside live-wallpaper mode or before
// the packet exists.
void Wallpaper_SendConfigDefinition();
void Wallpaper_SendConfig();
void Wallpaper_SendSubscriptions();

// The two built-ins and the two read-only variables.
void Wallpaper_RegisterFunctions();
void Wallpaper_RegisterVariables();
// Forgets everything the built-ins made (tests, game restart).
void Wallpaper_Forget();
