// Drawing an element: what it draws beside the engine's own text, its clock
// and blink phase, the world matrix and shader it leaves behind, and its
// transform matrix and boxes against a numpy model of the placement.

#include <array>
#include <functional>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "tests/game/dozadovi/elements/ElementGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace dozadovi_test;
using namespace element_test;
namespace dz = game::dz;
namespace el = game::dz::el;

// Each Builtin is made from the engine function's name and then called like a C++ function, so the
// string has to match the engine's name exactly.
const Builtin draw_text{"draw_text"};
const Builtin draw_set_alpha{"draw_set_alpha"};
const Builtin draw_set_halign{"draw_set_halign"};
const Builtin draw_set_valign{"draw_set_valign"};
// The shader functions get C++ names that differ from the engine names they are looked up by.
const Builtin use_shader{"shader_set"}, end_shader{"shader_reset"}, uniform_of{"shader_get_uniform"},
    set_uniform{"shader_set_uniform_f"};

// The size of the surface drawings are compared on. The pixel helpers index with kW and kH, so a
// drawing passed to them must come from Drawn, and whatever a test draws beyond 200 by 40 is not
// compared.
constexpr int32_t kW = 200;
constexpr int32_t kH = 40;

// Tests draw twice through Drawn and compare the two byte strings. Drawn needs a running game, so
// it is called inside Run or ErrorOf, while Masks, Strongest and Agreement work on plain strings.
class ElementDraw : public ElementGame {
protected:
    // What a drawing body leaves on a cleared surface, RGBA.
    template <class Body>
    static std::string Drawn(const Body& body)
    {
        Value surface = surface_create(kW, kH);
        surface_set_target(surface);
        // Clearing to alpha 0 lets the alpha byte alone tell drawn pixels from untouched ones.
        // Without it, whatever the new surface held would be counted as drawing.
        draw_clear_alpha(0, 0);
        body();
        surface_reset_target();
        // The pixels are copied out after the target is reset and before the surface is freed,
        // since the surface's contents are gone after that.
        std::string pixels = SurfaceBytes(surface, kW, kH);
        surface_free(surface);
        return pixels;
    }
    // The two coverages side by side: '#' both, 'e' only the first, 'l' only the second.
    static std::string Masks(const std::string& a, const std::string& b)
    {
        std::string out;
        for (int y = 0; y < kH; ++y) {
            std::string row;
            for (int x = 0; x < kW; ++x) {
                // Rows follow one another with four bytes a pixel and alpha last: x 12, y 9 gives
                // (9 * 200 + 12) * 4 + 3 = 7251.
                const size_t at = (static_cast<size_t>(y) * kW + x) * 4 + 3;
                // The cast matters where char is signed: an alpha of 200 would read as -56 and
                // count as uncovered.
                const bool in_a = static_cast<uint8_t>(a[at]) >= 128, in_b = static_cast<uint8_t>(b[at]) >= 128;
                row += in_a && in_b ? '#' : in_a ? 'e' : in_b ? 'l' : '.';
            }
            // Blank rows are dropped to keep the failure message short, so a line's place in the
            // output is not its y on the surface.
            if (row.find_first_not_of('.') != std::string::npos) out += row + "\n";
        }
        return out;
    }
    // The most covered pixel of a drawing, RGBA.
    static std::array<int, 4> Strongest(const std::string& p)
    {
        // Starts as four zeros, and only a strictly greater alpha replaces it. A blank drawing
        // therefore returns zeros, and among equal alphas the first in row order wins.
        std::array<int, 4> best{};
        for (size_t at = 0; at + 3 < p.size(); at += 4) {
            if (static_cast<uint8_t>(p[at + 3]) > best[3]) {
                for (int k = 0; k < 4; ++k) best[k] = static_cast<uint8_t>(p[at + k]);
            }
        }
        return best;
    }
    // Of the pixels either drawing covers (alpha 128 or more), the share
    // both cover, over the box that holds them all.
    static double Agreement(const std::string& a, const std::string& b, int* covered)
    {
        // The box starts inside out. If neither drawing covers a pixel it stays so, the counting
        // loops below do not run and the result is 0, which makes two blank drawings fail a test
        // for high agreement.
        int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const size_t at = (static_cast<size_t>(y) * kW + x) * 4 + 3;
                if (static_cast<uint8_t>(a[at]) >= 128 || static_cast<uint8_t>(b[at]) >= 128) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        int same = 0, all = 0;
        *covered = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const size_t at = (static_cast<size_t>(y) * kW + x) * 4 + 3;
                const bool in_a = static_cast<uint8_t>(a[at]) >= 128;
                const bool in_b = static_cast<uint8_t>(b[at]) >= 128;
                // Inside the box a pixel counts as the same when both drawings cover it or neither
                // does, so gaps between letters count too. In a box of 100 pixels with 60 covered
                // by both, 30 by neither and 10 by one, the result is 0.9. The covered count comes
                // from the first drawing alone, so the order of the arguments matters to callers
                // that check it.
                same += in_a == in_b;
                *covered += in_a;
                ++all;
            }
        }
        return all == 0 ? 0 : static_cast<double>(same) / all;
    }
};

