#pragma once
// Play requests of the audio built-ins: the members of an
// audio_play_sound_ext struct, and the clamps every request's values take.

struct SoundPlayParams;
class ZQObjectBase;

// Fills params (at its defaults) from the struct's own members "sound",
// "priority", "loop", "gain", "offset", "pitch", "emitter" (else "position"
// with "x", "y", "z", "falloff_ref", "falloff_max", "falloff_fac") and
// "listener_mask"; absent members leave their fields alone. A member of the
// wrong kind raises its conversion's script error.
void SoundPlayParams_ReadFromStruct(SoundPlayParams* params, ZQObjectBase* object);

// Gain not above 0 becomes 0; an offset other than -1 not above 0 becomes 0;
// a pitch not above the smallest positive normal double becomes that value.
void SoundPlayParams_Clamp(SoundPlayParams* params);
