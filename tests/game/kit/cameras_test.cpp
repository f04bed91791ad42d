// The camera view read in place against the camera_get_view_* built-ins it
// stands for: a camera that exists, an id no camera has, an id given as
// another number kind, and a value the built-ins must convert or refuse.

#include <gtest/gtest.h>

#include <string>

#include "game/kit/Cameras.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;

Builtin camera_create_view{"camera_create_view"}, camera_destroy{"camera_destroy"},
    camera_get_view_x{"camera_get_view_x"}, camera_get_view_y{"camera_get_view_y"},
    camera_get_view_width{"camera_get_view_width"}, camera_get_view_height{"camera_get_view_height"};

class KitCamerasTest : public kit_test::KitSelfWorld {
protected:
    // The view as the four built-ins give it, next to the kit's.
    static void ExpectSameView(const Value& camera, const std::string& what)
    {
        const CameraView view = camera_view(camera);
        const Value expected[] = {camera_get_view_x(camera), camera_get_view_y(camera), camera_get_view_width(camera),
                                  camera_get_view_height(camera)};
        const Value* got[] = {&view.x, &view.y, &view.width, &view.height};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i]->Kind(), expected[i].Kind()) << what << " side " << i;
            EXPECT_EQ(got[i]->Real(), expected[i].Real()) << what << " side " << i;
        }
    }
};

} // namespace

TEST_F(KitCamerasTest, TheViewIsWhatTheFourBuiltinsGive)
{
    RunUnit(self_, [] {
        const Value camera = camera_create_view(10.25, -20, 256, 144.5);
        const CameraView view = camera_view(camera);
        EXPECT_EQ(view.x.Real(), 10.25);
        EXPECT_EQ(view.y.Real(), -20.0);
        EXPECT_EQ(view.width.Real(), 256.0);
        EXPECT_EQ(view.height.Real(), 144.5);
        ExpectSameView(camera, "a camera");
        ExpectSameView(Value(camera.Real() + 0.75), "a fractional id, cut as the built-ins cut it");
        ExpectSameView(Value(9999.0), "an id no camera has");
        ExpectSameView(Value(-1.0), "no camera");
        EXPECT_EQ(camera_view(Value(9999.0)).x.Real(), -1.0);
        camera_destroy(camera);
        ExpectSameView(camera, "a destroyed camera");
    });
}

TEST_F(KitCamerasTest, AValueThatIsNoNumberGoesToTheBuiltins)
{
    RunUnit(self_, [] { ExpectSameView(Value::String("0"), "numeric text"); });
    EXPECT_EQ(ErrorOf(self_, [] { camera_view(Value::String("left")); }),
              ErrorOf(self_, [] { camera_get_view_x(Value::String("left")); }));
    EXPECT_NE(ErrorOf(self_, [] { camera_get_view_x(Value::String("left")); }), "<not thrown>");
}