// The first and last rows a drawing covers (alpha 128 or more).
std::pair<int, int> CoveredRows(const std::string& pixels)
{
    // A blank drawing gives {40, -1}. Two blank drawings would compare equal, so a caller needs
    // its own check that something was drawn.
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (static_cast<uint8_t>(pixels[(static_cast<size_t>(y) * kW + x) * 4 + 3]) < 128) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {top, bottom};
}

// The fallback font beside a small one, both raster fonts as the game's
// fonts are built.
class ElementDrawFonts : public ElementDraw {
protected:
    void SetUp() override
    {
        // The small font is added before the base set-up runs, so it is already in place when that
        // starts.
        FontSpec small = Font("fnt_small_raster");
        small.size = 8;
        AddFont(small);
        ElementDraw::SetUp();
    }
};

// Letters on the baseline, capitals and letters that reach below it (whose
// last row is the text's lowest) land where the engine's own text puts
// them.
TEST_F(ElementDrawFonts, OneLineOfAsciiMatchesTheEnginesText)
{
    for (const char* font : {"dozadovi_fallback_font", "fnt_small_raster"}) {
        for (const char* text : {"Hello World at 0123 HTML Text", "gjpqy: jumpy quaggy pygmy", "Quiet grey jug"}) {
            SCOPED_TRACE(std::string(font) + ": " + text);
            Run([&] {
                // The reference drawing: the font is looked up by name and set as the current
                // font, where the library's drawing below names it in a tag at the head of the
                // text.
                const std::string engine = Drawn([&] {
                    draw_set_font(asset_get_index(Value::String(font)));
                    draw_text(12, 9, Value::String(text));
                });
                const std::string library = Drawn([&] {
                    game::dozadovi(Value::String(std::string("[") + font + "]" + text))[draw](12, 9);
                });
                int covered = 0;
                // Agreement tolerates one pixel in a hundred at glyph edges, and it also fills in
                // covered for the next check. The row comparison after it has no tolerance, so
                // text shifted by a single row fails even where the overlap stays high.
                EXPECT_GE(Agreement(engine, library, &covered), 0.99) << Masks(engine, library);
                EXPECT_GT(covered, 50) << "the engine drew the text";
                EXPECT_EQ(CoveredRows(library), CoveredRows(engine)) << Masks(engine, library);
            });
        }
    }
}

TEST_F(ElementDraw, BlendColourAndAlphaTintTheText)
{
    Run([] {
        const Value text = "Tinted text"_s;
        const std::string engine = Drawn([&] {
            draw_set_font(asset_get_index("dozadovi_fallback_font"_s));
            draw_set_colour(0x2080FF);
            draw_set_alpha(0.5);
            draw_text(4, 4, text);
            // Draw colour and alpha are engine-wide state. Left at the tint, they would carry over
            // into whatever is drawn next.
            draw_set_colour(0xFFFFFF);
            draw_set_alpha(1);
        });
        const std::string library = Drawn([&] { game::dozadovi(text)[blend](0x2080FF, 0.5)[draw](4, 4); });
        // The pixel with the highest alpha lies inside a stroke rather than on a softened edge, so
        // its channels show the tint itself. The margin of 3 in 255 leaves room for rounding.
        const auto e = Strongest(engine), l = Strongest(library);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(l[k], e[k], 3) << "channel " << k;
        // Engine colours hold blue in the high byte and red in the low one, so 0x2080FF is red
        // 255, green 128, blue 32. The order red, green, blue from strong to weak would turn round
        // if the bytes were swapped.
        EXPECT_GT(e[0], e[1]);
        EXPECT_GT(e[1], e[2]);
        EXPECT_LT(e[3], 200) << "half the alpha";
    });
}

TEST_F(ElementDraw, EffectsMoveGlyphsUnlessAnimationIsOffAndARevealHidesTheRest)
{
    Run([] {
        const Value plain = "Hello World"_s;
        const Value animated = "[wave][shake][wobble][pulse][wheel][jitter][rainbow][cycle]Hello World"_s;
        const std::string still = Drawn([&] { game::dozadovi(plain)[draw](8, 10); });
        // This setting belongs to the library and not to one element, so it holds for later draws
        // until it is switched back below.
        game::dozadovi_anim_disabled(true);
        // The time is set by hand to a value other than zero, so the effects are well away from
        // the start of their motion in both the disabled and the moving drawing.
        const std::string disabled = Drawn([&] { game::dozadovi(animated)[set_animation_time](37)[draw](8, 10); });
        int covered = 0;
        // Coverage must match exactly, but colour is not looked at here: rainbow and cycle are in
        // the text, yet this check speaks only for where the glyphs lie.
        EXPECT_EQ(Agreement(still, disabled, &covered), 1.0) << "the disabled settings leave glyphs still\n"
                                                              << Masks(still, disabled);
        game::dozadovi_anim_disabled(false);
        const std::string moving = Drawn([&] { game::dozadovi(animated)[set_animation_time](37)[draw](8, 10); });
        EXPECT_LT(Agreement(still, moving, &covered), 0.95) << "the effects move glyphs";

        const std::string first_five = Drawn([&] { game::dozadovi("Hello"_s)[draw](8, 10); });
        // Five revealed characters of "Hello World" are "Hello", so the drawing should match that
        // word drawn alone at the same place.
        const std::string revealed = Drawn([&] { game::dozadovi(plain)[reveal](5)[draw](8, 10); });
        EXPECT_GE(Agreement(first_five, revealed, &covered), 0.99) << Masks(first_five, revealed);

        // With blue in the high byte, 0xFF0000 is pure blue, and the strength of 1 should leave
        // nothing of the white text colour.
        const std::string flashed = Drawn([&] { game::dozadovi("Flashed"_s)[flash](0xFF0000, 1)[draw](8, 10); });
        int blue = 0, other = 0;
        for (size_t at = 0; at + 3 < flashed.size(); at += 4) {
            // Soft edge pixels are skipped, as their colours are too faint to sort reliably into
            // blue and other.
            if (static_cast<uint8_t>(flashed[at + 3]) < 128) continue;
            const int r = static_cast<uint8_t>(flashed[at]), b = static_cast<uint8_t>(flashed[at + 2]);
            const bool is_blue = b > r + 60;
            (is_blue ? blue : other)++;
        }
        EXPECT_GT(blue, 50);
        EXPECT_EQ(other, 0) << "a full flash colours every glyph";
    });
}

