// Linear and potential-field stepping: steps onto and short of the goal,
// paths that stop at walls and put the instance back, the direction search
// and its settings, the give-up rules of the potential path, goals and
// steps that are not numbers, and the movement commands' step limits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Object/Motion_Functions.h"
#include "engine/Files/Object/Motion_Planning.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

constexpr int32_t kAll = -3;

class MotionPlanningTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Potential_ResetSettings();
        Motion_RegisterFunctions();
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_planning_box");
        CSprite* s = Sprite_Get(sprite_);
        s->width = s->height = 10;
        s->bboxLeft = s->bboxTop = 0;
        s->bboxRight = s->bboxBottom = 9;
        s->originX = s->originY = 5;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
        MakeObject(0);
        MakeObject(1);
        FinishObjects();
        path_ = Path_Data(Path_Add("pth_planning"));
        self_ = Boxed(0, 0, 0, false);
    }
    void TearDown() override
    {
        Potential_ResetSettings();
        Path_DeleteAll();
        WorldTest::TearDown();
    }
    CInstance* Boxed(int32_t object, float x, float y, bool solid)
    {
        CInstance* i = Spawn(object, x, y);
        i->SetSpriteIndex(sprite_);
        if (solid) {
            i->m_Instflags |= INSTANCE_FLAG_SOLID;
            i->CollisionMarkDirty();
        }
        return i;
    }
    // Walls of solid boxes all round self at distance d.
    void EncloseSelf(float d)
    {
        for (int k = 0; k < 36; ++k) {
            const double a = k * 10.0 * std::acos(-1.0) / 180.0;
            Boxed(1, static_cast<float>(d * std::cos(a)), static_cast<float>(d * std::sin(a)), true);
        }
    }
    static inline int32_t sprite_ = -1;
    CPath* path_ = nullptr;
    CInstance* self_ = nullptr;
};

TEST_F(MotionPlanningTest, LinearStepOntoTheGoalOrShortOfIt)
{
    struct Case {
        float wallX;  // a solid box there (0: none)
        double goalX, step;
        bool result;
        float endX;
    };
    const std::vector<Case> cases = {
        {0, 3, 5, true, 3},      // within one step: onto the goal
        {10, 3, 5, true, 0},     // the goal is blocked: stays, still true
        {0, 20, 5, false, 5},    // one step along the way
        {0, 0, 5, true, 0},      // at the goal already
        {12, 20, 5, false, 0},   // the step is blocked
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        self_->SetPosition(0, 0);
        CInstance* wall = c.wallX != 0 ? Boxed(1, c.wallX, 0, true) : nullptr;
        EXPECT_EQ(Instance_LinearStep(self_, c.goalX, 0, c.step, kAll, false), c.result) << k;
        EXPECT_EQ(self_->i_x, c.endX) << k;
        if (wall != nullptr) wall->DestroyWithEvents();
    }
    // The object form steps against that object only; solid or not.
    Boxed(1, 10, 0, false);
    self_->SetPosition(0, 0);
    EXPECT_TRUE(Instance_LinearStep(self_, 3, 0, 5, kAll, false)) << "a non-solid box does not block place_free";
    EXPECT_EQ(self_->i_x, 3.0f);
    self_->SetPosition(0, 0);
    const RValue r = CallBuiltinByName("mp_linear_step_object", self_, {3, 0, 5, 1});
    EXPECT_TRUE(RValue_AsBool(r));
    EXPECT_EQ(self_->i_x, 0.0f);
    EXPECT_EQ(self_->i_direction, 0.0f);
    CallBuiltinByName("mp_linear_step", self_, {0, -4, 5, 0});
    EXPECT_EQ(self_->i_y, -4.0f);
    EXPECT_EQ(self_->i_direction, 90.0f) << "up is 90 degrees";
}

