// Tracks and entries: events (once per pass, across loops, none on a rewind,
// on their track), listeners that change the state, mixes ending, empty
// tracks, attachment, draw-order and colour keys, skins and bone spaces.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "tests/engine/Files/Animation/Runtime/SkeletonFixture.h"

namespace {

using namespace SkeletonFixture;

struct Heard {
    std::string name;
    int intValue;
    std::string text;
    int track;
};

// Members are built in declaration order, each from the ones above it, so the order matters. The
// destructor body releases state, mixes and skeleton first; the loaded data goes afterwards, when
// the members themselves are destroyed.
struct Rig {
    std::unique_ptr<Loaded> loaded = LoadArm();
    spSkeleton* skeleton = spSkeleton_create(loaded->data);
    spAnimationStateData* mixes = spAnimationStateData_create(loaded->data);
    spAnimationState* state = spAnimationState_create(mixes);
    std::vector<Heard> heard;
    ~Rig()
    {
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(mixes);
        spSkeleton_dispose(skeleton);
    }
    Rig()
    {
        // The listener captures nothing, so it finds its Rig through this pointer.
        state->rendererObject = this;
        state->listener = [](spAnimationState* s, spEventType type, spTrackEntry* entry, spEvent* event) {
            // Any other notification, such as a start or an end, fails the test that uses this
            // listener. ASSERT_EQ returns from the lambda, which works because the lambda returns
            // void.
            ASSERT_EQ(type, SP_ANIMATION_EVENT);
            auto* rig = static_cast<Rig*>(s->rendererObject);
            rig->heard.push_back({event->data->name, event->intValue,
                                  event->hasString ? event->stringValue : event->data->stringValue, entry->trackIndex});
        };
    }
    // Moves time on, applies the pose, and returns the names heard during this step alone, in
    // order. The full records stay in heard until the next call. Step(0) applies again without
    // moving time.
    std::vector<std::string> Step(float delta)
    {
        heard.clear();
        spAnimationState_update(state, delta);
        spAnimationState_apply(state, skeleton);
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.name);
        return names;
    }
    // Gives the text "(none)" for an empty slot, so string comparisons get a real string. The slot
    // name must exist, since the found slot is read without a check.
    const char* Shown(const char* slot) const
    {
        const spSlot* s = spSkeleton_findSlot(skeleton, slot);
        return s->attachment != nullptr ? s->attachment->name.c_str() : "(none)";
    }
};

using Names = std::vector<std::string>;

TEST(SkeletonAnimationState, EventsFireOncePerPassAcrossLoops)
{
    Rig rig;
    // Wave lasts 2 seconds and has three events: a step at 0, a second step by 0.6 and a hit by
    // 1.6. The track time below runs 0, 0, 0.6, 1.6, 2.2, 6.2.
    spAnimationState_setAnimationByName(rig.state, 1, "wave", 1);
    EXPECT_EQ(rig.Step(0), (Names{"step"}));  // the key at 0, on the first apply
    EXPECT_EQ(rig.Step(0), Names{});
    EXPECT_EQ(rig.Step(0.6f), (Names{"step"}));
    EXPECT_EQ(rig.heard[0].intValue, 2);
    EXPECT_EQ(rig.heard[0].track, 1);
    EXPECT_EQ(rig.Step(1.0f), (Names{"hit"}));
    EXPECT_EQ(rig.heard[0].intValue, 3);  // the event's own value
    EXPECT_EQ(rig.heard[0].text, "bang");
    EXPECT_EQ(rig.Step(0.6f), (Names{"step"}));  // wrapped to 0.2: the key at 0
    // From 2.2 to 6.2 the track crosses two loop ends. Starting 0.2 into a loop it hears step,
    // hit, then the step at 0 of the next loop, and the same three again.
    EXPECT_EQ(rig.Step(4.0f), (Names{"step", "hit", "step", "step", "hit", "step"}));
    // A jump over a great many loops passes the events of the last ones only.
    const size_t passed = rig.Step(1e6f).size();
    // A million seconds is 500000 loops, or 1.5 million events if all were heard. The accepted
    // count is 189 to 192, the events of 63 to 64 loops.
    EXPECT_LE(passed, 64u * 3);
    EXPECT_GE(passed, 63u * 3);

    // Turning time back by hand passes nothing.
    spAnimationState_getCurrent(rig.state, 1)->trackTime -= 1.5f;
    EXPECT_EQ(rig.Step(0), Names{});
    EXPECT_EQ(rig.Step(0.1f), Names{});
}

