// The script views of evaluation nodes and sequence instances, read and
// written by name.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "tests/engine/Files/Sequence/sequence_view_test_support.h"

namespace {

using NodeViewTest = SequenceViewTest;

// The track is attached by plain assignment, with no sequence or instance behind the node. The
// typed members tested below depend on which kind of track hangs here.
TrackEvalNode* NodeOn(CSequenceBaseTrack* track)
{
    auto* node = new TrackEvalNode();
    node->track = track;
    return node;
}

bool HasBit(const TrackEvalNode* node, int kind)
{
    // Shifting the mask down, not a one up, keeps the test right for kinds above 31 whatever the
    // width of an int. The kind must be below the width of the mask.
    return (node->paramMask >> kind) & 1u;
}

TEST_F(NodeViewTest, TheNodeViewHasItsFiftyThreeMembersAndAliasPairs)
{
    int32_t count = 0;
    const NativeClassMember* members = SequenceView_Members("SequenceEvalNode", &count);
    ASSERT_EQ(count, 53);
    EXPECT_STREQ(members[0].name, "posx");
    EXPECT_STREQ(members[52].name, "activeTracks");
    // The null for an absent name is caught by the ASSERT_NE pair below before either result is
    // dereferenced.
    const auto find = [&](const char* name) -> const NativeClassMember* {
        for (int32_t i = 0; i < count; ++i) {
            if (std::string(members[i].name) == name) return &members[i];
        }
        return nullptr;
    };
    for (auto [a, b] : {std::pair{"colormultiply", "colourmultiply"}, {"coloradd", "colouradd"},
                        {"coreColor", "coreColour"}, {"glowColor", "glowColour"}, {"outlineColor", "outlineColour"},
                        {"shadowColor", "shadowColour"}}) {
        SCOPED_TRACE(a);
        ASSERT_NE(find(a), nullptr);
        ASSERT_NE(find(b), nullptr);
        // Sharing both accessors means the two spellings reach the same storage, so a write
        // through one is seen through the other.
        EXPECT_EQ(find(a)->getter, find(b)->getter);
        EXPECT_EQ(find(a)->setter, find(b)->setter);
    }
    auto* node = new TrackEvalNode();
    EXPECT_STREQ(node->m_ClassName, "SequenceEvalNode");
    EXPECT_STREQ(node->m_Prototype->m_ClassName, "SequenceEvalNodePrototype");
    // These members are listed in the table but refuse every write made here with an error.
    for (const char* member : {"spriteIndex", "instanceID", "sequence", "track", "parent", "activeTracks"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(SetError(node, member, Number(1)).find("Unable to set property"), std::string::npos);
    }
}

TEST_F(NodeViewTest, TransformWritesRebuildTheMatrixAndMarkTheirParameters)
{
    auto* node = NodeOn(new CSequenceGraphicTrack());
    Set(node, "rotation", Number(45));
    EXPECT_EQ(node->rotation, 45.0f);
    EXPECT_TRUE(HasBit(node, 8));
    auto* expected = new TrackEvalNode();
    const SequenceMatrix identity = SequenceMatrix_Identity();
    std::memcpy(expected->matrix, identity.m, sizeof expected->matrix);
    // The expected matrix comes from the engine's own builder, so this checks which arguments the
    // rotation setter rebuilds with, not the arithmetic of the builder.
    TrackEval_BuildLocalMatrix(expected, 0, 0, 1, 1, 45, 0, 0);
    // The view numbers the elements in memory order: index i is row i / 4, column i % 4.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(Real(node, "matrix", i), (&expected->matrix[0][0])[i]) << i;

    // Clearing the mask makes sure that the bits checked next come from the matrix write and not
    // from the rotation write above.
    node->paramMask = 0;
    RValue sixteen = Array(std::vector<RValue>(16, Number(2)));
    Set(node, "matrix", sixteen);
    // A matrix written whole is stored as it is. Rotation keeps its 45 although the matrix is now
    // all twos, yet the bits for three parameters are set.
    EXPECT_EQ(Real(node, "rotation"), 45);
    EXPECT_TRUE(HasBit(node, 8) && HasBit(node, 14) && HasBit(node, 15));
    EXPECT_EQ(node->matrix[3][3], 2.0f);
    EXPECT_NE(SetError(node, "matrix", Array({Number(1), Number(2), Number(3)})).find("Invalid array passed to matrix property"),
              std::string::npos);
    // Index 16 is the first one past the end. The write and read errors differ in the case of
    // their first letter, so the two texts can't be shared.
    EXPECT_NE(SetError(node, "matrix", Number(1), 16).find("Trying to access index 16 from an array with 16 elements"),
              std::string::npos);
    EXPECT_NE(GetError(node, "matrix", 16).find("trying to access index 16 from an array with 16 elements"),
              std::string::npos);

    // The origin sets the override flags, not a parameter bit.
    node->paramMask = 0;
    Set(node, "xorigin", Number(4));
    Set(node, "yorigin", Number(5));
    EXPECT_EQ(node->overrideFlags & 3, 3);
    EXPECT_EQ(node->paramMask, 0u);
    Set(node, "imageindex", Number(2));
    // Unlike the origin, imageindex leaves a mark in both places: flag value 8 and parameter bit
    // 18.
    EXPECT_NE(node->overrideFlags & 8, 0);
    EXPECT_TRUE(HasBit(node, 18));
    Set(node, "posx", Number(10));
    EXPECT_TRUE(HasBit(node, 14));
    std::memcpy(expected->matrix, identity.m, sizeof expected->matrix);
    // Writing posx rebuilds from the scalar members and so discards the matrix of twos: x is the
    // new 10, rotation is still 45 and the origin is the 4, 5 written above.
    TrackEval_BuildLocalMatrix(expected, 10, 0, 1, 1, 45, 4, 5);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ((&node->matrix[0][0])[i], (&expected->matrix[0][0])[i]) << i;
}

TEST_F(NodeViewTest, NodeColoursReadAlphaFirst)
{
    auto* node = NodeOn(new CSequenceGraphicTrack());
    // A packed number is split from its top byte down: 0x80 gives 128 / 255 in slot 0, 0xFF gives
    // 1 in slot 1, and the two zero bytes fill the rest.
    Set(node, "coloradd", Number(static_cast<double>(0x80FF0000u)));
    RValue add = Get(node, "colouradd");
    // The numbers are copied out before the array is released, so the checks below don't touch it.
    const std::vector<double> parts = Reals(add);
    add.FreeCounted();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_NEAR(parts[0], 128.0 / 255.0, 1e-6);
    EXPECT_EQ(parts[1], 1);
    EXPECT_EQ(parts[2], 0);
    EXPECT_EQ(parts[3], 0);
    EXPECT_TRUE(HasBit(node, 9));
    node->paramMask = 0;
    // Writing one element changes just that slot and sets no parameter bit, unlike the write of a
    // whole colour. Slot 1 keeps its earlier 1.
    Set(node, "coloradd", Number(0.5), 2);
    EXPECT_EQ(Real(node, "coloradd", 2), 0.5);
    EXPECT_EQ(Real(node, "coloradd", 1), 1);
    EXPECT_EQ(node->paramMask, 0u);
    Set(node, "colormultiply", Array({Number(0.25), Number(1), Number(2), Number(3)}));
    // The view puts alpha first but the node stores it last: the 0.25 of slot 0 lands in index 3,
    // and the 3 of slot 3 in index 2. Values above 1 are kept.
    EXPECT_EQ(node->colourMultiply[3], 0.25f);
    EXPECT_EQ(node->colourMultiply[2], 3.0f);
    EXPECT_TRUE(HasBit(node, 10));
    EXPECT_NE(SetError(node, "colormultiply", Array({Number(1)})).find("Invalid array passed to colorMultiply property"),
              std::string::npos);
    EXPECT_NE(SetError(node, "coloradd", Array({Number(1)})).find("Invalid array passed to colorAdd property"),
              std::string::npos);
    EXPECT_NE(SetError(node, "coloradd", Number(1), 4).find("Trying to access index 4 from an array with 4 elements"),
              std::string::npos);
}

TEST_F(NodeViewTest, TypedMembersAnswerOnlyOnTheirTrackType)
{
    auto* audio = NodeOn(new CSequenceAudioTrack());
    audio->spriteIndex = 5;
    audio->soundIndex = 3;
    // The field holds 5, but the view answers -1 because the track is an audio track.
    EXPECT_EQ(Real(audio, "spriteIndex"), -1);
    EXPECT_EQ(Real(audio, "soundIndex"), 3);
    auto* graphic = NodeOn(new CSequenceGraphicTrack());
    graphic->spriteIndex = 5;
    EXPECT_EQ(Real(graphic, "spriteIndex"), 5);
    RValue id = Get(graphic, "instanceID");
    EXPECT_EQ(id.Kind(), uint32_t{KIND_REF});
    // The reference packs its type in the upper 32 bits and the id in the lower 32, which must be
    // read as signed to give -4.
    EXPECT_EQ(static_cast<int32_t>(id.v64 >> 32), BuiltinSupport::RefType_Instance);
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(id.v64)), -4);
    EXPECT_EQ(Real(graphic, "frameSizeX"), -1);

