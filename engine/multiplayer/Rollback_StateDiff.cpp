// The sync-test diff report over two decoded rollback states.

#include "engine/multiplayer/Rollback_StateDiff.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_Serialize.h"

namespace {

// Detached instances and the buffers they were read from, freed on every
// way out of the report (a fatal error included).
struct DecodedState {
    std::unique_ptr<IBuffer> buffer;
    // Owned through raw pointers and released by the destructor. The unique_ptr beside it makes
    // the struct non-copyable, so two states cannot delete the same instances.
    std::vector<CInstance*> instances;
    bool hasHeader = false;
    // Stays false until the instances have been read completely; only then may the report compare
    // them.
    bool ok = false;
    uint64_t frame = 0;

    ~DecodedState()
    {
        // Runs before the members are destroyed, so the buffer still exists while the instances
        // go.
        for (CInstance* instance : instances) delete instance;
    }
};

// Copies the bytes into a buffer of their own and reads the header.
void Open(DecodedState* state, const uint8_t* bytes, int32_t length)
{
    // A negative length is treated as an empty state, which then fails the header read below
    // instead of reaching memcpy as a huge size.
    const int32_t size = length > 0 ? length : 0;
    state->buffer = std::make_unique<IBuffer>(size, eBuffer_Fixed, 1);
    if (size > 0 && state->buffer->m_pData != nullptr) {
        std::memcpy(state->buffer->m_pData, bytes, static_cast<size_t>(size));
    }
    RollbackByteReader in(state->buffer.get());
    int32_t room = 0;
    // The frame number must be readable before the room is tried. The room's value is not used;
    // reading it only checks that the header is complete.
    state->hasHeader = in.U64(&state->frame) && in.S32(&room);
}

void ReadInstances(DecodedState* state, const char* failure)
{
    // Without a header no decoding is tried, ok stays false and the failure text is still printed.
    if (state->hasHeader) {
        try {
            // The list is filled through a pointer to the state's own member, so instances already
            // added when the reader throws are still freed by the destructor.
            state->ok = Rollback_ReadDetachedInstances(state->buffer.get(), &state->instances);
        } catch (const ZQQVLException&) {
            // The reader has said what is wrong; the report goes on without it.
            state->ok = false;
        }
    }
    if (!state->ok) DebugConsole.Output("%s", failure);
}

uint32_t Present(const void* p)
{
    return p != nullptr ? 1u : 0u;
}

// What method_get_self gives: an instance as its reference, a struct as
// itself, undefined when unbound.
RValue BoundSelfOf(const ZQObjectBase* object)
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    const auto* method = static_cast<const CScriptRef*>(object);
    // Covers both unbound forms, a value that is no struct and a struct value with a null pointer;
    // either one yields undefined.
    if (method->m_BoundSelf.Kind() != KIND_STRUCT || method->m_BoundSelf.pObj == nullptr) return v;
    ZQObjectBase* bound = method->m_BoundSelf.pObj;
    if (bound->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        v.kind = KIND_REF;
        // The reference type goes in the upper 32 bits and the id in the lower 32. Casting the id
        // to unsigned first prevents sign extension: an id of -1 fills only the low half with
        // 0xFFFFFFFF and leaves the type intact. As a reference, a bound instance is compared by
        // id and its variables are not walked from here.
        v.v64 = static_cast<int64_t>(static_cast<uint64_t>(REFTYPE_INSTANCE) << 32 |
                                     static_cast<uint32_t>(static_cast<CInstance*>(bound)->m_ID));
    } else {
        v.InitObject(bound);
    }
    return v;
}

} // namespace

