// What the vertex writer leaves: the bytes of every quad, read back from the
// page's vertex buffers, against the six vertices the test builds from the
// glyph rows (corners, texture coordinates, packed index, colour, effect
// flags, centre offsets); in-line sprites' words and quads; quads mapped
// onto a curve; events filed by reveal index and line; regions with a box
// for each line they touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;
namespace gen = game::dz::gen;

const Builtin buffer_create_from_vertex_buffer{"buffer_create_from_vertex_buffer"};
const Var __vertex_buffer{"__vertex_buffer"};

// One vertex as the page buffers hold it.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t argb;
    float u, v;
    float cx, cy;
};
static_assert(sizeof(Vertex) == 44);

class Vertices : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
        ClearOutput();
    }

    // A model of the text (the element changed by setup first).
    template <class Setup>
    Value Build(const std::string& text, const Setup& setup)
    {
        Value e = game::dozadovi(Value::String(text));
        array_push(kept, e);
        setup(e);
        Value model = New(game::__dozadovi_class_model, e, Value::String("vertices:" + std::to_string(built_++)));
        array_push(kept, model);
        return model;
    }
    Value Build(const std::string& text)
    {
        return Build(text, [](const Value&) {});
    }

    // The vertices of each vertex buffer of a page, in buffer order, read
    // back through an engine buffer.
    static std::vector<std::vector<Vertex>> Read(const Value& page)
    {
        std::vector<std::vector<Vertex>> out;
        const Value records = page[__vertex_buffer_array];
        for (int32_t i = 0; i < records.ArrayLength(); ++i) {
            const Value buffer = buffer_create_from_vertex_buffer(Value(records[Value(i)])[__vertex_buffer], 0, 1);
            const std::string bytes = BufferBytes(buffer);
            EXPECT_EQ(bytes.size() % sizeof(Vertex), 0u);
            std::vector<Vertex> vertices(bytes.size() / sizeof(Vertex));
            if (!vertices.empty()) std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(Vertex));
            out.push_back(vertices);
            buffer_delete(buffer);
        }
        return out;
    }

    // The vertices of all the buffers of a page in one list; the quads of
    // one material keep their order.
    static std::vector<Vertex> All(const std::vector<std::vector<Vertex>>& buffers)
    {
        std::vector<Vertex> out;
        for (const std::vector<Vertex>& b : buffers) out.insert(out.end(), b.begin(), b.end());
        std::stable_sort(out.begin(), out.end(), [](const Vertex& a, const Vertex& b) { return a.ny < b.ny; });
        return out;
    }

    // A sprite of images frames, 8 x 4.
    static Value Sprite(int images)
    {
        Value surface = surface_create(8, 4);
        Value sprite = sprite_create_from_surface(surface, 0, 0, 8, 4, false, false, 0, 0);
        for (int i = 1; i < images; ++i) sprite_add_from_surface(sprite, surface, 0, 0, 8, 4, false, false);
        array_push(kept, surface, sprite);
        return sprite;
    }
    // The tag of the sprite named spr from image start at speed images per
    // game frame: the tag's speed is a factor of the sprite's own.
    static std::string SpriteTag(const char* spr, const Value& sprite, const char* start, double speed)
    {
        const double own = game::__dozadovi_image_speed_get(sprite).Real();
        return std::string("[") + spr + "," + start + (std::isnan(speed) ? "" : "," + std::string(string(speed / own).Text())) + "]";
    }

    int built_ = 0;
};

// The six vertices of a quad with these edges, texture coordinates, packed
// index, colour, sprite word and flags, and the alpha a colour cycle keeps.
std::vector<Vertex> Quad(double l, double t, double r, double b, double uL, double vT, double uR, double vB, double z,
                         uint32_t argb, double word, double flags, float nx = 0)
{
    const double hw = 0.5 * (r - l), hh = 0.5 * (b - t);
    auto v = [&](double x, double y, double u, double vv, double dx, double dy) {
        return Vertex{float(x), float(y), float(z), nx, float(word), float(flags), argb, float(u), float(vv),
                      float(dx), float(dy)};
    };
    return {v(l, t, uL, vT, hw, hh),  v(r, b, uR, vB, -hw, -hh), v(l, b, uL, vB, hw, -hh),
            v(r, b, uR, vB, -hw, -hh), v(l, t, uL, vT, hw, hh),   v(r, t, uR, vT, -hw, hh)};
}

