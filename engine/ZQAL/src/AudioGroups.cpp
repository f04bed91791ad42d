// Group 0, the default group.

#include "engine/ZQAL/src/AudioGroups.h"

bool AudioGroups_Exists(int32_t groupId) { return groupId == 0; }
bool AudioGroups_IsLoaded(int32_t groupId) { return groupId == 0; }
float AudioGroups_GetGain(int32_t) { return 1.0f; }
void AudioGroups_AddSound(AudioAsset*) {}
