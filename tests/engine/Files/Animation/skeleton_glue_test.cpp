// The skeleton glue: kind-2 payloads, frames turned into track time (wraps,
// rewinds, repeated poses), mixing, animation events reaching the instance,
// attachments, bounds and collision shapes.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/engine/Files/Animation/SkeletonGlueFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WorldFixture.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/SpriteChunkWriter.h"
#include "tools/datafile/TextureChunkWriter.h"

using namespace skeleton_glue_test;
using namespace world_test;

namespace {

// Version 0 is in the loop too and must load like the other three, with the same page count and
// number of animations.
TEST(SkeletonPayload, VersionsOneToThreeLoadAndTheRecordStaysScrambled)
{
    for (uint32_t version : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> bytes = Payload(version);
        // Taken before the load, so a loader that casts the const away and unscrambles the texts
        // in place shows up as a difference between the two vectors.
        const std::vector<uint8_t> before = bytes;
        CSkeletonSprite sprite;
        ASSERT_TRUE(sprite.LoadFromData(bytes.data(), bytes.size(), nullptr, 0)) << CSkeletonSprite::LastError();
        EXPECT_TRUE(sprite.IsValid());
        EXPECT_EQ(sprite.GetAtlasPageCount(), 1);
        EXPECT_EQ(sprite.GetData()->animations.size(), 4u);
        // The texts are unscrambled into copies: the game data is not written.
        EXPECT_EQ(bytes, before);
    }
}

// A refused payload has to leave the sprite invalid and an error text behind. The first cases
// patch single header fields of a good payload; the later ones pass a bad version or bad texts to
// Payload.
TEST(SkeletonPayload, CorruptPayloadsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"too short", {1, 2, 3}});
    // The vector is built afresh before each patch, so a case carries one broken field and cannot
    // be refused because of the field broken before it.
    std::vector<uint8_t> v = Payload(3);
    // Low byte first this reads 0x7FFFFFFF, the largest signed 32-bit value: adding any offset to
    // it in signed arithmetic would overflow, so the check has to compare it with the bytes that
    // remain.
    v[8] = 0xFF, v[9] = 0xFF, v[10] = 0xFF, v[11] = 0x7F; // JSON length past the end
    cases.push_back({"json length", v});
    v = Payload(3);
    // Low byte first this is 0xFFFFFFF0, or -16 as a signed number. An end computed in 32 bits as
    // offset plus length would wrap to 16 below the offset and pass for a position inside the
    // payload.
    v[12] = 0xF0, v[13] = 0xFF, v[14] = 0xFF, v[15] = 0xFF; // atlas length past the end
    cases.push_back({"atlas length", v});
    v = Payload(3);
    v[16] = 0xFF, v[17] = 0xFF, v[18] = 0xFF, v[19] = 0x0F; // page count
    cases.push_back({"page count", v});
    cases.push_back({"version 4", Payload(4)});
    cases.push_back({"json text", Payload(3, "{\"bones\": [")});
    cases.push_back({"atlas text", Payload(3, kJson, "page a\nsize 0 0\n")});
    cases.push_back({"ik constraint", Payload(3, "{\"bones\": [{\"name\": \"r\"}], \"ik\": [{\"name\": \"x\"}]}")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each case: IsValid then speaks of this load and not of an earlier one.
        CSkeletonSprite sprite;
        EXPECT_FALSE(sprite.LoadFromData(c.bytes.data(), c.bytes.size(), nullptr, 0));
        EXPECT_FALSE(sprite.IsValid());
        EXPECT_STRNE(CSkeletonSprite::LastError(), "");
    }
}

// Puts one skeleton under test in two places. The sprite holds data_, and instance_ may build its
// own skeleton from it through the sprite; skeleton_ is a separate one over the same data_, which
// tests pose directly. Posing skeleton_ therefore does not move the skeleton instance_ collides or
// draws with.
class SkeletonGlueTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Game speed and sprite speed are both 30, so frame n lies at n / 30 seconds. The walk
        // animation's 60 frames last 2 seconds, and its event key at 1 second is frame 30, which
        // is why many tests pose frame 31 to pass it.
        GameSpeed::SetFPS(30);
        MakeObject(0);
        // The last argument is the index into Handlers: animation updates run Handlers[0] and
        // animation events run Handlers[1]. Tests that count calls rely on this pairing.
        AddEvent(0, EventKind_OtherEvent, SkeletonEvent_AnimationUpdate, 0);
        AddEvent(0, EventKind_OtherEvent, SkeletonEvent_AnimationEvent, 1);
        FinishObjects();
        spriteIndex_ = Sprite_AddEmpty("spr_hero");
        sprite_ = Sprite_Get(spriteIndex_);
        sprite_->SetKind(SPRITE_KIND_SKELETON);
        sprite_->playbackSpeed = 30;
        sprite_->playbackSpeedType = 0;
        data_ = MakeSkeleton();
        // A fatal failure here leaves SetUp and skips the test body, so no test runs on a null
        // data_. TearDown still runs, with skeleton_ empty.
        ASSERT_NE(data_, nullptr) << CSkeletonSprite::LastError();
        sprite_->SetSkeletonData(data_);
        instance_ = Spawn(0, 100, 100);
        instance_->SetSpriteIndex(spriteIndex_);
        skeleton_ = std::make_unique<CSkeletonInstance>(data_);
    }
    void TearDown() override
    {
        // CurrentInstance is a global that tests point at instance_; it is cleared before the
        // world that holds the instance goes away.
        CurrentInstance = nullptr;
        // The skeleton was built over data_, which was handed to the sprite, so it has to go
        // before the sprites are freed.
        skeleton_.reset();
        Sprite_FreeAll();
        GameSpeed::SetFPS(0);
        WorldTest::TearDown();
    }

    // Gives NAN when the track plays nothing. NAN fails equality, near and finite checks alike, so
    // an empty track cannot pass for one at time 0.
    float TrackTime(int track = 0) const
    {
        const spTrackEntry* e = spAnimationState_getCurrent(skeleton_->GetState(), track);
        return e != nullptr ? e->trackTime : NAN;
    }
    // Poses at scale 1 and angle 0 and passes on Update's answer: true when a new pose was made,
    // false when the frame repeats the last one. Without an instance no events are run.
    bool Pose(float frame, CInstance* instance = nullptr)
    {
        return skeleton_->Update(frame, 1, 1, 0, instance, sprite_);
    }
    // A 4 x 4 plain sprite whose box covers it, to draw or mask with.
    static int32_t AddBlockSprite(const char* name)
    {
        const int32_t index = Sprite_AddEmpty(name);
        CSprite* block = Sprite_Get(index);
        block->width = 4;
        block->height = 4;
        // The box edges are inclusive pixel positions: 0 to 3 covers four pixels, so 4 would make
        // the box one pixel too large.
        block->bboxRight = 3;
        block->bboxBottom = 3;
        return index;
    }

    int spriteIndex_ = -1;
    CSprite* sprite_ = nullptr;
    CSkeletonSprite* data_ = nullptr;
    CInstance* instance_ = nullptr;
    std::unique_ptr<CSkeletonInstance> skeleton_;
};

