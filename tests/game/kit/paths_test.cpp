// path_get_x and path_get_y through the kit, one at a time and both at
// once, against the built-ins: a path
// named by reference, by number and by other numeric kinds, indices no path
// has, positions before, along, at and past the ends (and no number at all),
// a path of one point and one deleted, and the values the built-ins convert
// or refuse themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "game/kit/Paths.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;

Builtin path_get_x_b{"path_get_x"}, path_get_y_b{"path_get_y"};

class KitPathsTest : public kit_test::KitSelfWorld {
protected:
    void SetUp() override
    {
        KitSelfWorld::SetUp();
        Path_DeleteAll();
        bent_ = Path_Add("pth_kit_bent");
        Path_Data(bent_)->AddPoint(10, 20, 100);
        Path_Data(bent_)->AddPoint(110, 20, 100);
        Path_Data(bent_)->AddPoint(110, 95, 50);
        point_ = Path_Add("pth_kit_point");
        Path_Data(point_)->AddPoint(-4, 7, 100);
        fine_ = Path_Add("pth_kit_fine");
        Path_Data(fine_)->AddPoint(0.1, 0.3, 100);
        Path_Data(fine_)->AddPoint(100.7, 33.3, 100);
    }
    void TearDown() override
    {
        Path_DeleteAll();
        KitSelfWorld::TearDown();
    }

    // Both axes as the built-ins give them, next to the kit's asked one at a
    // time and both at once, bit for bit.
    void ExpectSameSample(const Value& path, const Value& position, const std::string& what)
    {
        RunUnit(self_, [&] {
            const Value theirs[] = {path_get_x_b(path, position), path_get_y_b(path, position)};
            const kit::PathSample both = kit::path_get_xy(path, position);
            const Value ours[][2] = {{kit::path_get_x(path, position), kit::path_get_y(path, position)},
                                     {both.x, both.y}};
            for (int form = 0; form < 2; ++form) {
                for (int axis = 0; axis < 2; ++axis) {
                    const Value& mine = ours[form][axis];
                    EXPECT_EQ(mine.Kind(), theirs[axis].Kind()) << what << " form " << form << " axis " << axis;
                    const double a = mine.Real(), b = theirs[axis].Real();
                    EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0)
                        << what << " form " << form << " axis " << axis << ": " << a << " vs " << b;
                }
            }
        });
    }

    int32_t bent_ = -1, point_ = -1, fine_ = -1;
};

TEST_F(KitPathsTest, SamplesAreTheBuiltinsOwn)
{
    const Value bent = PathAsset{bent_};
    RunUnit(self_, [&] {
        // The corner of the bent path lies 100 of its 175 pixels along.
        EXPECT_EQ(kit::path_get_x(bent, 100.0 / 175).Real(), 110.0);
        EXPECT_EQ(kit::path_get_y(bent, 100.0 / 175).Real(), 20.0);
        EXPECT_EQ(kit::path_get_x(bent, 0.2).Real(), 45.0);
        EXPECT_EQ(kit::path_get_y(bent, 1.0).Real(), 95.0);
        EXPECT_EQ(kit::path_get_x(Value(99.0), 0.5).Real(), -1.0);
    });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Value path;
        const char* what;
    } paths[] = {
        {bent, "a path reference"},
        {Value(double(bent_)), "its index as a real"},
        {Value(bent_ + 0.9), "a fractional index, cut as the built-ins cut it"},
        {integer(bent_), "its index as an integer"},
        {Value(true), "a boolean"},
        {PathAsset{point_}, "a path of one point"},
        {PathAsset{fine_}, "a path of points no float holds"},
        {Value(99.0), "an index no path has"},
        {Value(-1.0), "no path"},
    };
    const struct {
        Value position;
        const char* what;
    } positions[] = {
        {Value(-0.25), "before the start"}, {Value(0.0), "at the start"},      {Value(0.37), "along"},
        {Value(0.999), "near the end"},     {Value(1.0), "at the end"},        {Value(3.0), "past the end"},
        {Value(nan), "no number"},          {integer(1), "an integer"},        {Value(false), "a boolean"},
    };
    for (const auto& p : paths) {
        for (const auto& at : positions) ExpectSameSample(p.path, at.position, std::string(p.what) + ", " + at.what);
    }
    Path_DeleteAll();
    ExpectSameSample(bent, Value(0.5), "a deleted path");
}

TEST_F(KitPathsTest, AValueThatIsNoNumberGoesToTheBuiltins)
{
    const Value bent = PathAsset{bent_};
    ExpectSameSample(Value::String("0"), Value(0.5), "numeric text for the path");
    ExpectSameSample(bent, Value::String("0.5"), "numeric text for the position");
    const Value refused[][2] = {{Value::String("left"), Value(0.5)}, {bent, Value::String("end")}, {Value(), Value(0.5)},
                                {bent, Value()}};
    for (const auto& args : refused) {
        const std::string ours = ErrorOf(self_, [&] { kit::path_get_x(args[0], args[1]); });
        EXPECT_NE(ours, "<not thrown>");
        EXPECT_EQ(ours, ErrorOf(self_, [&] { path_get_x_b(args[0], args[1]); }));
        EXPECT_EQ(ErrorOf(self_, [&] { kit::path_get_y(args[0], args[1]); }),
                  ErrorOf(self_, [&] { path_get_y_b(args[0], args[1]); }));
        EXPECT_EQ(ErrorOf(self_, [&] { kit::path_get_xy(args[0], args[1]); }), ours);
    }
}

} // namespace