// Prints what separates two states of the same frame, from coarse to fine: first differing byte,
// header frame, length, instance count, then each instance's fields and variables. A state that
// cannot be decoded still gets the coarse lines.
void StateDiff::Report(const uint8_t* base, int32_t baseLength, const uint8_t* rollback, int32_t rollbackLength)
{
    DebugConsole.Output("============= Diff =============\n");
    const int32_t shorter = baseLength < rollbackLength ? baseLength : rollbackLength;
    int32_t at = 0;
    while (at < shorter && base[at] == rollback[at]) ++at;
    // When one state is a prefix of the other, this is the shorter length: 100 and 120 bytes that
    // agree on the first 100 print 100.
    DebugConsole.Output("Diff at byte position %d\n", at);
    {
        // The inner block limits the lifetime of both decoded states, so their instances and
        // buffers are gone before the closing line is printed, or when an error leaves the
        // function.
        DecodedState b, r;
        Open(&b, base, baseLength);
        Open(&r, rollback, rollbackLength);
        if (b.hasHeader && r.hasHeader && b.frame != r.frame) {
            DebugConsole.Output("Diff in current frame: base: %llu rollback: %llu\n",
                                static_cast<unsigned long long>(b.frame), static_cast<unsigned long long>(r.frame));
        }
        if (baseLength != rollbackLength) {
            DebugConsole.Output("Diff in state len: base: %d rollback: %d\n", baseLength, rollbackLength);
        }
        // Both reads are made before either result is tested, so two undecodable states give two
        // messages.
        ReadInstances(&b, "Couldn't deserialize orig instances\n");
        ReadInstances(&r, "Couldn't deserialize rollback instances\n");
        if (b.ok && r.ok) {
            // Instances are paired by their position in the list. With unequal counts one extra
            // instance would shift every later pair, so only the counts are printed.
            if (b.instances.size() != r.instances.size()) {
                DebugConsole.Output("Diff in number of instances: %d != %d\n", static_cast<int32_t>(b.instances.size()),
                                    static_cast<int32_t>(r.instances.size()));
            } else {
                for (size_t i = 0; i < b.instances.size(); ++i) {
                    CompareInstances(static_cast<int32_t>(i), b.instances[i], r.instances[i]);
                }
            }
        }
    }
    DebugConsole.Output("=========== End Diff ===========\n");
}

