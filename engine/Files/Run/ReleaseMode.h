#pragma once
// qvl_release_mode: compiled game code switches the engine's run-time checks
// off for release builds (grid cell checks and the warnings that go with
// them, and the validation of the vertex writers and submits). Live-wallpaper
// mode keeps them as they are.

// Registers qvl_release_mode.
void Function_ReleaseMode_Register();
