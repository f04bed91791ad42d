// The island tables bake makes of the sample tilemap and the colour
// look-up entries lut_put writes into the glint buffer, against an
// independent model of both; lut_up's copy onto the glint surface; and what
// happens without a glint buffer or after it has been made again.

#include <sstream>
#include <string>
#include <vector>

#include "game/fx/TwinkleNames.h"
#include "tests/game/level/reactive_draw/ReactiveDrawGame.h"

namespace reactive_draw_test {
namespace islands_cases {

using namespace kit;
using game::twinkle::glint_buf;
using game::twinkle::glint_h;
using game::twinkle::glint_surf;
using game::twinkle::glint_w;

const Var bake{"bake"}, lut_put{"lut_put"}, lut_up{"lut_up"}, isl{"isl"}, isl_cells{"isl_cells"},
    isl_col{"isl_col"}, isl_hit{"isl_hit"}, isl_box{"isl_box"}, bk_o{"bk_o"}, cap{"cap"}, tint_mode{"tint_mode"};
const Builtin buffer_peek{"buffer_peek"}, surface_create{"surface_create"}, surface_free{"surface_free"},
    surface_exists{"surface_exists"}, buffer_create{"buffer_create"}, buffer_get_surface{"buffer_get_surface"},
    buffer_delete{"buffer_delete"};

class IslandsTest : public ReactiveDrawGame {
protected:
    // The island tables of the instance as the model prints them.
    std::string Tables(CInstance* layer)
    {
        std::ostringstream out;
        EXPECT_EQ(RunOn(layer, [&] {
                      out << "isl " << Numbers(isl) << "\n";
                      const Value cells = isl_cells, cols = isl_col, boxes = isl_box;
                      for (int32_t g = 0; g < cells.ArrayLength(); ++g) {
                          out << "island " << g << " col " << cols[g].get().Int() << " box "
                              << Numbers(boxes[g]) << " cells " << Numbers(cells[g]) << "\n";
                      }
                  }),
                  "");
        return out.str();
    }

    // The glint buffer's size as the model takes it.
    static std::string Size(const GlobalVar& side) { return std::to_string(Value(side).Int()); }