void ExpectVertex(const Vertex& got, const Vertex& want, const std::string& where)
{
    EXPECT_EQ(got.x, want.x) << where;
    EXPECT_EQ(got.y, want.y) << where;
    EXPECT_EQ(got.z, want.z) << where;
    EXPECT_EQ(got.nx, want.nx) << where;
    EXPECT_EQ(got.ny, want.ny) << where;
    EXPECT_EQ(got.nz, want.nz) << where;
    EXPECT_EQ(got.argb, want.argb) << where;
    EXPECT_EQ(got.u, want.u) << where;
    EXPECT_EQ(got.v, want.v) << where;
    EXPECT_EQ(got.cx, want.cx) << where;
    EXPECT_EQ(got.cy, want.cy) << where;
}

TEST_F(Vertices, EveryVisibleGlyphIsOneQuadOfSixVerticesBuiltFromItsRow)
{
    Run([this] {
        // Spaces, the newline and the zero-width and no-break spaces draw
        // nothing; the colour and effect tags change the later quads. A
        // colour cycle's hues fill the whole colour, so the text's alpha
        // goes with the normal.
        const Value model = Build("Ab c\n[c_red][wave]d[nbsp]e[zwsp]f[/wave][alpha,0.5]g[cycle,10,20]h");
        ASSERT_EQ(Value(model[__pages]).Real(), 1);
        const std::vector<std::vector<Vertex>> buffers = Read(At(model[__pages_array], 0));
        ASSERT_EQ(buffers.size(), 1u) << "one font, one material, one buffer";
        const std::vector<Vertex>& got = buffers[0];

        const Value glyphs = game::__dozadovi_system()[__generator_state][__glyph_grid];
        const struct {
            int row;
            uint32_t argb;
            double flags;
            float alpha = 0;
        } drawn[] = {{0, 0xFFFFFFFF, 0}, {1, 0xFFFFFFFF, 0}, {3, 0xFFFFFFFF, 0}, {5, 0xFF0000FF, 2},
                     {7, 0xFF0000FF, 2}, {9, 0xFF0000FF, 2}, {10, 0x7F0000FF, 0}, {11, 5130, 128, 127 / 255.0f}};
        ASSERT_EQ(got.size(), std::size(drawn) * 6);
        size_t at = 0;
        for (const auto& d : drawn) {
            auto c = [&](int column) { return gen::real_cell(glyphs, d.row, column); };
            const double x = c(gen::GLYPH_X), y = c(gen::GLYPH_Y);
            const std::vector<Vertex> want =
                Quad(x, y, x + c(gen::GLYPH_WIDTH), y + c(gen::GLYPH_HEIGHT), c(gen::GLYPH_U0), c(gen::GLYPH_V0),
                     c(gen::GLYPH_U1), c(gen::GLYPH_V1), c(gen::GLYPH_ANIMATION_INDEX), d.argb, 0, d.flags, d.alpha);
            for (int k = 0; k < 6; ++k) {
                ExpectVertex(got[at++], want[k], "glyph row " + std::to_string(d.row) + ", vertex " + std::to_string(k));
            }
        }
        // The packed index: 1000 x the reveal index + the line within the page.
        EXPECT_EQ(gen::real_cell(glyphs, 5, gen::GLYPH_ANIMATION_INDEX), 5001);
    });
}

TEST_F(Vertices, EachMaterialOfAPageHasItsOwnBuffer)
{
    Run([this] {
        const Value sprite = Sprite(1);
        ds_map_set(game::__dozadovi_system()[__external_sprite_map], "spr_one"_s, sprite);
        const Value model = Build("a[spr_one]b[spr_one]c");
        const std::vector<std::vector<Vertex>> buffers = Read(At(model[__pages_array], 0));
        ASSERT_EQ(buffers.size(), 2u);
        EXPECT_EQ(buffers[0].size(), 3u * 6) << "the font's glyphs";
        EXPECT_EQ(buffers[1].size(), 2u * 6) << "the sprite's images";
    });
}

