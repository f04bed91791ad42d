// The ground of the first level drawn with the camera between whole pixels:
// each tile is drawn from its own texels only. A tile edge that samples its
// neighbour in the tile set's texture shows as a thin line across the ground
// (a colour the ground's tiles do not have) at every tile boundary.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/Files/Graphics/Graphics_Frame.h"
#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/SurfaceBytes.h"

namespace tile_seams_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Builtin room_goto{"room_goto"}, asset_get_index{"asset_get_index"}, camera_set_view_pos{"camera_set_view_pos"},
    view_get_camera{"view_get_camera"}, surface_get_width{"surface_get_width"},
    surface_get_height{"surface_get_height"}, surface_resize{"surface_resize"};
Var application_surface{"application_surface"};

// The first level's ground: the two rows of tiles from y 112 to the room's
// bottom at 144, under a view 144 high.
constexpr double kGroundTop = 112, kViewHeight = 144;

class TileSeams : public ManagerGame {
protected:
    struct Picture {
        std::string pixels;
        int64_t width = 0, height = 0;
        uint32_t At(int64_t x, int64_t y) const
        {
            const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) + (y * width + x) * 4;
            return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    };

    // The view drawn again with its camera at (x, 0), read back.
    Picture DrawnAt(double x)
    {
        Picture picture;
        OnManager([&] { camera_set_view_pos(view_get_camera(0), x, 0); });
        DrawPass_Run();
        OnManager([&] {
            const Value surface = application_surface;
            picture.pixels = game_test::SurfaceBytes(surface);
            picture.width = surface_get_width(surface).Int();
            picture.height = surface_get_height(surface).Int();
        });
        return picture;
    }
};

TEST_F(TileSeams, TheGroundShowsNoSeamAtAnyCameraPosition)
{
    KeepRasterizing();
    ASSERT_TRUE(BootSample());
    OnManager([] { room_goto(asset_get_index("rm_w1_l1_00"_s)); });
    for (int i = 0; i < 10 && CurrentRoomName() != "rm_w1_l1_00"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunFrames(5));

    // The view drawn 5 times its size (the window's surface as the game
    // keeps it) and at scales between whole numbers, as a window of 2.5
    // times the view draws it.
    for (const int64_t width : {1280, 640, 800}) {
        SCOPED_TRACE("the view drawn " + std::to_string(width) + " pixels wide");
        OnManager([&] { surface_resize(application_surface, width, width * 9 / 16); });
        DrawPass_Run();

        // The colours of the ground band with the camera on whole pixels.
        const Picture whole = DrawnAt(640);
        ASSERT_EQ(whole.width, width);
        const double scale = static_cast<double>(whole.height) / kViewHeight;
        const auto top = static_cast<int64_t>(kGroundTop * scale) + 1;
        std::set<uint32_t> ground;
        for (int64_t y = top; y < whole.height; ++y) {
            for (int64_t x = 0; x < whole.width; ++x) ground.insert(whole.At(x, y));
        }

        // Positions between whole pixels of the room and of the surface.
        for (const double x : {640.1, 640.2, 640.25, 640.3, 640.4, 640.5, 640.6, 640.7, 640.75, 640.8, 640.9, 641.01, 641.99,
                               657.33}) {
            SCOPED_TRACE("camera at x " + std::to_string(x));
            const Picture shifted = DrawnAt(x);
            int64_t foreign = 0, firstX = -1;
            // From a row below the band's top edge, which the shift moves.
            for (int64_t y = top + static_cast<int64_t>(scale) + 1; y < shifted.height; ++y) {
                for (int64_t px = 0; px < shifted.width; ++px) {
                    if (ground.count(shifted.At(px, y)) != 0) continue;
                    if (firstX < 0) firstX = px;
                    ++foreign;
                }
            }
            EXPECT_EQ(foreign, 0) << "pixels of a colour the ground does not have, the first at x " << firstX;
        }
    }
}

} // namespace

} // namespace tile_seams_test
