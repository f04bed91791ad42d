#include "engine/Files/Sound/Audio_Frame.h"

void Audio_Tick() {}
void Audio_SubTick() {}
void Audio_SoundStopAll(int32_t) {}
void Audio_Quit() {}
