// The script views of evaluation nodes and sequence instances: their member
// tables, and the accessors that read and override a playing instance's
// evaluated values and steer its head.
//
// A script's write stands until the evaluation writes the node again; the
// bits it adds to paramMask tell the evaluation which values are present.

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

namespace {

// Parameter kinds of paramMask.
constexpr int kGain = 5, kPitch = 6, kFalloff = 7, kRotation = 8, kColourAdd = 9, kColourMultiply = 10;
// Each value is a bit position, not a mask: AddBit turns kPosition = 14 into 0x4000. A kind can
// cover several members, as posx and posy both set kPosition, so the mask does not tell which of
// the two was written.
constexpr int kPosition = 14, kScale = 15, kImageSpeed = 17, kImageIndex = 18, kFrameSize = 20;
constexpr int kCharacterSpacing = 21, kLineSpacing = 22, kParagraphSpacing = 23, kThickness = 24;
constexpr int kCoreColour = 25, kGlowStart = 26, kGlowEnd = 27, kGlowColour = 28, kOutlineDist = 29;
constexpr int kOutlineColour = 30, kShadowSoftness = 31, kShadowOffset = 32, kShadowColour = 33;
// Stands for "adds no kind". AddBit tests for it before shifting, because a shift by a negative
// count is undefined.
constexpr int kNoBit = -1;

// overrideFlags bits.
constexpr uint8_t kXOriginSet = 1, kYOriginSet = 2, kImageSpeedSupplied = 4, kImageIndexSupplied = 8;

// Finds the evaluation node behind a script's self. The m_Kind test is what makes the static_cast
// valid; an object of another kind gives null, and the handlers then return with the result
// untouched.
TrackEvalNode* NodeOf(CInstance* self)
{
    ZQObjectBase* object = SequenceView_Self(self);
    return object != nullptr && object->m_Kind == SequenceKind_EvalNode ? static_cast<TrackEvalNode*>(object) : nullptr;
}

// A node may have no track. It then reports 0, so the type comparisons in the handlers need no
// null check of their own.
int32_t TypeOf(const TrackEvalNode* node)
{
    return node->track != nullptr ? node->track->type : 0;
}

void AddBit(TrackEvalNode* node, int kind)
{
    // The one must be 64 bits wide before the shift, since the kinds run up to 33 and a 32-bit
    // shift that far is undefined. Bits are added here and not taken away, so writing the same
    // member twice changes nothing more.
    if (kind != kNoBit) node->paramMask |= uint64_t{1} << kind;
}

// Recomputes the matrix from the node's position, scale, rotation and origin fields. Callers must
// store the new field value first. Starting from identity discards the old contents, so cells a
// script wrote through MatrixSet are lost at the next write to posx, rotation or another transform
// member.
void RebuildMatrix(TrackEvalNode* node)
{
    const SequenceMatrix identity = SequenceMatrix_Identity();
    std::memcpy(node->matrix, identity.m, sizeof node->matrix);
    TrackEval_BuildLocalMatrix(node, node->posx, node->posy, node->scalex, node->scaley, node->rotation, node->xorigin,
                               node->yorigin);
}

// ---- scalar members -----------------------------------------------------------------------

template <float TrackEvalNode::*Field>
void FloatGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    // A plain number has no elements, so the index found in the arguments goes to
    // SequenceView_RejectIndex before the value is read.
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(node->*Field);
}

// A written real; Bit the parameter kind it adds, Flags the overrideFlags
// bits, Matrix whether the transform is rebuilt.
template <float TrackEvalNode::*Field, int Bit, uint8_t Flags, bool Matrix>
void FloatSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    // The script's double is narrowed to float here, so 0.1 reads back as about 0.100000001. The
    // store has to come before RebuildMatrix, which reads the field again.
    node->*Field = static_cast<float>(SequenceView_Real(&args[0]));
    // Flags is 0 for members without an override bit, which makes this line a no-op for them.
    // Writing xorigin sets bit 1 here and leaves paramMask alone, because its Bit is kNoBit.
    node->overrideFlags |= Flags;
    AddBit(node, Bit);
    // Decided at compile time: the sound and image members pass false and do not pay for a
    // rebuild.
    if constexpr (Matrix) RebuildMatrix(node);
}