// Long runs of glyphs go to the buffer in batches, made where the buffer
// has room for them and appended otherwise: every quad is still the one its
// row gives, in order, across batch ends, colour changes inside a batch and
// a material that takes turns with the font's.
TEST_F(Vertices, QuadsOfLongRunsAcrossBatchesAndMaterialsAreThoseOfTheirRows)
{
    Run([this] {
        const Value sprite = Sprite(1);
        ds_map_set(game::__dozadovi_system()[__external_sprite_map], "spr_one"_s, sprite);
        std::string text;
        for (int i = 0; i < 150; ++i) {
            text += static_cast<char>('a' + i % 26);
            if (i % 47 == 46) text += "[spr_one]";
            if (i == 70) text += "[c_red]";
        }
        const Value model = Build(text);
        ASSERT_EQ(Value(model[__pages]).Real(), 1);
        const Value page = At(model[__pages_array], 0);
        const std::vector<std::vector<Vertex>> buffers = Read(page);
        ASSERT_EQ(buffers.size(), 2u);
        EXPECT_EQ(buffers[1].size(), 3u * 6) << "the sprite's images";
        const std::vector<Vertex>& got = buffers[0];
        ASSERT_EQ(got.size(), 150u * 6);
        const Value glyphs = game::__dozadovi_system()[__generator_state][__glyph_grid];
        size_t at = 0;
        for (int row = 0; at < got.size(); ++row) {
            if (gen::int_cell(glyphs, row, gen::GLYPH_UNICODE) < 0) continue; // the sprite's row
            auto c = [&](int column) { return gen::real_cell(glyphs, row, column); };
            const double x = c(gen::GLYPH_X), y = c(gen::GLYPH_Y);
            const uint32_t argb = at / 6 > 70 ? 0xFF0000FF : 0xFFFFFFFF;
            const std::vector<Vertex> want =
                Quad(x, y, x + c(gen::GLYPH_WIDTH), y + c(gen::GLYPH_HEIGHT), c(gen::GLYPH_U0), c(gen::GLYPH_V0),
                     c(gen::GLYPH_U1), c(gen::GLYPH_V1), c(gen::GLYPH_ANIMATION_INDEX), argb, 0, 0);
            for (int k = 0; k < 6; ++k) ExpectVertex(got[at++], want[k], "glyph row " + std::to_string(row));
        }
    });
}

TEST_F(Vertices, InlineSpritesPackImageCountAndSpeedIntoTheirWord)
{
    const double still = std::nan("");
    const struct {
        const char* what;
        int images;
        const char* start;
        double speed; // images per game frame; NaN: none given
        std::vector<double> words;
        double flags;
        const char* trace;
    } table[] = {
        {"still, image 2 of 3", 3, "2", still, {386}, 0, ""},
        {"half speed from image 1 of 4", 4, "1", 0.5,
         {16384 * 128 + 128 * 4 + 1, 16384 * 128 + 128 * 4 + 2, 16384 * 128 + 128 * 4 + 3, 16384 * 128 + 128 * 4 + 4},
         1, ""},
        {"a start past the last image wraps first", 4, "201", still, {128 * 4 + 1}, 0, ""},
        {"a negative start wraps too", 4, "-1", still, {128 * 4 + 3}, 0, ""},
        {"speed 2 is the most", 1, "0", 2, {16384 * 512 + 128}, 1, ""},
        {"speed 3 is taken as 2", 1, "0", 3, {16384 * 512 + 128}, 1, "Image speed cannot be more than 2.0 (3)"},
        {"a negative speed is taken as 0", 1, "0", -1, {128}, 0, "Image speed cannot be less than 0.0 (-1)"},
    };
    for (const auto& row : table) {
        ClearOutput();
        Run([&] {
            const Value sprite = Sprite(row.images);
            ds_map_set(game::__dozadovi_system()[__external_sprite_map], "spr_word"_s, sprite);
            const Value model = Build(SpriteTag("spr_word", sprite, row.start, row.speed));
            const std::vector<Vertex> got = All(Read(At(model[__pages_array], 0)));
            ASSERT_EQ(got.size(), row.words.size() * 6) << row.what;
            for (size_t q = 0; q < row.words.size(); ++q) {
                for (int k = 0; k < 6; ++k) {
                    EXPECT_EQ(got[q * 6 + k].ny, float(row.words[q])) << row.what << ", quad " << q;
                    EXPECT_EQ(got[q * 6 + k].nz, float(row.flags)) << row.what << ", quad " << q;
                }
            }
        });
        if (*row.trace) { EXPECT_NE(Output().find(row.trace), std::string::npos) << row.what << "\n" << Output(); }
    }
}

