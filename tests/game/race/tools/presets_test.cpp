// Level presets on the pieces the race rooms hold: world_set's effect on
// each kind, its error pieces, and the listeners it lines up after a gate
// or a button changed; and the session listing's letters of the marker's
// variables.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/race/tools/ToolsGame.h"

namespace tools_test {
namespace {

TEST_F(RecordingTools, EachKindTakesItsCodesAndTheRestAreNamedInTheError)
{
    PlacePieces();
    EXPECT_EQ(Preset(""), "ok");

    // Race gates: nobody, the player, the rival for any other code.
    EXPECT_EQ(Preset("G1=t"), "ok");
    EXPECT_EQ(Get(gate, first_v).Text(), std::string("tumbo"));
    EXPECT_EQ(Num(gate, snap_v), 20);
    EXPECT_EQ(Preset("G1=s"), "ok");
    EXPECT_EQ(Letter(gate), "s");
    EXPECT_EQ(Preset("G1=q"), "ok");
    EXPECT_EQ(Letter(gate), "s");
    EXPECT_EQ(Preset("G1=f"), "ok");
    EXPECT_EQ(Letter(gate), "f");

    // Portcullis: only "c" closes; flip wall: only "u" starts shut.
    EXPECT_EQ(Preset("Pc=c"), "ok");
    EXPECT_TRUE(Truth(port, shut_v));
    EXPECT_TRUE(SolidOn(port));
    EXPECT_EQ(Preset("Pc=o"), "ok");
    EXPECT_FALSE(Truth(port, shut_v));
    EXPECT_FALSE(SolidOn(port));
    EXPECT_EQ(Preset("W=u"), "ok");
    EXPECT_TRUE(Truth(wall, start_shut_v));
    EXPECT_EQ(Num(wall, button_inst_v), -4);
    EXPECT_EQ(Preset("W=f"), "ok");
    EXPECT_FALSE(Truth(wall, start_shut_v));

    // Rails: parked, at the start moving out, ridden or not; "m" refused
    // and the rail left as it was.
    EXPECT_EQ(Preset("R1=e"), "ok");
    EXPECT_EQ(Num(rail, percent_v), 1);
    EXPECT_EQ(Preset("R1=m"), "Error: R1=m?");
    EXPECT_EQ(Num(rail, percent_v), 1);
    EXPECT_EQ(Preset("R1=0"), "ok");
    EXPECT_EQ(Num(rail, percent_v), 0);
    EXPECT_EQ(Num(rail, factor_v), -1);
    EXPECT_EQ(Preset("R1=t"), "ok");
    EXPECT_TRUE(Truth(rail, rode_v));
    EXPECT_EQ(Preset("R1=f"), "ok");
    EXPECT_FALSE(Truth(rail, rode_v));

    // Action block: spent or loaded.
    EXPECT_EQ(Preset("A=x"), "ok");
    EXPECT_FALSE(Truth(action, loaded_v));
    EXPECT_EQ(Preset("A=1"), "ok");
    EXPECT_TRUE(Truth(action, loaded_v));
    EXPECT_EQ(Num(action, sprite_index_pv), game::spr_action_block);

    // Chain blocks go as a cluster, burning ones put out first; a
    // destructible alone; a region is no destructible.
    Set(chain_b, ignite_v, true);
    EXPECT_EQ(Preset("C=b"), "Error: C=b?");
    EXPECT_EQ(Num(chain_a, race_test::death_state_v), 0) << "a refused code changes no member";
    EXPECT_EQ(Preset("C=x"), "ok");
    for (CInstance* c : {chain_a, chain_b}) {
        EXPECT_NE(Num(c, race_test::death_state_v), 0);
        EXPECT_FALSE(Truth(c, ignite_v));
    }
    EXPECT_EQ(Letter(chain_a), "x");
    EXPECT_EQ(Preset("D=x"), "ok");
    EXPECT_NE(Num(block, race_test::death_state_v), 0);
    EXPECT_EQ(Preset("Rg=x"), "Error: Rg can't set");

    // Several failures in pair order.
    EXPECT_EQ(Preset("Zz=t,R1=m,P=1"), "Error: Zz? R1=m? P can't set");
    Remove({gate, button, port, wall, rail, listener, action, chain_a, chain_b, block, region, solid});
}

TEST_F(RecordingTools, APressedButtonLinesUpItsPortcullisAndParksItsRail)
{
    PlacePieces();
    CInstance* p = MakePlayer(300, -3000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Preset("B=1"), "ok");
    EXPECT_NE(Num(button, race_test::death_state_v), 0);
    EXPECT_EQ(Letter(button), "1");
    // The listening portcullis shuts, waits its delay, but stays passable
    // over the player.
    EXPECT_TRUE(Truth(port, shut_v));
    EXPECT_EQ(Num(port, t_v), 1);
    EXPECT_EQ(Num(port, wait_v), 30);
    EXPECT_EQ(Num(port, hold_v), 0);
    EXPECT_FALSE(SolidOn(port)) << "not solid over the player";
    EXPECT_EQ(Num(listener, percent_v), 1) << "the triggered rail parked";
    // Pressing a button that is down already keeps it down as it is.
    const double kept = Num(button, timr_v);
    EXPECT_EQ(Preset("B=1"), "ok");
    EXPECT_EQ(Num(button, timr_v), kept);
    EXPECT_NE(Num(button, race_test::death_state_v), 0);

    // Raised: the portcullis opens again, without a wait.
    EXPECT_EQ(Preset("B=0"), "ok");
    EXPECT_EQ(Num(button, race_test::death_state_v), 0);
    EXPECT_EQ(Num(button, timr_v), 0);
    EXPECT_EQ(Letter(button), "0");
    EXPECT_FALSE(Truth(port, shut_v));
    EXPECT_EQ(Num(port, wait_v), 0);
    // Without the player in the way, a shut portcullis is solid.
    Remove({p});
    EXPECT_EQ(Preset("B=1"), "ok");
    EXPECT_TRUE(SolidOn(port));
    Remove({gate, button, port, wall, rail, listener, action, chain_a, chain_b, block, region, solid});
}

} // namespace
} // namespace tools_test