TEST_F(MotionPlanningTest, LinearPathStopsAtTheWallAndPutsTheInstanceBack)
{
    Boxed(1, 40, 0, true);
    self_->SetDirection(200.0f);
    EXPECT_FALSE(Instance_LinearPath(self_, path_, 100, 0, 4, kAll, false));
    EXPECT_EQ(self_->i_x, 0.0f);
    EXPECT_EQ(self_->i_direction, 200.0f);
    ASSERT_GT(path_->GetPointCount(), 2);
    EXPECT_EQ(path_->GetControlPoint(0).x, 0.0);
    // The last free position: boxes of width 10 meet once the centres are
    // less than 10 apart.
    EXPECT_EQ(path_->GetControlPoint(path_->GetPointCount() - 1).x, 28.0);

    EXPECT_TRUE(Instance_LinearPath(self_, path_, -30, 0, 4, kAll, false));
    EXPECT_EQ(path_->GetPointCount(), 9) << "start, 7 steps, goal";
    EXPECT_EQ(path_->GetControlPoint(8).x, -30.0);
    EXPECT_EQ(self_->i_x, 0.0f);
    EXPECT_FALSE(Instance_LinearPath(self_, path_, 10, 0, 0, kAll, false)) << "a step of 0";
}

TEST_F(MotionPlanningTest, PotentialDirectionSearchAndSettings)
{
    // The look-ahead straight towards the goal meets a box above the way;
    // the first free direction within 30 degrees is 10 degrees clockwise.
    CInstance* above = Boxed(1, 30, -8, true);
    self_->SetDirection(0.0f);
    EXPECT_FALSE(Instance_PotentialStep(self_, 100, 0, 10, kAll, false));
    EXPECT_EQ(self_->i_direction, 350.0f) << "g - m is tried before g + m";
    EXPECT_NEAR(self_->i_y, 10 * std::sin(10 * std::acos(-1.0) / 180), 1e-4);
    above->DestroyWithEvents();

    // Walled in all round: no direction is free, so it turns on the spot by
    // the maximum rotation; or not, when that is off.
    self_->SetPosition(0, 0);
    Potential_Settings(30, 10, 3, true);
    EncloseSelf(12);
    self_->SetDirection(100.0f);
    const float y = self_->i_y, x = self_->i_x;
    EXPECT_FALSE(Instance_PotentialStep(self_, 300, 300, 4, kAll, false));
    EXPECT_EQ(self_->i_direction, 130.0f);
    EXPECT_EQ(self_->i_x, x);
    EXPECT_EQ(self_->i_y, y);
    Potential_Settings(0, 0, 0, false);
    EXPECT_FALSE(Instance_PotentialStep(self_, 300, 300, 4, kAll, false));
    EXPECT_EQ(self_->i_direction, 130.0f);

    // (0, 0, 0, false) is (1, 1, 1, false): one degree of turn at most.
    self_->SetPosition(1000, 1000);
    self_->SetDirection(0.0f);
    EXPECT_TRUE(Potential_TryDirection(1.0, self_, 1, kAll, false));
    EXPECT_EQ(self_->i_direction, 1.0f);
    EXPECT_FALSE(Potential_TryDirection(2.5, self_, 1, kAll, false));
    EXPECT_TRUE(Potential_TryDirection(360.5, self_, 1, kAll, false)) << "turns compare within [0, 360)";
    // The look-ahead must be free too.
    Potential_Settings(30, 10, 3, true);
    self_->SetPosition(2000, 2000);
    self_->SetDirection(0.0f);
    Boxed(1, 2025, 2000, true);
    EXPECT_FALSE(Potential_TryDirection(0, self_, 6, kAll, false)) << "the look-ahead at 18 meets the box";
    EXPECT_TRUE(Potential_TryDirection(0, self_, 5, kAll, false));
}

TEST_F(MotionPlanningTest, PotentialPathReachesOrGivesUp)
{
    // Round a wall to the goal; the instance ends where it began.
    for (int k = -3; k <= 3; ++k) Boxed(1, 60, static_cast<float>(k * 10), true);
    self_->SetDirection(0.0f);
    EXPECT_TRUE(Instance_PotentialPath(self_, path_, 120, 0, 4, 4, kAll, false));
    EXPECT_EQ(path_->GetControlPoint(path_->GetPointCount() - 1).x, 120.0);
    EXPECT_EQ(self_->i_x, 0.0f);
    EXPECT_EQ(self_->i_direction, 0.0f);

    // A factor below 1 leaves the path as it was, even next to the goal.
    const int32_t before = path_->GetPointCount();
    EXPECT_FALSE(Instance_PotentialPath(self_, path_, 1, 0, 4, 0.5, kAll, false));
    EXPECT_EQ(path_->GetPointCount(), before);
    EXPECT_FALSE(CallBuiltinByName("mp_potential_path", self_, {0, 1, 0, 4, 0.5, 0}).val != 0.0);

    // Walled in: the same point is added 101 more times, then it fails.
    EncloseSelf(12);
    EXPECT_FALSE(Instance_PotentialPath(self_, path_, 300, 300, 4, 10, kAll, false));
    EXPECT_EQ(path_->GetPointCount(), 102);
    for (int32_t i = 1; i < path_->GetPointCount(); ++i) EXPECT_EQ(path_->GetControlPoint(i).x, 0.0);
}

