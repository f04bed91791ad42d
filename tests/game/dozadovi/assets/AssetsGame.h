#pragma once
// The library's game with a few assets of the tests' own: a glyph-sheet
// sprite of four trimmed frames (and a copy tagged as Krutidev), a bullet
// sprite, and two short sounds, played on SDL's dummy audio driver so that
// sounds exist and start.

#include <cstdlib>
#include <string>
#include <vector>

#include "game/dozadovi/DozadoviAssetNames.h"
#include "tests/game/dozadovi/DozadoviGame.h"
#include "tools/datafile/ImageEncoder.h"

namespace dozadovi_assets_test {

using namespace dozadovi_test;

// The glyph sheet's frames: 8 × 10 pixels, the origin at (1, 2); frame i
// shows a block from column 1 + i to column 3 + 2i and rows 2 to 8, so each
// frame trims to its own offset and width.
inline constexpr int kFrameW = 8, kFrameH = 10, kFrames = 4, kOriginX = 1, kOriginY = 2;
inline int FrameLeft(int i) { return 1 + i; }
inline int FrameRight(int i) { return 3 + 2 * i > kFrameW - 1 ? kFrameW - 1 : 3 + 2 * i; }
inline constexpr int kFrameTop = 2, kFrameBottom = 8;

// Sprite and sound indices of the test data.
inline constexpr int kGlyphSprite = 0, kKrutidevSprite = 1, kBulletSprite = 2;
inline constexpr int kClickSound = 0, kBeepSound = 1;

inline const kit::Builtin audio_sound_get_asset{"audio_sound_get_asset"};
inline const kit::Builtin audio_sound_get_gain{"audio_sound_get_gain"};
inline const kit::Builtin audio_sound_get_pitch{"audio_sound_get_pitch"};

class AssetsGame : public DozadoviGame {
protected:
    // Adds the assets; a test may add more before calling it.
    void AddTestAssets()
    {
        std::vector<uint8_t> strip(size_t(kFrameW) * kFrames * kFrameH * 4, 0);
        for (int f = 0; f < kFrames; ++f)
            for (int y = kFrameTop; y <= kFrameBottom; ++y)
                for (int x = FrameLeft(f); x <= FrameRight(f); ++x) {
                    uint8_t* p = &strip[(size_t(y) * kFrameW * kFrames + size_t(f) * kFrameW + x) * 4];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        const std::vector<uint8_t> png = ImageEncoder_Png(strip, kFrameW * kFrames, kFrameH);
        Folder().Write("glyphs.png", std::string(png.begin(), png.end()));
        const std::string origin = "[" + std::to_string(kOriginX) + ", " + std::to_string(kOriginY) + "]";
        for (const char* name : {"spr_glyphs", "spr_krutidev"}) {
            AddSprite(std::string("{\"name\": \"") + name + "\", \"file\": \"glyphs.png\", \"frames\": " +
                      std::to_string(kFrames) + ", \"origin\": " + origin + ", \"collision_kind\": 0}");
        }
        std::vector<uint8_t> dot(4 * 4 * 4, 255);
        const std::vector<uint8_t> dot_png = ImageEncoder_Png(dot, 4, 4);
        Folder().Write("dot.png", std::string(dot_png.begin(), dot_png.end()));
        AddSprite("{\"name\": \"spr_bullet\", \"file\": \"dot.png\", \"collision_kind\": 0}");
        AddTag("{\"kind\": 1, \"index\": " + std::to_string(kKrutidevSprite) + ", \"tags\": [\"dozadovi krutidev\"]}");
        Folder().Write("click.wav", Wav(880));
        Folder().Write("beep.wav", Wav(440));
        AddSound("{\"name\": \"snd_click\", \"file\": \"click.wav\"}");
        AddSound("{\"name\": \"snd_beep\", \"file\": \"beep.wav\"}");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EnableAudio();
    }

    // The sound asset playing on a sound instance.
    static double AssetOf(const kit::Value& instance) { return audio_sound_get_asset(instance).Real(); }

private:
    // A tenth of a second of a square wave, 16-bit mono at 22050 Hz.
    static std::string Wav(int hz)
    {
        const int rate = 22050, n = rate / 10;
        std::vector<int16_t> samples(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) samples[size_t(i)] = ((i * hz * 2 / rate) % 2) ? 8000 : -8000;
        std::string out(44 + samples.size() * 2, '\0');
        auto put = [&](size_t at, uint32_t v, int bytes) {
            for (int b = 0; b < bytes; ++b) out[at + size_t(b)] = char((v >> (8 * b)) & 0xFF);
        };
        out.replace(0, 4, "RIFF");
        put(4, uint32_t(out.size() - 8), 4);
        out.replace(8, 8, "WAVEfmt ");
        put(16, 16, 4);
        put(20, 1, 2);
        put(22, 1, 2);
        put(24, rate, 4);
        put(28, rate * 2, 4);
        put(32, 2, 2);
        put(34, 16, 2);
        out.replace(36, 4, "data");
        put(40, uint32_t(samples.size() * 2), 4);
        for (size_t i = 0; i < samples.size(); ++i) put(44 + 2 * i, uint16_t(samples[i]), 2);
        return out;
    }
};

} // namespace dozadovi_assets_test
