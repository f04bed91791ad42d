#pragma once
// The builder takes a sound file only when the game can play it: a WAV file
// needs a PCM (or float) format of 1 or 2 channels and 8 to 32 bits whose
// sizes agree, followed by its data; Ogg Vorbis data must decode to its end
// (vorbisfile reads every sample, so a file with good headers but damaged
// audio pages is refused here rather than falling silent in the game).

#include <cstdint>
#include <string>
#include <vector>

// An empty text when the file is playable, else why not.
std::string SoundCheck_Problem(const std::vector<uint8_t>& file);