// A new skeleton already plays walk on track 0 without any SetAnimation call. Frame 75 of its 60
// frames becomes 75 - 60 = 15, both in m_lastFrame and in the track.
TEST_F(SkeletonGlueTest, FramesWrapIntoTheAnimationLength)
{
    EXPECT_EQ(skeleton_->GetTrackAnimationName(0), "walk");
    EXPECT_FLOAT_EQ(skeleton_->GetFrameCount(0, sprite_), 60);
    EXPECT_TRUE(Pose(75));
    EXPECT_FLOAT_EQ(skeleton_->m_lastFrame, 15);
    skeleton_->GetState(); // the pose is at 15 frames into the loop
    EXPECT_NEAR(skeleton_->GetTrackFrame(0), 15, 1e-3);
    // A plain remainder would keep the sign and give -5; the wrapped frame has to lie from 0 up to
    // the length, hence -5 + 60 = 55.
    EXPECT_NEAR(FModPositive(-5, 60), 55, 1e-5);
    // A length of 0 hands the value back unchanged, where fmod would give NaN and spread it into
    // the track time.
    EXPECT_EQ(FModPositive(7, 0), 7);
}

// Going from frame 59 to frame 0 counts as one step forward: the track gains 1/30 s and does not
// lose 59/30 s. Track time itself keeps growing past the 2 seconds of the loop, which is why the
// test compares differences and not absolute times.
TEST_F(SkeletonGlueTest, StepsAcrossTheWrapAdvanceOneFrameEach)
{
    Pose(58);
    float last = TrackTime();
    for (float frame : {59.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(frame);
        Pose(frame);
        EXPECT_NEAR(TrackTime() - last, 1.0f / 30, 1e-4);
        last = TrackTime();
    }
}

// A smaller frame number is ambiguous: it may be playback in reverse or a forward run that passed
// the end of the loop. m_lastDirection, left by the step before, settles which of the two it is.
TEST_F(SkeletonGlueTest, BackwardStepsRewindUnlessTheLastStepWentForward)
{
    Pose(12);
    Pose(10); // a backward step: direction -1
    EXPECT_EQ(skeleton_->m_lastDirection, -1);
    float before = TrackTime();
    Pose(5);
    // The step before went backward, so 10 to 5 takes 5 frames off the track time.
    EXPECT_NEAR(TrackTime() - before, -5.0f / 30, 1e-4);

    Pose(4);
    Pose(10); // forward
    EXPECT_EQ(skeleton_->m_lastDirection, 1);
    before = TrackTime();
    Pose(5);
    // The same step from 10 to 5 after a forward one is read as passing the end: 50 frames up to
    // 60 and 5 more, so the track gains 55/30 s.
    EXPECT_NEAR(TrackTime() - before, 55.0f / 30, 1e-4);
}

TEST_F(SkeletonGlueTest, ARepeatedPoseChangesNothingButStillRunsTheUpdateEvent)
{
    int updates = 0, events = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++updates; };
    Handlers[1] = [&](CInstance*, CInstance*) { ++events; };
    // Events are delivered only while the instance is the one being stepped; without this line
    // both counters would stay at 0.
    CurrentInstance = instance_;
    EXPECT_TRUE(Pose(31, instance_)); // passes the event key at 1 s
    EXPECT_EQ(events, 1);
    EXPECT_EQ(updates, 1);
    const float time = TrackTime();
    spSkeleton* skeleton = skeleton_->GetSkeleton();
    skeleton->bones[1]->rotation = 123; // a world refresh without re-posing keeps it
    // The repeat answers false, leaves the track time alone and does not pass the event key a
    // second time, yet the update event still runs, as a handler may move bones by hand on each
    // step.
    EXPECT_FALSE(Pose(31, instance_));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(TrackTime(), time);
    // The test wrote rotation and not arotation, so the 123 found here was carried over by the
    // second call: bone transforms are refreshed even when the animation is not applied again.
    EXPECT_FLOAT_EQ(skeleton->bones[1]->arotation, 123);
    // Without an instance nothing runs at all.
    EXPECT_FALSE(Pose(31));
    EXPECT_EQ(updates, 2);
}