// A value only nodes of one track type have; others read the default.
template <int32_t Type, class T, T TrackEvalNode::*Field>
void TypedGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // The field is read only when the track type matches; otherwise the answer is -1. The cast to
    // double lets the same template serve the int32_t ids and the float text measures.
    r.InitReal(TypeOf(node) == Type ? static_cast<double>(node->*Field) : -1.0);
}

// Setter for text measures kept on the node itself, as opposed to those in the text-effect record.
// It needs no matrix rebuild, since none of these fields goes into the transform.
template <float TrackEvalNode::*Field, int Bit>
void TextFloatSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    // A write to a node of another track type is dropped without an error, and it leaves both the
    // field and paramMask as they were.
    if (TypeOf(node) != TrackType_Text) return;
    node->*Field = static_cast<float>(SequenceView_Real(&args[0]));
    AddBit(node, Bit);
}

// Answers with a typed reference instead of a plain number, so the result is filled in by hand. A
// node whose track is not an instance track gives a reference with id -4.
void InstanceIdGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    const int32_t id = TypeOf(node) == TrackType_Instance ? node->instanceID : -4;
    r.flags = 0;
    r.kind = KIND_REF;
    // The reference type goes in the upper 32 bits and the id in the lower 32. The id passes
    // through uint32_t first: -4 becomes 0xFFFFFFFC and stays in the lower half, whereas widening
    // it as a signed number would fill the upper half with ones and spoil the type.
    r.v64 = static_cast<int64_t>((static_cast<uint64_t>(BuiltinSupport::RefType_Instance) << 32) | static_cast<uint32_t>(id));
}

void NestedSequenceGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // A node of another track type takes the same path as a sequence track without a sequence:
    // both pass null.
    SequenceView_ObjectOrMinusOne(r, TypeOf(node) == TrackType_Sequence ? node->sequence : nullptr);
}

void TrackGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    SequenceView_ObjectOrMinusOne(r, node->track);
}

void ParentGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    SequenceView_ObjectOrMinusOne(r, node->parent);
}

// Serves both list members, a node's children and an instance's top-level nodes. The siblings are
// linked through next, so they are gathered into an array that can be read whole or by index. The
// whole list is walked even for one index, and an empty list passes a count of 0.
void ReadNodeList(RValue& r, TrackEvalNode* first, int32_t index)
{
    std::vector<TrackEvalNode*> nodes;
    for (TrackEvalNode* n = first; n != nullptr; n = n->next) nodes.push_back(n);
    SequenceView_ReadObjects(r, reinterpret_cast<ZQObjectBase* const*>(nodes.data()), static_cast<int32_t>(nodes.size()),
                             index);
}

void ChildNodesGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node != nullptr) ReadNodeList(r, node->firstChild, SequenceView_GetIndex(argc, args));
}

// ---- matrix -----------------------------------------------------------------------------------

void MatrixGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    // The matrix is treated as 16 consecutive floats, so a script's index 0 to 15 follows the
    // storage order, row after row.
    const float* m = &node->matrix[0][0];
    const int32_t index = SequenceView_GetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        // The floats are widened into a local array, and the script's array is built from that.
        // Changing an element of the array later does not alter the node; the script has to assign
        // the array back.
        double values[16];
        for (int i = 0; i < 16; ++i) values[i] = m[i];
        CreateArrayOfReals(&r, 16, values);
        return;
    }
    if (index < 0 || index > 15) ReportRuntimeError("trying to access index %d from an array with 16 elements", index);
    r.InitReal(m[index]);
}

void MatrixSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    float* m = &node->matrix[0][0];
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        const RValue& value = args[0];
        // A value that is not an array becomes null here, so it meets the same error as an array
        // of the wrong length.
        const RValueArray* array = value.Kind() == KIND_ARRAY ? value.pArray : nullptr;
        if (array == nullptr || array->length != 16 || array->elements == nullptr) {
            ReportRuntimeError("Invalid array passed to matrix property");
            return;
        }
        // Reached only after the length and element checks, so a refused array leaves the matrix
        // unchanged.
        for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(SequenceView_Real(&array->elements[i]));
    } else {
        if (index < 0 || index > 15) {
            ReportRuntimeError("Trying to access index %d from an array with 16 elements", index);
            return;
        }
        m[index] = static_cast<float>(SequenceView_Real(&args[0]));
    }
    // A matrix holds rotation, position and scale together, so a write of even a single cell marks
    // the three kinds as present. The fields posx, scalex, rotation and the rest are not derived
    // back from the matrix and keep their earlier values.
    AddBit(node, kRotation);
    AddBit(node, kPosition);
    AddBit(node, kScale);
}

// ---- node colours (stored red, green, blue, alpha; scripts see alpha first) ---------------

constexpr int kStoredAt[4] = {3, 0, 1, 2};

// The array read and the indexed read must present the same order. Script index 0 is alpha, stored
// at c[3]; index 1 is red, stored at c[0]; index 3 is blue, stored at c[2].
template <float (TrackEvalNode::*Field)[4]>
void NodeColourGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    const float* c = node->*Field;
    const int32_t index = SequenceView_GetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        const double values[4] = {c[3], c[0], c[1], c[2]};
        CreateArrayOfReals(&r, 4, values);
        return;
    }
    if (index < 0 || index > 3) ReportRuntimeError("trying to access index %d from an array with 4 elements", index);
    r.InitReal(c[kStoredAt[index]]);
}

template <float (TrackEvalNode::*Field)[4], int Bit>
void NodeColourSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    float* c = node->*Field;
    const RValue& value = args[0];
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index != SequenceView_NoIndex) {
        if (index < 0 || index > 3) {
            ReportRuntimeError("Trying to access index %d from an array with 4 elements", index);
            return;
        }
        c[kStoredAt[index]] = static_cast<float>(SequenceView_Real(&value));
        return;
    }
    if (value.Kind() == KIND_ARRAY) {
        const RValueArray* array = value.pArray;
        if (array == nullptr || array->length != 4 || array->elements == nullptr) {
            // Bit doubles as the way to tell which property is being written, because the template
            // has no name of its own to report.
            ReportRuntimeError(Bit == kColourMultiply ? "Invalid array passed to colorMultiply property"
                                                      : "Invalid array passed to colorAdd property");
            return;
        }
        for (int i = 0; i < 4; ++i) c[kStoredAt[i]] = static_cast<float>(SequenceView_Real(&array->elements[i]));
    } else {
        // A value that is not an array is read as packed alpha, red, green, blue from the top byte
        // down. For example 0xFF804000 gives alpha 1, red 128/255 (about 0.502), green 64/255
        // (about 0.251) and blue 0.
        const uint32_t argb = SequenceView_Word32(&value);
        c[3] = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
        c[0] = static_cast<float>((argb >> 16) & 0xFFu) / 255.0f;
        c[1] = static_cast<float>((argb >> 8) & 0xFFu) / 255.0f;
        c[2] = static_cast<float>(argb & 0xFFu) / 255.0f;
    }
    AddBit(node, Bit);
}

// ---- text effects -----------------------------------------------------------------------------

// The node's text-effect record when its track is a text track (made when
// missing), else null: other nodes ignore text-effect writes.
TextEffectRecord* TextEffectFor(TrackEvalNode* node)
{
    // The type test comes before the allocation, so a node of another track type is not given a
    // record.
    if (TypeOf(node) != TrackType_Text) return nullptr;
    if (node->textEffect == nullptr) node->textEffect = new TextEffectRecord();
    return node->textEffect;
}

// The reading counterpart of TextEffectFor: it allocates nothing, so looking at a text node's
// effects does not create a record. Null means either another track type or a text node whose
// record has not been made yet, and the getters treat both alike.
const TextEffectRecord* TextEffectOf(const TrackEvalNode* node)
{
    return TypeOf(node) == TrackType_Text ? node->textEffect : nullptr;
}

template <float TextEffectRecord::*Field>
void EffectFloatGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    const TextEffectRecord* record = TextEffectOf(node);
    // A missing record reads as 0, unlike the text measures on the node itself, where TypedGet
    // answers -1 for a node of another track type.
    r.InitReal(record != nullptr ? record->*Field : 0.0);
}