// A colour cycle takes its hues from the glyph's colour, alpha byte and
// all; the text's alpha still holds, as it does for the same text without
// the cycle.
TEST_F(ElementDraw, AColourCycleKeepsTheAlphaOfTheText)
{
    // Each row pairs a text with the same text minus its cycle tag. The rows put the alpha tag
    // before and after the cycle, and use the tag with hues and bare in capitals.
    const struct {
        const char* cycled;
        const char* plain;
    } cases[] = {{"[cycle,10,60,120,200]Cycled", "Cycled"},
                 {"[alpha,0.5][cycle,10,60,120,200]Cycled", "[alpha,0.5]Cycled"},
                 {"[alpha,0.25][CYCLE]Cycled", "[alpha,0.25]Cycled"},
                 {"[cycle,10,60][alpha,0.5]Cycled", "[alpha,0.5]Cycled"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycled);
        Run([&] {
            const std::string cycled = Drawn([&] { game::dozadovi(Value::String(c.cycled))[draw](8, 10); });
            const std::string plain = Drawn([&] { game::dozadovi(Value::String(c.plain))[draw](8, 10); });
            // Guards the comparison below: if neither text drew anything, both alphas would be 0
            // and would pass as equal.
            EXPECT_GT(Strongest(plain)[3], 0);
            EXPECT_NEAR(Strongest(cycled)[3], Strongest(plain)[3], 3);
        });
    }
}

// A draw whose glyphs carry no effects, with no reveal and off any curve,
// takes the text shader's form without those parts, and one with no skew,
// gradient, flash or highlight the form without those; every setting each
// keeps (and every one that sends the draw back to the general form) must
// leave the same bytes as the shader compiled as written.
TEST_F(ElementDraw, TheShadersPlainFormDrawsWhatTheGeneralOneDraws)
{
    // One text and the settings made on its element before it is drawn. Where the tags in the text
    // say everything, setup does nothing.
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const Value&)> setup;
    };
    // The order matters at the end of the table: the last case draws plain text straight after the
    // one on a curve, so a curve setting left in the shader would show there.
    const Case cases[] = {
        {"plain", "Plain text", [](const Value&) {}},
        {"blend", "Blended", [](const Value& e) { e[blend](0x2080FF, 0.875); }},
        {"gradient", "Gradient", [](const Value& e) { e[gradient](0xFF0000, 0.75); }},
        {"skew", "Skewed", [](const Value& e) { e[skew](0.5, 0.25); }},
        {"flash", "Flashed", [](const Value& e) { e[flash](0x00FF00, 0.5); }},
        {"region", "[region,r]Lit[/region] dark",
         [](const Value& e) { e[region_set_active]("r"_s, 0xFF00FF, 0.75); }},
        {"region at no blend", "[region,r]Lit[/region] dark",
         [](const Value& e) { e[region_set_active]("r"_s, 0xFF00FF, 0); }},
        {"effects and a gradient", "[wave][rainbow]Moving and shaded", [](const Value& e) { e[gradient](0xFF, 1); }},
        {"turned", "Turned", [](const Value& e) { e[transform](1.5, 0.75, 20); }},
        {"colour tag", "[c_orange]Orange[/c] text", [](const Value&) {}},
        {"effects", "[wave][shake][wobble][pulse][wheel][jitter][rainbow][cycle][blink][slant]Moving text",
         [](const Value&) {}},
        {"one effect among plain glyphs", "Still [wave]moving[/wave]", [](const Value&) {}},
        {"reveal", "Revealed text", [](const Value& e) { e[reveal](4); }},
        {"curve", "On a curve", [](const Value& e) { e[bezier](0, 0, 40, -10, 80, 10, 120, 0); }},
        {"plain after a curve", "Plain again", [](const Value&) {}},
    };
    for (bool animation_off : {false, true}) {
        for (const Case& c : cases) {
            std::string forms[2];
            for (int general = 0; general < 2; ++general) {
                // Pass 0 allows the reduced forms of the shader and pass 1 forbids them, so
                // forms[0] is what a normal draw gives and forms[1] the reference from the general
                // form.
                GR_Shader_AllowVariants(general == 0);
                Run([&] {
                    game::dozadovi_anim_disabled(animation_off);
                    Value e = game::dozadovi(Value::String(c.text));
                    c.setup(e);
                    // Both passes draw at the same animation time. Without that, moving effects
                    // could differ between them for reasons that have nothing to do with the
                    // shader's form.
                    e[set_animation_time](37);
                    forms[general] = Drawn([&] { e[draw](8, 10); });
                });
            }
            // The switch outlives the loop, so it is put back before the checks and before the
            // next case.
            GR_Shader_AllowVariants(true);
            int covered = 0;
            // Called for its covered count; the share it returns is dropped, because the bytes
            // themselves are compared below.
            Agreement(forms[1], forms[0], &covered);
            EXPECT_GT(covered, 20) << c.name;
            // The strings are compared inside EXPECT_TRUE so that a failure prints the masks and
            // not two long runs of raw pixel bytes. Masks show coverage alone, so a mismatch in
            // colour can leave them all '#'.
            EXPECT_TRUE(forms[0] == forms[1]) << c.name << (animation_off ? ", animation off" : "") << "\n"
                                              << Masks(forms[1], forms[0]);
        }
    }
    // The outer loop ends with animation off, and this turns it back on for later tests.
    Run([] { game::dozadovi_anim_disabled(false); });
}

