#pragma once
// The overlay's "Texture Groups" window (bit 0x80): the texture groups with
// their load state, to load or unload. Engine-internal groups ("__ZQ__" in
// any case) are not listed. Main thread only.

bool TextureGroupView_IsHidden(const char* name);
