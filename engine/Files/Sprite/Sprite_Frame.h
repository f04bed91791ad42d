#pragma once
// The sprite subsystem's part in the frame and at shutdown. No vector sprite
// is cached yet. The sprite messages live with the sequence messages
// (Sequence/Sequence_Events.cpp); the fonts' shutdown is Font_Main.h's.
// Main thread only.

// Drops cached vector-sprite meshes not used for a while (after the frame).
void VectorSprite_PruneCache();
// The broadcast-message stage of the step: the messages that sprite
// animation collected are dispatched, then the pending list is cleared.
void Sprite_DispatchBroadcastMessages();
void Sprite_ClearPendingMessages();
// Shutdown, just before the sprites are freed.
void Sprite_Shutdown();
