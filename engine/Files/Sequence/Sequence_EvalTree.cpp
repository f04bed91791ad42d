// The evaluation walk: a sibling list of tracks evaluated into a chain of
// nodes, each node's values from its parameter tracks, its local matrix,
// what it inherits from its parent node, and the type handlers around the
// matrix. Nodes are made once per track occurrence and reused every step.

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"

// ---- matrices ------------------------------------------------------------------------------

SequenceMatrix SequenceMatrix_Identity()
{
    SequenceMatrix r{};
    for (int32_t i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

// With row vectors, p x (a x b) equals (p x a) x b, so `a` acts on a point first and `b` second.
// Code that composes transforms here relies on this: what goes on the right happens later.
SequenceMatrix SequenceMatrix_Multiply(const SequenceMatrix& a, const SequenceMatrix& b)
{
    SequenceMatrix r{};
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int32_t k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

SequenceMatrix SequenceMatrix_Translation(float x, float y)
{
    SequenceMatrix r = SequenceMatrix_Identity();
    // The offset sits in the bottom row because points are row vectors: (px, py, 0, 1) x M gives
    // px + x and py + y.
    r.m[3][0] = x;
    r.m[3][1] = y;
    return r;
}

SequenceMatrix SequenceMatrix_Scale(float x, float y)
{
    SequenceMatrix r = SequenceMatrix_Identity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    return r;
}

SequenceMatrix SequenceMatrix_Rotation(float degrees)
{
    // The constant is pi / 180. By the signs below, 90 degrees takes the point (1, 0) to (0, -1),
    // so a positive angle turns +x toward negative y.
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    SequenceMatrix r = SequenceMatrix_Identity();
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

bool SequenceMatrix_IsIdentity(const SequenceMatrix& a)
{
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            // The comparison is exact, so rounding residue counts as a transform: a rotation by
            // 360 degrees leaves a tiny sine and is not identity. A rotation by 0 passes, since
            // its -0.0f equals 0.0f.
            if (a.m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
        }
    }
    return true;
}

// ---- nodes ---------------------------------------------------------------------------------

void TrackEval_BuildLocalMatrix(TrackEvalNode* node, float posx, float posy, float scalex, float scaley,
                                float rotation, float xorigin, float yorigin)
{
    // The order is origin, scale, rotation, position, so scaling and turning happen about the
    // origin point. With origin (10, 0), scale 2, rotation 0 and position (100, 50), the point
    // (10, 0) lands on (100, 50) and the corner (0, 0) on (80, 50).
    SequenceMatrix local = xorigin != 0.0f || yorigin != 0.0f ? SequenceMatrix_Translation(-xorigin, -yorigin)
                                                              : SequenceMatrix_Identity();
    local = SequenceMatrix_Multiply(local, SequenceMatrix_Scale(scalex, scaley));
    local = SequenceMatrix_Multiply(local, SequenceMatrix_Rotation(rotation));
    local = SequenceMatrix_Multiply(local, SequenceMatrix_Translation(posx, posy));
    SequenceMatrix current;
    std::memcpy(current.m, node->matrix, sizeof current.m);
    current = SequenceMatrix_Multiply(current, local);
    std::memcpy(node->matrix, current.m, sizeof current.m);
}

namespace {

bool IsParameterType(int32_t type)
{
    // The range test depends on the enum keeping the types from Real to String contiguous. Tracks
    // of these types get no node of their own in the walk.
    return (type >= TrackType_Real && type <= TrackType_String) || type == TrackType_AudioEffect;
}

constexpr uint64_t Bit(int32_t kind)
{
    // The one must be 64 bits wide, since kinds index a 64-bit mask; `kind` has to stay within 0
    // to 63.
    return uint64_t{1} << kind;
}

// Values a node takes from its parent node: those only the parent set are
// copied, those both set are combined.
void InheritFromParent(TrackEvalNode* node, const TrackEvalNode* parent)
{
    // Both sets are taken before the mask is widened at the end, or every copied value would look
    // like one the node had set itself. If the parent has bits 5 and 6 and the node only bit 5,
    // gain is multiplied and pitch is copied. A second run over merged values would apply the
    // parent again, so it belongs right after a parameter evaluation.
    const uint64_t p = parent->paramMask;
    const uint64_t only = p & ~node->paramMask;
    const uint64_t both = p & node->paramMask;
    auto combine = [&](int32_t kind, auto&& copy, auto&& merge) {
        if (only & Bit(kind)) copy();
        if (both & Bit(kind)) merge();
    };
    combine(
        10, [&] { for (int32_t i = 0; i < 4; ++i) node->colourMultiply[i] = parent->colourMultiply[i]; },
        [&] { for (int32_t i = 0; i < 4; ++i) node->colourMultiply[i] *= parent->colourMultiply[i]; });
    combine(
        9, [&] { for (int32_t i = 0; i < 4; ++i) node->colourAdd[i] = parent->colourAdd[i]; },
        [&] { for (int32_t i = 0; i < 4; ++i) node->colourAdd[i] += parent->colourAdd[i]; });
    combine(5, [&] { node->gain = parent->gain; }, [&] { node->gain = parent->gain * node->gain; });
    combine(6, [&] { node->pitch = parent->pitch; }, [&] { node->pitch = parent->pitch * node->pitch; });
    combine(17, [&] { node->imagespeed = parent->imagespeed; },
            [&] { node->imagespeed = parent->imagespeed * node->imagespeed; });
    combine(
        7,
        [&] {
            node->falloffRef = parent->falloffRef;
            node->falloffMax = parent->falloffMax;
            node->falloffFactor = parent->falloffFactor;
        },
        [&] {
            node->falloffRef *= parent->falloffRef;
            node->falloffMax *= parent->falloffMax;
            node->falloffFactor *= parent->falloffFactor;
        });
    // The index is an offset, unlike the factors above: parent 2 and child 3 give 5.
    combine(18, [&] { node->imageindex = parent->imageindex; },
            [&] { node->imageindex = parent->imageindex + node->imageindex; });
    // Taking over the parent's bits lets this node's own children inherit a grandparent's values
    // through it.
    node->paramMask |= p;
}

} // namespace

void TrackEval_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence, CSequenceInstance* instance,
                              TrackEvalNode** slot, TrackEvalNode* parentNode, SequenceMatrix* world,
                              CSequenceBaseTrack* parentTrack, CSequenceBaseTrack* firstTrack, float head,
                              float prevHead, float direction, bool force)
{
    // The object holding the slot, for the write barrier of a new node.
    ZQObjectBase* slotOwner = parentNode != nullptr ? static_cast<ZQObjectBase*>(parentNode) : instance;
    for (CSequenceBaseTrack* track = firstTrack; track != nullptr; track = track->next) {
        // A skipped track takes its whole subtree with it and uses up no node of the chain.
        if (IsParameterType(track->type) || !track->IsEnabled()) continue;
        // The track stays on the stack through its handlers and its children and is popped when
        // the iteration ends, so a snapshot taken meanwhile includes the path down to this
        // occurrence.
        SequenceTrackStackScope pushed(track);
        TrackEvalNode* node = *slot;
        if (node == nullptr) {
            node = new TrackEvalNode();
            if (parentNode != nullptr) {
                node->parent = parentNode;
                GC_WriteBarrier(parentNode, node);
            }
            *slot = node;
            GC_WriteBarrier(slotOwner, node);
        }
        // Since skipped tracks use no node, a node can pass to another track: with A, B, C and B
        // disabled, C gets the second node.
        if (node->track != track) {
            node->track = track;
            GC_WriteBarrier(node, track);
        }
        const bool reevaluated = force || head != node->lastHead;
        if (reevaluated) {
            // A bit is set where the parent has no value or where its creation mask has the bit.
            // Parent paramMask 0b0110 with creationMask 0b0010 leaves only bit 2 clear. The cast
            // keeps kinds 0 to 31.
            const uint32_t inherited =
                parentNode != nullptr ? static_cast<uint32_t>(~parentNode->paramMask | parentNode->creationMask)
                                      : 0xFFFFFFFFu;
            TrackEval_EvaluateParameters(track, head, sequence->length, node, inherited);
            node->lastHead = head;
        }
        const TrackEvalContext context{element, sequence, instance, node, track,
                                       head, prevHead, direction, reevaluated, force};
        // These handlers run before the matrix is built and before inheritance, so in a
        // reevaluated pass they see the node's values without the parent's merged in.
        switch (track->type) {
        case TrackType_Graphic: TrackEval_GraphicTrack(context); break;
        case TrackType_Sequence: TrackEval_SequenceTrack(context, false, world); break;
        case TrackType_Text: TrackEval_TextTrack(context); break;
        default: break;
        }
        if (reevaluated) {
            SequenceMatrix identity = SequenceMatrix_Identity();
            // BuildLocalMatrix multiplies onto what the node holds; without this reset each
            // evaluation would pile onto the last.
            std::memcpy(node->matrix, identity.m, sizeof identity.m);
            TrackEval_BuildLocalMatrix(node, node->posx, node->posy, node->scalex, node->scaley, node->rotation,
                                       node->xorigin, node->yorigin);
            if (parentNode != nullptr) {
                if (parentTrack != nullptr && (parentTrack->traits & 1) == 0) {
                    // Children pivot about the parent's position, not its
                    // origin-shifted corner.
                    SequenceMatrix local;
                    std::memcpy(local.m, node->matrix, sizeof local.m);
                    // This cancels the origin shift in the parent's matrix. A child at (0, 0)
                    // under a parent with origin (10, 5) moves to (10, 5), which the parent's
                    // shift takes back to (0, 0), so it ends on the parent's position.
                    local = SequenceMatrix_Multiply(
                        local, SequenceMatrix_Translation(parentNode->xorigin, parentNode->yorigin));
                    std::memcpy(node->matrix, local.m, sizeof local.m);
                }
                InheritFromParent(node, parentNode);
            }
        }
        // Kept so that the next sibling starts from the parent's transform again; otherwise
        // siblings would compound. The restore also undoes what the nested sequence handler may do
        // through the pointer.
        const SequenceMatrix incoming = *world;
        SequenceMatrix local;
        std::memcpy(local.m, node->matrix, sizeof local.m);
        *world = SequenceMatrix_Multiply(local, incoming);
        switch (track->type) {
        case TrackType_Audio: TrackEval_AudioTrack(context, *world); break;
        case TrackType_Sequence: TrackEval_SequenceTrack(context, true, world); break;
        case TrackType_Instance: TrackEval_InstanceTrack(context, *world); break;
        case TrackType_Particle: TrackEval_ParticleTrack(context, *world); break;
        default: break;
        }
        if (track->firstChild != nullptr) {
            // Passing `reevaluated` as the force flag makes children follow a parent that was
            // evaluated anew, even if their own head is unchanged, because their inherited values
            // depend on it.
            TrackEval_EvaluateTracks(element, sequence, instance, &node->firstChild, node, world, track,
                                     track->firstChild, head, prevHead, direction, reevaluated);
        }
        *world = incoming;
        // The owner moves along with the slot: the next new node is stored in this node, so the
        // write barrier must name this one.
        slot = &node->next;
        slotOwner = node;
    }
}
