// Sequence playback: loop modes, the active key, parameter samples built
// from keys and curves, the node tree an element evaluates into, track path
// hashes and crossed message keys.

#include "tests/engine/Files/Sequence/sequence_test_support.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"

namespace {

class SequencePlaybackTest : public SequenceTest {
protected:
    void SetUp() override
    {
        // The manager and the pending messages are global, so they are emptied on both sides of a
        // test. The base is set up first and torn down last, so the clearing runs while its setup
        // still stands.
        SequenceTest::SetUp();
        CSequenceManager::Clear();
        Sequence_ClearPending();
    }
    void TearDown() override
    {
        Sequence_ClearPending();
        CSequenceManager::Clear();
        SequenceTest::TearDown();
    }

    // Wraps one key in a map of a single channel and adds it to the store. The channel number goes
    // into both the key and the map, which must agree. The key is returned so that callers can
    // fill in its value afterwards, which they must do before the first Evaluate builds samples.
    template <class Key>
    static Key* AddKey(IKeyframeStore* store, float frame, float length, bool stretch = false, int32_t channel = 0)
    {
        auto* map = new ChannelMap();
        auto* key = new Key();
        key->channel = channel;
        map->Insert(channel, key);
        EXPECT_TRUE(store->AddKeyframe(frame, length, stretch, false, map));
        return key;
    }
    // A parameter track of a kind under an object track.
    template <class Track>
    static Track* AddParameter(CSequenceBaseTrack* owner, int32_t subType, int32_t interpolation = 1)
    {
        // The kind and interpolation are set before the track joins its owner, so the owner never
        // sees a half-filled parameter.
        auto* track = new Track();
        track->subType = subType;
        track->interpolation = interpolation;
        owner->AddChildTrack(track, true);
        return track;
    }
    // An element playing a new instance of the sequence.
    CLayerSequenceElement* Play(CSequence* sequence)
    {
        // The links are by number: the element holds the instance id and the instance holds the
        // sequence index. There is one element per fixture, so a second call points the same
        // element at a new instance.
        CSequenceInstance* instance = CSequenceManager::CreateInstance();
        instance->sequence = sequence->index;
        element_.m_InstanceID = instance->id;
        element_.m_pLayer = nullptr;
        return &element_;
    }
    CSequenceInstance* InstanceOf(const CLayerSequenceElement* element)
    {
        return CSequenceManager::GetInstance(element->m_InstanceID);
    }

