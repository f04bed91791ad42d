#pragma once
// What sound records and voices ask of audio groups: whether a group exists
// and is loaded, its gain, and the hand-over of a new asset. Group 0 is the
// default group, loaded for good; the other groups, their loading and their
// gains are not here yet, so every other group is reported missing.

#include <cstdint>

struct AudioAsset;

bool AudioGroups_Exists(int32_t groupId);
bool AudioGroups_IsLoaded(int32_t groupId);
// The current gain of the group's ramp; 1 for a missing group.
float AudioGroups_GetGain(int32_t groupId);
// A group that exists takes the asset into its list.
void AudioGroups_AddSound(AudioAsset* asset);
