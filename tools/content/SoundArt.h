#pragma once
// The game's placeholder sounds: short tones, loops (a tone, or the swim,
// float and motor loops that sound like what they are), sax notes and falls as
// 16-bit mono WAV files (our own writer), and music as Ogg Vorbis (through
// libvorbisenc, with a fixed stream serial). Samples depend only on the
// recipe and the asset's name, so every build writes the same bytes.

#include <cstdint>
#include <string>
#include <vector>

struct SoundRecipe {
    std::string name;
    std::string kind; // blip, loop, swim, float, motor, note, fall, music
    int32_t note = 0; // the sax note or fall number
    bool longNote = false;
    int32_t seconds = 0; // music: its length (the two-second bar repeated; 0: one bar)
};

// The file's bytes: WAV for every kind but music, Ogg for music. False for
// an unknown kind.
bool SoundArt_Make(const SoundRecipe& recipe, std::vector<uint8_t>* file);

// A 16-bit mono PCM WAV file of the samples (each -1 .. 1).
std::vector<uint8_t> SoundArt_Wav(const std::vector<float>& samples, int32_t rate);

// Mono samples encoded as Ogg Vorbis; empty when the encoder refuses.
std::vector<uint8_t> SoundArt_Ogg(const std::vector<float>& samples, int32_t rate);