// The reveal's fade-in length is a typist's setting and stays in the shader
// after the typist's draw; text drawn with the reveal off is whole whatever
// length an earlier draw left there, in either form of the shader.
TEST_F(ElementDraw, TextWithoutARevealIsWholeWhateverFadeLengthAnEarlierDrawLeft)
{
    for (bool variants : {true, false}) {
        GR_Shader_AllowVariants(variants);
        std::string fresh, after;
        // ErrorOf hands back the error's text, or "<no error>", so an error raised in any of these
        // draws fails the test here.
        EXPECT_EQ(ErrorOf([&] {
                      fresh = Drawn([] { game::dozadovi("Whole text"_s)[draw](8, 10); });
                      // A uniform is set on the shader in use, so the shader is applied, given the
                      // fade length and reset before the second drawing. That stands in for an
                      // earlier draw that left a length of 4 behind.
                      use_shader(game::__dozadovi_text_shader);
                      set_uniform(uniform_of(game::__dozadovi_text_shader, "u_fTypewriterAlphaDuration"_s), 4);
                      end_shader();
                      after = Drawn([] { game::dozadovi("Whole text"_s)[draw](8, 10); });
                  }),
                  "<no error>");
        int covered = 0;
        Agreement(fresh, after, &covered);
        EXPECT_GT(covered, 20);
        EXPECT_TRUE(fresh == after) << (variants ? "plain form" : "general form") << "\n" << Masks(fresh, after);
    }
    GR_Shader_AllowVariants(true);
}