// The answer of SetAnimation tells whether a mix carries the old animation into the new one, not
// whether the change worked: idle does start here although the call answers false. An unknown name
// answers false as well, but leaves the current animation playing.
TEST_F(SkeletonGlueTest, AnAnimationWithoutMixAnswersFalseAndReposesAtZero)
{
    Pose(20);
    EXPECT_FALSE(skeleton_->SetAnimation("idle", true, instance_));
    EXPECT_TRUE(skeleton_->m_force);
    EXPECT_EQ(skeleton_->m_lastFrame, 0);
    EXPECT_EQ(skeleton_->GetTrackAnimationName(0), "idle");
    // m_lastFrame is already 0, so frame 0 would look like a repeat and be skipped, leaving the
    // old animation's pose; m_force makes it pose all the same.
    EXPECT_TRUE(Pose(0));
    EXPECT_NEAR(TrackTime(), 0, 1e-6);
    EXPECT_FALSE(skeleton_->SetAnimation("nothing", true, instance_));
    EXPECT_EQ(skeleton_->GetTrackAnimationName(0), "idle");

    // A mix has a direction. This one leads from idle, which is playing, to walk, so the change to
    // walk now answers true.
    skeleton_->SetMix("idle", "walk", 0.5f);
    EXPECT_TRUE(skeleton_->SetAnimation("walk", true, instance_));
}

// The event's details travel in a map whose id stands in EventContext.event_data. It lives only
// while the event runs, so the handler copies what it needs, and the checks after the pose find
// the map gone and event_data back at -1.
TEST_F(SkeletonGlueTest, ATrackOneEventReachesTheInstanceWithItsMap)
{
    skeleton_->SetAnimationExt("walk", 1, true, instance_);
    std::string name;
    double track = -1, integer = -1;
    int32_t map = -1;
    Handlers[1] = [&](CInstance* self, CInstance* other) {
        EXPECT_EQ(self, instance_);
        EXPECT_EQ(other, instance_);
        map = EventContext.event_data;
        CDS_Map* m = DsMap_Get(map);
        // A fatal assertion returns from the handler alone; the test goes on, and the starting
        // values of -1 and an empty name then make the later checks fail.
        ASSERT_NE(m, nullptr);
        RValue key{};
        RValue_MakeString(&key, "track");
        track = m->Find(key)->value.val;
        // The key owns a string, which is released before RValue_MakeString writes the next one
        // over it.
        key.Free();
        RValue_MakeString(&key, "integer");
        integer = m->Find(key)->value.val;
        key.Free();
        RValue_MakeString(&key, "name");
        name = RValueString::Text(m->Find(key)->value.pStr);
        key.Free();
    };
    CurrentInstance = instance_;
    int calls = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++calls; };
    // Frame 29 lies just before the key at frame 30 on both tracks, so the step to 31 is the one
    // that passes it.
    Pose(29, instance_);
    // Track 0's walk passes its own key too: the last call is track 1's.
    Pose(31, instance_);
    EXPECT_EQ(name, "step");
    EXPECT_EQ(track, 1);
    EXPECT_EQ(integer, 1);
    ASSERT_GE(map, 0);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(EventContext.event_data, -1);
}

// A handler may destroy the event's map itself, and a map it makes next can be given the freed id.
// Cleaning up after the event by id alone would then destroy the handler's own map, so the
// replacement must still be found afterwards.
TEST_F(SkeletonGlueTest, AMapMadeInTheFreedSlotDuringTheEventSurvives)
{
    int32_t replacement = -1;
    Handlers[1] = [&](CInstance*, CInstance*) {
        DsMap_Destroy(EventContext.event_data);
        replacement = CreateDsMap(1, "mine", 1.0, nullptr);
    };
    CurrentInstance = instance_;
    Pose(31, instance_);
    ASSERT_GE(replacement, 0);
    EXPECT_NE(DsMap_Get(replacement), nullptr);
    // The map belongs to the test, which has to free it, since nothing in the event's clean-up
    // may.
    DsMap_Destroy(replacement);
}

// Passing the instance to Update is not enough: frame 31 passes the key, but CurrentInstance is
// not set, so the handler stays silent.
TEST_F(SkeletonGlueTest, EventsOnlyReachTheInstanceBeingStepped)
{
    int events = 0;
    Handlers[1] = [&](CInstance*, CInstance*) { ++events; };
    Pose(31, instance_); // no instance being stepped
    EXPECT_EQ(events, 0);
}

// Two divisions by zero must not reach the track time: wrapping into a loop of length 0, and
// turning frames into seconds at speed 0.
TEST_F(SkeletonGlueTest, RewindingALoopOfNoLengthAndASpriteOfNoSpeedStayFinite)
{
    skeleton_->SetAnimationExt("pose", 1, true, nullptr);
    Pose(12);
    Pose(10);
    // Five frames back are 5/30 = 0.167 s, more than the 0.05 s set here, so the rewind goes below
    // 0 and would have to wrap. With no length to wrap into, the time settles at 0. The poses 12
    // and 10 before it set the direction backward, so 5 is a rewind.
    spAnimationState_getCurrent(skeleton_->GetState(), 1)->trackTime = 0.05f;
    Pose(5); // 5 frames back take track 1 below 0
    EXPECT_TRUE(std::isfinite(TrackTime(1)));
    EXPECT_EQ(TrackTime(1), 0);

    sprite_->playbackSpeed = 0;
    const float frames = skeleton_->GetFrameCount(0, sprite_);
    EXPECT_TRUE(std::isfinite(frames));
    EXPECT_FLOAT_EQ(frames, 60); // the game speed stands in
    Pose(20);
    EXPECT_TRUE(std::isfinite(TrackTime()));
}

