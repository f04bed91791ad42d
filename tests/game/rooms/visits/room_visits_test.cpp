// Every room of the sample game, in the room order, the settings page the
// title's menu opens and the pause page, each after some frames of play. The
// game runs the visits twice, the same way; in the second run the view is
// cleared to the room's background colour just before the frame read back.
// The two frames must be the same pixel for pixel: a pixel the room leaves
// undrawn keeps what an earlier frame put there (a trail behind everything
// that moves), and differs. Only the frame read back is rasterized, so
// before it the application surface holds whatever came before, which a room
// that covers its view draws over whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Room/Room_Main.h"
#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/SurfaceBytes.h"

namespace room_visits_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Builtin room_goto{"room_goto"}, asset_get_index{"asset_get_index"}, room_get_name{"room_get_name"}, layer_get_all{"layer_get_all"},
    layer_get_all_elements{"layer_get_all_elements"}, layer_get_element_type{"layer_get_element_type"},
    layer_get_visible{"layer_get_visible"}, layer_get_depth{"layer_get_depth"},
    layer_background_get_visible{"layer_background_get_visible"}, layer_background_get_blend{"layer_background_get_blend"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"}, draw_clear{"draw_clear"},
    surface_get_width{"surface_get_width"};
Var application_surface{"application_surface"};

constexpr int kFramesOfPlay = 30;
// The keys as the keyboard defaults bind them.
constexpr int32_t kDown = 0x28, kAccept = 'Z', kBack = 0x08, kPause = 0x1B;
constexpr int kLayerElementBackground = 1;

struct Frame {
    std::string visit, room; // what was visited, and the room whose frame it is
    std::string pixels;      // RGBA rows from the top
    int64_t width = 0;
};

// Where two frames first differ, and how many pixels do.
std::string Difference(const Frame& drawn, const Frame& cleared)
{
    if (drawn.pixels.size() != cleared.pixels.size()) return "the frames differ in size";
    int64_t count = 0, first = -1;
    for (size_t i = 0; i < drawn.pixels.size(); i += 4) {
        if (drawn.pixels.compare(i, 4, cleared.pixels, i, 4) == 0) continue;
        if (first < 0) first = static_cast<int64_t>(i / 4);
        ++count;
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % drawn.width) + ", " +
           std::to_string(first / drawn.width) + ")";
}

class RoomVisits : public ManagerGame {
protected:
    // A key pressed for a few frames and let go.
    void Tap(int32_t key)
    {
        PressKey(key);
        EXPECT_TRUE(RunFrames(3));
        ReleaseKey(key);
        EXPECT_TRUE(RunFrames(3));
    }

    // The room order as the data lists it.
    std::vector<std::string> RoomOrder()
    {
        std::vector<std::string> names;
        OnManager([&] {
            for (int32_t r = Room_First(); r >= 0; r = Room_Next(r)) names.push_back(room_get_name(r).Text());
        });
        return names;
    }

    // The colour of the deepest visible background of the room (black when
    // it has none).
    double BackgroundColour()
    {
        double colour = 0;
        OnManager([&] {
            double deepest = -1e300;
            const Value layers = layer_get_all();
            for (int32_t i = 0; i < layers.ArrayLength(); ++i) {
                const Value layer = layers[i];
                if (!layer_get_visible(layer).Truth() || layer_get_depth(layer).Real() <= deepest) continue;
                const Value elements = layer_get_all_elements(layer);
                for (int32_t k = 0; k < elements.ArrayLength(); ++k) {
                    const Value element = elements[k];
                    if (layer_get_element_type(element) != Value(kLayerElementBackground) ||
                        !layer_background_get_visible(element).Truth())
                        continue;
                    deepest = layer_get_depth(layer).Real();
                    colour = layer_background_get_blend(element).Real();
                }
            }
        });
        return colour;
    }

    Frame ReadFrame()
    {
        Frame frame;
        OnManager([&] {
            const Value surface = application_surface;
            frame.pixels = game_test::SurfaceBytes(surface);
            frame.width = surface_get_width(surface).Int();
        });
        return frame;
    }

    // Runs the frames of play of one visit with the scene left unrasterized
    // but for the last frame, which it reads back; with clearFirst, the view
    // is cleared to the room's background colour just before that frame.
    Frame PlayAndRead(bool clearFirst)
    {
        GR_Surface_SkipSceneRasterizing(true);
        const bool played = RunFrames(kFramesOfPlay - 1);
        GR_Surface_SkipSceneRasterizing(false);
        if (!played) return {};
        if (clearFirst) {
            const double colour = BackgroundColour();
            OnManager([&] {
                surface_set_target(application_surface);
                draw_clear(colour);
                surface_reset_target();
            });
        }
        Frame frame;
        if (RunFrames(1)) {
            frame = ReadFrame();
            frame.room = CurrentRoomName();
        }
        return frame;
    }

    // The visits, the same each time the game runs: the title, the settings
    // page its menu opens (the entry below "Play"), every room in the room
    // order, and the pause page over the first level; a frame of each.
    std::vector<Frame> Visits(bool clearFirst)
    {
        std::vector<Frame> frames;
        // The generator as a fresh process has it, so both runs draw the
        // same numbers.
        Random_Seed(0);
        EXPECT_TRUE(BootSample());
        frames.push_back(PlayAndRead(clearFirst));
        frames.back().visit = "the title";
        Tap(kDown);
        Tap(kAccept);
        frames.push_back(PlayAndRead(clearFirst));
        frames.back().visit = "the title's settings page";
        Tap(kBack);
        EXPECT_TRUE(RunFrames(10));
        for (const std::string& name : RoomOrder()) {
            if (!Running() || Manager() == nullptr) {
                if (!BootSample()) {
                    ADD_FAILURE() << "the game did not start again before " << name;
                    break;
                }
            }
            OnManager([&] { room_goto(asset_get_index(Value::String(name))); });
            for (int i = 0; i < 10 && CurrentRoomName() != name && RunFrames(1); ++i) {
            }
            frames.push_back(PlayAndRead(clearFirst));
            frames.back().visit = name;
            if (name == "rm_w1_l1_00" && CurrentRoomName() == name) {
                Tap(kPause);
                frames.push_back(PlayAndRead(clearFirst));
                frames.back().visit = "the pause page";
                Tap(kPause);
            }
        }
        LetGoOfInput();
        Stop();
        return frames;
    }
};

TEST_F(RoomVisits, EveryRoomAndMenuPageDrawsItsWholeViewEachFrame)
{
    KeepRasterizing();
    const std::vector<Frame> played = Visits(false);
    ASSERT_GT(played.size(), 10u);
    const std::vector<Frame> cleared = Visits(true);
    ASSERT_EQ(cleared.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(played[i].visit + " (the frame is " + played[i].room + "'s)");
        // The game runs the same both times: the same room, then the same
        // frame unless pixels of an earlier frame were left in it.
        ASSERT_EQ(cleared[i].room, played[i].room);
        EXPECT_GT(played[i].width, 0);
        EXPECT_EQ(Difference(played[i], cleared[i]), "") << "pixels left from an earlier frame";
    }
}

} // namespace

} // namespace room_visits_test
