// check_spring on a small game of its own, since the sample has no
// springboard type yet: a springboard object tagged "springs" and a plain
// actor, both boxes about their centres. The springboard's Bounce is a
// method of one of the game's queries (true on the springboard, false on
// another), so the answer shows which springboard, if any, the probe met.

#include <gtest/gtest.h>


#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/core/player_states/MovesNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/GameFixture.h"

namespace moves_test {

namespace {

using namespace kit;
using namespace game::core::player_moves;

constexpr int32_t kSpring = 1, kActor = 2;


class SpringTest : public game_test::GameFixture {
protected:
    void SetUp() override
    {
        AddObject("obj_filler");
        AddObject("obj_springboard");
        AddObject("obj_actor");
        Project().sprites = std::vector<std::optional<SpriteChunkSprite>>{
            game_test::BoxSprite("spr_spring", 16, 16), game_test::BoxSprite("spr_actor", 12, 16)};
        (*Project().objects)[kSpring].sprite = 0;
        (*Project().objects)[kActor].sprite = 1;
        Project().tags = std::vector<TagChunkEntry>{{0, kSpring, {"springs"}}};
        // The game's scripts as its data lists them: a function's statics
        // are its script's.
        Project().scripts = game_test::CodeFragmentScripts(LH_CODE_FRAGMENT);
        ASSERT_FALSE(Project().scripts->empty());
        ASSERT_TRUE(Start());
    }

    template <class Body>
    void OnGlobal(const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_spring_test_0", 1);
        CInstance* self = Object_AsInstance(GlobalObject);
        ScopeGuard scope(self, self, &frame.frame, nullptr);
        std::string error;
        try_catch(body, [&](const Value& e) { error = "script error"; (void)e; });
        EXPECT_EQ(error, "");
    }
};

TEST_F(SpringTest, TheProbeLiesOnePixelAheadAlongTheMotionAndLowerWhileStanding)
{
    struct Case {
        const char* name;
        double sx, sy;     // the springboard's centre; the actor stands at (100, 100)
        double hspd, vspd;
        bool grounded;
        bool bounces;      // whether Bounce holds a method
        bool expected;
    };
    // The actor's box is 94..106 by 92..108; the springboard's 16 x 16.
    const Case cases[] = {
        {"at rest, overlapping", 100, 110, 0, 0, false, true, true},
        {"at rest, touching from below", 100, 116, 0, 0, false, true, false},
        {"standing, touching from below", 100, 116, 0, 0, true, true, true},
        {"moving right, touching on the right", 114, 100, 3, 0, false, true, true},
        {"moving right, touching on the left", 86, 100, 3, 0, false, true, false},
        {"moving up and left, touching above-left", 86, 84, -2, -2, false, true, true},
        {"falling, touching from below", 100, 116, 0, 5, false, true, true},
        {"a springboard without Bounce", 100, 110, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        bool got = !c.expected;
        OnGlobal([&] {
            const Value spring = instance_create_layer(c.sx, c.sy, "front_layer"_s, ObjectAsset{kSpring});
            const Value actor = instance_create_layer(100, 100, "front_layer"_s, ObjectAsset{kActor});
            if (c.bounces) {
                // hitbox_exists on the springboard: true, its box being itself.
                spring[my_hitbox] = spring;
                spring[Bounce] = method(spring, game::hitbox_exists);
            }
            with(actor, [&] {
                hspd = c.hspd;
                vspd = c.vspd;
                grounded = c.grounded;
                got = game::check_spring().Truth();
            });
            instance_destroy(spring);
            instance_destroy(actor);
        });
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The list of types: the tagged one, the same array on every call.
    OnGlobal([&] {
        const Value a = game::get_springboards();
        EXPECT_EQ(a.ArrayLength(), 1);
        EXPECT_TRUE(a[0] == Value(ObjectAsset{kSpring}));
        EXPECT_TRUE(a == game::get_springboards());
    });
}

} // namespace

} // namespace moves_test