// The element's transform goes first and the caller's world matrix after it:
// a turned element on a moved world lands where the move takes it, turned
// about its own origin, not turned together with the move.
TEST_F(ElementDraw, ATurnedElementOnAMovedWorldIsDrawnAtTheMovedPlace)
{
    Run([&] {
        const std::string moved = Drawn([] {
            // The world is moved by (60, 10) and the element drawn at (20, 12), which should equal
            // drawing it at (80, 22). With the two matrices in the other order the move itself
            // would be turned by 20 degrees, and the text would land about 21 pixels away.
            matrix_set(matrix_world, el::matrix_build(60, 10, 0, 0, 0, 0, 1, 1, 1));
            game::dozadovi("Turned"_s)[transform](1, 1, 20)[draw](20, 12);
            // Zero offsets and angles with scales of 1 give the identity, which puts the world
            // matrix back for the drawings that follow.
            matrix_set(matrix_world, el::matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
        });
        const std::string placed = Drawn([] { game::dozadovi("Turned"_s)[transform](1, 1, 20)[draw](80, 22); });
        int covered = 0;
        EXPECT_GE(Agreement(moved, placed, &covered), 0.99) << Masks(moved, placed);
        EXPECT_GT(covered, 40);
    });
}

// The element's matrix is set before the text shader: a caller that has
// that shader applied already (so setting it again uploads nothing) still
// draws the element at its place, pixel for pixel as without it.
TEST_F(ElementDraw, AnElementDrawnUnderTheTextShaderAlreadyAppliedLandsAtItsPlace)
{
    Run([&] {
        for (const bool moved : {false, true}) {
            // Draws the same text with or without the text shader applied beforehand. The shader
            // is applied after the world matrix is set and before the element supplies its own,
            // which is the order under test.
            auto body = [moved](bool applied) {
                return Drawn([&] {
                    if (moved) matrix_set(matrix_world, el::matrix_build(30, 4, 0, 0, 0, 0, 1, 1, 1));
                    if (applied) use_shader(game::__dozadovi_text_shader);
                    game::dozadovi("Placed"_s)[draw](20, 12);
                    matrix_set(matrix_world, el::matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
                });
            };
            const std::string alone = body(false);
            const std::string under = body(true);
            int covered = 0;
            // Counts every fourth byte from the first alpha, so a blank pair cannot pass the
            // comparison below.
            for (size_t at = 3; at < alone.size(); at += 4) covered += static_cast<uint8_t>(alone[at]) >= 128;
            EXPECT_GT(covered, 40) << "moved " << moved;
            EXPECT_TRUE(alone == under) << "moved " << moved << "\n" << Masks(alone, under);
            // The body does not reset the shader it applied, so -1 here means that after the
            // element's draw no shader is set, not even the one the caller had.
            EXPECT_EQ(shader_current().Real(), -1) << "moved " << moved;
        }
    });
}

// An element drawn again keeps its model and matrix only while nothing they
// depend on has changed: after each change (or none) its second draw leaves
// the bytes a new element set up the same way draws at that place at once.
TEST_F(ElementDraw, ARedrawnElementDrawsWhatANewOneSetUpTheSameWayDraws)
{
    // The change is made between the first and second draw, and x and y are where the second draw
    // goes. The first is at (20, 12), so a case with other coordinates also moves the element.
    struct Case {
        const char* name;
        double x, y;
        std::function<void(const Value&)> change;
    };
    const std::vector<Case> cases = {
        {"unchanged", 20, 12, [](const Value&) {}},
        {"moved", 60, 20, [](const Value&) {}},
        {"moved along one axis only", 20, 18, [](const Value&) {}},
        {"scaled", 20, 12, [](const Value& e) { e[scale](2); }},
        {"turned", 20, 12, [](const Value& e) { e[transform](1, 1, 20); }},
        {"origin moved", 20, 12, [](const Value& e) { e[origin](6, 3); }},
        {"padded", 20, 12, [](const Value& e) { e[padding](4, 2, 0, 0); }},
        {"fitted to a box", 20, 12, [](const Value& e) { e[scale_to_box](30, 0, false); }},
        {"aligned", 100, 12, [](const Value& e) { e[align](1, 0); }},
        {"given other text", 20, 12, [](const Value& e) { e[overwrite]("Other words"_s); }},
    };
    Run([&] {
        int id = 0;
        for (const Case& c : cases) {
            // The second argument keeps elements with the same text apart. Kept ones count up from
            // 1 and fresh ones from 1001, so the fresh element is not one that has already been
            // drawn.
            const Value kept = Keep(game::dozadovi("Kept text"_s, Value(++id)));
            // This draw is what gives the element a model and matrix to keep. Without it the
            // second draw would be a first one, and nothing stale could show.
            const std::string first = Drawn([&] { kept[draw](20, 12); });
            c.change(kept);
            const std::string again = Drawn([&] { kept[draw](c.x, c.y); });
            const Value fresh = Keep(game::dozadovi("Kept text"_s, Value(1000 + id)));
            // The fresh element gets the same change before its first draw, so it has nothing
            // older to reuse.
            c.change(fresh);
            const std::string once = Drawn([&] { fresh[draw](c.x, c.y); });
            int covered = 0;
            for (size_t at = 3; at < once.size(); at += 4) covered += static_cast<uint8_t>(once[at]) >= 128;
            EXPECT_GT(covered, 10) << c.name;
            EXPECT_TRUE(again == once) << c.name << "\n" << Masks(again, once);
            // Makes sure the change is visible at all. If it had no effect, the kept and fresh
            // drawings would match even with a stale model or matrix.
            if (std::string(c.name) != "unchanged") { EXPECT_FALSE(again == first) << c.name; }
        }
    });
}

TEST_F(ElementDraw, TheWorldMatrixAndShaderAreRestoredAlsoWhenTheDrawRaises)
{
    // Set in a Run of its own and left in place, so that the later Runs can tell whether a draw
    // put it back.
    Run([] { matrix_set(matrix_world, el::matrix_build(5, 7, 0, 0, 0, 0, 1, 1, 1)); });
    auto same_world = [] {
        Value now = matrix_get(matrix_world);
        // Of the sixteen matrix entries, 12 and 13 hold the x and y offset, here 5 and 7.
        return Value(now[Value(12)]).Real() == 5 && Value(now[Value(13)]).Real() == 7;
    };
    Run([&] {
        Value e = game::dozadovi("Restored"_s);
        EXPECT_TRUE(Value(e[draw](0, 0)) == e) << "draw returns the element";
        EXPECT_TRUE(same_world());
        EXPECT_EQ(shader_current().Real(), -1);
        // Points the element at a page its short text does not have, so the next draw raises. The
        // element is fetched again below by its text alone and still carries this page.
        e[__page] = 9;
    });
    EXPECT_NE(ErrorOf([] { game::dozadovi("Restored"_s)[draw](0, 0); }), "<no error>");
    // The checks need a Run of their own, because the one that raised was cut short at the draw.
    Run([&] {
        EXPECT_TRUE(same_world()) << "a draw that raised left its matrix behind";
        EXPECT_EQ(shader_current().Real(), -1) << "a draw that raised left the text shader set";
        matrix_set(matrix_world, el::matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
    });
}

// A distance-field font: the shadow and outline come from its field.
class ElementDrawSdf : public ElementDraw {
protected:
    void SetUp() override
    {
        // The spec starts from Font's defaults and is given a size and a field spread before it is
        // added, ahead of the base set-up.
        FontSpec font = Font("fnt_field");
        font.size = 24;
        font.sdfSpread = 6;
        AddFont(font);
        ElementDraw::SetUp();
    }
    // Pixels mostly of one channel (0 red, 1 green, 2 blue) among the covered.
    static int Coloured(const std::string& p, int channel)
    {
        int n = 0;
        for (size_t at = 0; at + 3 < p.size(); at += 4) {
            if (static_cast<uint8_t>(p[at + 3]) < 128) continue;
            const int c = static_cast<uint8_t>(p[at + channel]);
            // The remainder picks the two other channels: for channel 2 they are 0 and 1. The
            // chosen one must beat both by more than 60, so white and grey count for none, while
            // (200, 100, 90) counts as red.
            const int o1 = static_cast<uint8_t>(p[at + (channel + 1) % 3]);
            const int o2 = static_cast<uint8_t>(p[at + (channel + 2) % 3]);
            n += c > o1 + 60 && c > o2 + 60;
        }
        return n;
    }
};

TEST_F(ElementDrawSdf, AnOutlineAndAShadowSurroundTheGlyphs)
{
    Run([] {
        auto drawn = [](const std::function<void(const Value&)>& setup) {
            return Drawn([&] {
                Value e = game::dozadovi("Field"_s);
                e[starting_format]("fnt_field"_s);
                setup(e);
                e[draw](8, 4);
            });
        };
        // The setups set both outline and shadow, zeroing the one not wanted. The text is the same
        // each time, so a setting left out could still hold its value from the drawing before.
        const std::string plain = drawn([](const Value& e) { e[sdf_outline](0, 0)[sdf_shadow](0, 0, 0, 0); });
        // Red sits in the low byte, so 0x0000FF is a red outline.
        const std::string outlined = drawn([](const Value& e) { e[sdf_outline](0x0000FF, 2)[sdf_shadow](0, 0, 0, 0); });
        const std::string shadowed = drawn([](const Value& e) { e[sdf_outline](0, 0)[sdf_shadow](0x00FF00, 1, 3, 3, 0); });
        EXPECT_EQ(Coloured(plain, 0), 0);
        EXPECT_GT(Coloured(outlined, 0), 40) << "a red ring round the white glyphs";
        EXPECT_GT(Coloured(shadowed, 1), 40) << "a green shadow below and right of them";
        int covered = 0;
        EXPECT_LT(Agreement(plain, outlined, &covered), 0.95) << "the outline widens the glyphs";
        EXPECT_GT(covered, 100) << "the field font drew";
    });
}

// The library's frame counter moves here by hand, with the engine's frame
// time held at a sixtieth of a second.
TEST_F(ElementDraw, TheClockMovesOncePerLibraryFrameAndTheBlinkFollowsIt)
{
    // 16666 microseconds is one frame at 60 a second, so a frame moves the clock by one unit at
    // normal speed. The rates are set back to 0 at the end of the test.
    MainLoop_SetFrameRates(60, 16666);
    Run([] {
        Value state = game::__dozadovi_system()[__state];
        Value e = game::dozadovi("Clock"_s);
        // Stands in for a new frame. Several draws between two calls fall in the same library
        // frame and may move the clock once at most.
        auto next_frame = [&] { state[__frames] = Value(state[__frames]) + 1; };

        e[set_animation_time](16382.5);
        e[draw](0, 0);
        EXPECT_EQ(Value(e[get_animation_time]()).Real(), 16382.5) << "made this frame: no advance";
        next_frame();
        e[draw](0, 0);
        e[draw](0, 0);
        EXPECT_EQ(Value(e[get_animation_time]()).Real(), 0.5) << "16382.5 + 1 wraps to 0.5, once a frame";
        e[animation_speed](2);
        next_frame();
        e[draw](0, 0);
        EXPECT_EQ(Value(e[get_animation_time]()).Real(), 2.5);

        // A speed of 0 stops the clock, so the blink is judged at exactly the time set and not one
        // step later.
        e[animation_speed](0);
        const struct {
            double time;
            // The expected states fit a cycle of 100 that is on for its first 50: 49.9 is on and
            // 50 is off, 120 leaves 20 and is on, 150.5 leaves 50.5 and is off.
            bool on;
        } blinks[] = {{20, true}, {49.9, true}, {50, false}, {99, false}, {150.5, false}, {120, true}};
        for (const auto& b : blinks) {
            e[set_animation_time](b.time);
            next_frame();
            e[draw](0, 0);
            EXPECT_EQ(Value(e[__animation_blink_state]).Truth(), b.on) << b.time;
        }
        game::dozadovi_anim_disabled(true);
        // A time of 70 falls in the off half of the cycle, so a visible state here can come only
        // from animation being disabled.
        e[set_animation_time](70);
        next_frame();
        e[draw](0, 0);
        EXPECT_TRUE(Value(e[__animation_blink_state]).Truth()) << "no blinking while animation is off";
        game::dozadovi_anim_disabled(false);
    });
    MainLoop_SetFrameRates(0, 0);
}

// ---- placement against the numpy model ---------------------------------------------------------

struct Placement {
    // One row of the table: origin, padding on four sides, scales, angle in degrees, the box to
    // fit, then the position. Rows are filled in by position, so the order of the fields must not
    // change without the table.
    double ox, oy, pl, pt, pr, pb, xs, ys, angle, box_w, box_h;
    bool maximise;
    double x, y, z;
};

// Hands the cases to the Python model as a JSON file and reads back one line of numbers per case,
// in the order given. If the script cannot be run the result is empty, which the caller sees as a
// wrong number of rows.
std::vector<std::vector<double>> RunModel(const std::string& cases)
{
    // An array and not a string literal, since mkstemp writes the chosen name over the X's.
    char path[] = "/tmp/lh_transform_model_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // The descriptor is not used for writing; mkstemp serves to create a file with a unique name,
    // which is then opened again by that name.
    if (fd >= 0) close(fd);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script opens the file.
    std::ofstream(path) << cases;
    const std::string command = std::string(LH_PYTHON3) + " " LH_ELEMENT_MODELS "/transform_model.py " + path;
    std::vector<std::vector<double>> rows;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer would arrive as two rows. The caller expects 24 numbers a
        // line, well within it.
        char line[8192];
        while (fgets(line, sizeof line, pipe) != nullptr) {
            std::istringstream in(line);
            std::vector<double> row;
            // Reading stops at the first word that is not a number, so an error message in the
            // output gives a short or empty row.
            for (double v; in >> v;) row.push_back(v);
            rows.push_back(row);
        }
        pclose(pipe);
    }
    unlink(path);
    return rows;
}

TEST_F(ElementDraw, MatricesAndOrientedBoxesMatchTheModel)
{
    const Placement table[] = {
        {10, 5, 0, 0, 0, 0, 1, 1, 0, 0, 0, false, 100, 100, 0},
        {20, 8, 3, 4, 5, 6, 2, 1.5, 30, 0, 0, false, 50, 60, 0},
        {0, 0, 0, 0, 0, 0, 1, 1, 90, 0, 0, false, 0, 0, 0},
        {12, 3, 0, 2, 0, 2, -1, 1, 0, 0, 0, false, 40, 10, 3},
        {5, 5, 1, 1, 1, 1, 1, 1, 45, 30, 0, false, 64, 32, 0},
        {0, 10, 2, 0, 2, 0, 0.5, 2, -120, 400, 200, true, 10, 200, 0},
    };
    std::ostringstream cases;
    std::vector<std::vector<double>> seen;
    cases << "[";
    Run([&] {
        int i = 0;
        for (const auto& p : table) {
            // A number in the text gives each case an element of its own, so settings do not pass
            // from one case to the next.
            Value e = Keep(game::dozadovi(Value::String("Placed text " + std::to_string(i++))));
            e[origin](p.ox, p.oy)[padding](p.pl, p.pt, p.pr, p.pb)[transform](p.xs, p.ys, p.angle)[z](p.z);
            e[scale_to_box](p.box_w, p.box_h, p.maximise);
            Value model = e[__get_model](true);
            Value matrix = e[__update_matrix](model, p.x, p.y);
            // The model's own box goes to the script as input, so the comparison covers the
            // placement and not how the text was measured.
            Value box = model[__get_bbox](0, p.pl, p.pt, p.pr, p.pb);
            Value bbox = e[get_bbox](0, 0);
            std::vector<double> row;
            // Sixteen matrix entries, then x and y of the four corners: the same order the
            // script's lines must have. The corners are asked for at (0, 0), while the matrix is
            // for the case's position.
            for (int k = 0; k < 16; ++k) row.push_back(Value(matrix[Value(k)]).Real());
            for (const Var* corner : {&el::x0, &el::y0, &dz::x1, &dz::y1, &dz::x2, &dz::y2, &el::x3, &el::y3}) row.push_back(Value(bbox[*corner]).Real());
            seen.push_back(row);
            char json[1024];
            // Measured values are written with 17 digits, enough to give back the same double. The
            // counter has already moved on by now, so it is 1 in the first case and no comma is
            // written before that one.
            std::snprintf(json, sizeof json,
                          "%s{\"ox\":%g,\"oy\":%g,\"pl\":%g,\"pt\":%g,\"pr\":%g,\"pb\":%g,\"fl\":%d,\"ft\":%d,"
                          "\"fr\":%d,\"fb\":%d,\"xs\":%g,\"ys\":%g,\"angle\":%g,\"box\":%.17g,\"fit\":%.17g,"
                          "\"x\":%g,\"y\":%g,\"z\":%g,\"l\":%.17g,\"t\":%.17g,\"r\":%.17g,\"b\":%.17g}",
                          i > 1 ? "," : "", p.ox, p.oy, p.pl, p.pt, p.pr, p.pb,
                          Value(model[__pad_bbox_l]).Truth(), Value(model[__pad_bbox_t]).Truth(),
                          Value(model[__pad_bbox_r]).Truth(), Value(model[__pad_bbox_b]).Truth(), p.xs, p.ys,
                          p.angle, Value(e[__scale_to_box_scale]).Real(), Value(model[__fit_scale]).Real(), p.x,
                          p.y, p.z, Value(box[left]).Real(), Value(box[top]).Real(), Value(box[right]).Real(),
                          Value(box[bottom]).Real());
            cases << json;
        }
    });
    cases << "]";
    const auto expected = RunModel(cases.str());
    // ASSERT and not EXPECT, here and in the loop, because the code after it indexes both tables
    // by the same numbers.
    ASSERT_EQ(expected.size(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(expected[i].size(), seen[i].size()) << "case " << i;
        for (size_t k = 0; k < seen[i].size(); ++k) {
            // The margin is 1e-4 for values up to 1 and grows with larger ones: an expected 200
            // allows 0.02.
            EXPECT_NEAR(seen[i][k], expected[i][k], 1e-4 * std::max(1.0, std::fabs(expected[i][k])))
                << "case " << i << (k < 16 ? " matrix entry " : " corner value ") << (k < 16 ? k : k - 16);
        }
    }
    // The pure translation of an element with only an origin.
    EXPECT_EQ(seen[0][12], 90);
    // Position less origin: 100 - 10 = 90 for x above, 100 - 5 = 95 for y here.
    EXPECT_EQ(seen[0][13], 95);
}

TEST_F(ElementDraw, TheBoxScaleFitsTheTextIntoItsBox)
{
    Run([] {
        Value e = Keep(game::dozadovi("Box scaled"_s));
        Value model = e[__get_model](true);
        const double w = Value(model[__get_width]()).Real();
        const double h = Value(model[__get_height]()).Real();
        // The boxes are multiples of the measured size, so the scale is known whatever the font.
        // The smaller ratio wins: 2w by h/4 gives min(2, 0.25) = 0.25. A side of 0 sets no limit,
        // and without maximise the scale stops at 1, so 2w alone gives 1 and not 2.
        const struct {
            double box_w, box_h;
            bool maximise;
            double scale;
        } table[] = {
            {w / 2, 0, false, 0.5}, {w * 2, 0, false, 1}, {w * 2, 0, true, 1},
            {w * 2, h * 4, true, 2}, {w * 2, h / 4, true, 0.25}, {0, h / 2, false, 0.5},
        };
        for (const auto& row : table) {
            e[scale_to_box](row.box_w, row.box_h, row.maximise);
            // Called directly, so the scale can be read without drawing the element.
            e[__update_scale_to_box_scale]();
            EXPECT_NEAR(Value(e[__scale_to_box_scale]).Real(), row.scale, 1e-9) << row.box_w << " " << row.box_h;
        }
        // A padding that eats the whole width leaves that axis unlimited
        // rather than mirroring the text.
        e[scale_to_box](100, 0, false)[padding](-w - 10, 0, 0, 0);
        // The padded width is w - w - 10 = -10, and 100 / -10 would be a scale of -10.
        e[__update_scale_to_box_scale]();
        EXPECT_EQ(Value(e[__scale_to_box_scale]).Real(), 1);
    });
}

TEST_F(ElementDraw, TheRevealedBoxCoversTheRevealedGlyphs)
{
    Run([] {
        Value e = Keep(game::dozadovi("Revealed words"_s));
        e[allow_glyph_data_getter]();
        Value whole = e[get_bbox_revealed](10, 20);
        // The two kinds of result are told apart by their fields: the whole box carries an "x" and
        // the revealed box does not.
        EXPECT_TRUE(variable_struct_exists(whole, "x"_s).Truth()) << "no reveal: the whole box";
        e[reveal](3);
        Value part = e[get_bbox_revealed](10, 20);
        EXPECT_FALSE(variable_struct_exists(part, "x"_s).Truth());
        Value model = e[__get_model](true);
        // Asks the model for the box of the first three glyphs with no padding and no position.
        // The element's answer should be that box moved by the 10 it was given as x.
        Value expected = model[__get_bbox_revealed](0, 0, 3, 0, 0, 0, 0);
        EXPECT_EQ(Value(part[left]).Real(), 10 + Value(expected[left]).Real());
        EXPECT_EQ(Value(part[right]).Real(), 10 + Value(expected[right]).Real());
        EXPECT_LT(Value(part[right]).Real(), Value(whole[right]).Real());
        // The width counts both end columns, hence the extra 1: from 10 to 14 is 5.
        EXPECT_EQ(Value(part[width]).Real(), 1 + Value(part[right]).Real() - Value(part[left]).Real());
        // With no turn or scale, the corner numbered 3 lies on the right edge of the box.
        EXPECT_EQ(Value(part[x3]).Real(), Value(part[right]).Real());

        // Empty text with a reveal has no glyphs to measure. The box shrinks to the point asked
        // for, (7, 8), and its width is 1 + 7 - 7 = 1.
        Value none = game::dozadovi(""_s);
        none[reveal](2);
        Value empty = none[get_bbox_revealed](7, 8);
        EXPECT_EQ(Value(empty[left]).Real(), 7);
        EXPECT_EQ(Value(empty[bottom]).Real(), 8);
        EXPECT_EQ(Value(empty[width]).Real(), 1);
    });
}

} // namespace