template <float TextEffectRecord::*Field, int Bit>
void EffectFloatSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    // This call may create the record, so a first write to any effect member is enough to give the
    // node one.
    TextEffectRecord* record = TextEffectFor(node);
    if (record == nullptr) return;
    record->*Field = static_cast<float>(SequenceView_Real(&args[0]));
    AddBit(node, Bit);
}

template <uint8_t TextEffectRecord::*Field>
void EffectBoolGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    const TextEffectRecord* record = TextEffectOf(node);
    // A stored byte other than 0 counts as set and reads as exactly 1, whatever its value.
    r.InitReal(record != nullptr && record->*Field != 0 ? 1.0 : 0.0);
}

template <uint8_t TextEffectRecord::*Field>
void EffectBoolSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    TextEffectRecord* record = TextEffectFor(node);
    // The switches have no parameter kind, so paramMask is not touched and the record alone
    // carries the new state.
    if (record != nullptr) record->*Field = RValue_ToBool(&args[0]) ? 1 : 0;
}

// Both shadow offsets share one parameter kind.
template <float TextEffectRecord::*Field>
void ShadowOffsetSet(RValue& r, CInstance* self, CInstance* other, int argc, RValue* args)
{
    EffectFloatSet<Field, kShadowOffset>(r, self, other, argc, args);
}

// A text colour is split in two: alpha is a float of its own, while the word holds red in its
// lowest byte, then green, then blue. A word of 0xFF8000 therefore reads as red 0, green 128/255
// and blue 1. This is the reverse of the packed order that scripts write.
template <uint32_t TextEffectRecord::*Word, float TextEffectRecord::*Alpha>
void TextColourGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    const int32_t index = SequenceView_GetIndex(argc, args);
    const TextEffectRecord* record = TextEffectOf(node);
    // Starts at zero so that a node without a record reads as four zeros, not as an error.
    double values[4] = {0, 0, 0, 0};
    if (record != nullptr) {
        const uint32_t word = record->*Word;
        values[0] = record->*Alpha;
        for (int i = 0; i < 3; ++i) values[i + 1] = static_cast<double>((word >> (8 * i)) & 0xFFu) / 255.0;
    }
    if (index == SequenceView_NoIndex) {
        CreateArrayOfReals(&r, 4, values);
        return;
    }
    // Without a record the answer is 0 for an indexed read, and the index is not checked against
    // the range.
    if (record == nullptr) {
        r.InitReal(0.0);
        return;
    }
    if (index < 0 || index > 3) ReportRuntimeError("trying to access index %d from an array with 4 elements", index);
    // The local array is already in script order with alpha first, so no mapping through kStoredAt
    // is needed.
    r.InitReal(values[index]);
}

template <uint32_t TextEffectRecord::*Word, float TextEffectRecord::*Alpha, int Bit>
void TextColourSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || argc < 1) return;
    TextEffectRecord* record = TextEffectFor(node);
    if (record == nullptr) return;
    uint32_t& word = record->*Word;
    float& alpha = record->*Alpha;
    const RValue& value = args[0];
    // Replaces byte i of the word and keeps the others: with word 0x112233, setByte(1, 0xFF) gives
    // 0x11FF33. The new byte is masked too, so callers can pass a shifted colour that still has
    // higher bits in it.
    const auto setByte = [&](int i, uint32_t byte) { word = (word & ~(0xFFu << (8 * i))) | ((byte & 0xFFu) << (8 * i)); };
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index != SequenceView_NoIndex) {
        if (index < 0 || index > 3) {
            ReportRuntimeError("Trying to access index %d from an array with 4 elements", index);
            return;
        }
        const double v = SequenceView_Real(&value);
        // Alpha keeps its float precision, while the other components are scaled to a byte. Script
        // index 1 is red and goes to byte 0, hence the index - 1 below.
        if (index == 0) {
            alpha = static_cast<float>(v);
        } else {
            setByte(index - 1, static_cast<uint32_t>(SequenceView_Scale255(v)));
        }
    } else if (value.Kind() == KIND_ARRAY) {
        const RValueArray* array = value.pArray;
        if (array == nullptr || array->length != 4 || array->elements == nullptr) {
            ReportRuntimeError("Invalid array passed to colorMultiply property");
            return;
        }
        alpha = static_cast<float>(SequenceView_Real(&array->elements[0]));
        // Clears the word first, so its unused top byte ends up as 0 as well; setByte fills only
        // the lower three.
        word = 0;
        for (int i = 0; i < 3; ++i) {
            setByte(i, static_cast<uint32_t>(SequenceView_Scale255(SequenceView_Real(&array->elements[i + 1]))));
        }
    } else {
        // Turns the packed order round while copying whole bytes, so no rounding takes place. With
        // 0xFF804000, alpha becomes 1 and the lower three bytes of the word become 0x004080, red
        // lowest.
        const uint32_t argb = SequenceView_Word32(&value);
        alpha = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
        setByte(0, argb >> 16);
        setByte(1, argb >> 8);
        setByte(2, argb);
    }
    // Alpha and the three colour bytes share one kind, so changing a single component marks the
    // whole colour as present. The error paths have returned before this point.
    AddBit(node, Bit);
}