// Covers the calls by name. An unknown attachment name leaves the slot empty without a message, a
// null name empties it, and queries for unknown slots or animations answer with fixed values.
TEST_F(SkeletonGlueTest, AttachmentsSkinsAndSlots)
{
    ConsoleCapture capture;
    skeleton_->SetAttachment("hat", "nothing", false);
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "");
    EXPECT_EQ(ConsoleCapture::Text(), "");
    skeleton_->SetAttachment("hat", "cap", false); // found in another skin
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "cap");
    skeleton_->SetAttachment("hat", nullptr, false);
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "");
    // The slot was emptied just before, so with false the answer does not depend on what hat shows
    // at the moment.
    EXPECT_TRUE(skeleton_->HasAttachment("hat", "cap", false));
    EXPECT_FALSE(skeleton_->HasAttachment("hat", "cap", true));

    EXPECT_TRUE(skeleton_->AddAttachment("badge", -1, nullptr, 0, 0, 1, 1, 8, 8, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false));
    skeleton_->SetAttachment("hat", "badge", true);
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "badge");
    // The last argument allows replacing an attachment of the same name. With false a second add
    // is a script error; with true the slot showing the old one must go over to the new one.
    EXPECT_TRUE(skeleton_->AddAttachment("badge", -1, nullptr, 0, 0, 1, 1, 4, 4, 0, 0, 1, 1, 0, 0xFF, 1, true));
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "badge"); // the replacement took its place
    // Removing an attachment also empties the slots that show it, so none is left pointing at it.
    // A second removal finds nothing and answers false.
    EXPECT_TRUE(skeleton_->RemoveAttachment("badge"));
    EXPECT_EQ(skeleton_->GetAttachmentName("hat"), "");
    EXPECT_FALSE(skeleton_->RemoveAttachment("badge"));

    EXPECT_EQ(skeleton_->GetSkinName(), "default");
    skeleton_->SetSkinByName("red");
    EXPECT_EQ(skeleton_->GetSkinName(), "red");
    // A null name goes back to the default skin.
    skeleton_->SetSkinByName(nullptr);
    EXPECT_EQ(skeleton_->GetSkinName(), "default");

    EXPECT_EQ(skeleton_->GetSlotColour("body"), 0xFFFFFF);
    // The three bytes differ on purpose: if only the setter or only the getter swapped the outer
    // two, the colour would come back as 0xFF8000.
    skeleton_->SetSlotColour("body", 0x0080FF);
    skeleton_->SetSlotAlpha("body", 0.5f);
    EXPECT_EQ(skeleton_->GetSlotColour("body"), 0x0080FF);
    EXPECT_FLOAT_EQ(skeleton_->GetSlotAlpha("body"), 0.5f);
    // -1 cannot be a 24-bit colour, so a caller can tell a missing slot apart. Alpha has no such
    // value: a missing slot reads as fully opaque.
    EXPECT_EQ(skeleton_->GetSlotColour("none"), -1);
    EXPECT_FLOAT_EQ(skeleton_->GetSlotAlpha("none"), 1);

    std::vector<double> frames;
    EXPECT_TRUE(skeleton_->GetEventFrames("walk", "step", &frames));
    // The key's time is given in frames: 1 second at 30 frames a second is frame 30.
    EXPECT_EQ(frames, std::vector<double>{30});
    EXPECT_FALSE(skeleton_->GetEventFrames("walk", "jump", &frames));
    EXPECT_TRUE(ConsoleCapture::Contains("WARNING: Could not find event with name \"jump\" in animation \"walk\""));
    EXPECT_EQ(skeleton_->GetAnimationFrames("walk"), 60);
    EXPECT_EQ(skeleton_->GetAnimationFrames("nope"), 0);
}

TEST_F(SkeletonGlueTest, AddingACustomAttachmentTwiceIsAScriptError)
{
    EXPECT_TRUE(skeleton_->AddAttachment("badge", -1, nullptr, 0, 0, 1, 1, 8, 8, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false));
    ErrorSuppressed = true;
    // Cleared first, so a true value afterwards can only come from the second add. Suppression is
    // a global and is switched off again at the end for the tests that follow.
    ErrorSeenWhileSuppressed = false;
    EXPECT_FALSE(skeleton_->AddAttachment("badge", -1, nullptr, 0, 0, 1, 1, 8, 8, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false));
    EXPECT_TRUE(ErrorSeenWhileSuppressed);
    ErrorSuppressed = false;
}

