// What the text shader makes of a typist's uniforms, read back from a
// surface: hiding takes the glyphs away from the first one on, hiding
// backwards from the last one, and a reveal whose windows a pause split
// shows the glyphs behind every window's head. Each glyph's pixels are what
// a plain reveal of one more glyph adds.

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/dozadovi/typist/TypistGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;
using namespace dozadovi_test;
using namespace typist_test;

constexpr int32_t kW = 160, kH = 40;
const Builtin surface_create{"surface_create"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_free{"surface_free"},
    draw_clear_alpha{"draw_clear_alpha"};

class TypistShader : public TypistGame {
protected:
    // Which pixels one draw covers (a faint alpha counts: a glyph part way
    // into its soft edge is drawn faintly).
    template <class Body>
    static std::vector<bool> Covered(const Body& body)
    {
        Value surface = surface_create(kW, kH);
        surface_set_target(surface);
        draw_clear_alpha(0, 0);
        body();
        surface_reset_target();
        Value bytes = buffer_create(kW * kH * 4, buffer_fixed, 1);
        buffer_get_surface(bytes, surface, 0);
        const std::string pixels = BufferBytes(bytes);
        buffer_delete(bytes);
        surface_free(surface);
        std::vector<bool> lit(static_cast<size_t>(kW * kH));
        for (size_t i = 0; i < lit.size() && i * 4 + 3 < pixels.size(); ++i) {
            lit[i] = static_cast<uint8_t>(pixels[i * 4 + 3]) > 8;
        }
        return lit;
    }
    // Whether each of the text's first n glyphs shows in the coverage (a
    // quarter of its own pixels lit), '#' shown, '.' not, ' ' a glyph
    // without pixels.
    static std::string Glyphs(const char* text, size_t n, const std::vector<bool>& drawn)
    {
        const Value twin = game::dozadovi(Value::String(text), "typist_shader_twin"_s);
        std::vector<bool> before = Covered([&] { twin[reveal](0)[draw](8, 10); });
        std::string out;
        for (size_t p = 0; p < n; ++p) {
            const std::vector<bool> after = Covered([&] { twin[reveal](p + 1)[draw](8, 10); });
            int own = 0, shown = 0;
            for (size_t i = 0; i < after.size(); ++i) {
                if (!after[i] || before[i]) continue;
                ++own;
                if (drawn[i]) ++shown;
            }
            before = after;
            out += own == 0 ? ' ' : shown * 4 > own ? '#' : '.';
        }
        return out;
    }
    // The glyphs shown after each of frames frames of the typist.
    std::vector<std::string> Typed(const char* text, size_t glyphs, const Value& typist, int frames,
                                   const std::vector<int>& unpause_at = {})
    {
        std::vector<std::string> out;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(RunFrames(1));
            Run([&] {
                for (int at : unpause_at) {
                    if (at == f) typist[unpause]();
                }
                const Value e = Keep(game::dozadovi(Value::String(text)));
                out.push_back(Glyphs(text, glyphs, Covered([&] { e[draw](8, 10, typist); })));
            });
        }
        return out;
    }
};

TEST_F(TypistShader, HidingForwardsAndBackwards)
{
    FrameLength(16666);
    Value forwards, backwards;
    Run([&] {
        forwards = Keep(game::dozadovi_typist(undefined));
        forwards[out](1, 0);
        backwards = Keep(game::dozadovi_typist(undefined));
        backwards[out](1, 0, true);
    });
    EXPECT_EQ(Typed("ABCDEF", 6, forwards, 4), (std::vector<std::string>{".#####", "..####", "...###", "....##"}));
    // The count the shader is given ends with the page's closing position.
    EXPECT_EQ(Typed("ABCDEF", 6, backwards, 4), (std::vector<std::string>{"######", "#####.", "####..", "###..."}));
}

TEST_F(TypistShader, APauseSplitsTheRevealIntoWindowsThatAllShow)
{
    FrameLength(16666);
    Value t;
    Run([&] {
        t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 3);
    });
    // A soft edge of three positions: a glyph fades in over the three frames
    // after the head passes it. The pause at the third character holds the
    // head; its end opens a second window there, and the first window keeps
    // the glyphs it revealed.
    const std::vector<std::string> typed = Typed("AB[pause]CDEFG", 7, t, 9, {4});
    EXPECT_EQ(typed[0], "#......");
    for (int f = 1; f < 4; ++f) EXPECT_EQ(typed[static_cast<size_t>(f)], "##.....") << "held, frame " << f;
    EXPECT_EQ(typed[4], "###....") << "the second window reveals on";
    EXPECT_EQ(typed[8], "#######");
}

} // namespace
