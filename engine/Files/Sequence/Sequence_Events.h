#pragma once
// What sequences say to scripts: the message keys a head crossed, posted
// as Broadcast Message events with a map in event_data; the moment keys,
// whose methods are called; and the sequence assets' event methods.
// Main thread only.

#include <cstdint>

class CSequence;
class CSequenceInstance;

// Collect the message (moment) keys the instance's head crossed in its last
// update into the pending lists.
void Sequence_CollectMessages(CSequenceInstance* instance, CSequence* sequence, int32_t elementId, double fps);
void Sequence_CollectMoments(CSequenceInstance* instance, CSequence* sequence, int32_t elementId, double fps);
// The message keys of a sprite's own sequence crossed from previous to
// current (sprite-local frames).
void Sprite_CollectBroadcastMessages(CSequence* spriteSequence, int32_t id, double fps, float multiplier,
                                     float direction, float previous, float current);

// Empties the pending sequence messages and moments (start of each update).
void Sequence_ClearPending();
// Posts every pending sequence message.
void Sequence_DispatchBroadcastMessages();
// Calls the pending moments in the order collected.
void Sequence_CallMoments();
// Sprite_DispatchBroadcastMessages and Sprite_ClearPendingMessages, the
// frame's entries for the sprite messages, are declared in
// Sprite/Sprite_Frame.h.

// Counts of the pending lists, and the first text of a pending sequence
// message (tests).
int32_t Sequence_PendingMessageCount();
const char* Sequence_PendingMessageText(int32_t entry);
int32_t Sequence_PendingMomentCount();
int32_t Sprite_PendingMessageCount();
