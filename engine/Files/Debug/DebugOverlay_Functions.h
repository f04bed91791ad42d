#pragma once
// The overlay's general built-ins: show_debug_overlay, show_debug_log,
// is_debug_overlay_open and texturegroup_set_mode (registered with "Misc..").

void DebugOverlay_RegisterFunctions();