using TER = TextEffectRecord;
using N = TrackEvalNode;

// Builds the getter and setter of a row from one field name, so both spellings of a colour reach
// the same storage and cannot drift apart.
#define LH_NODE_COLOUR(name, field, bit) {name, NodeColourGet<&N::field>, NodeColourSet<&N::field, bit>}
#define LH_TEXT_COLOUR(name, word, alpha, bit) \
    {name, TextColourGet<&TER::word, &TER::alpha>, TextColourSet<&TER::word, &TER::alpha, bit>}

// Each row is a script name, a getter and a setter; nullptr as the setter means the member has no
// write handler. Writing falloffRef, falloffMax or falloffFactor adds the one kind kFalloff, while
// imageindex and imagespeed set both a paramMask bit and an overrideFlags bit.
const NativeClassMember NodeMembers[] = {
    {"posx", FloatGet<&N::posx>, FloatSet<&N::posx, kPosition, 0, true>},
    {"posy", FloatGet<&N::posy>, FloatSet<&N::posy, kPosition, 0, true>},
    {"rotation", FloatGet<&N::rotation>, FloatSet<&N::rotation, kRotation, 0, true>},
    {"scalex", FloatGet<&N::scalex>, FloatSet<&N::scalex, kScale, 0, true>},
    {"scaley", FloatGet<&N::scaley>, FloatSet<&N::scaley, kScale, 0, true>},
    // The handlers read the origin flags; no parameter kind is added.
    {"xorigin", FloatGet<&N::xorigin>, FloatSet<&N::xorigin, kNoBit, kXOriginSet, true>},
    {"yorigin", FloatGet<&N::yorigin>, FloatSet<&N::yorigin, kNoBit, kYOriginSet, true>},
    {"gain", FloatGet<&N::gain>, FloatSet<&N::gain, kGain, 0, false>},
    {"pitch", FloatGet<&N::pitch>, FloatSet<&N::pitch, kPitch, 0, false>},
    {"falloffRef", FloatGet<&N::falloffRef>, FloatSet<&N::falloffRef, kFalloff, 0, false>},
    {"falloffMax", FloatGet<&N::falloffMax>, FloatSet<&N::falloffMax, kFalloff, 0, false>},
    {"falloffFactor", FloatGet<&N::falloffFactor>, FloatSet<&N::falloffFactor, kFalloff, 0, false>},
    {"imageindex", FloatGet<&N::imageindex>, FloatSet<&N::imageindex, kImageIndex, kImageIndexSupplied, false>},
    {"imagespeed", FloatGet<&N::imagespeed>, FloatSet<&N::imagespeed, kImageSpeed, kImageSpeedSupplied, false>},
    {"matrix", MatrixGet, MatrixSet},
    LH_NODE_COLOUR("colormultiply", colourMultiply, kColourMultiply),
    LH_NODE_COLOUR("colourmultiply", colourMultiply, kColourMultiply),
    LH_NODE_COLOUR("coloradd", colourAdd, kColourAdd),
    LH_NODE_COLOUR("colouradd", colourAdd, kColourAdd),
    {"spriteIndex", TypedGet<TrackType_Graphic, int32_t, &N::spriteIndex>, nullptr},
    {"emitterIndex", TypedGet<TrackType_Audio, int32_t, &N::emitterIndex>, nullptr},
    {"soundIndex", TypedGet<TrackType_Audio, int32_t, &N::soundIndex>, nullptr},
    {"instanceID", InstanceIdGet, nullptr},
    {"particleSystemID", TypedGet<TrackType_Particle, int32_t, &N::particleSystemID>, nullptr},
    {"sequenceID", TypedGet<TrackType_Sequence, int32_t, &N::sequenceID>, nullptr},
    {"sequence", NestedSequenceGet, nullptr},
    {"frameSizeX", TypedGet<TrackType_Text, float, &N::frameSizeX>, TextFloatSet<&N::frameSizeX, kFrameSize>},
    {"frameSizeY", TypedGet<TrackType_Text, float, &N::frameSizeY>, TextFloatSet<&N::frameSizeY, kFrameSize>},
    {"characterSpacing", TypedGet<TrackType_Text, float, &N::characterSpacing>,
     TextFloatSet<&N::characterSpacing, kCharacterSpacing>},
    {"lineSpacing", TypedGet<TrackType_Text, float, &N::lineSpacing>, TextFloatSet<&N::lineSpacing, kLineSpacing>},
    {"paragraphSpacing", TypedGet<TrackType_Text, float, &N::paragraphSpacing>,
     TextFloatSet<&N::paragraphSpacing, kParagraphSpacing>},
    {"thickness", EffectFloatGet<&TER::thickness>, EffectFloatSet<&TER::thickness, kThickness>},
    LH_TEXT_COLOUR("coreColor", coreColour, coreAlpha, kCoreColour),
    LH_TEXT_COLOUR("coreColour", coreColour, coreAlpha, kCoreColour),
    {"glowStart", EffectFloatGet<&TER::glowStart>, EffectFloatSet<&TER::glowStart, kGlowStart>},
    {"glowEnd", EffectFloatGet<&TER::glowEnd>, EffectFloatSet<&TER::glowEnd, kGlowEnd>},
    LH_TEXT_COLOUR("glowColor", glowColour, glowAlpha, kGlowColour),
    LH_TEXT_COLOUR("glowColour", glowColour, glowAlpha, kGlowColour),
    {"outlineDist", EffectFloatGet<&TER::outlineDist>, EffectFloatSet<&TER::outlineDist, kOutlineDist>},
    LH_TEXT_COLOUR("outlineColor", outlineColour, outlineAlpha, kOutlineColour),
    LH_TEXT_COLOUR("outlineColour", outlineColour, outlineAlpha, kOutlineColour),
    {"shadowSoftness", EffectFloatGet<&TER::shadowSoftness>, EffectFloatSet<&TER::shadowSoftness, kShadowSoftness>},
    {"shadowOffsetX", EffectFloatGet<&TER::shadowOffsetX>, ShadowOffsetSet<&TER::shadowOffsetX>},
    {"shadowOffsetY", EffectFloatGet<&TER::shadowOffsetY>, ShadowOffsetSet<&TER::shadowOffsetY>},
    LH_TEXT_COLOUR("shadowColor", shadowColour, shadowAlpha, kShadowColour),
    LH_TEXT_COLOUR("shadowColour", shadowColour, shadowAlpha, kShadowColour),
    {"effectsEnabled", EffectBoolGet<&TER::effectsEnabled>, EffectBoolSet<&TER::effectsEnabled>},
    {"glowEnabled", EffectBoolGet<&TER::glowEnabled>, EffectBoolSet<&TER::glowEnabled>},
    {"outlineEnabled", EffectBoolGet<&TER::outlineEnabled>, EffectBoolSet<&TER::outlineEnabled>},
    {"dropShadowEnabled", EffectBoolGet<&TER::dropShadowEnabled>, EffectBoolSet<&TER::dropShadowEnabled>},
    {"track", TrackGet, nullptr},
    {"parent", ParentGet, nullptr},
    {"activeTracks", ChildNodesGet, nullptr},
};
// Adding or removing a row stops the build until this number is changed with it. Six colours are
// listed under two spellings, so the 53 rows stand for 47 values.
static_assert(sizeof(NodeMembers) / sizeof(NodeMembers[0]) == 53, "the node view has 53 members");