    // Being a member of the fixture, the element outlives the Clear in TearDown.
    CLayerSequenceElement element_;
};

TEST_F(SequencePlaybackTest, LoopModesFitTheHead)
{
    // Mode 0 stops at the ends: 12 becomes 10 and finishes, but with direction 0 it is only
    // clamped, with neither flag set. Mode 1 wraps, and the end itself already wraps: 10 becomes
    // 0, and -2.5 becomes 7.5. Mode 2 reflects: 13 becomes 20 - 13 = 7 with the direction turned,
    // while 23 is a full period of 20 plus 3 and so keeps its direction.
    struct Case {
        int32_t mode;
        float head, direction;
        float wantHead, wantDirection;
        bool finished, wrapped;
    } cases[] = {
        {0, 12.0f, 1.0f, 10.0f, 1.0f, true, true},   {0, -1.0f, -1.0f, 0.0f, -1.0f, true, true},
        {0, 12.0f, 0.0f, 10.0f, 0.0f, false, false}, {0, 5.0f, 1.0f, 5.0f, 1.0f, false, false},
        {1, 10.0f, 1.0f, 0.0f, 1.0f, false, true},   {1, -2.5f, -1.0f, 7.5f, -1.0f, false, true},
        {2, 13.0f, 1.0f, 7.0f, -1.0f, false, true},  {2, -2.0f, -1.0f, 2.0f, 1.0f, false, true},
        {2, 23.0f, 1.0f, 3.0f, 1.0f, false, true},
    };
    CSequence* sequence = CSequenceManager::CreateSequence();
    sequence->length = 10.0f;
    for (const Case& c : cases) {
        sequence->loopmode = c.mode;
        // Head and direction are changed in place, so each case works on copies and the table
        // stays intact for the messages.
        float head = c.head, direction = c.direction;
        bool finished = false, wrapped = false;
        Sequence_WrapHead(sequence, &head, &direction, &finished, &wrapped);
        EXPECT_FLOAT_EQ(head, c.wantHead) << c.mode << " " << c.head;
        EXPECT_EQ(direction, c.wantDirection) << c.mode << " " << c.head;
        EXPECT_EQ(finished, c.finished) << c.mode << " " << c.head;
        EXPECT_EQ(wrapped, c.wrapped) << c.mode << " " << c.head;
    }
    // A ping-pong sequence without length has no periods to count.
    sequence->loopmode = 2;
    // With a length of 0 the period is 0 as well. The head must still come out as 0 and not as the
    // result of a division by zero.
    sequence->length = 0.0f;
    float head = 3.0f, direction = 1.0f;
    bool finished = false, wrapped = false;
    Sequence_WrapHead(sequence, &head, &direction, &finished, &wrapped);
    EXPECT_EQ(head, 0.0f);
    EXPECT_TRUE(wrapped);
}

TEST_F(SequencePlaybackTest, ActiveKeysAndKeyLengths)
{
    auto* track = new CSequenceGraphicTrack();
    IKeyframeStore* store = track->GetKeyframeStore();
    // An empty store has no active key at any head.
    EXPECT_EQ(store->FindActiveKey(0.0f, 60.0f), -1);
    // A key covers its start but not its end: this one is active at 9.5 and no longer at 10, where
    // a gap begins that lasts until 20.
    AddKey<CGraphicTrackKey>(store, 0.0f, 10.0f);
    AddKey<CGraphicTrackKey>(store, 20.0f, 5.0f, true);
    AddKey<CGraphicTrackKey>(store, 40.0f, 20.0f);
    EXPECT_EQ(store->FindActiveKey(9.5f, 60.0f), 0);
    EXPECT_EQ(store->FindActiveKey(10.0f, 60.0f), -1);
    EXPECT_EQ(store->FindActiveKey(39.0f, 60.0f), 1); // stretched to the next key
    EXPECT_EQ(store->FindActiveKey(60.0f, 60.0f), 2); // the end of the last key at the sequence's end
    // The end of a key counts as inside it only when it is also the end of the sequence. With one
    // more frame after it, 60 is outside.
    EXPECT_EQ(store->FindActiveKey(60.0f, 61.0f), -1);
    EXPECT_EQ(store->KeyLength(0, 60.0f), 10.0f);
    // A stretched key ignores its own length of 5 and ends one frame before the next key: 40 - 20
    // - 1 = 19.
    EXPECT_EQ(store->KeyLength(1, 60.0f), 19.0f);
    // There are three keys, so index 3 is past the last and gives a length of 0.
    EXPECT_EQ(store->KeyLength(3, 60.0f), 0.0f);
}

TEST_F(SequencePlaybackTest, ConstantKeysBecomeSamples)
{
    auto* real = new CSequenceRealTrack();
    real->interpolation = 1;
    AddKey<CRealTrackKey>(real->GetKeyframeStore(), 0.0f, 10.0f)->value = 1.0f;
    AddKey<CRealTrackKey>(real->GetKeyframeStore(), 10.0f, 1.0f)->value = 3.0f;
    float v = 0;
    // The arguments are channel, head, sequence length and result. The first key holds its 1 for
    // its whole length, so frame 5 reads 1 and not a point on the way to 3.
    ASSERT_TRUE(real->Evaluate(0, 5.0f, 60.0f, &v));
    EXPECT_EQ(v, 1.0f);
    ASSERT_TRUE(real->Evaluate(0, 10.5f, 60.0f, &v));
    EXPECT_EQ(v, 3.0f);
    int32_t n = 0;
    const CurveSample* s = real->Samples(0, &n);
    // Two keys with a length give three samples, not four; the middle one lies at frame 10, where
    // the first key ends and the second starts.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(s[1].x, 10.0f);

    // Colour keys end one frame earlier; a channel outside 0..1 saturates.
    auto* colour = new CSequenceColorTrack();
    AddKey<CColorTrackKey>(colour->GetKeyframeStore(), 0.0f, 10.0f)->colour = 0xFF0000FFu;
    AddKey<CColorTrackKey>(colour->GetKeyframeStore(), 10.0f, 1.0f)->colour = 0x80FFFFFFu;
    float raw = 0;
    ASSERT_TRUE(colour->Evaluate(0, 5.0f, 60.0f, &raw));
    uint32_t word = 0;
    // A colour track returns its packed word in the bits of the float. Copying the bytes recovers
    // it, where a numeric conversion would not.
    std::memcpy(&word, &raw, 4);
    EXPECT_EQ(word, 0xFF0000FFu);
    s = colour->Samples(1, &n);
    ASSERT_EQ(n, 3);
    // The first key starts at 0 with length 10, so its closing sample is at 0 + 10 - 1 = 9.
    EXPECT_EQ(s[1].x, 9.0f);

    // A stretched last key reaches length + 1.
    auto* stretched = new CSequenceRealTrack();
    AddKey<CRealTrackKey>(stretched->GetKeyframeStore(), 0.0f, 1.0f, true)->value = 2.0f;
    // Samples takes no sequence length, so this Evaluate has to run first to build them with 60.
    // The last one is then at 60 + 1 = 61.
    ASSERT_TRUE(stretched->Evaluate(0, 0.0f, 60.0f, &v));
    s = stretched->Samples(0, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(s[1].x, 61.0f);

    // Channel 3 of a track with constant keys on channel 0 only: channels
    // 0-3 are built, and 3 has no samples.
    EXPECT_FALSE(real->Evaluate(3, 5.0f, 60.0f, &v));
    EXPECT_EQ(real->channelCount, 4);
    // Building the further channels leaves the samples of channel 0 as they were.
    EXPECT_EQ(real->Samples(0, &n)[0].y, 1.0f);
}

TEST_F(SequencePlaybackTest, NegativeColourChannelSaturates)
{
    auto* colour = new CSequenceColorTrack();
    colour->interpolation = 1;
    auto* curve = CAnimCurveManager::Create();
    auto* channel = new CAnimCurveChannel();
    CCurvePoint* points[2] = {new CCurvePoint(), new CCurvePoint()};
    // Both points hold -0.2 * 255 = -51, so the curve is flat and the value is negative at every
    // frame of the key.
    points[0]->value = -0.2f * 255.0f;
    points[1]->posx = 1.0f;
    points[1]->value = -0.2f * 255.0f;
    channel->SetPoints(points, 2);
    curve->SetChannels(&channel, 1);
    auto* key = AddKey<CColorTrackKey>(colour->GetKeyframeStore(), 0.0f, 10.0f);
    // The key refers to its curve by index, and the value then comes from the curve instead of the
    // key's constant colour.
    key->curve.curveIndex = curve->index;
    float raw = 0;
    ASSERT_TRUE(colour->Evaluate(0, 5.0f, 60.0f, &raw));
    uint32_t word = 0;
    std::memcpy(&word, &raw, 4);
    // A negative value ends at 0xFF, not at 0. The curve's one channel serves all four bytes, so
    // the whole word is ones.
    EXPECT_EQ(word, 0xFFFFFFFFu);
}

TEST_F(SequencePlaybackTest, ACurvePointChangedAfterBakingIsSeenByTheTrack)
{
    auto* real = new CSequenceRealTrack();
    real->interpolation = 1;
    auto* curve = CAnimCurveManager::Create();
    auto* channel = new CAnimCurveChannel();
    CCurvePoint* points[2] = {new CCurvePoint(), new CCurvePoint()};
    points[1]->posx = 1.0f;
    points[1]->value = 10.0f;
    channel->SetPoints(points, 2);
    curve->SetChannels(&channel, 1);
    // The curve's 0 to 1 range is spread over the ten frames of the key. Frame 5 is x = 0.5,
    // halfway from 0 to 10, hence the 5 below.
    AddKey<CRealTrackKey>(real->GetKeyframeStore(), 0.0f, 10.0f)->curve.curveIndex = curve->index;
    float v = 0;
    ASSERT_TRUE(real->Evaluate(0, 5.0f, 60.0f, &v));
    EXPECT_FLOAT_EQ(v, 5.0f);
    points[1]->value = 20.0f;
    // The value is assigned directly, so this call is what tells the channel and the track that
    // their samples are out of date. Halfway to 20 is then 10 for both.
    points[1]->MarkChanged();
    ASSERT_TRUE(real->Evaluate(0, 5.0f, 60.0f, &v));
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FLOAT_EQ(channel->Evaluate(0.5f), 10.0f);
}

TEST_F(SequencePlaybackTest, MissingCurveIsSkippedWithALine)
{
    auto* real = new CSequenceRealTrack();
    // No curve has been created since the manager was cleared, so index 7 leads nowhere and this
    // key adds no sample.
    AddKey<CRealTrackKey>(real->GetKeyframeStore(), 0.0f, 10.0f)->curve.curveIndex = 7;
    AddKey<CRealTrackKey>(real->GetKeyframeStore(), 20.0f, 1.0f)->value = 4.0f;
    float v = 0;
    // The only sample left is at frame 20. A head before the first sample takes that sample's
    // value, so frame 0 reads 4.
    ASSERT_TRUE(real->Evaluate(0, 0.0f, 60.0f, &v));
    EXPECT_EQ(v, 4.0f);
}

TEST_F(SequencePlaybackTest, IntegralAndSpriteFrameIndex)
{
    auto* speed = new CSequenceRealTrack();
    speed->interpolation = 1;
    AddKey<CRealTrackKey>(speed->GetKeyframeStore(), 0.0f, 0.0f)->value = 0.0f;
    AddKey<CRealTrackKey>(speed->GetKeyframeStore(), 10.0f, 0.0f)->value = 2.0f;
    float v = 0;
    // IntegrateChannel is given no sequence length; this Evaluate builds the samples it sums over.
    ASSERT_TRUE(speed->Evaluate(0, 0.0f, 60.0f, &v));
    ASSERT_TRUE(speed->IntegrateChannel(0, 0.0f, 20.0f, &v));
    EXPECT_FLOAT_EQ(v, 10.0f + 20.0f); // ramp to 2 over 10 frames, then 2 for 10
    // An empty range still succeeds, with an area of 0.
    ASSERT_TRUE(speed->IntegrateChannel(0, 5.0f, 5.0f, &v));
    EXPECT_EQ(v, 0.0f);

    auto* frames = new CSequenceSpriteFramesTrack();
    AddKey<CSpriteFramesTrackKey>(frames->GetKeyframeStore(), 0.0f, 1.0f)->imageIndex = 0;
    AddKey<CSpriteFramesTrackKey>(frames->GetKeyframeStore(), 4.0f, 2.0f)->imageIndex = 3;
    // Within a key the index moves towards the next key's image by the distance between their
    // starts: 0.5 / 4 of the way from 0 to 3 is 0.375. The last key has no next one and runs
    // through one image over its length: 3 + 1 / 2 = 3.5.
    EXPECT_FLOAT_EQ(frames->GetImageIndex(0.5f), 0.375f);
    EXPECT_FLOAT_EQ(frames->GetImageIndex(5.0f), 3.5f);
    // The first key ends at 1 and the next starts at 4, so frame 2 has no image and gives -1.
    EXPECT_EQ(frames->GetImageIndex(2.0f), -1.0f);
}

TEST_F(SequencePlaybackTest, PathHashFollowsTheRotationWithoutNegativeShifts)
{
    void* items[40];
    // The pointers are made-up numbers, which is fine because the hash uses only their values.
    // Forty of them carry both shift counts past their wrap, at the 26th item.
    for (int32_t i = 0; i < 40; ++i) items[i] = reinterpret_cast<void*>(uintptr_t{0x1000} * uintptr_t(i + 1) + 0x10);
    const TrackPath path{40, items};
    // Written from the element-by-element form with (-i - 7) mod 32 taken
    // non-negative, i counted from 1.
    uint32_t want = 0;
    for (int32_t i = 1; i <= 40; ++i) {
        // Only the low 32 bits of a pointer enter the hash.
        const auto p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(items[i - 1]));
        // The remainder of a negative number is negative in C++, and shifting by a negative count
        // is undefined. Adding 32 and reducing again brings it into 0 to 31: for i = 1, -8 becomes
        // 24, with 7 for the right shift.
        const int32_t left = (((-i - 7) % 32) + 32) % 32;
        const int32_t right = (i + 6) % 32;
        want ^= (p << left) | (p >> right);
    }
    EXPECT_EQ(TrackPath_Hash(path), want & 0x7FFFFFFFu);
}

TEST_F(SequencePlaybackTest, ElementEvaluatesPositionColourAndInheritance)
{
    CSequence* sequence = CSequenceManager::CreateSequence();
    sequence->length = 60.0f;
    sequence->playbackSpeed = 1.0f;
    sequence->playbackSpeedType = 1;
    auto* group = new CSequenceGroupTrack();
    sequence->AddTrack(group, true);
    // Parameter kind 14 feeds the node's position and kind 10 its colour multiplier. These tracks
    // get no nodes of their own; their values land in the node of the group that owns them.
    auto* position = AddParameter<CSequenceRealTrack>(group, 14);
    AddKey<CRealTrackKey>(position->GetKeyframeStore(), 0.0f, 0.0f)->value = 0.0f;
    AddKey<CRealTrackKey>(position->GetKeyframeStore(), 10.0f, 0.0f)->value = 100.0f;
    auto* blend = AddParameter<CSequenceColorTrack>(group, 10, 0);
    AddKey<CColorTrackKey>(blend->GetKeyframeStore(), 0.0f, 60.0f)->colour = 0xFF0000FFu;
    auto* child = new CSequenceGroupTrack();
    group->AddChildTrack(child, true);
    auto* childBlend = AddParameter<CSequenceColorTrack>(child, 10, 0);
    AddKey<CColorTrackKey>(childBlend->GetKeyframeStore(), 0.0f, 60.0f)->colour = 0x800000FFu;

    CLayerSequenceElement* element = Play(sequence);
    element->m_X = 5.0f;
    // Speed 1 with speed type 1 moves the head one frame per update, so five updates bring it to
    // frame 5, halfway along the ramp from 0 to 100.
    for (int32_t step = 0; step < 5; ++step) CSequenceManager::UpdateElement(element, false);
    CSequenceInstance* instance = InstanceOf(element);
    EXPECT_FLOAT_EQ(instance->headPosition, 5.0f);
    TrackEvalNode* node = instance->activeTracks;
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->posx, 50.0f);
    // The element's own x of 5 is not part of the node: both the position and the matrix's
    // translation row hold 50, not 55.
    EXPECT_FLOAT_EQ(node->matrix[3][0], 50.0f);
    EXPECT_EQ(node->colourMultiply[0], 1.0f);
    EXPECT_EQ(node->colourMultiply[1], 0.0f);
    TrackEvalNode* inner = node->firstChild;
    ASSERT_NE(inner, nullptr);
    // The child's colour is multiplied by its parent's: red is 1 * 1 and alpha is 128 / 255 * 1.
    // In a key's word the lowest byte is red and the highest alpha.
    EXPECT_FLOAT_EQ(inner->colourMultiply[0], 1.0f);
    EXPECT_FLOAT_EQ(inner->colourMultiply[3], static_cast<float>(128.0 / 255.0));
    EXPECT_NE(inner->paramMask & (uint64_t{1} << 14), 0u); // inherited from the parent