    // Text effects: only a text track's node keeps them.
    Set(graphic, "thickness", Number(3));
    // The write is dropped without an error: the read gives 0 and no bit is set.
    EXPECT_EQ(Real(graphic, "thickness"), 0);
    EXPECT_EQ(graphic->paramMask, 0u);
    auto* text = NodeOn(new CSequenceTextTrack());
    text->ReleaseTextEffect(); // as when the record could not be made
    Set(text, "thickness", Number(3));
    // The setter makes the missing record again before storing the value. Members not yet written
    // then read as that record's defaults, such as 32 for glowEnd.
    ASSERT_NE(text->textEffect, nullptr);
    EXPECT_EQ(Real(text, "thickness"), 3);
    EXPECT_EQ(Real(text, "glowEnd"), 32);
    Set(text, "glowEnd", Number(7));
    EXPECT_EQ(Real(text, "glowEnd"), 7);
    EXPECT_EQ(Real(text, "glowStart"), 0);
    EXPECT_TRUE(HasBit(text, 24) && HasBit(text, 27));
    Set(text, "frameSizeX", Number(200));
    EXPECT_EQ(Real(text, "frameSizeX"), 200);
    EXPECT_TRUE(HasBit(text, 20));
    Set(text, "outlineColour", Number(static_cast<double>(0xFF00FF00u)));
    RValue outline = Get(text, "outlineColor");
    EXPECT_EQ(Reals(outline), (std::vector<double>{1, 0, 1, 0}));
    outline.FreeCounted();
    Set(text, "effectsEnabled", Number(1));
    EXPECT_EQ(Real(text, "effectsEnabled"), 1);
    RValue none = Get(graphic, "coreColor");
    // Where a text colour doesn't apply, the read still yields an array of four, all zero, so
    // scripts can index it.
    EXPECT_EQ(Reals(none), (std::vector<double>{0, 0, 0, 0}));
    none.FreeCounted();
}