TEST_F(SkeletonGlueTest, BoundsAndCollisionShapes)
{
    // The box is filled as left, top, right, bottom. The skeleton's bounds are a 20 x 20 square
    // around the root, so at (100, 100) it runs from 90 to 110.
    float box[4];
    ASSERT_TRUE(skeleton_->GetBoundingBox(0, 100, 100, 1, 1, 0, box, sprite_));
    EXPECT_NEAR(box[0], 90, 1e-4);
    EXPECT_NEAR(box[2], 110, 1e-4);
    EXPECT_TRUE(skeleton_->PointCollision(0, 100, 100, 1, 1, 0, 105, 95, sprite_));
    EXPECT_FALSE(skeleton_->PointCollision(0, 100, 100, 1, 1, 0, 115, 95, sprite_));
    EXPECT_TRUE(skeleton_->LineCollision(0, 100, 100, 1, 1, 0, 80, 100, 120, 100, sprite_));
    EXPECT_TRUE(skeleton_->RectangleCollision(0, 100, 100, 1, 1, 0, 105, 105, 130, 130, sprite_));
    EXPECT_FALSE(skeleton_->RectangleCollision(0, 100, 100, 1, 1, 0, 120, 120, 130, 130, sprite_));
    // This ellipse lies wholly inside the square and touches no edge, and still counts as a hit.
    EXPECT_TRUE(skeleton_->EllipseCollision(0, 100, 100, 1, 1, 0, 95, 95, 99, 99, sprite_));
    // An enormous ellipse is walked over the bounds' box only.
    const auto start = std::chrono::steady_clock::now();
    // Walked point by point, this ellipse of 2,000,000 by 2,000,000 would take 4 x 10^12 steps;
    // cut to the bounds it is about 20 x 20. The limit of 10 seconds is wide, so a slow machine
    // passes but a full walk does not.
    EXPECT_TRUE(skeleton_->EllipseCollision(0, 100, 100, 1, 1, 0, -1e6f, -1e6f, 1e6f, 1e6f, sprite_));
    EXPECT_FALSE(skeleton_->EllipseCollision(0, 100, 100, 1, 1, 0, 2e5f, 2e5f, 9e5f, 9e5f, sprite_));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Stretched 2 x 1 and turned by 90 degrees, the box is 20 wide and 40 high.
    ASSERT_TRUE(skeleton_->GetBoundingBox(0, 0, 0, 2, 1, 90, box, sprite_));
    EXPECT_NEAR(box[0], -10, 1e-3);
    EXPECT_NEAR(box[2], 10, 1e-3);
    EXPECT_NEAR(box[1], -20, 1e-3);
    EXPECT_NEAR(box[3], 20, 1e-3);
    EXPECT_EQ(skeleton_->GetNumBounds(), 1);
    std::string name;
    std::vector<float> points;
    EXPECT_TRUE(skeleton_->GetBounds(0, &name, &points));
    EXPECT_EQ(name, "box");
    // Eight numbers are four corners, each an x followed by a y. An index past the last polygon
    // answers false.
    EXPECT_EQ(points.size(), 8u);
    EXPECT_FALSE(skeleton_->GetBounds(5, &name, &points));

    CSkeletonInstance other(data_);
    other.Update(0, 1, 1, 0, nullptr, sprite_);
    // Posed again, because the last box was asked for with a stretch of 2 and an angle of 90, and
    // the comparison needs both skeletons upright at scale 1.
    skeleton_->Update(0, 1, 1, 0, nullptr, sprite_);
    // Shifted by (15, 5), two 20 x 20 squares still share a strip 5 wide and 15 high; shifted by
    // 50 they are 30 apart.
    EXPECT_TRUE(skeleton_->SkeletonCollision(0, 0, &other, 15, 5));
    EXPECT_FALSE(skeleton_->SkeletonCollision(0, 0, &other, 50, 0));
}

// The square turned by 45 degrees is a diamond: a point is inside when its x and y distances from
// (100, 100) add up to at most 14.14. For (109, 109) the sum is 18, a miss; for (112, 100) it is
// 12, a hit. The last argument chooses between this exact test and the box alone.
TEST_F(SkeletonGlueTest, InstancesCollidingBySkeletonUseTheirPosedPolygons)
{
    sprite_->SetCollisionKind(SPRITE_COLLISION_SKELETON);
    instance_->SetImageAngle(45);
    instance_->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    instance_->ComputeBoundingBox();
    // The 20 x 20 square turned by 45 degrees reaches 14.14 along the axes.
    EXPECT_NEAR(instance_->i_bbox.left, 100 - 14.142f, 1e-2);
    EXPECT_NEAR(instance_->i_bbox.right, 100 + 14.142f, 1e-2);
    EXPECT_NEAR(instance_->i_bbox.bottom, 100 + 14.142f, 1e-2);
    // Inside the box but outside the turned square, then inside both.
    EXPECT_FALSE(instance_->CollisionPoint(109, 109, true));
    EXPECT_TRUE(instance_->CollisionPoint(109, 109, false));
    EXPECT_TRUE(instance_->CollisionPoint(112, 100, true));
    EXPECT_FALSE(instance_->CollisionLine(108, 108, 113, 113, true));
    EXPECT_TRUE(instance_->CollisionLine(90, 100, 110, 100, true)); // wholly inside: a hit
    EXPECT_FALSE(instance_->CollisionRectangle(109, 109, 113, 113, true));
    EXPECT_TRUE(instance_->CollisionRectangle(98, 98, 102, 102, true)); // inside the square
    EXPECT_TRUE(instance_->CollisionRectangle(50, 50, 150, 150, true)); // around it
    EXPECT_TRUE(instance_->CollisionEllipse(95, 95, 105, 105, true));

    CInstance* other = Spawn(0, 120, 100);
    other->SetSpriteIndex(spriteIndex_);
    other->SetImageAngle(45);
    EXPECT_TRUE(instance_->CollidesWith(other));
    // The boxes end at 114.14 and begin at 113.86, so they overlap by 0.28. The diamonds would
    // need distances adding up to at most 28.28 and have 28 + 28 = 56.
    other->SetPosition(128, 128); // boxes meet, turned squares do not
    EXPECT_FALSE(instance_->CollidesWith(other));
    other->SetPosition(100, 100); // the same square on top: no edge crosses, still a hit
    EXPECT_TRUE(instance_->CollidesWith(other));
}