TEST(SkeletonAnimationState, ListenerMayReplaceTheEntryItHears)
{
    Rig rig;
    // Takes the place of Rig's own listener, so nothing is added to heard in this test.
    rig.state->listener = [](spAnimationState* s, spEventType, spTrackEntry* entry, spEvent*) {
        // The entry stays readable while its events are heard.
        EXPECT_EQ(entry->animation->name, "wave");
        // This replaces the current entry while apply is still handing out that entry's events.
        // The later events must still arrive with the old "wave" entry, even though the track
        // already holds "walk".
        spAnimationState_setAnimationByName(s, entry->trackIndex, "walk", 1);
        spAnimationState_clearTrack(s, 3);
    };
    spAnimationState_setAnimationByName(rig.state, 0, "wave", 0);
    // Exactly wave's length without looping, so one apply passes all three of its events.
    spAnimationState_update(rig.state, 2);
    spAnimationState_apply(rig.state, rig.skeleton);  // three events, each replacing the entry
    ASSERT_NE(spAnimationState_getCurrent(rig.state, 0), nullptr);
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 0)->animation->name, "walk");
}

TEST(SkeletonAnimationState, MixesEndAndEmptyTracksClear)
{
    Rig rig;
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(rig.mixes, rig.loaded->data->animations[0],
                                                rig.loaded->data->animations[1]),
                    0);
    // A mix has a direction: this sets wave to walk and leaves walk to wave at the default of 0,
    // which the checks below rely on.
    spAnimationStateData_setMixByName(rig.mixes, "wave", "walk", 0.25f);
    spAnimationStateData_setMixByName(rig.mixes, "wave", "nothing", 1);  // ignored

    spTrackEntry* wave = spAnimationState_setAnimationByName(rig.state, 0, "wave", 1);
    // Replaced before it was ever shown: no mix.
    spTrackEntry* walk = spAnimationState_setAnimationByName(rig.state, 0, "walk", 1);
    // Wave to walk does have a mix of 0.25, but wave was set and replaced without an apply in
    // between, so there is no pose to fade from.
    EXPECT_EQ(walk->mixingFrom, nullptr);
    rig.Step(0.1f);
    wave = spAnimationState_setAnimationByName(rig.state, 0, "wave", 1);
    EXPECT_EQ(wave->mixingFrom, nullptr);  // walk -> wave has no mix
    rig.Step(0.1f);
    walk = spAnimationState_setAnimationByName(rig.state, 0, "walk", 1);
    // This time wave was applied by the step before, so the same change does mix.
    ASSERT_NE(walk->mixingFrom, nullptr);
    EXPECT_FLOAT_EQ(walk->mixDuration, 0.25f);
    // The mix has run 0.2 of its 0.25 seconds here, so wave is still attached. The next step
    // brings it to 0.3, past the end, and mixingFrom becomes null.
    rig.Step(0.2f);
    EXPECT_NE(walk->mixingFrom, nullptr);
    rig.Step(0.1f);
    EXPECT_EQ(walk->mixingFrom, nullptr);

    // An empty animation fades the track out, then leaves it empty.
    spTrackEntry* empty = spAnimationState_setEmptyAnimation(rig.state, 0, 0.5f);
    EXPECT_EQ(empty->animation, spAnimationState_emptyAnimation());
    rig.Step(0.25f);
    // At 0.25 of the 0.5 second fade the empty entry is still current. After the next step the
    // fade stands at 0.55 and the track is null, so the empty pointer must not be read from there
    // on.
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 0), empty);
    rig.Step(0.3f);
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 0), nullptr);
    spAnimationState_setAnimationByName(rig.state, 0, "walk", 1);
    rig.Step(0.1f);
    spAnimationState_setEmptyAnimation(rig.state, 0, 0);
    // With a fade of 0 the track clears on the next step even though no time passes.
    rig.Step(0);
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 0), nullptr);
    // Apply returns 0 when no track has anything to apply.
    EXPECT_EQ(spAnimationState_apply(rig.state, rig.skeleton), 0);

    spAnimationState_setAnimationByName(rig.state, 2, "walk", 1);
    spAnimationState_clearTrack(rig.state, 2);
    // Clearing a negative track, or one beyond those in use, must change nothing.
    spAnimationState_clearTrack(rig.state, -1);
    spAnimationState_clearTrack(rig.state, 50);
    EXPECT_EQ(spAnimationState_getCurrent(rig.state, 2), nullptr);
    // A track index of 1048576 is refused with null instead of growing the track list that far. An
    // unknown animation name also gives null.
    EXPECT_EQ(spAnimationState_setAnimationByName(rig.state, 1 << 20, "walk", 1), nullptr);
    EXPECT_EQ(spAnimationState_setAnimationByName(rig.state, 0, "nothing", 1), nullptr);
}