    // Disabling the first of two tracks hands its node to the second.
    auto* second = new CSequenceGroupTrack();
    sequence->AddTrack(second, true);
    group->AddTag(new TrackTag(TrackTag_Disable));
    CSequenceManager::UpdateElement(element, false);
    EXPECT_EQ(instance->activeTracks->track, second);
}

TEST_F(SequencePlaybackTest, PausedUnstartedInstanceIsEvaluatedOnce)
{
    CSequence* sequence = CSequenceManager::CreateSequence();
    sequence->length = 10.0f;
    sequence->playbackSpeed = 1.0f;
    sequence->playbackSpeedType = 1;
    sequence->AddTrack(new CSequenceGroupTrack(), true);
    CLayerSequenceElement* element = Play(sequence);
    CSequenceInstance* instance = InstanceOf(element);
    instance->paused = 1;
    // The first update starts the instance and builds its nodes even though it is paused, but the
    // head doesn't move.
    CSequenceManager::UpdateElement(element, false);
    EXPECT_EQ(instance->started, 1);
    EXPECT_NE(instance->activeTracks, nullptr);
    EXPECT_EQ(instance->headPosition, 0.0f);
    const float last = instance->activeTracks->lastHead;
    // The head is moved by hand so that a second evaluation would show up in lastHead. Without
    // this, the value would be the same whether or not the update evaluated anything.
    instance->headPosition = 3.0f;
    CSequenceManager::UpdateElement(element, false);
    EXPECT_EQ(instance->activeTracks->lastHead, last);
}

