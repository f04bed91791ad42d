// The room's cage: held by its paused sequence with no hurtbox and every hit
// refused; play_seq gives it the hurtbox and brings it down; once the
// sequence lets go, one hit completes the level, hides the HUD and throws the
// five fragments; the outro starts in the Step after the last fragment, waits
// for the victory jingle, fades once and reaches the minigame room.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/cage/CageNames.h"
#include "tests/game/level/cage/CageGame.h"

namespace cage_test::cage_cases {

using namespace kit;
using namespace game::level::cage;

Var team_v{"team"};
Builtin is_struct_b{"is_struct"}, instance_find_b{"instance_find"},
    layer_sequence_get_headpos_b{"layer_sequence_get_headpos"}, layer_sequence_is_paused_b{"layer_sequence_is_paused"};

class CageTest : public CageGame {
protected:
    // Each test meets the room's cage as the room starts it.
    void SetUp() override
    {
        CageGame::SetUp();
        ASSERT_TRUE(EnterCageRoom());
    }
    bool InSequence() { return Get(Cage(), in_sequence).Truth(); }
    bool HasHurtbox()
    {
        bool has = false;
        On(Cage(), [&] { has = instance_exists(my_hurtbox).Truth(); });
        return has;
    }
    Value Hit()
    {
        Value result;
        On(Cage(), [&] { result = on_hit(0); });
        return result;
    }
    // The fader's state: 0 at rest, 1 closing, 2 opening.
    double FaderState()
    {
        double s = -1;
        On(Manager(), [&] {
            if (!instance_exists(game::FADER).Truth()) return;
            s = Value(instance_find_b(game::FADER, 0)[state]).Real();
        });
        return s;
    }
    // play_seq, then the frames until the sequence lets the cage go.
    int DropCage()
    {
        On(Cage(), [] { play_seq(); });
        int frames = 0;
        while (InSequence() && frames < 120) {
            EXPECT_TRUE(Frames(1));
            ++frames;
        }
        return frames;
    }
};

TEST_F(CageTest, WaitsInItsPausedSequenceWithoutAHurtboxAndRefusesHits)
{
    ASSERT_NE(Cage(), nullptr);
    ASSERT_TRUE(Frames(20));
    EXPECT_TRUE(InSequence()) << "the room code gave the cage to the sequence";
    EXPECT_FALSE(HasHurtbox());
    EXPECT_EQ(Get(Cage(), y).Real(), kCageY - 120) << "held on the sequence's first frame";
    const Value result = Hit();
    ASSERT_TRUE(result.IsStruct());
    EXPECT_TRUE(Value(result[hit_fail]).Truth());
    EXPECT_TRUE(Value(result[skip_hit]).Truth());
    EXPECT_FALSE(Get(Cage(), was_punched).Truth());
    EXPECT_EQ(Count(game::obj_cage_fragments), 0);
    On(Manager(), [] { EXPECT_FALSE(Value(level_complete).Truth()); });
}

TEST_F(CageTest, PlaySeqGivesTheHurtboxAndBringsTheCageDownRefusingHitsOnTheWay)
{
    On(Cage(), [] { play_seq(); });
    EXPECT_TRUE(HasHurtbox());
    On(Cage(), [] {
        EXPECT_EQ(Value(Value(my_hurtbox)[team_v]), Value(2)) << "team 2";
        EXPECT_TRUE(is_struct_b(seq).Truth()) << "the sequence it plays is kept";
    });
    ASSERT_TRUE(Frames(10));
    EXPECT_TRUE(InSequence());
    const double midway = Get(Cage(), y).Real();
    EXPECT_GT(midway, kCageY - 120);
    EXPECT_LT(midway, kCageY);
    On(Cage(), [&] {
        const Value box = my_hurtbox;
        EXPECT_EQ(Value(box[x]).Real(), Value(x).Real()) << "the hurtbox follows the cage";
        EXPECT_EQ(Value(box[y]).Real(), Value(y).Real());
    });
    EXPECT_TRUE(Value(Hit()[hit_fail]).Truth()) << "still driven by the sequence";
    int frames = 0;
    while (InSequence() && frames < 120) {
        ASSERT_TRUE(Frames(1));
        ++frames;
    }
    EXPECT_FALSE(InSequence()) << "the sequence ends and lets go";
    EXPECT_EQ(Get(Cage(), y).Real(), kCageY);
    EXPECT_TRUE(HasHurtbox());
    EXPECT_FALSE(Get(Cage(), was_punched).Truth());
}

TEST_F(CageTest, ItsResetRewindsAndHoldsTheSequenceForTheNextDrop)
{
    On(Cage(), [] { play_seq(); });
    ASSERT_TRUE(Frames(20));
    ASSERT_GT(Get(Cage(), y).Real(), kCageY - 120);
    On(Cage(), [] { ini(); });
    ASSERT_TRUE(Frames(5));
    double head = -1;
    bool paused = false;
    On(Cage(), [&] {
        const Value element = Value(seq)[elementID];
        head = layer_sequence_get_headpos_b(element).Real();
        paused = layer_sequence_is_paused_b(element).Truth();
    });
    EXPECT_EQ(head, 0);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(InSequence()) << "still the sequence's cage";
    EXPECT_EQ(Get(Cage(), y).Real(), kCageY - 120) << "back on the first frame";
    EXPECT_FALSE(Get(Cage(), was_punched).Truth());
    EXPECT_EQ(DropCage(), 60) << "the next drop plays the whole sequence again";
    EXPECT_EQ(Get(Cage(), y).Real(), kCageY);
}

TEST_F(CageTest, ACageNoSequencePlaysStaysIntact)
{
    CInstance* loose = Place(game::obj_cage, kCageX - 100, kCageY);
    On(loose, [] { ini(); });
    On(loose, [] { play_seq(); });
    On(loose, [] {
        EXPECT_FALSE(instance_exists(my_hurtbox).Truth());
        EXPECT_EQ(Value(seq), Value(-4));
        EXPECT_EQ(Value(victory_sprite), Value(game::spr_cage_victory)) << "the default victory sprite";
        EXPECT_EQ(Value(bonus_minigame), Value(game::rm_minigame_punching));
    });
    ASSERT_TRUE(Frames(3));
    EXPECT_TRUE(Get(loose, visible).Truth());
    EXPECT_FALSE(Get(loose, was_punched).Truth());
}

TEST_F(CageTest, OneHitBreaksItAndTheOutroFadesOnceToTheMinigame)
{
    ASSERT_LT(DropCage(), 120);
    ASSERT_TRUE(HasHurtbox());
    const Value result = Hit();
    EXPECT_TRUE(result.IsUndefined()) << "an ordinary successful hit";
    EXPECT_FALSE(HasHurtbox()) << "a second strike finds no hurtbox";
    EXPECT_TRUE(Get(Cage(), was_punched).Truth());
    On(Manager(), [] { EXPECT_TRUE(Value(level_complete).Truth()); });

    // The five fragments, 30 pixels above the cage, each its piece and speeds.
    struct Throw {
        double vspd, low, high;
    };
    const Throw table[5] = {{-4, 1, 1.5}, {-4, -1.5, -1}, {-3, -1.5, 1.5}, {-2, -2, -1.5}, {-2, 1.5, 2}};
    ASSERT_EQ(Count(game::obj_cage_fragments), 5);
    bool seen[5] = {false, false, false, false, false};
    for (int i = 0; i < 5; ++i) {
        CInstance* f = InstanceOf("obj_cage_fragments", i);
        ASSERT_NE(f, nullptr);
        const int k = Get(f, iindex).Int();
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        seen[k] = true;
        SCOPED_TRACE(k);
        EXPECT_EQ(Get(f, x).Real(), kCageX);
        EXPECT_EQ(Get(f, y).Real(), kCageY - 30);
        EXPECT_EQ(Get(f, vspd).Real(), table[k].vspd);
        const double h = Get(f, hspd).Real();
        EXPECT_GE(h, table[k].low);
        EXPECT_LE(h, table[k].high);
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));

