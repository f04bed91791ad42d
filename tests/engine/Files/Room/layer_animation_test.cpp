// The per-step layer animation: scrolling, background and sprite frames
// with their one-step wrap, tilemap frames from the tile set's frame length,
// and what stands still at a rate of 0.

#include <cmath>

#include "engine/Files/Room/Layer_Animation.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/engine/Files/Animation/SkeletonGlueFixture.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

using namespace world_test;

namespace {

// Steps a room's layers with Room_UpdateLayerAnimation and checks how far offsets and frame
// indices move. The helpers attach background, sprite and tilemap elements to one layer made in
// SetUp, and the tests then read the frame from the element or its settings block. The second
// argument of the update is the step rate: speeds of type 0 count frames per second and are
// divided by it, while speeds of type 1 count frames per step. Many expected values are exact
// binary fractions, so they are compared for equality.
class LayerAnimationTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        TileWorldTest::SetUp();
        layer_ = Layer_Create(room_, 0, "Back", LayerKind_Room);
        // The sprite is added once and shared by the tests of this fixture through the static
        // index.
        if (fiveFrames_ < 0) {
            fiveFrames_ = Sprite_AddEmpty("spr_five");
            Sprite_Get(fiveFrames_)->frameCount = 5;
        }
        // Set again before each test, because the sprite outlives the test and
        // SpritesPlayAtTheirSpeedScaledByTheElement leaves it at 30 frames per second.
        SetSpeed(fiveFrames_, 1.0f, 1);
    }

    static void SetSpeed(int32_t index, float speed, int32_t speedType)
    {
        Sprite_Get(index)->playbackSpeed = speed;
        Sprite_Get(index)->playbackSpeedType = speedType;
    }

    LayerBackgroundSettings* Background(int32_t sprite, float index, float speed, int32_t speedType)
    {
        auto* e = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
        e->m_pSettings = new LayerBackgroundSettings();
        e->m_pSettings->spriteIndex = sprite;
        e->m_pSettings->imageIndex = index;
        e->m_pSettings->imageSpeed = speed;
        e->m_pSettings->speedType = speedType;
        Layer_AddElement(room_, layer_, e, false);
        // A background keeps its frame in the settings block, so callers watch that block rather
        // than the element.
        return e->m_pSettings;
    }

    CLayerSpriteElement* SpriteElement(int32_t sprite, float index)
    {
        CLayerSpriteElement* e = Layer_NewSpriteElement();
        e->m_SpriteIndex = sprite;
        e->m_ImageIndex = index;
        Layer_AddElement(room_, layer_, e, false);
        return e;
    }

    CLayerTilemapElement* Tilemap(int32_t tileSet, float frame)
    {
        auto* e = static_cast<CLayerTilemapElement*>(LayerPool_TakeElement(LayerElement_Tilemap));
        e->m_TileSet = tileSet;
        e->m_AnimationFrame = frame;
        Layer_AddElement(room_, layer_, e, false);
        return e;
    }

    static inline int32_t fiveFrames_ = -1;
    CLayer* layer_ = nullptr;
};

TEST_F(LayerAnimationTest, LayersScrollByTheirSpeedsEvenWhenEmpty)
{
    layer_->m_HSpeed = 2.0f;
    layer_->m_VSpeed = -0.5f;
    Room_UpdateLayerAnimation(room_, 60.0);
    Room_UpdateLayerAnimation(room_, 60.0);
    // Scroll speeds are per step and are not divided by the rate: two steps of 2 give 4, and two
    // of -0.5 give -1.
    EXPECT_EQ(layer_->m_XOffset, 4.0f);
    EXPECT_EQ(layer_->m_YOffset, -1.0f);
}

TEST_F(LayerAnimationTest, BackgroundFramesWrapOnceAStep)
{
    LayerBackgroundSettings* wrapping = Background(fiveFrames_, 4.99f, 1.0f, 0);
    LayerBackgroundSettings* farOut = Background(fiveFrames_, 12.0f, 0.0f, 0);
    LayerBackgroundSettings* perStep = Background(fiveFrames_, 0.0f, 0.25f, 1);
    LayerBackgroundSettings* noSprite = Background(-1, 3.0f, 60.0f, 0);
    Room_UpdateLayerAnimation(room_, 60.0);
    // 4.99 + 1/60 = 5.00667, less the 5 frames, leaves 0.00667.
    EXPECT_NEAR(wrapping->imageIndex, 0.00667f, 1e-4f);
    // The wrap subtracts the frame count once and is no modulo: 12 - 5 = 7, which is still past
    // the last frame. It happens even at speed 0.
    EXPECT_EQ(farOut->imageIndex, 7.0f);
    EXPECT_EQ(perStep->imageIndex, 0.25f);
    // Nothing to wrap at: the index grows.
    EXPECT_EQ(noSprite->imageIndex, 4.0f);
}