// The box asks for a skeleton only where one may count, yet every case that
// makes, drops or poses one still does: a skeleton sprite's instance gets its
// skeleton with its box, whatever the collision kind; a mask that collides by
// its skeleton gives the box; a skeleton kept after its sprite stopped being
// one is dropped by the next box.
TEST_F(SkeletonGlueTest, BoundingBoxesMakeDropAndUseSkeletonsAsTheSpritesSay)
{
    // The left edge tells which shape gave the box: the sprite's own box begins at the instance's
    // position, 100, and the skeleton's polygons 10 to the left of it, at 90.
    const int32_t blockIndex = AddBlockSprite("spr_block");
    struct Case {
        const char* name;
        int32_t collision; // the skeleton sprite's collision kind
        bool masked;       // the block sprite drawn, the skeleton sprite as mask
        float left;        // the box's left edge
        bool own;          // the instance holds its own skeleton afterwards
        bool mask;         // ... and a mask skeleton
    };
    const Case cases[] = {
        {"skeleton sprite colliding by box", SPRITE_COLLISION_BOX, false, 100, true, false},
        {"skeleton sprite colliding by skeleton", SPRITE_COLLISION_SKELETON, false, 90, true, false},
        {"skeleton mask colliding by skeleton", SPRITE_COLLISION_SKELETON, true, 90, false, true},
        {"skeleton mask colliding by box", SPRITE_COLLISION_BOX, true, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite_->SetCollisionKind(c.collision);
        // A new instance for each case, so a skeleton made for an earlier case cannot satisfy the
        // checks.
        CInstance* instance = Spawn(0, 100, 100);
        instance->SetSpriteIndex(c.masked ? blockIndex : spriteIndex_);
        // With -1 there is no separate mask and the drawn sprite also collides.
        instance->i_maskindex = c.masked ? spriteIndex_ : -1;
        instance->ComputeBoundingBox(true);
        EXPECT_NEAR(instance->i_bbox.left, c.left, 1e-4);
        EXPECT_EQ(instance->m_pSkeleton != nullptr, c.own);
        EXPECT_EQ(instance->m_pMaskSkeleton != nullptr, c.mask);
    }

    // Its sprite no longer a skeleton sprite, the instance lets its skeleton go.
    sprite_->SetCollisionKind(SPRITE_COLLISION_BOX);
    CInstance* instance = Spawn(0, 100, 100);
    instance->SetSpriteIndex(spriteIndex_);
    instance->ComputeBoundingBox(true);
    ASSERT_NE(instance->m_pSkeleton, nullptr);
    // The kind changes under an instance that already holds a skeleton; nothing tells the
    // instance, so the next box has to notice.
    sprite_->SetKind(SPRITE_KIND_BITMAP);
    instance->ComputeBoundingBox(true);
    EXPECT_EQ(instance->m_pSkeleton, nullptr);
    sprite_->SetKind(SPRITE_KIND_SKELETON);
}

// A box kept from a sprite that collided by its box is not reused once the
// sprite collides by its skeleton: after a move alone the box comes from the
// posed polygons, as it would for an instance that never had the other box.
TEST_F(SkeletonGlueTest, AKeptBoxGivesWayToTheSkeletonOnceTheSpriteCollidesByIt)
{
    const int32_t blockIndex = AddBlockSprite("spr_kept_block");
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "skeleton mask" : "skeleton sprite");
        sprite_->SetCollisionKind(SPRITE_COLLISION_BOX);
        CInstance* instance = Spawn(0, 100, 100);
        instance->SetSpriteIndex(masked ? blockIndex : spriteIndex_);
        instance->i_maskindex = masked ? spriteIndex_ : -1;
        // This box, starting at 100, is the shape the instance may keep and merely shift on later
        // moves.
        instance->ComputeBoundingBox(true);
        EXPECT_NEAR(instance->i_bbox.left, 100, 1e-4);
        sprite_->SetCollisionKind(SPRITE_COLLISION_SKELETON);
        // A kept box shifted along would start at 200. The polygons give 190 to 210, so the left
        // edge shows which one was used.
        instance->SetPosition(200, 100);
        EXPECT_FALSE(instance->ComputeBoundingBox()) << "a skeleton's box is no kept shape";
        EXPECT_NEAR(instance->i_bbox.left, 190, 1e-4);
        EXPECT_NEAR(instance->i_bbox.right, 210, 1e-4);
        EXPECT_EQ(instance->m_pMaskSkeleton != nullptr, masked);
    }
    sprite_->SetCollisionKind(SPRITE_COLLISION_BOX);
}

// Both orders are tried, since the skeleton may be on either side of CollidesWith. At (109, 109)
// the block's nearest corner has distances adding up to 18, beyond the turned square's 14.14,
// though it lies in the box; at (98, 98) the block sits over the centre.
TEST_F(SkeletonGlueTest, ASkeletonMeetsAMaskOnlyWhereThePolygonsCoverIt)
{
    sprite_->SetCollisionKind(SPRITE_COLLISION_SKELETON);
    instance_->SetImageAngle(45);
    instance_->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
    instance_->ComputeBoundingBox();
    // A 4 x 4 sprite whose one frame has no mask: solid.
    const int32_t blockIndex = AddBlockSprite("spr_block");
    CSprite* block = Sprite_Get(blockIndex);
    block->frameCount = 1;
    block->SetCollisionKind(SPRITE_COLLISION_PRECISE);
    CInstance* other = Spawn(0, 109, 109);
    other->SetSpriteIndex(blockIndex);
    // Inside the skeleton's box, outside its turned square: no hit either way round.
    EXPECT_FALSE(instance_->CollidesWith(other));
    EXPECT_FALSE(other->CollidesWith(instance_));
    other->SetPosition(98, 98);
    EXPECT_TRUE(instance_->CollidesWith(other));
    EXPECT_TRUE(other->CollidesWith(instance_));
    // Corner points of the overlap count: (111, 100) lies inside the square.
    other->SetPosition(111, 97);
    EXPECT_TRUE(other->CollidesWith(instance_));
}

// The hooks are plain function pointers, so the lambdas below cannot capture and keep their count
// out here. Of g_pageTexture only the address matters: it stands for a texture that is not null.
int g_drawnVertices = 0;
int g_pageTexture = 0;