#undef LH_NODE_COLOUR
#undef LH_TEXT_COLOUR

// ---- instance members -------------------------------------------------------------------------

CSequenceInstance* InstanceOf(CInstance* self)
{
    // The same check as in NodeOf, for the other class: an evaluation node passed as self gives
    // null here instead of being read as an instance.
    ZQObjectBase* object = SequenceView_Self(self);
    return object != nullptr && object->m_Kind == SequenceKind_Instance ? static_cast<CSequenceInstance*>(object)
                                                                        : nullptr;
}

void InstSequenceGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // The instance stores an index, which is looked up again on each read. When the manager has no
    // sequence for it, the script gets the bare number.
    if (CSequence* sequence = CSequenceManager::GetSequence(inst->sequence)) {
        r.InitObject(sequence);
    } else {
        r.InitReal(inst->sequence);
    }
}

// Accepts a sequence struct or a number and reduces both to an index. An unusable value is
// reported on the console, not as a runtime error, and the instance keeps its sequence.
void InstSequenceSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    const RValue& value = args[0];
    int32_t index = -1;
    if (value.Kind() == KIND_STRUCT) {
        if (value.pObj == nullptr) {
            DebugConsole.Output("sequence property - invalid sequence specified\n");
            return;
        }
        CSequence* sequence = Sequence_From(value.pObj);
        if (sequence == nullptr) {
            DebugConsole.Output("sequence property - specified object is not a sequence\n");
            return;
        }
        index = sequence->index;
    } else {
        index = RValue_ToInt32(&value);
        if (CSequenceManager::GetSequence(index) == nullptr) {
            DebugConsole.Output("sequence property - specified sequence does not exist\n");
            return;
        }
    }
    // Only the index changes here. The head, the direction and the active nodes keep their present
    // state.
    inst->sequence = index;
    // The field is an integer, so the collector has to be told separately that the instance now
    // refers to this object. The lookup is repeated because the struct branch takes the index
    // without asking the manager for it, and null must not reach the barrier.
    if (CSequence* sequence = CSequenceManager::GetSequence(index)) GC_WriteBarrier(inst, sequence);
    DebugConsole.Output("setting sequence ID %d!!!\n", index);
}