// Every message key is collected once per pass, in travel order, checked
// against a brute-force walk: the distance travelled u grows by the step
// each update, and key k is met at the u values where the loop mode puts
// the head on k.
TEST_F(SequencePlaybackTest, MessagesAreCollectedOncePerPassInEveryLoopMode)
{
    // The keys at 0 and 10 sit on the ends of the sequence, where loop modes differ. A speed of
    // 2.5 lands exactly on 7.5 and 10, which tests the borders between updates.
    const float keys[] = {0.0f, 3.0f, 7.5f, 10.0f};
    const char* names[] = {"k0", "k3", "k7.5", "k10"};
    constexpr float L = 10.0f;
    for (int32_t mode = 0; mode <= 2; ++mode) {
        for (float speed : {0.7f, 2.5f}) {
            for (float direction : {1.0f, -1.0f}) {
                // Ping-pong is walked from the forward start only; backward travel still occurs
                // after each turn at the end.
                if (mode == 2 && direction < 0.0f) continue;
                CSequenceManager::Clear();
                CSequence* sequence = CSequenceManager::CreateSequence();
                sequence->length = L;
                sequence->loopmode = mode;
                sequence->playbackSpeed = speed;
                sequence->playbackSpeedType = 1;
                for (int32_t k = 0; k < 4; ++k) {
                    const char* text[1] = {names[k]};
                    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, keys[k], 0.0f)->SetMessages(text, 1);
                }
                CLayerSequenceElement* element = Play(sequence);
                CSequenceInstance* instance = InstanceOf(element);
                instance->headDirection = direction;
                // Travelling backwards starts at the end, so that the distance u is 0 there and
                // grows with each step in either direction.
                if (direction < 0.0f) instance->headPosition = L;
                const std::string label = "mode " + std::to_string(mode) + " speed " + std::to_string(speed) +
                                          " direction " + std::to_string(direction);
                for (int32_t step = 0; step < 40; ++step) {
                    // Both borders are computed from the step number, so rounding doesn't build up
                    // in the expected values, and the end of one step equals the start of the
                    // next.
                    const double from = step * double(speed), to = (step + 1) * double(speed);
                    // (u, order, key) met in this update, in travel order; at
                    // one u the far end of a lap comes before the next lap.
                    std::vector<std::tuple<double, int32_t, int32_t>> met;
                    for (int32_t k = 0; k < 4; ++k) {
                        // This is the distance from the start of a lap to the key. Going
                        // backwards, the key at 3 is met after 7.
                        const double p = direction > 0.0f ? keys[k] : L - keys[k];
                        const bool farEnd = mode != 2 && p == L;
                        std::vector<double> at;
                        if (mode == 0) at.push_back(p);
                        if (mode == 1) {
                            // Forty steps of 2.5 cover a distance of 100. Twenty laps of 10, or
                            // ten ping-pong periods of 20, are more than enough.
                            for (int32_t n = 0; n < 20; ++n) at.push_back(p + n * L);
                        }
                        if (mode == 2) {
                            for (int32_t n = 0; n < 10; ++n) {
                                at.push_back(p + 2 * n * L);
                                // On the way back a key is met at 2L - p: the key at 3 is met at
                                // 3, 17, 23, 37 and so on. The ends are left out because they are
                                // met once per turn; for p = 10 this would add the same 10 again.
                                if (p != 0.0 && p != L) at.push_back(2 * L - p + 2 * n * L);
                            }
                        }
                        for (double u : at) {
                            // A step owns its start but not its end, so no key is counted twice.
                            // The far end is the reverse: with 2.5, the step from 7.5 to 10 yields
                            // both k7.5 and k10, and k0 of the next lap follows in the step from
                            // 10.
                            const bool inside = farEnd ? u > from && u <= to : u >= from && u < to;
                            if (inside && !(mode == 0 && u > L)) met.emplace_back(u, farEnd ? 0 : 1, k);
                        }
                    }
                    // Tuples sort by distance, then by order, then by key, which matches the order
                    // of travel.
                    std::sort(met.begin(), met.end());
                    // Messages pile up across updates, so the list is emptied to leave only those
                    // of the update that follows.
                    Sequence_ClearPending();
                    CSequenceManager::UpdateElement(element, false);
                    std::vector<std::string> got, want;
                    for (int32_t i = 0; i < Sequence_PendingMessageCount(); ++i) got.emplace_back(Sequence_PendingMessageText(i));
                    for (const auto& m : met) want.emplace_back(names[std::get<2>(m)]);
                    // Comparing whole lists catches a missed key, a repeated one and a wrong order
                    // alike.
                    EXPECT_EQ(got, want) << label << " step " << step;
                }
            }
        }
    }
}

} // namespace