TEST_F(NodeViewTest, InstanceMembersSteerTheHead)
{
    CSequence* s = CSequenceManager::CreateSequence();
    s->length = 60;
    CSequenceInstance* inst = CSequenceManager::CreateInstance();
    inst->sequence = s->index;
    EXPECT_EQ(Struct(inst, "sequence"), s);
    struct Case {
        const char* member;
        double written;
        double read;
    };
    // The rows run in order on one instance. Head positions are held within 0 to the length of 60,
    // a direction becomes 1 or -1 with zero counting as -1, volume stops at 0, and speedScale may
    // be negative.
    const Case cases[] = {
        {"headPosition", 1000, 60}, {"headPosition", -3, 0},  {"headPosition", 12.5, 12.5},
        {"headDirection", -4, -1},  {"headDirection", 0, -1}, {"headDirection", 2, 1},
        {"volume", -1, 0},          {"speedScale", -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Set(inst, c.member, Number(c.written));
        EXPECT_EQ(Real(inst, c.member), c.read);
    }
    // Setting headPosition moves prevHead too. The value is that of the last headPosition row, so
    // reordering the rows changes it.
    EXPECT_EQ(inst->prevHead, 12.5f);
    ConsoleCapture console;
    // A track is an object but not a sequence, and 44 is no existing sequence. Both print a line
    // and leave the old sequence in place.
    Set(inst, "sequence", Object(new CSequenceGroupTrack()));
    EXPECT_NE(console.Text().find("sequence property - specified object is not a sequence\n"), std::string::npos);
    Set(inst, "sequence", Number(44));
    EXPECT_NE(console.Text().find("sequence property - specified sequence does not exist\n"), std::string::npos);
    EXPECT_EQ(inst->sequence, s->index);
    CSequence* other = CSequenceManager::CreateSequence();
    Set(inst, "sequence", Object(other));
    // The instance keeps the index of the sequence, not the object, even when an object is
    // assigned.
    EXPECT_EQ(inst->sequence, other->index);
    EXPECT_NE(console.Text().find("setting sequence ID"), std::string::npos);
    EXPECT_EQ(Real(inst, "elementID"), -1);
    EXPECT_EQ(Real(inst, "paused"), 0);
    EXPECT_NE(SetError(inst, "finished", Number(1)).find("Unable to set property"), std::string::npos);
}

} // namespace
