// The finish line's culling: with the camera at (0, 0) and a 320 x 180
// view the kept rectangle runs from x -480 to 800 and y -270 to 450; a scan
// every 11 updates culls what lies outside and wakes what comes back, the
// underground layer is spared, a visible "TilesUnderground" suspends it,
// a player not alive wakes everything, and the rival wakes pieces near a
// point.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/race/RaceGame.h"

namespace race_test {
namespace {

using namespace kit;
using namespace game::race;

Builtin struct_get_names_b{"struct_get_names"};
Builtin struct_exists_b{"variable_struct_exists"};
Builtin string_b{"string"};
Var id_v{"id"};

class RaceCull : public RaceGame {
protected:
    void SetUp() override
    {
        RaceGame::SetUp();
        SetCamera(0, 0, 320, 180);
        finish_ = Place(game::obj_race_finish, 100, 100);
        player_ = MakePlayer(50, 50);
    }
    void TearDown() override
    {
        if (finish_ != nullptr) Call(finish_, cull_all);
        RaceGame::TearDown();
    }
    int Culled()
    {
        int n = 0, keys = 0;
        EXPECT_EQ(RunOn(finish_,
                        [&] {
                            n = array_length_b(cull).Int();
                            keys = array_length_b(struct_get_names_b(cull_in)).Int();
                        }),
                  "");
        EXPECT_EQ(n, keys) << "one key for each culled entry";
        return n;
    }
    void Scan(int updates = 1) { Call(finish_, cull_tick, updates); }
    int32_t Onion(double px, double py, const char* layer = "RaceStage")
    {
        CInstance* o = Place(game::obj_onion, px, py, {}, layer);
        return o == nullptr ? -1 : o->m_ID;
    }

