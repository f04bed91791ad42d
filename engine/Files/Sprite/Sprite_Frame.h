#pragma once
// The sprite subsystem's part in the frame and at shutdown. The sprite
// messages live with the sequence messages (Sequence/Sequence_Events.cpp);
// the fonts' shutdown is Font_Main.h's. Main thread only.

// After the frame: brings the vector-sprite cache back under its limit and,
// once the frame count reaches the prune age, frees a share of the limit in
// meshes not drawn for that age (VectorSpriteCache.h).
void VectorSprite_PruneCache();
// The broadcast-message stage of the step: the messages that sprite
// animation collected are dispatched, then the pending list is cleared.
void Sprite_DispatchBroadcastMessages();
void Sprite_ClearPendingMessages();
// Shutdown, just before the sprites are freed.
void Sprite_Shutdown();
