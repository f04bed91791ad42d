// A sprite's origin and size read in place against the sprite_get_* built-ins
// they stand for: a sprite named by reference and by number, an index no
// sprite has, a deleted sprite, a reference of another asset type, and
// values the built-ins must convert or refuse.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "game/kit/Sprites.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;

Builtin sprite_get_xoffset{"sprite_get_xoffset"}, sprite_get_yoffset{"sprite_get_yoffset"},
    sprite_get_width{"sprite_get_width"}, sprite_get_height{"sprite_get_height"}, sprite_get_speed_b{"sprite_get_speed"};

class KitSpritesTest : public kit_test::KitSelfWorld {
protected:
    void SetUp() override
    {
        KitSelfWorld::SetUp();
        index_ = Sprite_AddEmpty("spr_kit_sizes");
        CSprite* s = Sprite_Get(index_);
        s->width = 24;
        s->height = 10;
        s->originX = -3;
        s->originY = 7;
        s->playbackSpeed = 12.5f;
    }

    // The origin and size as the four built-ins give them, next to the kit's.
    void ExpectSameSize(const Value& sprite, const std::string& what)
    {
        RunUnit(self_, [&] {
            const SpriteSize size = sprite_size(sprite);
            const Value expected[] = {sprite_get_xoffset(sprite), sprite_get_yoffset(sprite),
                                      sprite_get_width(sprite), sprite_get_height(sprite)};
            const Value* got[] = {&size.x_offset, &size.y_offset, &size.width, &size.height};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(got[i]->Kind(), expected[i].Kind()) << what << " field " << i;
                EXPECT_EQ(got[i]->Real(), expected[i].Real()) << what << " field " << i;
            }
        });
    }

    // The speed as the built-in gives it, next to the kit's.
    void ExpectSameSpeed(const Value& sprite, const std::string& what)
    {
        RunUnit(self_, [&] {
            const Value ours = kit::sprite_get_speed(sprite), theirs = sprite_get_speed_b(sprite);
            EXPECT_EQ(ours.Kind(), theirs.Kind()) << what;
            EXPECT_EQ(ours.Real(), theirs.Real()) << what;
        });
    }

    int32_t index_ = -1;
};

} // namespace

TEST_F(KitSpritesTest, TheSizeIsWhatTheFourBuiltinsGive)
{
    const Value sprite = SpriteAsset{index_};
    RunUnit(self_, [&] {
        const SpriteSize size = sprite_size(sprite);
        EXPECT_EQ(size.x_offset.Real(), -3.0);
        EXPECT_EQ(size.y_offset.Real(), 7.0);
        EXPECT_EQ(size.width.Real(), 24.0);
        EXPECT_EQ(size.height.Real(), 10.0);
        EXPECT_EQ(sprite_size(Value(9999.0)).width.Real(), -1.0);
    });
    const struct {
        Value sprite;
        const char* what;
    } cases[] = {
        {sprite, "a sprite reference"},
        {Value(double(index_)), "its index as a real"},
        {Value(index_ + 0.75), "a fractional index, cut as the built-ins cut it"},
        {integer(index_), "its index as an integer"},
        {Value(9999.0), "an index no sprite has"},
        {Value(-1.0), "no sprite"},
        {ObjectAsset{0}, "a reference of another asset type"},
        {Value(true), "a boolean"},
        {Value(), "undefined"},
    };
    for (const auto& c : cases) ExpectSameSize(c.sprite, c.what);
    Sprite_Delete(index_);
    ExpectSameSize(sprite, "a deleted sprite");
}

TEST_F(KitSpritesTest, AValueThatIsNoNumberGoesToTheBuiltins)
{
    ExpectSameSize(Value::String("0"), "numeric text");
    EXPECT_EQ(ErrorOf(self_, [] { sprite_size(Value::String("left")); }),
              ErrorOf(self_, [] { sprite_get_xoffset(Value::String("left")); }));
}

// The speed read in place for every way of naming the sprite, its
// sequence's speed in place of its own once it has one, and the built-in's
// answer (and its error) for everything else.
TEST_F(KitSpritesTest, TheSpeedIsWhatTheBuiltinGives)
{
    const Value sprite = SpriteAsset{index_};
    RunUnit(self_, [&] { EXPECT_EQ(kit::sprite_get_speed(sprite).Real(), 12.5); });
    const Value cases[] = {sprite,       Value(double(index_)), Value(index_ + 0.75),  integer(index_),
                           Value(9999.0), Value(-1.0),           ObjectAsset{0},        Value(true),
                           Value::String("0")};
    for (const Value& c : cases) ExpectSameSpeed(c, "case " + std::to_string(&c - cases));
    CSequence sequence;
    sequence.playbackSpeed = 40.0f;
    Sprite_Get(index_)->sequence = &sequence;
    RunUnit(self_, [&] { EXPECT_EQ(kit::sprite_get_speed(sprite).Real(), 40.0); });
    ExpectSameSpeed(sprite, "a sprite with a sequence");
    Sprite_Get(index_)->sequence = nullptr;
    EXPECT_EQ(ErrorOf(self_, [] { kit::sprite_get_speed(Value::String("left")); }),
              ErrorOf(self_, [] { sprite_get_speed_b(Value::String("left")); }));
    Sprite_Delete(index_);
    ExpectSameSpeed(sprite, "a deleted sprite");
}