TEST_F(Vertices, ASpriteOfMoreThan127ImagesPlays127AndItsImageFieldStaysInItsBits)
{
    Run([this] {
        const Value sprite = Sprite(200);
        ds_map_set(game::__dozadovi_system()[__external_sprite_map], "spr_long"_s, sprite);
        const Value model = Build(SpriteTag("spr_long", sprite, "126", 1));
        const std::vector<Vertex> got = All(Read(At(model[__pages_array], 0)));
        ASSERT_EQ(got.size(), 127u * 6);
        // Each image once, images 126 to 252 in all; every field in its bits.
        std::vector<int> shown(127, 0);
        for (int q = 0; q < 127; ++q) {
            const auto word = static_cast<int64_t>(got[q * 6].ny);
            EXPECT_EQ(word / 16384, 256) << "speed, quad " << q;
            EXPECT_EQ(word / 128 % 128, 127) << "image count, quad " << q;
            ++shown[word % 128 % 127];
        }
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 127);
    });
    EXPECT_NE(Output().find("In-line sprites cannot have more than 127 frames ("), std::string::npos) << Output();
}

TEST_F(Vertices, OnAStraightCurveEachQuadTakesTheParameterOfItsCentre)
{
    Run([this] {
        // The curve (0, 0), (10, 0), (20, 0), (30, 0): 30 long, the
        // parameter at distance d is d / 30, 1 past its end.
        const Value model = Build("iiiiiiiiii", [](const Value& e) { e[__bezier_array] = ConstArray(10, 0, 20, 0, 30, 0); });
        const Value state = game::__dozadovi_system()[__generator_state];
        const Value lengths = state[__bezier_lengths_array];
        for (int k = 0; k < 20; ++k) EXPECT_NEAR(At(lengths, k).Real(), 30.0 * k / 19, 1e-9) << k;
        const Value corners = state[__vbuff_pos_grid];
        const std::vector<std::vector<Vertex>> buffers = Read(At(model[__pages_array], 0));
        ASSERT_EQ(buffers.size(), 1u);
        ASSERT_EQ(buffers[0].size(), 10u * 6);
        bool past_the_end = false;
        for (int g = 0; g < 10; ++g) {
            const double left = gen::real_cell(corners, g, gen::VBUFF_POS_LEFT);
            const double right = gen::real_cell(corners, g, gen::VBUFF_POS_RIGHT);
            const double cx = 0.5 * (left + right);
            const double cy = 0.5 * (gen::real_cell(corners, g, gen::VBUFF_POS_TOP) +
                                     gen::real_cell(corners, g, gen::VBUFF_POS_BOTTOM));
            const double t = std::min(1.0, cx / 30);
            past_the_end = past_the_end || cx > 30;
            for (int k = 0; k < 6; ++k) {
                EXPECT_NEAR(buffers[0][g * 6 + k].x, t, 1e-6) << "glyph " << g;
                EXPECT_NEAR(buffers[0][g * 6 + k].y, cy, 1e-5) << "glyph " << g;
            }
        }
        EXPECT_TRUE(past_the_end) << "some glyph lies past the curve's end";
    });
}

TEST_F(Vertices, EventsAreFiledByRevealIndexAndLine)
{
    Run([this] {
        const Value model = Build("[pause]ab[delay,5]c\nde[sync][speed,2]f");
        const Value page = At(model[__pages_array], 0);
        const Value chars = page[__char_events], lines = page[__line_events];
        // Before glyph 0 on line 0: its line's number; later glyphs: the
        // line's number plus one.
        const struct {
            const char* name;
            const char* key_char;
            const char* key_line;
            int index_in_char, index_in_line;
            double position, line;
        } table[] = {
            {"pause", "0", "0", 0, 0, 0, 0},
            {"delay", "2", "1", 0, 0, 2, 1},
            {"sync", "6", "2", 0, 0, 6, 2},
            {"speed", "6", "2", 1, 1, 6, 2},
        };
        for (const auto& row : table) {
            const Value by_char = variable_struct_get(chars, Value::String(row.key_char));
            const Value by_line = variable_struct_get(lines, Value::String(row.key_line));
            ASSERT_TRUE(is_array(by_char)) << row.name;
            ASSERT_TRUE(is_array(by_line)) << row.name;
            const Value event = At(by_char, row.index_in_char);
            EXPECT_EQ(event, At(by_line, row.index_in_line)) << row.name << ": one record in both";
            EXPECT_EQ(Value(event[name]), Value::String(row.name));
            EXPECT_EQ(Value(event[position]).Real(), row.position) << row.name;
            EXPECT_EQ(Value(event[character_index]).Real(), row.position) << row.name;
            EXPECT_EQ(Value(event[line_index]).Real(), row.line) << row.name;
        }
        EXPECT_EQ(Value(variable_struct_get(chars, "6"_s)).ArrayLength(), 2);
    });
}