    ASSERT_TRUE(Frames(1));
    On(Manager(), [] { EXPECT_FALSE(Value(show_hud).Truth()) << "the HUD hidden"; });
    EXPECT_EQ(Get(Cage(), sprite_index), Value(game::spr_cage_victory));

    // The outro waits for the last fragment, then starts in the same frame's Step.
    int frames = 0;
    while (Count(game::obj_cage_fragments) > 0 && frames < 600) {
        EXPECT_FALSE(Get(Cage(), start_outro).Truth()) << "a fragment is still there";
        ASSERT_TRUE(Frames(1));
        ++frames;
    }
    ASSERT_EQ(Count(game::obj_cage_fragments), 0) << "every fragment ends";
    EXPECT_TRUE(Get(Cage(), start_outro).Truth());
    EXPECT_EQ(FaderState(), 0) << "the fade waits for the next Step";

    // The jingle holds the fade (heard again here should this machine have
    // run the fragments' flight slower than it plays); once it has ended the
    // fade starts.
    On(Cage(), [&] {
        if (!game::PlatterIsPlaying(kVictoryJingle).Truth()) game::PlatterPlay(kVictoryJingle, false);
    });
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(FaderState(), 0) << "the jingle still plays";
    On(Cage(), [] { game::PlatterStop(kVictoryJingle); });
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(FaderState(), 1) << "the fade out started";

    int fades = 1;
    double last = 1;
    for (int i = 0; i < 400 && CurrentRoomName() == "rm_run_cage"; ++i) {
        ASSERT_TRUE(Frames(1));
        if (CurrentRoomName() != "rm_run_cage") break;
        const double now = FaderState();
        if (now == 1 && last != 1) ++fades;
        last = now;
    }
    EXPECT_EQ(fades, 1) << "one fade, however often the cage asks";
    EXPECT_EQ(CurrentRoomName(), "rm_minigame_punching");
}

} // namespace cage_test::cage_cases
