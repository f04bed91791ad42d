#pragma once
// Saving and loading the running game. A saved game is a stream of typed
// values (alignment 1, little-endian): the game state (opened by the marker
// 854), the global variables, the cameras, every live room with its layers
// and instances, then the virtual keys (opened by the marker again).
// game_save and game_save_buffer write it; game_load and game_load_buffer
// queue a buffer that the start of the next frame reads back.
//
// A load checks the whole stream before it changes anything: a damaged
// stream (a wrong marker, cut short, a count or size it cannot hold) is
// refused with the running game as it was. Main thread only.

#include <cstdint>

class IBuffer;

constexpr int32_t SaveGame_Marker = 854;

// game_save: the stream into a new buffer, stored whole as the file of the
// save area. False when nothing was written.
bool Game_Save(const char* fileName);
// game_save_buffer: the stream at the buffer's position; false for no buffer.
bool Game_SaveBuffer(int32_t bufferIndex);
// The stream at the buffer's position; false when the buffer refused it.
bool Game_WriteState(IBuffer* buffer);

// game_load: reads the file (save area first, then the game's bundle) into
// a buffer and queues it; false when nothing was queued.
bool Game_Load(const char* fileName);
// game_load_buffer: queues the buffer (read from its start); false when it
// does not exist or a file load is queued already.
bool Game_LoadBuffer(int32_t bufferIndex);
// Whether a load waits for the next frame.
bool Game_LoadQueued();

// Reads a stream from the buffer's start into the running game. With
// takeAllKinds, struct and method values of globals are restored too.
// False, with nothing changed, when the stream is refused.
bool Game_ReadState(IBuffer* buffer, bool takeAllKinds);

// Registers game_save, game_save_buffer, game_load and game_load_buffer.
void Function_SaveGame_Register();
