#pragma once
// The sequences' part in the frame and at shutdown. Main thread only.

#include <cstdint>

// Calls the room's sequence event methods of an event (type 3 = step; subtype
// 1 Begin Step, 0 Step, 2 End Step) just before those events.
void Sequence_CallRoomEventMethods(int32_t type, int32_t subtype);
// Advances the sequences of the current room.
void Sequence_UpdateRoom();
// Binds the script functions the game data names to the sequences' event
// members and moment keys; once, after the scripts are prepared. True.
bool Sequence_BindScripts();
// Binds the built-in variables event_data and sequence_instance.
void Sequence_BindBuiltinVariables();
// Program end: every sequence, instance and curve is let go of.
void Sequence_Shutdown();