TEST_F(Vertices, ARegionOverThreeLinesHasABoxForEachLine)
{
    Run([this] {
        const Value model = Build("ab [region,r]cd\nef\ngh[/region] ij [region,s][region,t]k");
        const Value page = At(model[__pages_array], 0);
        const Value regions = page[__region_array];
        // "s" ends before its first glyph: no record.
        ASSERT_EQ(regions.ArrayLength(), 2);
        const Value r = At(regions, 0);
        EXPECT_EQ(Value(r[name]), "r"_s);
        EXPECT_EQ(Value(r[start_glyph]).Real(), 3);
        EXPECT_EQ(Value(r[end_glyph]).Real(), 10);
        const Value boxes = r[bbox_array];
        ASSERT_EQ(boxes.ArrayLength(), 3);
        const Value corners = game::__dozadovi_system()[__generator_state][__vbuff_pos_grid];
        // The region's rows on each line: from its first glyph, or the
        // line's, to the line's last glyph, or the region's.
        const Value state = game::__dozadovi_system()[__generator_state];
        const Value lines = state[__line_grid], words = state[__word_grid];
        int64_t first = 3;
        for (int l = 0; l < 3; ++l) {
            const int64_t last =
                std::min<int64_t>(10, gen::int_cell(words, gen::int_cell(lines, l, gen::LINE_WORD_END), gen::WORD_GLYPH_END));
            double want[4] = {1e30, 1e30, -1e30, -1e30};
            for (int64_t g = first; g <= last; ++g) {
                want[0] = std::min(want[0], gen::real_cell(corners, g, gen::VBUFF_POS_LEFT));
                want[1] = std::min(want[1], gen::real_cell(corners, g, gen::VBUFF_POS_TOP));
                want[2] = std::max(want[2], gen::real_cell(corners, g, gen::VBUFF_POS_RIGHT));
                want[3] = std::max(want[3], gen::real_cell(corners, g, gen::VBUFF_POS_BOTTOM));
            }
            first = last + 1;
            const Value box = At(boxes, l);
            EXPECT_EQ(Value(box[game::dz::x1]).Real(), want[0]) << "line " << l;
            EXPECT_EQ(Value(box[game::dz::y1]).Real(), want[1]) << "line " << l;
            EXPECT_EQ(Value(box[game::dz::x2]).Real(), want[2]) << "line " << l;
            EXPECT_EQ(Value(box[game::dz::y2]).Real(), want[3]) << "line " << l;
        }
        EXPECT_LT(Value(At(boxes, 0)[game::dz::y1]).Real(), Value(At(boxes, 1)[game::dz::y1]).Real()) << "first line first";
        // "t" stays open to the end of the text.
        const Value t = At(regions, 1);
        EXPECT_EQ(Value(t[name]), "t"_s);
        EXPECT_EQ(Value(t[start_glyph]).Real(), 15);
        EXPECT_EQ(Value(t[end_glyph]).Real(), Value(page[__glyph_count]).Real() - 1);
    });
}

TEST_F(Vertices, ARegionAcrossAPageBreakIsRecordedOnBothPages)
{
    Run([this] {
        const Value model = Build("a[region,r]b[/page]c[/region]d");
        ASSERT_EQ(Value(model[__pages]).Real(), 2);
        for (int p = 0; p < 2; ++p) {
            const Value regions = Value(At(model[__pages_array], p))[__region_array];
            ASSERT_EQ(regions.ArrayLength(), 1) << "page " << p;
            EXPECT_EQ(Value(At(regions, 0)[name]), "r"_s);
            EXPECT_EQ(Value(At(regions, 0)[bbox_array]).ArrayLength(), 1) << "page " << p;
        }
    });
}

} // namespace