TEST_F(MotionPlanningTest, GoalsAndStepsThatAreNotNumbersEndAtOnce)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, step;
    };
    for (const Case& c : std::vector<Case>{{nan, 0, 4}, {inf, 0, 4}, {0, -inf, 4}, {50, 0, nan}}) {
        EXPECT_FALSE(Instance_LinearPath(self_, path_, c.x, c.y, c.step, kAll, false));
        EXPECT_FALSE(Instance_PotentialPath(self_, path_, c.x, c.y, c.step, 2, kAll, false));
        EXPECT_FALSE(Instance_LinearStep(self_, c.x, c.y, c.step, kAll, false));
        EXPECT_FALSE(Instance_PotentialStep(self_, c.x, c.y, c.step, kAll, false));
        EXPECT_EQ(self_->i_x, 0.0f);
        EXPECT_EQ(self_->i_y, 0.0f);
    }
    EXPECT_FALSE(Instance_PotentialPath(self_, path_, 50, 0, 4, nan, kAll, false)) << "a factor that is not a number";
    // A NaN rotation step counts as below 1, so the search still ends.
    Potential_Settings(30, nan, 3, true);
    EncloseSelf(12);
    EXPECT_FALSE(Instance_PotentialStep(self_, 300, 0, 4, kAll, false));
}

TEST_F(MotionPlanningTest, MoveContactWithAHugeMaximumEndsWhereFloatsStopMoving)
{
    // Far out a unit step no longer changes a float position; without a wall
    // the move must still end.
    self_->SetPosition(16777000.0f, 0.0f);
    Instance_MoveContact(self_, 0, 1e300, true);
    EXPECT_EQ(self_->i_x, 16777216.0f);
    Boxed(1, 16777200.0f, 0, true);
    self_->SetPosition(16777000.0f, 0.0f);
    Instance_MoveOutside(self_, 0, std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ(self_->i_x, 16777000.0f) << "already outside";
    self_->SetPosition(16777200.0f, 0.0f);
    Instance_MoveOutside(self_, 0, 1e300, true);
    EXPECT_GE(self_->i_x, 16777210.0f);
}

// A direction that is not a number makes a step that is not a number: the
// first one leads to a position that is not a number, which collides with
// nothing and so is free, and each later one leads to that same position, so
// even a huge maximum ends there. Moving outside ends on the same first step.
TEST_F(MotionPlanningTest, MovesWithADirectionThatIsNotANumberEndAfterOneStep)
{
    const double nan = std::nan("");
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "against all" : "against solids");
        self_->SetPosition(0.0f, 0.0f);
        Instance_MoveContact(self_, nan, 1e300, all);
        EXPECT_TRUE(std::isnan(self_->i_x));
        EXPECT_TRUE(std::isnan(self_->i_y));
        // From a position that is not a number no step moves at all.
        Instance_MoveContact(self_, 0, 1e300, all);
        EXPECT_TRUE(std::isnan(self_->i_x));
    }
    CInstance* wall = Boxed(1, 0, 0, true);
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "against all" : "against solids");
        self_->SetPosition(0.0f, 0.0f);
        Instance_MoveContact(self_, nan, 1e300, all);
        EXPECT_EQ(self_->i_x, 0.0f) << "inside the wall: no move";
        Instance_MoveOutside(self_, nan, 1e300, all);
        EXPECT_TRUE(std::isnan(self_->i_x));
    }
    EXPECT_EQ(wall->i_x, 0.0f);
}

} // namespace