TEST(SkeletonAnimationState, ZeroLengthAndNonFiniteTimesStayFinite)
{
    Rig rig;
    // "still" has a duration of 0, so looping it cannot simply take the time modulo the length.
    spAnimationState_setAnimationByName(rig.state, 0, "still", 1);
    spAnimationState_update(rig.state, INFINITY);
    spAnimationState_update(rig.state, NAN);
    spAnimationState_update(rig.state, 0.5f);
    spAnimationState_apply(rig.state, rig.skeleton);
    spSkeleton_updateWorldTransform(rig.skeleton);
    // Exactly 0.5 shows that the infinite and NaN steps were dropped. Had either been added, no
    // later finite step could have brought the time back to a finite value.
    EXPECT_FLOAT_EQ(spAnimationState_getCurrent(rig.state, 0)->trackTime, 0.5f);
    for (const spBone* bone : rig.skeleton->bones) EXPECT_TRUE(std::isfinite(bone->worldX) && std::isfinite(bone->a));
}

TEST(SkeletonAnimationState, DiscreteAndColourKeys)
{
    Rig rig;
    spAnimationState_setAnimationByName(rig.state, 0, "walk", 1);
    // Walk lasts 1 second. The steps put it at 0.25, before the attachment and draw-order keys,
    // then at 0.6, after them, then at 1.1, which loops to 0.1.
    rig.Step(0.25f);
    EXPECT_STREQ(rig.Shown("body"), "body");
    EXPECT_EQ(rig.skeleton->drawOrder, rig.skeleton->slots);
    rig.Step(0.35f);
    EXPECT_STREQ(rig.Shown("body"), "(none)");
    std::vector<std::string> order;
    for (const spSlot* slot : rig.skeleton->drawOrder) order.push_back(slot->data->name);
    // The setup order is body, clip, head, skin, flat, glow, hitbox. The key moves body down three
    // places and glow up four.
    EXPECT_EQ(order, (Names{"clip", "glow", "head", "body", "skin", "flat", "hitbox"}));
    rig.Step(0.5f);  // looped to 0.1: before the first keys again
    EXPECT_STREQ(rig.Shown("body"), "body");
    // Before the first key the setup order and attachment return, instead of the last keyed ones
    // staying from the previous loop.
    EXPECT_EQ(rig.skeleton->drawOrder, rig.skeleton->slots);

    spAnimationState_setAnimationByName(rig.state, 0, "wave", 1);
    rig.Step(0.5f);
    const spSlot* glow = spSkeleton_findSlot(rig.skeleton, "glow");
    ASSERT_NE(glow->darkColor, nullptr);
    // Halfway from 1 to 128/255 (about 0.502), which is about 0.751.
    EXPECT_NEAR(glow->color.r, 1 - 0.5 * (1 - 128 / 255.0), 1e-5);
    EXPECT_NEAR(glow->darkColor->r, 0.5, 1e-5);
    // The setup dark colour has a green of 0x40/255, so a 0 here shows that the keys replace the
    // setup value and do not add to it.
    EXPECT_NEAR(glow->darkColor->g, 0, 1e-6);
    const spSlot* head = spSkeleton_findSlot(rig.skeleton, "head");
    // Three quarters of the setup alpha: 0.753 * 0.75 is about 0.565.
    EXPECT_NEAR(head->color.a, 0.75 * 0xc0 / 255.0, 1e-5);
    // A higher track lays its keys over the pose below.
    spAnimationState_setAnimationByName(rig.state, 1, "walk", 1);
    rig.Step(0.5f);
    // The step takes track 0 to 1.0 and track 1 to 0.5. The expected angle is -27.5, half of a 35
    // degree span up from -45.
    EXPECT_NEAR(spSkeleton_findBone(rig.skeleton, "lower")->rotation, -45 + 35 * 0.5, 1e-4);
    EXPECT_NEAR(spSkeleton_findBone(rig.skeleton, "upper")->rotation, 90, 1e-4);
}

