// The cage's fragments as the cage makes them in its room: the creator's
// piece and a start at rest. Their free update, the fall capped at 5, the
// 28-update shrink and the clatters are rows of the collectibles' numbers
// table (tests/game/level/collectibles_numbers).

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "game/level/cage/CageNames.h"
#include "tests/game/level/cage/CageGame.h"

namespace cage_test::fragment_cases {

using namespace kit;
using namespace game::level::cage;

Var cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"};

class FragmentsTest : public CageGame {
protected:
    void SetUp() override
    {
        CageGame::SetUp();
        On(Manager(), [&] {
            left_ = Value(cam_x_v).Real();
            top_ = Value(cam_y_v).Real();
            width_ = Value(cam_w_v).Real();
        });
    }
    // A fragment of the given piece in the view's upper middle.
    CInstance* Fragment(int piece = 0)
    {
        return Place(game::obj_cage_fragments, left_ + width_ / 2, top_ + 40, {{&iindex, piece}});
    }
    double left_ = 0, top_ = 0, width_ = 0;
};

TEST_F(FragmentsTest, KeepsTheCreatorsPieceAndStartsAtRest)
{
    CInstance* f = Fragment(3);
    EXPECT_EQ(Get(f, iindex).Real(), 3) << "the creator's piece survives the parent's reset";
    EXPECT_EQ(Get(f, hspd).Real(), 0);
    EXPECT_EQ(Get(f, vspd).Real(), 0);
    const double b = Get(f, bounce).Real();
    EXPECT_TRUE(b == 3 || b == 4) << b;
}

} // namespace cage_test::fragment_cases