// The index printed with each line is the position in the saved list, not the instance id, and the
// object name is taken from the base side. Fields are compared one by one and none stops the rest,
// so one call can print many differences.
void StateDiff::CompareInstances(int32_t i, CInstance* b, CInstance* r)
{
    const char* name = Object_GetName(b->i_objectindex);
    CompareUnsigned(i, name, "m_Instflags", b->m_Instflags, r->m_Instflags);
    CompareInts(i, name, "i_objectindex", b->i_objectindex, r->i_objectindex);
    CompareInts(i, name, "i_spriteindex", b->i_spriteindex, r->i_spriteindex);
    // A table of labels and member pointers, so one loop can read the same field from both
    // instances. A float field added to the state needs one row here.
    const struct {
        const char* field;
        float CInstance::*member;
    } image[] = {
        {"i_sequencePos", &CInstance::i_sequencePos}, {"i_lastSequencePos", &CInstance::i_lastSequencePos},
        {"i_sequenceDir", &CInstance::i_sequenceDir}, {"i_imageindex", &CInstance::i_imageindex},
        {"i_imagespeed", &CInstance::i_imagespeed},   {"i_imagescalex", &CInstance::i_imagescalex},
        {"i_imagescaley", &CInstance::i_imagescaley}, {"i_imageangle", &CInstance::i_imageangle},
        {"i_imagealpha", &CInstance::i_imagealpha},
    };
    for (const auto& f : image) CompareFloats(i, name, f.field, b->*f.member, r->*f.member);
    CompareUnsigned(i, name, "i_imageblend", b->i_imageblend, r->i_imageblend);
    CompareInts(i, name, "i_maskindex", b->i_maskindex, r->i_maskindex);
    CompareFloats(i, name, "i_depth", b->i_depth, r->i_depth);
    const struct {
        const char* field;
        float CInstance::*member;
    } motion[] = {
        {"i_x", &CInstance::i_x},
        {"i_y", &CInstance::i_y},
        {"i_xstart", &CInstance::i_xstart},
        {"i_ystart", &CInstance::i_ystart},
        {"i_xprevious", &CInstance::i_xprevious},
        {"i_yprevious", &CInstance::i_yprevious},
        {"i_direction", &CInstance::i_direction},
        {"i_speed", &CInstance::i_speed},
        {"i_friction", &CInstance::i_friction},
        {"i_gravitydir", &CInstance::i_gravitydir},
        {"i_gravity", &CInstance::i_gravity},
        {"i_hspeed", &CInstance::i_hspeed},
        {"i_vspeed", &CInstance::i_vspeed},
    };
    for (const auto& f : motion) CompareFloats(i, name, f.field, b->*f.member, r->*f.member);
    CompareFloats(i, name, "i_bbox.left", b->i_bbox.left, r->i_bbox.left);
    CompareFloats(i, name, "i_bbox.right", b->i_bbox.right, r->i_bbox.right);
    CompareFloats(i, name, "i_bbox.top", b->i_bbox.top, r->i_bbox.top);
    CompareFloats(i, name, "i_bbox.bottom", b->i_bbox.bottom, r->i_bbox.bottom);
    // The flag is also part of m_Instflags above, so a difference in it shows up in both lines.
    CompareInts(i, name, "persistent", (b->m_Instflags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0,
                (r->m_Instflags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0);
    for (int32_t a = 0; a < INSTANCE_ALARM_COUNT; ++a) CompareInts(i, name, "timer[]", b->timer[a], r->timer[a]);
    const InstancePathState* bp = b->pPath;
    const InstancePathState* rp = r->pPath;
    // Fields are compared only when both sides have a path. One missing path gives a single
    // existence line, and two missing paths count as equal.
    if (bp != nullptr && rp != nullptr) {
        CompareInts(i, name, "pPath->i_pathindex", bp->i_pathindex, rp->i_pathindex);
        CompareFloats(i, name, "pPath->i_pathposition", bp->i_pathposition, rp->i_pathposition);
        CompareFloats(i, name, "pPath->i_pathpositionprevious", bp->i_pathpositionprevious, rp->i_pathpositionprevious);
        CompareFloats(i, name, "pPath->i_pathspeed", bp->i_pathspeed, rp->i_pathspeed);
        CompareFloats(i, name, "pPath->i_pathscale", bp->i_pathscale, rp->i_pathscale);
        CompareFloats(i, name, "pPath->i_pathorientation", bp->i_pathorientation, rp->i_pathorientation);
        CompareInts(i, name, "pPath->i_pathend", bp->i_pathend, rp->i_pathend);
        CompareFloats(i, name, "pPath->i_pathxstart", bp->i_pathxstart, rp->i_pathxstart);
        CompareFloats(i, name, "pPath->i_pathystart", bp->i_pathystart, rp->i_pathystart);
        CompareInts(i, name, "pPath->i_timelineindex", bp->i_timelineindex, rp->i_timelineindex);
        CompareFloats(i, name, "pPath->i_timelineprevposition", bp->i_timelineprevposition,
                      rp->i_timelineprevposition);
        CompareFloats(i, name, "pPath->i_timelineposition", bp->i_timelineposition, rp->i_timelineposition);
        CompareFloats(i, name, "pPath->i_timelinespeed", bp->i_timelinespeed, rp->i_timelinespeed);
    } else if (bp != nullptr || rp != nullptr) {
        DebugConsole.Output("Diff in paths %d: orig path exists: %d rollback path exists: %d\n", i,
                            bp != nullptr ? 1 : 0, rp != nullptr ? 1 : 0);
    }
    // The state stores 16 bits of this field, so both sides are narrowed to that width before they
    // are compared.
    CompareInts(i, name, "m_nMouseOver", static_cast<int16_t>(b->m_nMouseOver), static_cast<int16_t>(r->m_nMouseOver));
    CompareFloats(i, name, "i_lastImageNumber", b->i_lastImageNumber, r->i_lastImageNumber);
    if (b->varMap != nullptr && r->varMap != nullptr) {
        // Nesting starts at 0 here, and the label grows on the way down: a variable hp prints as
        // varMap.hp, the third element of an array list as varMap.list[2], and a member of a
        // struct stats as varMap.stats.varMap.hp.
        CompareVariables(i, name, "varMap", b->varMap, r->varMap, 0);
    } else if (b->varMap != nullptr || r->varMap != nullptr) {
        DebugConsole.Output("Diff in varMaps [%d]: orig varMap exists: %u rollback varMap exists: %u\n", i,
                            Present(b->varMap), Present(r->varMap));
    }
}

// Walks the two maps side by side and pairs the first occupied cell with the first, the second
// with the second, and so on. Nothing is looked up by key, so the order of the cells matters as
// well as their content.
void StateDiff::CompareVariables(int32_t i, const char* name, const std::string& path, SlotMap* b, SlotMap* r,
                                 int32_t depth)
{
    if (b == nullptr || r == nullptr) return;
    // Returns the next occupied cell at or after the position and moves the position past it, or
    // null once the capacity is reached. A cell with a hash of 0 or below holds no variable.
    const auto next = [](SlotMap* map, int32_t* at) -> const SlotMap::Cell* {
        while (*at < map->Capacity()) {
            const SlotMap::Cell* cell = map->CellAt((*at)++);
            if (cell->hash > 0) return cell;
        }
        return nullptr;
    };
    int32_t bi = 0, ri = 0;
    for (;;) {
        const SlotMap::Cell* bc = next(b, &bi);
        const SlotMap::Cell* rc = next(r, &ri);
        if (bc == nullptr && rc == nullptr) return;
        // One map ran out before the other, so their counts differ. There is nothing left to pair,
        // and one line is enough.
        if (bc == nullptr || rc == nullptr) {
            DebugConsole.Output("Diff in number of hashmap elements [%d]: orig iter state: %u rollback iter state: %u\n",
                                i, Present(bc), Present(rc));
            return;
        }
        const std::string member = path + "." + Code_Variable_GetName(bc->key);
        if (bc->key != rc->key) {
            DebugConsole.Output("Instance %d (%s) diff in variable ids %s: %d %d\n", i, name, member.c_str(), bc->key,
                                rc->key);
            // Values of two different variables are not compared. Both positions have already
            // moved on, so the walk resumes with the next pair: ids 3, 7 against 7, 3 give two
            // such lines.
            continue;
        }
        if (bc->value != nullptr && rc->value != nullptr) CompareValues(i, name, member, *bc->value, *rc->value, depth + 1);
    }
}

// Compares one pair of values and descends into arrays and structs through CompareArrays and
// CompareObjects, which call back here. The base value's kind decides how the pair is read.
void StateDiff::CompareValues(int32_t i, const char* name, const std::string& path, const RValue& b, const RValue& r,
                              int32_t depth)
{
    // Depth 1000 is still compared and 1001 is refused. The bound keeps a long chain of distinct
    // objects, which the visited sets cannot cut short, from using up the stack.
    if (depth > ROLLBACK_MAX_DEPTH) {
        ReportRuntimeError("Rollback state: values are nested deeper than %d levels.", ROLLBACK_MAX_DEPTH);
        return;
    }
    // A kind difference does not end the comparison. A base string against a rollback number
    // prints this line and then the string against (none).
    if (b.kind != r.kind) {
        DebugConsole.Output("Instance %d (%s) diff in kind of rvalues of %s: %d %d\n", i, name, path.c_str(),
                            static_cast<int32_t>(b.kind), static_cast<int32_t>(r.kind));
    }
    const uint32_t k = b.Kind();
    // Only another value of the base's kind is followed as a pointer; any
    // other rollback value counts as missing.
    const bool sameKind = r.Kind() == k;
    // The graph check: what an array or struct value points at, per state.
    const void* bTarget = k == KIND_ARRAY ? static_cast<const void*>(b.pArray)
                          : k == KIND_STRUCT ? static_cast<const void*>(b.pObj)
                                             : nullptr;
    const void* rTarget = !sameKind ? nullptr
                          : k == KIND_ARRAY ? static_cast<const void*>(r.pArray)
                          : k == KIND_STRUCT ? static_cast<const void*>(r.pObj)
                                             : nullptr;
    if (bTarget != nullptr || rTarget != nullptr) {
        // insert reports false in second when the pointer was already in the set, so seen means
        // met before on that side. Each state has its own set because its objects have their own
        // addresses. Both inserts come before any return, so neither set misses a visit.
        const bool bSeen = bTarget != nullptr && !visitedBase_.insert(bTarget).second;
        const bool rSeen = rTarget != nullptr && !visitedRollback_.insert(rTarget).second;
        // This pair of visits was dealt with earlier. Returning here is what ends the walk on
        // cyclic data and keeps shared objects from being printed repeatedly.
        if (bSeen && rSeen) return;
        // The sharing differs even if the contents match. Suppose base variables a and b hold one
        // array while the rollback side holds two equal copies: at b the base is seen and the
        // rollback is not, so 1 and 0 are printed.
        if (bSeen != rSeen) {
            DebugConsole.Output(
                "Instance %d (%s) diff in graph structure: orig instance seen: %u rollback instance seens: %u\n", i,
                name, bSeen ? 1u : 0u, rSeen ? 1u : 0u);
            return;
        }
    }
    switch (k) {
    case KIND_NUMBER:
        // Numbers are compared at float precision: 16777216 and 16777217 become the same float and
        // print nothing.
        CompareFloats(i, name, path.c_str(), static_cast<float>(b.val), static_cast<float>(r.val));
        return;
    case KIND_STRING:
        CompareStrings(i, name, path.c_str(), RValueString::Text(b.pStr),
                       r.Kind() == KIND_STRING ? RValueString::Text(r.pStr) : nullptr);
        return;
    case KIND_ARRAY: {
        // Takes the place of a rollback value of another kind: an array value without a body,
        // which CompareArrays reports as present against absent.
        RValue none{};
        none.kind = KIND_ARRAY;
        CompareArrays(i, name, path, b, sameKind ? r : none, depth);
        return;
    }
    case KIND_STRUCT:
        CompareObjects(i, name, path, b.pObj, sameKind ? r.pObj : nullptr, depth);
        return;
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        // References are compared as whole 64-bit words, type and id together, and are not
        // followed to what they name.
        CompareWords(i, name, path.c_str(), static_cast<uint64_t>(b.v64), static_cast<uint64_t>(r.v64));
        return;
    case KIND_INT32:
        CompareInts(i, name, path.c_str(), b.v32, r.v32);
        return;
    case KIND_BOOL:
        // A bool keeps its value in the floating-point field, so it is converted to be printed as
        // an integer.
        CompareInts(i, name, path.c_str(), Real_ToInt32(b.val), Real_ToInt32(r.val));
        return;
    // These kinds carry no content, so the kind test above has already said everything about them.
    case KIND_UNDEFINED:
    case KIND_NULL:
        return;
    default:
        ReportRuntimeError("Type unknown\n");
        return;
    }
}

void StateDiff::CompareArrays(int32_t i, const char* name, const std::string& path, const RValue& b, const RValue& r,
                              int32_t depth)
{
    const RValueArray* ba = b.pArray;
    const RValueArray* ra = r.pArray;
    if (ba == nullptr && ra == nullptr) return;
    // Exactly one side has a body; two missing bodies were accepted as equal above. The line
    // prints 1 for the side that has one.
    if (ba == nullptr || ra == nullptr) {
        DebugConsole.Output("Instance %d (%s) diff in %s arrays: %d %d\n", i, name, path.c_str(),
                            static_cast<int32_t>(Present(ba)), static_cast<int32_t>(Present(ra)));
        return;
    }
    // Arrays of unequal length are not compared element by element. The loop below takes its bound
    // from the base and relies on both having that length.
    if (ba->length != ra->length) {
        DebugConsole.Output("Instance %d (%s) diff in %s array lengths: %d %d\n", i, name, path.c_str(), ba->length,
                            ra->length);
        return;
    }
    for (int32_t j = 0; j < ba->length; ++j) {
        CompareValues(i, name, path + "[" + std::to_string(j) + "]", ba->elements[j], ra->elements[j], depth + 1);
    }
}

// Compares what is special to the object's kind first and then the variables, which any kind may
// have.
void StateDiff::CompareObjects(int32_t i, const char* name, const std::string& path, ZQObjectBase* b,
                               ZQObjectBase* r, int32_t depth)
{
    if (b == nullptr && r == nullptr) return;
    if (b == nullptr || r == nullptr) {
        DebugConsole.Output("Instance %d (%s) diff in %s ojbs: %d %d\n", i, name, path.c_str(),
                            static_cast<int32_t>(Present(b)), static_cast<int32_t>(Present(r)));
        return;
    }
    // The casts below pick the type from the base object alone, so both must be of the same kind
    // before the switch is reached.
    if (b->m_Kind != r->m_Kind) {
        DebugConsole.Output("Instance %d (%s) diff in %s kind: %u %u\n", i, name, path.c_str(),
                            static_cast<uint32_t>(b->m_Kind), static_cast<uint32_t>(r->m_Kind));
        return;
    }
    switch (b->m_Kind) {
    case ZQOBJECT_KIND_METHOD:
        // The bound selves go through CompareValues, so a bound struct takes part in the visited
        // check like any other value, and a method bound on one side only shows as a kind
        // difference.
        CompareValues(i, name, path, BoundSelfOf(b), BoundSelfOf(r), depth + 1);
        break;
    case SequenceKind_Curve:
        CompareCurves(i, name, path, static_cast<const CAnimCurve*>(b), static_cast<const CAnimCurve*>(r));
        break;
    case SequenceKind_CurveChannel:
        CompareChannels(i, name, path, static_cast<const CAnimCurveChannel*>(b),
                        static_cast<const CAnimCurveChannel*>(r));
        break;
    case SequenceKind_CurvePoint:
        ComparePoints(i, name, path, static_cast<const CCurvePoint*>(b), static_cast<const CCurvePoint*>(r));
        break;
    default:
        break;
    }
    // Reached by every kind, since the cases break and do not return; for kinds without a case
    // this is the whole comparison. A struct level adds two to the depth: a member of an instance
    // is compared at depth 1 and a member of a struct held there at depth 3, while an array
    // element adds one.
    if (b->varMap != nullptr && r->varMap != nullptr) {
        CompareVariables(i, name, path + ".varMap", b->varMap, r->varMap, depth + 1);
    } else if (b->varMap != nullptr || r->varMap != nullptr) {
        DebugConsole.Output("Instance %d (%s) diff in %s obj varmaps: 0x%x 0x%x\n", i, name, path.c_str(),
                            Present(b->varMap), Present(r->varMap));
    }
}

// Takes no depth because the nesting is fixed: a curve holds channels and a channel holds points.
// Channels and points reached this way bypass the visited sets.
void StateDiff::CompareCurves(int32_t i, const char* name, const std::string& path, const CAnimCurve* b,
                              const CAnimCurve* r)
{
    CompareStrings(i, name, path.c_str(), b->name, r->name);
    CompareInts(i, name, path.c_str(), b->channelCount, r->channelCount);
    CompareInts(i, name, path.c_str(), b->fromData ? 1 : 0, r->fromData ? 1 : 0);
    // The counts were printed above. Going on would index the shorter channel list past its end.
    if (b->channelCount != r->channelCount) return;
    for (int32_t j = 0; j < b->channelCount; ++j) {
        CompareChannels(i, name, path + ".channels[" + std::to_string(j) + "]", b->channels[j], r->channels[j]);
    }
}

void StateDiff::CompareChannels(int32_t i, const char* name, const std::string& path, const CAnimCurveChannel* b,
                                const CAnimCurveChannel* r)
{
    // A channel missing on either side is passed over without a line.
    if (b == nullptr || r == nullptr) return;
    CompareStrings(i, name, path.c_str(), b->name, r->name);
    CompareInts(i, name, path.c_str(), b->type, r->type);
    CompareInts(i, name, path.c_str(), b->iterations, r->iterations);
    CompareInts(i, name, path.c_str(), b->pointCount, r->pointCount);
    // Same rule as for channels: points are paired by index only when both lists have the same
    // length.
    if (b->pointCount != r->pointCount) return;
    for (int32_t k = 0; k < b->pointCount; ++k) {
        ComparePoints(i, name, path + ".points[" + std::to_string(k) + "]", b->points[k], r->points[k]);
    }
}

void StateDiff::ComparePoints(int32_t i, const char* name, const std::string& path, const CCurvePoint* b,
                              const CCurvePoint* r)
{
    if (b == nullptr || r == nullptr) return;
    // The fields are paired by index, so both arrays must list them in the same order, and the
    // loop bound of 6 must follow their length.
    const float bv[] = {b->posx, b->value, b->inX, b->inY, b->outX, b->outY};
    const float rv[] = {r->posx, r->value, r->inX, r->inY, r->outX, r->outY};
    for (int k = 0; k < 6; ++k) CompareFloats(i, name, path.c_str(), bv[k], rv[k]);
}

// ---- field printers ---------------------------------------------------------------------

void StateDiff::CompareInts(int32_t i, const char* name, const char* field, int32_t b, int32_t r)
{
    // With reportAll_ on, equal fields are printed too, so a line alone does not prove a
    // difference. The other field printers work the same way.
    if (b != r || reportAll_) DebugConsole.Output("Instance %d (%s) diff in %s: %d %d\n", i, name, field, b, r);
}

void StateDiff::CompareUnsigned(int32_t i, const char* name, const char* field, uint32_t b, uint32_t r)
{
    if (b != r || reportAll_) DebugConsole.Output("Instance %d (%s) diff in %s: %u %u\n", i, name, field, b, r);
}

void StateDiff::CompareFloats(int32_t i, const char* name, const char* field, float b, float r)
{
    // NaN counts as different even from NaN. Zero and negative zero compare equal, so two states
    // can differ in bytes here without a line being printed.
    const bool differ = std::isnan(b) || std::isnan(r) || b != r;
    if (differ || reportAll_) {
        DebugConsole.Output("Instance %d (%s) diff in %s: %f %f\n", i, name, field, static_cast<double>(b),
                            static_cast<double>(r));
    }
}

void StateDiff::CompareWords(int32_t i, const char* name, const char* field, uint64_t b, uint64_t r)
{
    // The test covers all 64 bits but the output shows the low 32: 0x100000005 against 5 prints as
    // 5 5. For references, equal numbers in a line therefore point to a difference in the upper
    // half.
    if (b != r || reportAll_) {
        DebugConsole.Output("Instance %d (%s) diff in %s: %lu %lu\n", i, name, field,
                            static_cast<unsigned long>(static_cast<uint32_t>(b)),
                            static_cast<unsigned long>(static_cast<uint32_t>(r)));
    }
}

void StateDiff::CompareStrings(int32_t i, const char* name, const char* field, const char* b, const char* r)
{
    // A side without text differs from every text, the empty one included.
    const bool differ = (b == nullptr) != (r == nullptr) || (b != nullptr && std::strcmp(b, r) != 0);
    // strcmp gets two real texts or is not called: if exactly one side is null the first test has
    // already decided, and if both are null the second stops at its null check.
    if (differ || reportAll_) {
        DebugConsole.Output("Instance %d (%s) diff in %s: %s %s\n", i, name, field, b != nullptr ? b : "(none)",
                            r != nullptr ? r : "(none)");
    }
}