TEST_F(SkeletonGlueTest, TheSpriteDrawOfAnInstancePosesItsOwnSkeleton)
{
    const SkeletonDrawHooks saved = Skeleton_DrawHooks;
    // Static because the drawing code writes its vertices after the hook has returned, so the
    // memory must outlive the call; a lambda without captures can also reach it. Each vertex takes
    // six 4-byte fields: u, v, colour, x, y and z.
    static std::vector<float> buffer;
    Skeleton_DrawHooks.allocVertices = [](int32_t, NativeTexture*, uint32_t, int32_t n) -> void* {
        g_drawnVertices += n;
        buffer.assign(static_cast<size_t>(n) * 6, 0.0f);
        return buffer.data();
    };
    Skeleton_DrawHooks.pageTexture = [](const spAtlasPage*, float rect[4]) {
        rect[0] = rect[1] = 0;
        rect[2] = rect[3] = 1;
        return reinterpret_cast<NativeTexture*>(&g_pageTexture);
    };
    // -1 means the shader has no tint uniform, so no tint is uploaded.
    Skeleton_DrawHooks.findTintUniform = [](const ShaderRecord*) { return -1; };
    int updates = 0, events = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++updates; };
    Handlers[1] = [&](CInstance*, CInstance*) { ++events; };
    g_drawnVertices = 0;
    sprite_->frameCount = SPRITE_SKELETON_FRAMES;
    instance_->i_imageindex = 31; // past walk's event key at 1 s
    sprite_->DrawInstance(instance_);
    EXPECT_EQ(g_drawnVertices, 6); // the body region
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(events, 1);
    ASSERT_NE(instance_->GetSkeleton(), nullptr);
    EXPECT_FLOAT_EQ(instance_->GetSkeleton()->m_lastFrame, 31);
    // The test never sets CurrentInstance, yet the events arrived: the draw sets it while posing
    // and puts it back afterwards.
    EXPECT_EQ(CurrentInstance, nullptr);
    // A plain sprite draw uses a temporary skeleton: no instance events.
    sprite_->Draw(10, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(g_drawnVertices, 12);
    EXPECT_EQ(updates, 1);
    // The hooks are global, so the saved ones go back before another test draws.
    Skeleton_DrawHooks = saved;
}

TEST_F(SkeletonGlueTest, ACopyPlaysTheSameAnimationInTheSameSkin)
{
    skeleton_->SetSkinByName("red");
    skeleton_->SetMix("walk", "idle", 0.25f);
    EXPECT_TRUE(skeleton_->AddAttachment("badge", -1, nullptr, 0, 0, 1, 1, 8, 8, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false));
    skeleton_->SetAttachment("hat", "badge", false);
    Pose(40);
    // Starts without data of its own; CopyFrom has to supply it from the source.
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(skeleton_.get());
    EXPECT_EQ(copy.GetTrackAnimationName(0), "walk");
    EXPECT_EQ(copy.GetSkinName(), "red");
    EXPECT_EQ(copy.GetAttachmentName("hat"), "badge");
    // The copy holds its own attachment object, so removing or replacing the badge in one skeleton
    // leaves the other's intact.
    EXPECT_NE(copy.FindCustomAttachment("badge"), skeleton_->FindCustomAttachment("badge"));
    EXPECT_FLOAT_EQ(copy.m_lastFrame, 40);
    EXPECT_FALSE(copy.m_force);
}

} // namespace

// ---- sprite records through the data-file writer -------------------------------------------

namespace {

// Builds a whole data file in memory and reads it back through the chunk readers. Tests that load
// more than once call TearDown by hand in between, and the framework calls it again at the end, so
// it has to work when everything is already released.
class SkeletonRecordTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Sprite_FreeAll();
        TPAG_Reset();
        Form_Close();
        ChunkTable_Clear();
        // The game data is detached while image_ still exists; the vector is destroyed only after
        // TearDown.
        GameData_SetImage(nullptr, 0);
    }

    bool Load(const SpriteChunkSkeleton& skeleton, int32_t recordVersion, std::string* error)
    {
        GameDataProject project;
        TextureChunkPage page;
        page.width = 64;
        page.height = 32;
        // 64 x 32 pixels of 4 bytes each, 8192 bytes, all opaque white.
        page.data = TextureChunk_RawImage(64, 32, std::vector<uint8_t>(64 * 32 * 4, 0xFF));
        project.textures = std::vector<TextureChunkPage>{page};
        TexturePageRecord entry;
        entry.width = entry.cropWidth = entry.untrimmedWidth = 64;
        entry.height = entry.cropHeight = entry.untrimmedHeight = 32;
        project.texturePageEntries = std::vector<TexturePageRecord>{entry};
        SpriteChunkSprite s;
        s.name = "spr_skeleton";
        s.version = recordVersion;
        s.kind = SPRITE_KIND_SKELETON;
        s.collisionKind = 0;
        s.skeleton = skeleton;
        project.sprites = std::vector<std::optional<SpriteChunkSprite>>{s};
        // Kept in a member and not a local, since GameData_SetImage is given a pointer and a
        // length, and the tests read the sprites after Load has returned.
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        ChunkTable_Register("SPRT", SPRT_Load);
        // The sprite chunk is read only when the form opened, so error keeps the first failure.
        return Form_Open(error) && ChunkTable_Read("SPRT", error);
    }

    static SpriteChunkSkeleton Skeleton(int32_t formatVersion)
    {
        SpriteChunkSkeleton k;
        k.formatVersion = formatVersion;
        k.json = kJson;
        k.atlas = kAtlas;
        k.pageEntries = {0};
        k.pages = {{64, 32, 0}};
        k.width = 64;
        k.height = 32;
        k.textureId = 7;
        return k;
    }

    std::vector<uint8_t> image_;
};

