// The script views of keyframes and keys, read and written by name.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "tests/engine/Files/Sequence/sequence_view_test_support.h"

namespace {

using KeyViewTest = SequenceViewTest;

// Lists a class's script members in table order, so comparing the result checks their order as
// well as their names. The count starts at 0, so nothing is read unless SequenceView_Members sets
// it.
std::vector<std::string> MemberNames(const char* className)
{
    int32_t count = 0;
    const NativeClassMember* members = SequenceView_Members(className, &count);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.emplace_back(members[i].name);
    return names;
}

// A new key of each class must carry its script class name, have a prototype named after it, and
// list "channel" before its own members. SequenceBoolKeyframeData, for example, pairs with
// SequenceBoolKeyframeDataPrototype.
TEST_F(KeyViewTest, EveryKeyClassShowsItsNamesAndMembers)
{
    // The after list holds only the members that follow "channel", which is added for every row in
    // the loop.
    struct Case {
        ZQObjectBase* key;
        const char* className;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {new CMomentEventKey(), "SequenceKeyframeData", {}},
        {new CAudioEffectTrackKey(), "SequenceAudioEffectKeyframeData", {"value", "curve"}},
        {new CAudioTrackKey(), "SequenceAudioKeyframeData", {"soundIndex", "emitterIndex", "playbackMode"}},
        {new CBoolTrackKey(), "SequenceBoolKeyframeData", {"value"}},
        {new CColorTrackKey(), "SequenceColourKeyframeData", {"color", "colour", "curve"}},
        {new CGraphicTrackKey(), "SequenceGraphicKeyframeData", {"spriteIndex"}},
        {new CInstanceTrackKey(), "SequenceInstanceKeyframeData", {"objectIndex"}},
        {new CMessageEventKey(), "SequenceMessageEventKeyframeData", {"events"}},
        {new CParticleTrackKey(), "SequenceParticleKeyframeData", {"particleSystemIndex"}},
        {new CRealTrackKey(), "SequenceRealKeyframeData", {"value", "curve"}},
        {new CSequenceTrackKey(), "SequenceSequenceKeyframeData", {"sequence"}},
        {new CSpriteFramesTrackKey(), "SequenceSpriteFramesKeyframeData", {"imageIndex"}},
        {new CStringTrackKey(), "SequenceStringKeyframeData", {"value"}},
        {new CTextTrackKey(), "SequenceTextKeyframeData",
         {"text", "wrap", "wrapMode", "alignmentV", "alignmentH", "origin", "fontIndex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(c.key->m_ClassName, c.className);
        EXPECT_EQ(std::string(c.key->m_Prototype->m_ClassName), std::string(c.className) + "Prototype");
        std::vector<std::string> expected = {"channel"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(MemberNames(c.className), expected);
        // A new key belongs to no channel yet, which reads as -1.
        EXPECT_EQ(Real(c.key, "channel"), -1);
    }
    // The keyframe is checked apart from the table because its member list does not begin with
    // "channel".
    auto* keyframe = new Keyframe<CRealTrackKey*>();
    EXPECT_STREQ(keyframe->m_ClassName, "SequenceKeyframe");
    EXPECT_STREQ(keyframe->m_Prototype->m_ClassName, "SequenceKeyframePrototype");
    EXPECT_EQ(MemberNames("SequenceKeyframe"),
              (std::vector<std::string>{"frame", "length", "stretch", "disabled", "channels"}));
}

// The colour is packed with alpha in the top byte, then blue, green and red, but scripts see an
// array in the order alpha, red, green, blue, with each byte divided by 255.
TEST_F(KeyViewTest, ColourKeysReadAndWriteBytes)
{
    auto* key = new CColorTrackKey();
    key->colour = 0x80FF0000u; // alpha 128, blue 255
    RValue whole = Get(key, "colour");
    const std::vector<double> parts = Reals(whole);
    whole.FreeCounted();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_NEAR(parts[0], 128.0 / 255.0, 1e-9);
    EXPECT_EQ(parts[1], 0);
    EXPECT_EQ(parts[2], 0);
    EXPECT_EQ(parts[3], 1);
    // Element 3 is blue, and the "color" spelling reads the same field as "colour".
    EXPECT_EQ(Real(key, "color", 3), 1);

    struct Case {
        RValue value;
        uint32_t red;
    };
    // A real is scaled by 255 and a fraction is dropped: 0.5 gives 127.5, stored as 127. Reals too
    // large for a byte, such as 1.5, end at 255, as does -1, and NaN gives 0. An Int32 is stored
    // unscaled, so 2 stays 2.
    const Case cases[] = {{Number(1.5), 255}, {Int32(2), 2}, {Number(-1), 255}, {Number(std::nan("")), 0},
                          {Number(1e300), 255}, {Number(0.5), 127}};
    for (const Case& c : cases) {
        // Index 1 is red, the lowest byte of the packed value.
        Set(key, "colour", c.value, 1);
        EXPECT_EQ(key->colour & 0xFFu, c.red);
        EXPECT_EQ(key->colour >> 24, 0x80u); // the other bytes stay
    }
    EXPECT_NE(SetError(key, "colour", Number(1), 4)
                  .find("Specified array index 4 out of range trying to set colour track key value"),
              std::string::npos);
    EXPECT_NE(GetError(key, "colour", -1).find("trying to access index -1 from an array with 4 elements"),
              std::string::npos);

    // A whole array: alpha first, each element's low 8 bits; the curve goes.
    key->curve.curveIndex = 3;
    // Unlike a write to one element, a whole array does not stop at 255: 1.5 gives 382, or 0x17E,
    // whose low byte is 0x7E, that is 126.
    Set(key, "colour", Array({Number(1), Number(1.5), Number(0), Number(0)}));
    EXPECT_EQ(key->colour & 0xFFu, 126u);
    EXPECT_EQ(key->colour >> 24, 255u);
    EXPECT_EQ(key->curve.curveIndex, -1);
    // Two elements are refused because the array has to supply all four parts.
    EXPECT_NE(SetError(key, "colour", Array({Number(1), Number(1)})).find("Invalid array passed to color property"),
              std::string::npos);
    // A plain number without an index replaces the packed value as it stands, with no scaling.
    Set(key, "color", Number(0x01020304));
    EXPECT_EQ(key->colour, 0x01020304u);
}

TEST_F(KeyViewTest, ValuesAndCurvesOfRealKeys)
{
    auto* key = new CRealTrackKey();
    CAnimCurve* table = CAnimCurveManager::Create();
    // A curve given by its table index is stored as a reference to that slot, so the key does not
    // count it as embedded.
    Set(key, "curve", Number(table->index));
    EXPECT_EQ(Struct(key, "curve"), table);
    EXPECT_EQ(key->curve.embedded, 0);
    // A curve in no table slot is kept by pointer.
    auto* loose = new CAnimCurve();
    Set(key, "curve", Object(loose));
    EXPECT_EQ(Struct(key, "curve"), loose);
    EXPECT_EQ(key->curve.embedded, 1);
    EXPECT_NE(SetError(key, "curve", Number(77)).find("Invalid curve passed to curve property of keyframe channel"),
              std::string::npos);
    // The refused write must leave the earlier curve in place.
    EXPECT_EQ(Struct(key, "curve"), loose);
    const int64_t before = key->changeStamp;
    // Writing a plain value detaches the curve, which then reads as -1, and raises the change
    // stamp.
    Set(key, "value", Number(2.5));
    EXPECT_EQ(Real(key, "value"), 2.5);
    EXPECT_EQ(Real(key, "curve"), -1);
    EXPECT_GT(key->changeStamp, before);
}

TEST_F(KeyViewTest, ChannelsAreReadByNumberAndKeptToTheKeyframesClass)
{
    auto* keyframe = new Keyframe<CRealTrackKey*>();
    CRealTrackKey* keys[3];
    // The channel numbers deliberately differ from the array positions: keys[1] is channel 0,
    // keys[2] is channel 1 and keys[0] is channel 2. Reading the array back must therefore give
    // keys 1, 2, 0.
    const int32_t numbers[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        keys[i] = new CRealTrackKey();
        keys[i]->channel = numbers[i];
    }
    Set(keyframe, "channels", Array({Object(keys[0]), Object(keys[1]), Object(keys[2])}));
    RValue channels = Get(keyframe, "channels");
    EXPECT_EQ(Objects(channels), (std::vector<ZQObjectBase*>{keys[1], keys[2], keys[0]}));
    channels.FreeCounted();
    // The index is a channel number, not a position in the array that was passed: channel 2 is
    // keys[0], although keys[2] stood third.
    EXPECT_EQ(Struct(keyframe, "channels", 2), keys[0]);
    EXPECT_NE(GetError(keyframe, "channels", 5).find("Channel with index 5 not found in keyframe"), std::string::npos);

    // A message key inside a real keyframe would be read as a real key.
    auto* stranger = new CMessageEventKey();
    EXPECT_NE(SetError(keyframe, "channels", Object(stranger), 4)
                  .find("Parameter passed to channels property is not a keyframe channel"),
              std::string::npos);
    EXPECT_NE(SetError(keyframe, "channels", Array({Object(keys[0]), Object(stranger)}))
                  .find("Entry 1 in array passed to channels property is not an keyframe channel"),
              std::string::npos);
    // Entry 0 of the refused array was valid, yet the keyframe keeps all three of its channels; a
    // bad entry must not leave the array half applied.
    EXPECT_EQ(keyframe->channels->Count(), 3);
    // Storing a key under an index also renumbers the key itself: keys[1] had channel 0 and now
    // has 7, so KeyOf finds it there.
    Set(keyframe, "channels", Object(keys[1]), 7);
    EXPECT_EQ(keys[1]->channel, 7);
    EXPECT_EQ(keyframe->KeyOf(7), keys[1]);

    Set(keyframe, "frame", Number(12.5));
    Set(keyframe, "stretch", Number(1));
    EXPECT_EQ(keyframe->frame, 12.5f);
    EXPECT_EQ(Real(keyframe, "stretch"), 1);
}

TEST_F(KeyViewTest, MessageTextAndSequenceKeys)
{
    auto* message = new CMessageEventKey();
    const char* texts[] = {"a", "b", "c"};
    message->SetMessages(texts, 3);
    // An index equal to the current count appends, so writing at 3 grows the list from three
    // messages to four. Index 5 is refused below, as it would leave a gap at 4.
    Set(message, "events", Text("d"), 3);
    ASSERT_EQ(message->messageCount, 4);
    EXPECT_STREQ(message->messages[3], "d");
    EXPECT_NE(SetError(message, "events", Text("x"), 5).find("Array index 5 passed to events property is invalid"),
              std::string::npos);
    EXPECT_NE(SetError(message, "events", Number(1), 0).find("Parameter passed to events property is not a string"),
              std::string::npos);
    EXPECT_NE(SetError(message, "events", Array({Text("x"), Number(2)}))
                  .find("Entry 1 in array passed to events property is not a string"),
              std::string::npos);
    // None of the three refused writes changed the list, not even the array whose first entry was
    // a valid string.
    EXPECT_EQ(message->messageCount, 4);
    // A whole array replaces the list instead of adding to it, so four messages shrink to one.
    Set(message, "events", Array({Text("only")}));
    ASSERT_EQ(message->messageCount, 1);
    EXPECT_STREQ(message->messages[0], "only");
    EXPECT_NE(GetError(message, "events", 1).find("Trying to access entry 1 in an array with 1 elements"),
              std::string::npos);

    auto* text = new CTextTrackKey();
    // The wrap mode does not keep the number it is given: 2 reads back as 1.
    Set(text, "wrapMode", Number(2));
    EXPECT_EQ(Real(text, "wrapMode"), 1);
    Set(text, "alignmentH", Number(3));
    Set(text, "alignmentV", Number(0x1FF));
    // Both alignments share one field, horizontal in the low byte and vertical in the next. 0x1FF
    // is cut to 0xFF, so the field holds 0xFF00 plus 3.
    EXPECT_EQ(text->alignment, 0xFF03);
    EXPECT_EQ(Real(text, "alignmentH"), 3);
    EXPECT_EQ(Real(text, "alignmentV"), 0xFF);
    Set(text, "text", Text("Start"));
    EXPECT_STREQ(text->text, "Start");

    auto* nested = new CSequenceTrackKey();
    CSequence* s = CSequenceManager::CreateSequence();
    // The key accepts the sequence as an object but stores its index, and reading the property
    // turns that index back into the object.
    Set(nested, "sequence", Object(s));
    EXPECT_EQ(Struct(nested, "sequence"), s);
    EXPECT_NE(SetError(nested, "sequence", Number(40)).find("Invalid sequence passed to sequence property of keyframe channel"),
              std::string::npos);
    // The refused number 40 leaves the stored index as it was.
    EXPECT_EQ(nested->sequence, s->index);
}

} // namespace