    CInstance* finish_ = nullptr;
    CInstance* player_ = nullptr;
};

TEST_F(RaceCull, ScansCullOutsideTheStrictRectangleAndWakeWhatComesBack)
{
    const int32_t far = Onion(801, 100), edge = Onion(800, 100), low = Onion(100, 451), inside = Onion(-470, 449);
    Scan();
    EXPECT_FALSE(Active(far));
    EXPECT_TRUE(Active(edge)) << "on the edge: kept";
    EXPECT_FALSE(Active(low));
    EXPECT_TRUE(Active(inside));
    EXPECT_EQ(Culled(), 2);
    EXPECT_EQ(Num(finish_, cull_t), 10);

    // The next scan comes 11 updates later; the view moves so that the
    // culled piece's remembered x 801 lies on the right edge: still culled.
    SetCamera(1, 0, 320, 180);
    const int32_t later = Onion(-478 + 1 - 5, 100);
    Scan(10);
    EXPECT_TRUE(Active(later)) << "no scan in between";
    Scan();
    EXPECT_FALSE(Active(later));
    EXPECT_FALSE(Active(far)) << "remembered on the edge: stays culled";
    SetCamera(2, 0, 320, 180);
    Scan(11);
    EXPECT_TRUE(Active(far));
    EXPECT_EQ(Culled(), 2) << "low and later";
}

// The rectangle's edges are met as script compares numbers, within its
// epsilon: with the camera at (480, 270) the left edge is x 0, which an
// instance's coordinate can come within 0.00001 of.
TEST_F(RaceCull, AnEdgeIsMetWithinTheScriptsComparisonEpsilon)
{
    SetCamera(480, 270, 320, 180);
    const int32_t nearly = Onion(-0.000005, 100), past = Onion(-0.0001, 100);
    Scan();
    EXPECT_TRUE(Active(nearly)) << "short of the edge by less than the epsilon: on it, kept";
    EXPECT_FALSE(Active(past));
}

TEST_F(RaceCull, UndergroundIsSparedAndAVisibleUndergroundSuspends)
{
    const int32_t deep = Onion(2000, 100, "UndergroundInstances");
    const int32_t far = Onion(2000, 100);
    Scan();
    EXPECT_TRUE(Active(deep));
    EXPECT_FALSE(Active(far));

    OnManager([] { layer_set_visible_b("TilesUnderground"_s, true); });
    SetCamera(2000, 0, 320, 180);
    const int32_t other = Onion(5000, 100);
    Set(finish_, cull_t, 0);
    Scan(3);
    EXPECT_FALSE(Active(far)) << "suspended: nothing woken";
    EXPECT_TRUE(Active(other)) << "suspended: nothing culled";
    EXPECT_EQ(Num(finish_, cull_t), 0) << "the countdown holds";
    OnManager([] { layer_set_visible_b("TilesUnderground"_s, false); });
    Scan();
    EXPECT_TRUE(Active(far));
    EXPECT_FALSE(Active(other));
}

TEST_F(RaceCull, APlayerNotAliveWakesEverythingAndTheNextLifeScansAtOnce)
{
    const int32_t a = Onion(1000, 100), c = Onion(-1000, 100);
    Scan();
    EXPECT_EQ(Culled(), 2);
    Set(player_, death_state_v, 1);
    Scan();
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(Active(c));
    EXPECT_EQ(Culled(), 0);
    EXPECT_EQ(Num(finish_, cull_t), 0);
    Set(player_, death_state_v, 0);
    Scan();
    EXPECT_EQ(Culled(), 2);

    Set(finish_, cull_on, false);
    Scan();
    EXPECT_EQ(Culled(), 0) << "the switch off wakes everything";
    Set(finish_, cull_on, true);
}

TEST_F(RaceCull, TheRivalWakesPiecesWithinTheRadiusOnly)
{
    const int32_t near = Onion(900, 100), beyond = Onion(1000, 100);
    Scan();
    EXPECT_EQ(RunOn(finish_,
                    [] {
                        cull_wake(924, 100, 24);
                        cull_wake(1024.01, 100, 24);
                    }),
              "");
    EXPECT_TRUE(Active(near)) << "exactly 24 away";
    EXPECT_FALSE(Active(beyond)) << "24.01 away";
    EXPECT_EQ(Culled(), 1);
    // Still outside the rectangle: culled again by the next scan.
    Scan(11);
    EXPECT_FALSE(Active(near));
    EXPECT_EQ(Culled(), 2);
}

TEST_F(RaceCull, OnlyTheDestructibleBlockItselfIsCulled)
{
    CInstance* block = Place(game::obj_destructible_block, 2000, 100);
    CInstance* oneway = Place(game::obj_destructible_block_oneway, 2000, 200);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(oneway, nullptr);
    Scan();
    EXPECT_FALSE(Active(block->m_ID));
    EXPECT_TRUE(Active(oneway->m_ID)) << "a derived block stays";
}

// Every piece outside is culled in one scan, however many of both kinds
// stand in a row, and a culled piece switched on by other code is culled
// again without a second entry.
TEST_F(RaceCull, AScanCullsEveryPieceOutsideOnceEach)
{
    std::vector<int32_t> row;
    for (int i = 0; i < 6; ++i) row.push_back(Onion(900 + 16 * i, 100));
    std::vector<CInstance*> blocks;
    for (int i = 0; i < 4; ++i) blocks.push_back(Place(game::obj_destructible_block, 1000 + 16 * i, 200));
    Scan();
    for (int32_t piece : row) EXPECT_FALSE(Active(piece)) << piece;
    for (CInstance* block : blocks) EXPECT_FALSE(Active(block->m_ID)) << block->m_ID;
    EXPECT_EQ(Culled(), 10);

    const int32_t again = row[2];
    EXPECT_EQ(RunOn(finish_, [&] { instance_activate_object(integer(again)); }), "");
    EXPECT_TRUE(Active(again));
    Scan(11);
    EXPECT_FALSE(Active(again));
    EXPECT_EQ(Culled(), 10) << "no second entry";
}

// A scan that wakes one group and culls another lists exactly the pieces
// it culled, each with its own id and place, whether more leave than come
// back or fewer.
TEST_F(RaceCull, AScanThatWakesAndCullsListsEachCulledPieceWithItsPlace)
{
    std::vector<int32_t> left, right;
    for (int i = 0; i < 5; ++i) left.push_back(Onion(100 + 16 * i, 60 + i));
    for (int i = 0; i < 3; ++i) right.push_back(Onion(3000 + 16 * i, 80 + i));
    const auto listed = [&](const std::vector<int32_t>& pieces, double x0, double y0) {
        std::vector<std::vector<double>> entries;
        EXPECT_EQ(RunOn(finish_,
                        [&] {
                            const Value list = cull;
                            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                                const Value e = list[i];
                                entries.push_back({Value(e[0]).Real(), Value(e[1]).Real(), Value(e[2]).Real()});
                                EXPECT_TRUE(struct_exists_b(cull_in, string_b(e[0])).Truth());
                            }
                        }),
                  "");
        std::vector<std::vector<double>> expected;
        for (size_t i = 0; i < pieces.size(); ++i) {
            expected.push_back({double(pieces[i]), x0 + 16 * double(i), y0 + double(i)});
        }
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, expected);
    };
    Scan();
    listed(right, 3000, 80);
    for (int round = 0; round < 2; ++round) {
        SetCamera(3000, 0, 320, 180);
        Scan(11);
        listed(left, 100, 60);
        for (int32_t piece : right) EXPECT_TRUE(Active(piece));
        for (int32_t piece : left) EXPECT_FALSE(Active(piece));
        EXPECT_EQ(Culled(), 5);
        SetCamera(0, 0, 320, 180);
        Scan(11);
        listed(right, 3000, 80);
        for (int32_t piece : left) EXPECT_TRUE(Active(piece));
        EXPECT_EQ(Culled(), 3);
    }
}