TEST_F(SkeletonRecordTest, KindTwoRecordsRoundTripThroughTheWriter)
{
    for (int32_t version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        std::string error;
        ASSERT_TRUE(Load(Skeleton(version), version, &error)) << error;
        const CSprite* sprite = Sprite_Get(0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_SKELETON);
        EXPECT_EQ(sprite->frameCount, SPRITE_SKELETON_FRAMES);
        const CSkeletonSprite* data = sprite->GetSkeletonData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->IsValid());
        EXPECT_EQ(data->GetData()->bones.size(), 2u);
        // Versions 2 and 3 take the page from the sprite's entry, version 1 from the record.
        EXPECT_EQ(data->GetAtlasPageTexture(0), version == 1 ? 7 : sprite->frames[0]->textureId);
        // Unloads before the next version, so Sprite_Get(0) there cannot find the sprite of this
        // one.
        TearDown();
    }
}

// One bad skeleton does not refuse the file: Load succeeds and the sprite exists, but it has no
// skeleton data, and the console names the sprite and the cause. Code that uses a skeleton sprite
// must therefore expect null data.
TEST_F(SkeletonRecordTest, ACorruptRecordLeavesTheSpriteWithoutSkeleton)
{
    ConsoleCapture capture;
    SpriteChunkSkeleton k = Skeleton(3);
    // Writes a false length in front of a good atlas text, so the length check is what refuses the
    // record.
    k.atlasLengthOverride = 0x7FFFFFFF;
    std::string error;
    ASSERT_TRUE(Load(k, 3, &error)) << error;
    ASSERT_NE(Sprite_Get(0), nullptr);
    EXPECT_EQ(Sprite_Get(0)->GetSkeletonData(), nullptr);
    EXPECT_TRUE(ConsoleCapture::Contains("Spine Error Detected: spr_skeleton - skeleton texts run past the record"));
    TearDown();
    k = Skeleton(3);
    k.pageCountOverride = 0x10000000;
    ASSERT_TRUE(Load(k, 3, &error)) << error;
    EXPECT_EQ(Sprite_Get(0)->GetSkeletonData(), nullptr);
}

} // namespace

// ---- skeleton files ------------------------------------------------------------------------

namespace {

// Writes a 16-byte header, the four letters and three 32-bit numbers with the low byte first (2
// becomes 02 00 00 00), then the filler. The amount of filler is given apart from width and
// height, so a test can make a header that claims more than the file holds.
std::string RawPage(uint32_t width, uint32_t height, size_t pixelBytes)
{
    std::string bytes = "RAW ";
    for (uint32_t v : {width, height, 0u}) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
    }
    bytes.append(pixelBytes, '\x7F');
    return bytes;
}

TEST(SkeletonFiles, AtlasAndJsonBesideEachOtherLoadWithTheirLogLines)
{
    RunnerState_MarkMainThread();
    AreaFolders areas;
    areas.bundle.Write("hero/hero.atlas", kAtlas);
    areas.bundle.Write("hero/hero.json", kJson);
    ConsoleCapture capture;
    CSkeletonSprite sprite;
    // Only the JSON file is named; the atlas is found beside it under the same base name. The
    // atlas lines come first in the log and the skin line last.
    ASSERT_TRUE(sprite.LoadFromFiles("hero/hero.json", -1)) << CSkeletonSprite::LastError();
    EXPECT_TRUE(sprite.IsValid());
    EXPECT_EQ(ConsoleCapture::Text(), "First region name: body, x: 0, y: 0\n"
                                      "First page name: hero.png, size: 64, 32\n"
                                      "Default skin name: default\n");
    // No page file: the page has no texture.
    EXPECT_EQ(sprite.GetAtlasPageTexture(0), -1);

    areas.save.Write("bad/bad.atlas", kAtlas);
    // Valid JSON, but bones is a number where a list is needed, so the refusal comes from reading
    // the skeleton and not from the JSON syntax.
    areas.save.Write("bad/bad.json", "{\"bones\": 3}");
    // Drops the lines of the good load, so the next check sees only what the broken one printed.
    ConsoleCapture::Text().clear();
    CSkeletonSprite broken;
    EXPECT_FALSE(broken.LoadFromFiles("bad/bad.json", -1));
    EXPECT_TRUE(ConsoleCapture::Contains("Error: "));
    EXPECT_FALSE(broken.LoadFromFiles("missing/none.json", -1));
}

TEST(SkeletonFiles, RawPageSizesAreCheckedAgainstTheFile)
{
    int32_t w = 0, h = 0;
    // 2 x 1 needs 8 pixel bytes; 7 are refused before anything is read.
    const std::string shortPage = RawPage(2, 1, 7);
    EXPECT_EQ(SkeletonAtlas_TextureFromFileBytes(reinterpret_cast<const uint8_t*>(shortPage.data()),
                                                 static_cast<uint32_t>(shortPage.size()), &w, &h),
              -1);
    // The header claims 60000 x 60000 x 4 = 14,400,000,000 bytes, more than 32 bits can hold, with
    // 16 present. The size has to be worked out in a wider type before it is compared or
    // allocated.
    const std::string huge = RawPage(60000, 60000, 16);
    EXPECT_EQ(SkeletonAtlas_TextureFromFileBytes(reinterpret_cast<const uint8_t*>(huge.data()),
                                                 static_cast<uint32_t>(huge.size()), &w, &h),
              -1);
    const uint8_t block[12] = {0x13, 0xAB, 0xA1, 0x5C, 0, 0, 0, 4, 0, 0, 4, 0};
    EXPECT_EQ(SkeletonAtlas_TextureFromFileBytes(block, sizeof block, &w, &h), -1); // no height bytes
    // Bytes that match no known page format are refused and not taken for raw pixels.
    const uint8_t junk[8] = {'J', 'U', 'N', 'K', 0, 0, 0, 0};
    EXPECT_EQ(SkeletonAtlas_TextureFromFileBytes(junk, sizeof junk, &w, &h), -1);
}

} // namespace
