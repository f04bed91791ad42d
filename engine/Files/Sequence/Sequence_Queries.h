#pragma once
// What layers ask of sequence assets: a sequence named by a script value,
// its length, and the sprite-frames track that leads a sprite's own
// sequence. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CSequence;

constexpr int32_t RefType_Sequence = 0x1000009;

// The sequence table's length.
int32_t Sequence_Count();
// The index of the sequence a value names: a sequence struct, a sequence's
// name, or a sequence reference or index inside the table; -1 for none.
int32_t Sequence_FromValue(const RValue* args, int i);
// The length in frames (0 for null).
float Sequence_Length(const CSequence* sequence);
// Keyframes of the sprite-frames track that leads the sequence (those of
// the track it links to, when linked); 0 when it has no such track.
int32_t Sequence_SpriteFramesKeyCount(const CSequence* sequence);
// Keyframe i of that track's own list: its frame and length; false when i
// is outside the list.
bool Sequence_SpriteFramesKey(const CSequence* sequence, int32_t i, float* frame, float* length);
// The value wrapped into [0, length) by the floating-point remainder; the
// value itself when length <= 0 or it lies inside already.
float FModPositive(float value, float length);