// A scan that wakes entries from among others lists the ones that stay
// first, in their order, then the pieces it culled, in the order a walk
// meets them, each with its place: with more culled than woken and fewer.
TEST_F(RaceCull, AScanKeepsTheEntriesThatStayAheadOfThePiecesItCulls)
{
    std::vector<int32_t> near, back, away;
    for (int i = 0; i < 3; ++i) {
        back.push_back(Onion(3000 + 16 * i, 60));
        away.push_back(Onion(9000 + 16 * i, 70));
    }
    for (int i = 0; i < 4; ++i) near.push_back(Onion(100 + 16 * i, 80));
    const auto placeOf = [&](int32_t piece) -> std::vector<double> {
        for (size_t i = 0; i < 4; ++i) {
            if (i < 3 && piece == back[i]) return {3000 + 16.0 * double(i), 60};
            if (i < 3 && piece == away[i]) return {9000 + 16.0 * double(i), 70};
            if (piece == near[i]) return {100 + 16.0 * double(i), 80};
        }
        return {};
    };
    const auto listed = [&] {
        std::vector<int32_t> ids;
        EXPECT_EQ(RunOn(finish_,
                        [&] {
                            const Value list = cull;
                            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                                const Value e = list[i];
                                ids.push_back(Value(e[0]).Int());
                                EXPECT_EQ((std::vector<double>{Value(e[1]).Real(), Value(e[2]).Real()}),
                                          placeOf(ids.back()))
                                    << ids.back();
                            }
                        }),
                  "");
        return ids;
    };
    // The order a walk over the active onions meets those of a group.
    const auto walked = [&](const std::vector<int32_t>& group) {
        std::vector<int32_t> order;
        EXPECT_EQ(RunOn(finish_,
                        [&] {
                            with(game::obj_onion, [&] {
                                const int32_t me = Value(id_v).Int();
                                if (std::find(group.begin(), group.end(), me) != group.end()) order.push_back(me);
                            });
                        }),
                  "");
        return order;
    };
    const auto staying = [](const std::vector<int32_t>& ids, const std::vector<int32_t>& group) {
        std::vector<int32_t> kept;
        for (int32_t piece : ids) {
            if (std::find(group.begin(), group.end(), piece) != group.end()) kept.push_back(piece);
        }
        return kept;
    };
    Scan();
    const std::vector<int32_t> first = listed();
    ASSERT_EQ(first.size(), 6u);
    // Four culled where three wake, from between the three that stay.
    std::vector<int32_t> expected = staying(first, away), culled = walked(near);
    expected.insert(expected.end(), culled.begin(), culled.end());
    SetCamera(3000, 0, 320, 180);
    Scan(11);
    const std::vector<int32_t> second = listed();
    EXPECT_EQ(second, expected);
    // Three culled where four wake, from behind the three that stay.
    expected = staying(second, away);
    culled = walked(back);
    expected.insert(expected.end(), culled.begin(), culled.end());
    SetCamera(0, 0, 320, 180);
    Scan(11);
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(Culled(), 6);
    for (int32_t piece : near) EXPECT_TRUE(Active(piece));
}

} // namespace
} // namespace race_test