template <float CSequenceInstance::*Field>
void InstFloatGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(inst->*Field);
}

// Chooses the branch of InstSet at compile time. Volume is handled by the final else, so a new
// enumerator needs a branch of its own before that one.
enum class InstField { Head, Direction, SpeedScale, Volume };

template <InstField F>
void InstSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    double v = SequenceView_Real(&args[0]);
    if constexpr (F == InstField::Head) {
        // Written as a negated comparison so that NaN is caught along with negative numbers: a
        // comparison with NaN is false, and v < 0 would let it through.
        if (!(v >= 0)) v = 0;
        if (const CSequence* sequence = CSequenceManager::GetSequence(inst->sequence)) {
            // With a length of 60, a write of 75 puts the head at 60. If the index finds no
            // sequence there is no upper limit to apply.
            if (v > sequence->length) v = sequence->length;
        }
        inst->headPosition = static_cast<float>(v);
        // The previous head moves along with the head, so after a jump no stretch lies between the
        // two.
        inst->prevHead = inst->headPosition;
    } else if constexpr (F == InstField::Direction) {
        // Only the sign counts: 2.5 gives 1 and -0.1 gives -1. Zero matches neither test and
        // leaves the direction as it was.
        if (v > 0) inst->headDirection = 1.0f;
        if (v < 0) inst->headDirection = -1.0f;
    } else if constexpr (F == InstField::SpeedScale) {
        // Taken without limits, so zero and negative scales are stored as given.
        inst->speedScale = static_cast<float>(v);
    } else {
        // Negative values and NaN become 0, since neither is greater than 0. There is no upper
        // limit.
        inst->volume = v > 0 ? static_cast<float>(v) : 0.0f;
    }
}

