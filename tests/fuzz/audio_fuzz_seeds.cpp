// Writes the Ogg Vorbis seeds of the Vorbis fuzz target: short sines, mono
// and stereo, encoded with libvorbisenc. The WAV targets are seeded with the
// test fixtures in tests/data/audio.
//
//   audio_fuzz_seeds <folder>

#include <cstdio>
#include <string>

#include "tests/support/VorbisFixture.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    struct Seed {
        const char* name;
        int32_t frames, channels, rate;
    } seeds[] = {{"mono.ogg", 2205, 1, 22050}, {"stereo.ogg", 4410, 2, 44100}, {"long.ogg", 48000, 2, 48000}};
    for (const Seed& s : seeds) {
        const std::vector<uint8_t> ogg =
            VorbisFixture_Encode(VorbisFixture_Sine(s.frames, s.channels, s.rate), s.channels, s.rate);
        const std::string path = std::string(argv[1]) + "/" + s.name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return 1;
        std::fwrite(ogg.data(), 1, ogg.size(), file);
        std::fclose(file);
    }
    return 0;
}
