// The script tables: the bidi classes, the Arabic forms and join flags
// against a derivation from Unicode's data, the mirrors and the Thai sets.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/PythonPeer.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Reads the lookup tables that the started library keeps under __glyph_data in its system struct,
// each a map keyed by character code. Table picks a map by its member name and Find looks up one
// code in it. The tests pair sampled lookups with key counts, so a wrong value and a gained or
// lost key both show up. The Arabic maps are compared row by row with the output of a Python
// model, and the others with values written out here.
const Var __mirror_map_{"__mirror_map"};
const Var __arabic_isolated_map_{"__arabic_isolated_map"};
const Var __arabic_initial_map_{"__arabic_initial_map"};
const Var __arabic_medial_map_{"__arabic_medial_map"};
const Var __arabic_final_map_{"__arabic_final_map"};
const Var __arabic_join_prev_map_{"__arabic_join_prev_map"};
const Var __arabic_join_next_map_{"__arabic_join_next_map"};
const Var __thai_base_map_{"__thai_base_map"};
const Var __thai_upper_map_{"__thai_upper_map"};
const Var __thai_top_map_{"__thai_top_map"};

class DozadoviScriptTables : public StartedDozadoviGame {
protected:
    static Value Table(const Var& member) { return game::__dozadovi_system()[__glyph_data][member]; }
    // A code that is not a key comes back as undefined, which is also false as a truth value; the
    // tests use both readings.
    static Value Find(const Var& member, int64_t key) { return ds_map_find_value(Table(member), key); }
};

TEST_F(DozadoviScriptTables, BidiClassesOfTheLibrarysOwnGrouping)
{
    Run([] {
        Value bidi = Table(__bidi_map);
        // The count guards the keys that the sample below does not name.
        EXPECT_EQ(Value(ds_map_keys_to_array(bidi)).ArrayLength(), 1385);
        const struct {
            int64_t cp;
            // A negative class means the code must be absent. That differs from class 0, which
            // 0x20 has as a real entry, and from the negative codes -1 and -2, which are
            // themselves keys with class 1.
            int bidi; // -1: not a key
        } table[] = {{0x30, -1},   {0x41, -1},   {0x23, -1},   {0x09, 1},    {0x0A, 2},    {0x0D, 1},
                     {0xA0, 1},    {0x060C, 1},  {0x066B, 6},  {0x066C, 6},  {0x0600, 7},  {0x066A, 7},
                     {0x202E, 0},  {0x2066, 0},  {0x200E, 4},  {0x200F, 6},  {0xFDFF, 7},  {0xFEFF, 7},
                     {0xFE6F, -1}, {0xFB4F, -1}, {-1, 1},      {-2, 1},      {0x20, 0},    {0x0905, 5},
                     {0x05D0, 6},  {0x7E, 1}};
        for (const auto& row : table) {
            Value found = ds_map_find_value(bidi, row.cp);
            if (row.bidi < 0) {
                EXPECT_TRUE(found.IsUndefined()) << row.cp;
            } else {
                EXPECT_EQ(found.Int64(), row.bidi) << row.cp;
                EXPECT_EQ(found.Kind(), static_cast<uint32_t>(KIND_INT64)) << row.cp;
            }
        }
    });
}

TEST_F(DozadoviScriptTables, ArabicFormsAndJoinsEqualUnicodesDecompositions)
{
    std::istringstream model(PythonPeer::Run("exec(open('" LH_DOZADOVI_DATA "/arabic_forms_model.py').read())"));
    int rows = 0;
    Run([&] {
        for (std::string line; std::getline(model, line); ++rows) {
            std::istringstream in(line);
            // Each row is read by position, with the final and medial forms before the initial
            // one, then the two join flags as numbers where nonzero means true.
            int64_t key, isolated, final_, medial, initial, prev, next;
            in >> key >> isolated >> final_ >> medial >> initial >> prev >> next;
            EXPECT_EQ(Find(__arabic_isolated_map_, key).Int64(), isolated) << key;
            EXPECT_EQ(Find(__arabic_final_map_, key).Int64(), final_) << key;
            EXPECT_EQ(Find(__arabic_medial_map_, key).Int64(), medial) << key;
            EXPECT_EQ(Find(__arabic_initial_map_, key).Int64(), initial) << key;
            EXPECT_EQ(Find(__arabic_join_prev_map_, key).Truth(), prev != 0) << key;
            EXPECT_EQ(Find(__arabic_join_next_map_, key).Truth(), next != 0) << key;
        }
        for (const Var* map : {&__arabic_isolated_map_, &__arabic_join_next_map_}) {
            // Together with the 45 rows counted at the end, this shows that the maps hold no keys
            // beyond those the model lists.
            EXPECT_EQ(Value(ds_map_keys_to_array(Table(*map))).ArrayLength(), 45);
        }
        // Harakat and the letters past U+063A are no keys.
        for (int64_t cp : {0x063B, 0x063F, 0x064B, 0x0652}) {
            EXPECT_TRUE(Find(__arabic_isolated_map_, cp).IsUndefined()) << cp;
            // A code missing from the join map reads as false, so it counts as not joining.
            EXPECT_FALSE(Find(__arabic_join_prev_map_, cp).Truth()) << cp;
        }
    });
    // If the model printed nothing, the loop would check nothing and pass; the row count prevents
    // that.
    EXPECT_EQ(rows, 45);
}

TEST_F(DozadoviScriptTables, MirrorsAndThaiSets)
{
    Run([] {
        // The pairs are (), <>, [] and {}. Each is looked up from both sides, because the map
        // needs a separate entry for each direction.
        for (auto [a, b] : {std::pair{0x28, 0x29}, std::pair{0x3C, 0x3E}, std::pair{0x5B, 0x5D}, std::pair{0x7B, 0x7D}}) {
            EXPECT_EQ(Find(__mirror_map_, a).Real(), b);
            EXPECT_EQ(Find(__mirror_map_, b).Real(), a);
        }
        EXPECT_EQ(Value(ds_map_keys_to_array(Table(__thai_base_map_))).ArrayLength(), 50);
        // 0x0E30 is in the set and its neighbour 0x0E31 is not, so the edge of the range is tested
        // from both sides, as 0x0E4C and 0x0E4D do for the top marks.
        for (int64_t cp : {0x0E2E, 0x0E2F, 0x0E30}) EXPECT_TRUE(Find(__thai_base_map_, cp).Truth()) << cp;
        for (int64_t cp : {0x0E31, 0x0E42}) EXPECT_FALSE(Find(__thai_base_map_, cp).Truth()) << cp;
        EXPECT_TRUE(Find(__thai_upper_map_, 0x0E47).Truth());
        EXPECT_TRUE(Find(__thai_top_map_, 0x0E4C).Truth());
        EXPECT_FALSE(Find(__thai_top_map_, 0x0E4D).Truth());
    });
}

} // namespace