template <uint8_t CSequenceInstance::*Field>
void InstFlagGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(inst->*Field != 0 ? 1.0 : 0.0);
}

void InstNodesGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    // Lists the top-level nodes only; a script reaches deeper ones through the activeTracks member
    // of each node.
    if (inst != nullptr) ReadNodeList(r, inst->activeTracks, SequenceView_GetIndex(argc, args));
}

// Null is accepted so that the result of a lookup can be passed straight in. The kind must be
// tested before the cast, because m_InstanceID is read through the sequence element type.
bool PlaysInstance(const CLayerElement* element, const CSequenceInstance* inst)
{
    return element != nullptr && element->Kind() == LayerElement_Sequence &&
           static_cast<const CLayerSequenceElement*>(element)->m_InstanceID == inst->id;
}

// Finds the layer element that plays this instance, using a remembered id to avoid searching on
// each read. An instance without such an element is searched for again every time, because a
// failed search remembers nothing.
void InstElementIdGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* inst = InstanceOf(self);
    if (inst == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // The answer is set to -1 in advance, so the paths that find nothing can simply return.
    r.InitReal(-1.0);
    CRoom* room = CurrentRoom;
    if (room == nullptr) {
        inst->elementIdCache = -1;
        return;
    }
    // The remembered id is checked again before use: the current room may no longer have that
    // element, or the element may play another instance.
    if (inst->elementIdCache != -1 && PlaysInstance(Layer_FindElement(room, inst->elementIdCache, nullptr), inst)) {
        r.InitReal(inst->elementIdCache);
        return;
    }
    inst->elementIdCache = -1;
    // Goes through the layers and their elements in list order, and the first match is both
    // remembered and returned.
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            if (PlaysInstance(e, inst)) {
                inst->elementIdCache = e->m_ID;
                r.InitReal(e->m_ID);
                return;
            }
        }
    }
}

// The value comes from the shared event context, not from the instance, so at a given moment all
// instances read the same id. Self is checked only to confirm that it is an instance.
template <bool AsyncLoad>
void InstMapIdGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    if (InstanceOf(self) == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(AsyncLoad ? EventContext.async_load : EventContext.event_data);
}

using I = CSequenceInstance;

// Rows have the same shape as in NodeMembers. The paused and finished flags have no write handler,
// so a script can read them here but not set them.
const NativeClassMember InstanceMembers[] = {
    {"sequence", InstSequenceGet, InstSequenceSet},
    {"headPosition", InstFloatGet<&I::headPosition>, InstSet<InstField::Head>},
    {"headDirection", InstFloatGet<&I::headDirection>, InstSet<InstField::Direction>},
    {"speedScale", InstFloatGet<&I::speedScale>, InstSet<InstField::SpeedScale>},
    {"volume", InstFloatGet<&I::volume>, InstSet<InstField::Volume>},
    {"paused", InstFlagGet<&I::paused>, nullptr},
    {"finished", InstFlagGet<&I::finished>, nullptr},
    {"activeTracks", InstNodesGet, nullptr},
    {"elementID", InstElementIdGet, nullptr},
    {"async_load", InstMapIdGet<true>, nullptr},
    {"event_data", InstMapIdGet<false>, nullptr},
};

} // namespace

// Gives the table for an exact, case-sensitive class name. The tables are static, so the pointer
// stays valid for the life of the program and must not be freed. For an unknown name the result is
// null and *count is not written, so test the pointer before using the count.
const NativeClassMember* SequenceNodeViews_Members(const char* className, int32_t* count)
{
    if (std::strcmp(className, "SequenceEvalNode") == 0) {
        *count = static_cast<int32_t>(sizeof(NodeMembers) / sizeof(NodeMembers[0]));
        return NodeMembers;
    }
    if (std::strcmp(className, "SequenceInstance") == 0) {
        *count = static_cast<int32_t>(sizeof(InstanceMembers) / sizeof(InstanceMembers[0]));
        return InstanceMembers;
    }
    return nullptr;
}