TEST_F(LayerAnimationTest, SpritesPlayAtTheirSpeedScaledByTheElement)
{
    CLayerSpriteElement* e = SpriteElement(fiveFrames_, 4.5f);
    e->m_ImageSpeed = 1.0f;
    Room_UpdateLayerAnimation(room_, 60.0);
    // The sprite's speed of 1 per step times the element's 1.0 gives 4.5 + 1 = 5.5, which wraps to
    // 0.5.
    EXPECT_EQ(e->m_ImageIndex, 0.5f);
    SetSpeed(fiveFrames_, 30.0f, 0);
    e->m_ImageSpeed = 0.5f;
    Room_UpdateLayerAnimation(room_, 60.0);
    // 30 frames a second at 60 steps a second is 0.5 a step; the element's factor of 0.5 halves
    // that to 0.25, so 0.5 becomes 0.75.
    EXPECT_EQ(e->m_ImageIndex, 0.75f);
}

TEST_F(LayerAnimationTest, NothingAdvancesAtARateOfZero)
{
    LayerBackgroundSettings* background = Background(fiveFrames_, 1.0f, 1.0f, 0);
    CLayerSpriteElement* sprite = SpriteElement(fiveFrames_, 2.0f);
    CLayerTilemapElement* tilemap = Tilemap(AddTileSet(8, 8, 4, 4, 100000), 1.0f);
    // With a rate of 0 there is no step length to divide by, so all three kinds of element must
    // keep their starting frames.
    Room_UpdateLayerAnimation(room_, 0.0);
    EXPECT_EQ(background->imageIndex, 1.0f);
    EXPECT_EQ(sprite->m_ImageIndex, 2.0f);
    EXPECT_EQ(tilemap->m_AnimationFrame, 1.0f);
}

TEST_F(LayerAnimationTest, TilemapFramesFollowTheFrameLengthAndWrapAtTheFrameCount)
{
    CLayerTilemapElement* running = Tilemap(AddTileSet(8, 8, 4, 4, 100000), 0.0f);
    CLayerTilemapElement* wrapping = Tilemap(AddTileSet(8, 8, 4, 4, 100000), 3.9f);
    CLayerTilemapElement* zeroLength = Tilemap(AddTileSet(8, 8, 4, 4, 0), 2.0f);
    // A frame count of 0 means there is nothing to animate, so the frame stays put despite a valid
    // frame length.
    CLayerTilemapElement* still = Tilemap(AddTileSet(8, 8, 4, 0, 100000), 0.5f);
    Room_UpdateLayerAnimation(room_, 60.0);
    // The frame length is in microseconds: a step of 1/60 s is 16667 of them, and 16667 / 100000 =
    // 0.16667 frames.
    EXPECT_NEAR(running->m_AnimationFrame, 0.16667f, 1e-4f);
    // 3.9 + 0.16667 = 4.06667, less the 4 frames, leaves 0.06667.
    EXPECT_NEAR(wrapping->m_AnimationFrame, 0.06667f, 1e-4f);
    // A frame length of 0 would make the frame NaN for good.
    EXPECT_EQ(zeroLength->m_AnimationFrame, 2.0f);
    EXPECT_EQ(still->m_AnimationFrame, 0.5f);
}

// A skeleton sprite wraps at its default animation's length in frames, at
// the sprite's own speed: "walk", the first animation, lasts 2 s.
TEST_F(LayerAnimationTest, FrameCountsOfMissingAndSkeletonSprites)
{
    EXPECT_EQ(Sprite_GetFrameCount(-1), 0);
    EXPECT_EQ(Sprite_GetFrameCount(fiveFrames_), 5);
    const int32_t bare = Sprite_AddEmpty("spr_bare_skeleton");
    Sprite_Get(bare)->SetKind(SPRITE_KIND_SKELETON);
    EXPECT_EQ(Sprite_GetFrameCount(bare), 1) << "no skeleton data";

    const int32_t hero = Sprite_AddEmpty("spr_hero");
    CSprite* sprite = Sprite_Get(hero);
    sprite->SetKind(SPRITE_KIND_SKELETON);
    sprite->frameCount = SPRITE_SKELETON_FRAMES;
    sprite->SetSkeletonData(skeleton_glue_test::MakeSkeleton());
    ASSERT_NE(sprite->GetSkeletonData(), nullptr);
    struct Case {
        float speed;
        int32_t speedType;
        int32_t frames;
    };
    // Speeds of type 1 need the game speed to turn seconds into frames: 2 s at 60 steps a second
    // and 1 frame a step make 120. Type 0 uses the sprite's speed alone, so 2 s at 12.5 make 25.
    GameSpeed::SetFPS(60);
    for (const Case& c : {Case{30.0f, 0, 60}, Case{12.5f, 0, 25}, Case{1.0f, 1, 120}}) {
        SCOPED_TRACE(c.speed);
        SetSpeed(hero, c.speed, c.speedType);
        EXPECT_EQ(Sprite_GetFrameCount(hero), c.frames);
    }
    GameSpeed::SetFPS(0);

    // The element's frame wraps there, not at the sprite's nominal frames.
    SetSpeed(hero, 30.0f, 0);
    // With the game speed back at 0 the length is still 60 frames, as type 0 does not depend on
    // it. One step at a rate of 30 adds 30/30 = 1, so 59.5 becomes 60.5 and wraps to 0.5. This
    // counts on a new element having an image speed of 1.
    CLayerSpriteElement* e = SpriteElement(hero, 59.5f);
    Room_UpdateLayerAnimation(room_, 30.0);
    EXPECT_EQ(e->m_ImageIndex, 0.5f);
}

} // namespace