TEST(SkeletonSkeleton, SkinsAttachmentsAndBoneSpaces)
{
    Rig rig;
    spSlot* body = spSkeleton_findSlot(rig.skeleton, "body");
    spAttachment* plain = body->attachment;
    // An unknown skin name returns 0; a known one returns 1 and swaps the attachments on show, as
    // the changed body pointer proves.
    EXPECT_EQ(spSkeleton_setSkinByName(rig.skeleton, "nothing"), 0);
    EXPECT_EQ(spSkeleton_setSkinByName(rig.skeleton, "alt"), 1);
    ASSERT_NE(body->attachment, plain);
    EXPECT_EQ(static_cast<spRegionAttachment*>(body->attachment)->path, "glow");
    // Slots the skin lacks still find the default skin's attachments.
    EXPECT_EQ(spSkeleton_setAttachment(rig.skeleton, "head", "head"), 1);
    EXPECT_EQ(spSkeleton_setAttachment(rig.skeleton, "head", "missing"), 0);
    EXPECT_EQ(spSkeleton_setAttachment(rig.skeleton, "missing", "head"), 0);
    // A null name empties the slot and counts as success, unlike the unknown names above.
    EXPECT_EQ(spSkeleton_setAttachment(rig.skeleton, "head", nullptr), 1);
    EXPECT_STREQ(rig.Shown("head"), "(none)");
    spSkeleton_setSlotsToSetupPose(rig.skeleton);
    EXPECT_STREQ(rig.Shown("head"), "head");

    // A combined skin shares its parts' attachments.
    spSkin* both = spSkin_create("both");
    spSkin_addSkin(both, rig.loaded->data->defaultSkin);
    spSkin_addSkin(both, spSkeletonData_findSkin(rig.loaded->data, "alt"));
    // Both parts hold a "body" attachment for this slot. The one from "alt", added last, wins.
    EXPECT_EQ(spSkin_getAttachment(both, body->data->index, "body"), body->attachment);
    spSkeleton_setSkin(rig.skeleton, both);
    // Detach the skin before disposing it, or the skeleton would keep a pointer to freed memory.
    // The attachments belong to the loaded skins and are still shown after this.
    spSkeleton_setSkin(rig.skeleton, nullptr);
    spSkin_dispose(both);

    // The y direction is one setting for the whole process, so it is switched back straight after
    // the update. The checks below read the world values that this update stored.
    spBone_setYDown(1);
    spSkeleton_updateWorldTransform(rig.skeleton);
    spBone_setYDown(0);
    const spBone* hand = spSkeleton_findBone(rig.skeleton, "hand");
    float worldX, worldY, localX, localY;
    // A bone's x and y are given in its parent's space, so passing them through the parent's world
    // transform must land on the bone's own world position. The call after it goes back the other
    // way.
    spBone_localToWorld(hand->parent, hand->x, hand->y, &worldX, &worldY);
    EXPECT_NEAR(worldX, hand->worldX, 1e-3);
    EXPECT_NEAR(worldY, hand->worldY, 1e-3);
    spBone_worldToLocal(hand->parent, worldX, worldY, &localX, &localY);
    EXPECT_NEAR(localX, hand->x, 1e-3);
    EXPECT_NEAR(localY, hand->y, 1e-3);
    EXPECT_NEAR(spBone_getWorldScaleX(rig.skeleton->root), 1, 1e-6);
    EXPECT_NEAR(spBone_getWorldRotationX(rig.skeleton->root), -5, 1e-4);  // y down turns the other way

    spSkeletonBounds* bounds = spSkeletonBounds_create();
    // The hitbox slot holds the skeleton's one bounding box. Without it the bounds are empty, and
    // a point query must return null.
    spSkeleton_setAttachment(rig.skeleton, "hitbox", nullptr);
    spSkeletonBounds_update(bounds, rig.skeleton, 1);
    EXPECT_EQ(bounds->count, 0);
    EXPECT_EQ(spSkeletonBounds_containsPoint(bounds, 0, 0), nullptr);
    spSkeletonBounds_dispose(bounds);
}

} // namespace