    // Bytes 1 and 2 of every texel of the glint buffer, as the model prints them.
    static std::string LutBytes()
    {
        const std::string bytes = BufferBytes(glint_buf);
        std::ostringstream b1, b2;
        for (size_t o = 0; o + 3 < bytes.size(); o += 4) {
            b1 << (o == 0 ? "" : " ") << int(static_cast<unsigned char>(bytes[o + 1]));
            b2 << (o == 0 ? "" : " ") << int(static_cast<unsigned char>(bytes[o + 2]));
        }
        return "b1 " + b1.str() + "\nb2 " + b2.str() + "\n";
    }
};

TEST_F(IslandsTest, BakeFindsTheModelsIslands)
{
    CInstance* layer = MakeReactive("Tiles_1");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(RunOn(layer, [&] { bake(); }), "");
    EXPECT_EQ(Tables(layer), RunModel({"bake"}));
    RunOn(layer, [&] {
        const Value hits = isl_hit;
        for (int32_t g = 0; g < hits.ArrayLength(); ++g) EXPECT_EQ(hits[g].get().Real(), 0) << g;
    });
    // A second bake starts from the tilemap again: the same tables.
    ASSERT_EQ(RunOn(layer, [&] { bake(); }), "");
    EXPECT_EQ(Tables(layer), RunModel({"bake"}));
}

TEST_F(IslandsTest, BakeOfATilemapWithoutTilesHasNoIslands)
{
    CInstance* layer = MakeReactive("bare");
    ASSERT_EQ(RunOn(layer, [&] { bake(); }), "");
    EXPECT_EQ(Tables(layer), "isl -1 -1\n");
}

// Each case: cap, then islands given another colour and hit count (as hits
// leave them) before every island's entries are written.
TEST_F(IslandsTest, LookUpEntriesFollowTheModel)
{
    const std::vector<std::vector<std::string>> cases = {
        {"64"},
        // The 16-cell blocks are past cap, the 9-cell one just within.
        {"9"},
        {"8", "6:2:3", "0:3:1"},
        // An island of colour -1 writes zero into both bytes.
        {"64", "3:-1:0"},
    };
    for (const std::vector<std::string>& c : cases) {
        std::string label;
        for (const std::string& part : c) label += part + " ";
        CInstance* layer = MakeReactive("Tiles_1", {{&cap, Value(std::stod(c[0]))}});
        const std::string before = BufferBytes(glint_buf);
        ASSERT_EQ(RunOn(layer, [&] {
                      bake();
                      for (size_t i = 1; i < c.size(); ++i) {
                          int g = 0, col = 0, hits = 0;
                          std::sscanf(c[i].c_str(), "%d:%d:%d", &g, &col, &hits);
                          isl_col[Value(g)] = Value(col);
                          isl_hit[Value(g)] = Value(hits);
                      }
                      for (int32_t g = 0; g < Value(isl_cells).ArrayLength(); ++g) lut_put(g);
                  }),
                  "");
        std::vector<std::string> arguments = {"lut", c[0], std::to_string(Value(glint_w).Int()),
                                              std::to_string(Value(glint_h).Int())};
        arguments.insert(arguments.end(), c.begin() + 1, c.end());
        EXPECT_EQ(LutBytes() + "bk_o " + std::to_string(int(Number(layer, "bk_o"))) + "\n", RunModel(arguments))
            << label;
        // Bytes 0 and 3 stay the glint map's.
        const std::string after = BufferBytes(glint_buf);
        ASSERT_EQ(after.size(), before.size());
        for (size_t o = 0; o < after.size(); o += 4) {
            ASSERT_EQ(after[o], before[o]) << label << " texel " << o / 4;
            ASSERT_EQ(after[o + 3], before[o + 3]) << label << " texel " << o / 4;
        }
        // Clean for the next case.
        RunOn(nullptr, [] { game::glint_room(); });
    }
}

TEST_F(IslandsTest, MarkerReadsZeroOnceTheGlintBufferIsMadeAgain)
{
    CInstance* layer = MakeReactive("Tiles_1");
    ASSERT_EQ(RunOn(layer, [&] {
                  bake();
                  for (int32_t g = 0; g < Value(isl_cells).ArrayLength(); ++g) lut_put(g);
              }),
              "");
    const double marker = Number(layer, "bk_o");
    ASSERT_GE(marker, 0);
    RunOn(layer, [&] { EXPECT_NE(buffer_peek(glint_buf, bk_o, 1).Real(), 0); });
    // The presentation layer makes its buffer again: the entries are gone,
    // and the marker byte says so; writing them again puts them back.
    RunOn(nullptr, [] { game::glint_room(); });
    RunOn(layer, [&] { EXPECT_EQ(buffer_peek(glint_buf, bk_o, 1).Real(), 0); });
    ASSERT_EQ(RunOn(layer, [&] {
                  for (int32_t g = 0; g < Value(isl_cells).ArrayLength(); ++g) lut_put(g);
              }),
              "");
    EXPECT_EQ(Number(layer, "bk_o"), marker) << "set once, never moved";
    RunOn(layer, [&] { EXPECT_NE(buffer_peek(glint_buf, bk_o, 1).Real(), 0); });
    const std::string model = RunModel({"lut", "64", std::to_string(Value(glint_w).Int()),
                                        std::to_string(Value(glint_h).Int())});
    EXPECT_EQ(LutBytes(), model.substr(0, model.find("bk_o")));
}

TEST_F(IslandsTest, EndStepWritesTheTableAgainOnceTheBufferIsMadeAgain)
{
    CInstance* layer = MakeReactive("Tiles_1", {{&tint_mode, Value(1)}});
    const std::string model = RunModel({"lut", "64", Size(glint_w), Size(glint_h)});
    const std::string bytes = model.substr(0, model.find("bk_o"));
    ASSERT_EQ(EndStep(layer), "");
    EXPECT_EQ(LutBytes(), bytes) << "the first End Step bakes and writes the table";
    RunOn(nullptr, [] { game::glint_room(); });
    EXPECT_NE(LutBytes(), bytes);
    ASSERT_EQ(EndStep(layer), "");
    EXPECT_EQ(LutBytes(), bytes) << "written again into the new buffer";
    // A hit island's entries change with its colour and hit count; the
    // next End Step leaves them so while the marker holds.
    ASSERT_EQ(RunOn(layer, [&] {
                  isl_col[Value(6)] = Value(2);
                  isl_hit[Value(6)] = Value(3);
                  lut_put(6);
              }),
              "");
    ASSERT_EQ(EndStep(layer), "");
    const std::string changed = RunModel({"lut", "64", Size(glint_w), Size(glint_h), "6:2:3"});
    EXPECT_EQ(LutBytes(), changed.substr(0, changed.find("bk_o")));
    RunOn(nullptr, [] { game::glint_room(); });
}

TEST_F(IslandsTest, UploadCopiesTheBufferOntoTheGlintSurface)
{
    CInstance* layer = MakeReactive("Tiles_1");
    std::string surface;
    ASSERT_EQ(RunOn(layer, [&] {
                  bake();
                  for (int32_t g = 0; g < Value(isl_cells).ArrayLength(); ++g) lut_put(g);
                  // No surface yet: nothing to copy onto, and no error.
                  if (surface_exists(glint_surf).Truth()) surface_free(glint_surf);
                  lut_up();
                  glint_surf = surface_create(glint_w, glint_h);
                  lut_up();
                  const Value bytes = buffer_create(Value(glint_w) * Value(glint_h) * Value(4), 0, 1);
                  buffer_get_surface(bytes, glint_surf, 0);
                  surface = BufferBytes(bytes);
                  buffer_delete(bytes);
              }),
              "");
    EXPECT_EQ(surface, BufferBytes(glint_buf));
}

TEST_F(IslandsTest, WithoutAGlintBufferNothingIsWritten)
{
    CInstance* layer = MakeReactive("Tiles_1");
    Value saved;
    ASSERT_EQ(RunOn(layer, [&] {
                  saved = glint_buf;
                  bake();
                  glint_buf = -1;
                  for (int32_t g = 0; g < Value(isl_cells).ArrayLength(); ++g) lut_put(g);
                  lut_up();
              }),
              "");
    RunOn(nullptr, [&] { glint_buf = saved; });
    EXPECT_EQ(Number(layer, "bk_o"), -1);
}

} // namespace islands_cases
} // namespace reactive_draw_test
