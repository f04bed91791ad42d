// Room data the emitters cannot work with: no effect object leaves the
// emitter gone after its creation step with none of its registered work
// run; an fx_count of 0 emits as 1, said once, with no division by 0 left
// behind.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/level/emitters/EmitterGame.h"
#include "tests/support/ConsoleCapture.h"

namespace emitters_test {

namespace {

using namespace kit;
using namespace game::level::emitters;

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class EmitterBadDataTest : public EmitterGame {};

TEST_F(EmitterBadDataTest, WithoutAnEffectObjectTheEmitterIsGoneAfterItsCreationStep)
{
    for (const Value& object :
         {Value(game::obj_emitter), Value(game::obj_directed_force_emitter), Value(game::obj_cone_emitter)}) {
        SCOPED_TRACE(Value(object).Real());
        // A crate in the field, and a signal that would keep it alive.
        CInstance* crate = Place(kCrate, kX, kY, {{&hspd, 0}, {&vspd, 0}});
        ASSERT_NE(crate, nullptr);
        Set(crate, mask_index, game::spr_solid);
        const int32_t e_id = PlaceId(object, kX, kY,
                                     {{&signal_name, "on"_s}, {&period, 1.0 / 60}, {&image_xscale, 4}, {&image_yscale, 4}});
        ASSERT_GE(e_id, 0);
        ASSERT_TRUE(RunFrames(3));
        EXPECT_FALSE(Alive(e_id));
        EXPECT_EQ(Num(crate, hspd), 0) << "no push ran";
        EXPECT_EQ(Num(crate, vspd), 0) << "no push ran";
        OnManager([] { with(game::obj_cone_emitter, [] { Spawn(); }); });
        EXPECT_EQ(Count(kPiece), 0);
        Clear();
    }
}

TEST_F(EmitterBadDataTest, AnFxCountOfZeroEmitsAsOneAndSaysSoOnce)
{
    const struct {
        const char* name;
        kit::ObjectAsset object;
        int64_t type;
    } cases[] = {
        {"a force field sweeping", game::obj_directed_force_emitter, 3},
        {"a force field, single pieces", game::obj_directed_force_emitter, 2},
        {"a cone sweeping", game::obj_cone_emitter, 3},
        {"a cone fanning", game::obj_cone_emitter, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleCapture console;
        CInstance* e = Place(c.object, kX, kY,
                             {{&fx_obj, kPiece}, {&fx_count, 0}, {&emitter_type, integer(c.type)},
                              {&signal_name, "on"_s}, {&period, 0.25}});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "fx_count 0"), 1) << ConsoleCapture::Text();
        EXPECT_EQ(Num(e, fx_count), 1);
        EXPECT_TRUE(std::isfinite(Num(e, iterator)));
        if (c.object.index == game::obj_cone_emitter.index) {
            EXPECT_TRUE(std::isfinite(Num(e, emitter_angle)));
            Call(e, Spawn);
            EXPECT_EQ(TakePieces().size(), 1u);
        } else {
            // Paced as one piece per period: floor(0.25 x 60) = 15 steps.
            ASSERT_TRUE(RunFrames(16));
            EXPECT_EQ(TakePieces().size(), 1u);
            EXPECT_EQ(Num(e, pause_frames), 15);
        }
        EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "fx_count 0"), 1) << "said once";
        Clear();
    }
}

} // namespace

} // namespace emitters_test
