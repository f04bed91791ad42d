// The records the debugger link puts in its replies: values, members, the
// interpreter's call stack, instances, data-structure windows, and the state
// reply that gathers them. All numbers go through the buffer's typed writes.

#include "engine/Files/Debug/Debug_ReplyRecords.h"

#include <cstdint>
#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectPrototypes.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_Condition.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Run/Chunk_VARI.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

constexpr int32_t kWholeValue = ARRAY_INDEX_WHOLE_VALUE;
// Bounds the walk even if damaged links lead a chain back into itself.
constexpr int32_t kMaxFramesPerContext = 100;
// The most elements one request gets from a list, map, stack, queue or priority queue; a longer
// one is fetched with starts of 0, 50, 100 and so on.
constexpr int32_t kWindow = 50;
constexpr int64_t kGridWholeCells = 400;

// The buffer's typed Write takes an RValue, so the integer is wrapped in one; type decides the
// width that is written.
void Put(IBuffer* buffer, int type, int64_t bits)
{
    RValue v;
    v.flags = 0;
    v.InitInt64(bits);
    buffer->Write(type, &v);
}
void PutU32(IBuffer* buffer, uint32_t n) { Put(buffer, eBuffer_U32, n); }
void PutS32(IBuffer* buffer, int32_t n) { Put(buffer, eBuffer_S32, n); }
// The cast keeps the bits: 0xFFFFFFFFFFFFFFFF passes through as -1 and comes out as the same eight
// bytes.
void PutU64(IBuffer* buffer, uint64_t n) { Put(buffer, eBuffer_U64, static_cast<int64_t>(n)); }
void PutReal(IBuffer* buffer, int type, double d)
{
    RValue v;
    v.flags = 0;
    v.InitReal(d);
    buffer->Write(type, &v);
}
void PutF32(IBuffer* buffer, float f) { PutReal(buffer, eBuffer_F32, f); }
void PutF64(IBuffer* buffer, double d) { PutReal(buffer, eBuffer_F64, d); }

// A count known only at the end: a placeholder now, patched by Finish.
class CountPatch {
public:
    // Usable when entries are filtered while they are written, so that their number is not known
    // in advance. Finish has to be called on every path, or the reader sees a count of 0 with
    // entries after it.
    explicit CountPatch(IBuffer* buffer) : buffer_(buffer), at_(buffer->m_Position)
    {
        PutU32(buffer, 0);
        // Measured back from the end of the write, so it finds the count even if the typed write
        // moved the position forward to align it first.
        at_ = buffer->m_Position - 4;
    }
    void Finish(uint32_t count)
    {
        const int end = static_cast<int>(buffer_->m_Position);
        buffer_->Seek(0, static_cast<int>(at_));
        PutU32(buffer_, count);
        // Without the return to the end, the next write would land on the entries just counted.
        // Since the position is restored, patches can be nested, as when a frame's locals are
        // counted inside the call stack.
        buffer_->Seek(0, end);
    }

private:
    IBuffer* buffer_;
    uint32_t at_;
};

bool IsInstance(const ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// Instances by id; anything else as the value record of a struct holding it.
void PutSelf(IBuffer* buffer, CInstance* who)
{
    // self and other can hold a plain struct as well as an instance, so the object's kind is
    // tested before any instance field is read.
    auto* object = reinterpret_cast<ZQObjectBase*>(who);
    if (IsInstance(object)) {
        PutU32(buffer, static_cast<uint32_t>(static_cast<CInstance*>(object)->m_ID));
        return;
    }
    // All ones in the place of the id tells the reader that a value record follows. A null object
    // takes this path too and is written as an unset value.
    PutU32(buffer, 0xFFFFFFFFu);
    RValue value;
    value.flags = 0;
    value.kind = object != nullptr ? KIND_STRUCT : KIND_UNSET;
    value.v64 = 0;
    value.pObj = object;
    Debug_WriteRValue(buffer, &value);
}

void PutArguments(IBuffer* buffer, const RValue* args, int32_t count)
{
    // A missing array or a negative count becomes 0, so the reader always finds a count here.
    if (args == nullptr || count < 0) count = 0;
    PutU32(buffer, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) Debug_WriteRValue(buffer, &args[i]);
}

// The current state of a context that is not the innermost.
void PutContextState(IBuffer* buffer, const VMContext* context)
{
    // The order is that of the state header for the innermost context, code address, pc, self,
    // other, locals, but with the arguments put in before the locals.
    PutU64(buffer, reinterpret_cast<uintptr_t>(context->words));
    PutU32(buffer, static_cast<uint32_t>(context->pc));
    PutSelf(buffer, context->self);
    PutSelf(buffer, context->other);
    PutArguments(buffer, context->args, context->argCount);
    Debug_WriteObjectMembers(buffer, context->locals);
}

// The frames of one context, innermost first; returns how many were written.
uint32_t PutFrames(IBuffer* buffer, const VMContext* context)
{
    uint32_t written = 0;
    const VMFrame* frame = context->frame;
    for (int32_t n = 0; frame != nullptr && n < kMaxFramesPerContext; ++n) {
        // A frame without its mark means the stack was overwritten; the walk
        // stops rather than read further through it.
        if (frame->magic != VMFrame_Magic || frame->vm == nullptr) break;
        // A frame is written in the same order as PutContextState, so both read as one kind of
        // record. The pc is the place to return to, and the arguments and locals are the caller's.
        PutU64(buffer, reinterpret_cast<uintptr_t>(frame->vm->code));
        PutU32(buffer, static_cast<uint32_t>(frame->returnPc));
        PutSelf(buffer, frame->self);
        PutSelf(buffer, frame->other);
        // callerArgs is an offset and not a pointer. It has to be resolved against the context the
        // frame belongs to.
        const auto* args = reinterpret_cast<const RValue*>(context->AtOffsetFromEnd(frame->callerArgs));
        PutArguments(buffer, args, frame->callerArgCount);
        Debug_WriteObjectMembers(buffer, frame->callerLocals);
        ++written;
        // The end mark is tested before VM_FrameAt is asked to turn it into a frame.
        if (frame->prevFrame == VMFrame_None) break;
        frame = VM_FrameAt(context, frame->prevFrame);
    }
    return written;
}

// A member of the game data's variable names: its index from the first
// script slot is below the count the game data gave.
bool IsGameDataName(int32_t slot)
{
    // With an entryCount of 20, slots 100000 to 100019 pass and 100020 does not. The lower bound
    // comes first, so the difference is never negative.
    return slot >= 100000 && slot - 100000 < VARI_Get().entryCount;
}

bool IsSet(const RValue& value)
{
    return value.Kind() != KIND_UNSET;
}

template <typename T>
T* DsAt(DsKind kind, int32_t index)
{
    // The table gives an untyped pointer and the cast checks nothing, so T must be the type stored
    // under kind. An index naming no structure gives null, which the callers test for.
    return static_cast<T*>(DsTable_At(kind, index));
}

} // namespace

// ---- values and members ------------------------------------------------------------------

void Debug_WriteRValue(IBuffer* buffer, const RValue* value)
{
    // The kind word is sent whole, while the switch ignores its top four bits. A value with one of
    // those bits set is still laid out by its base kind, and a reader has to mask the word in the
    // same way.
    PutU32(buffer, value->kind);
    switch (value->kind & 0x0FFFFFFFu) {
    case KIND_NUMBER:
    case KIND_BOOL:
        PutF64(buffer, value->val);
        break;
    case KIND_STRING:
        Debug_WriteString(buffer, value->pStr != nullptr ? RValueString::Text(value->pStr) : nullptr);
        break;
    // Arrays and structs are sent as addresses and not as contents, so a structure that contains
    // itself cannot make this recurse. The Arrays and Objects commands take such addresses back to
    // fetch the contents.
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_INT64:
    case KIND_REF:
        PutU64(buffer, static_cast<uint64_t>(value->v64));
        break;
    case KIND_STRUCT:
        PutU64(buffer, reinterpret_cast<uintptr_t>(value->pObj));
        // The object's kind follows its address, so the reader can tell a method or an instance
        // from a plain struct without another request; a null object gives 0.
        PutS32(buffer, value->pObj != nullptr ? value->pObj->m_Kind : 0);
        break;
    case KIND_INT32:
        PutS32(buffer, value->v32);
        break;
    default:
        // Undefined, unset and the other kinds not listed are the kind word alone, with no
        // payload.
        break;
    }
}

void Debug_WriteObjectMembers(IBuffer* buffer, ZQObjectBase* object)
{
    CountPatch count(buffer);
    uint32_t n = 0;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& cell) {
        // Skipped slots are not counted, so the patched count matches what was written. Unset
        // cells are not filtered here, unlike in the other member writers.
        if (slot < 0) return;
        PutS32(buffer, slot);
        Debug_WriteRValue(buffer, &cell);
        ++n;
    });
    count.Finish(n);
}

void Debug_WriteStructMembers(IBuffer* buffer, ZQObjectBase* object)
{
    // Members are written by name, the object's own first and then those of each prototype. Names
    // are not merged along the chain: one held by both the object and a prototype appears twice,
    // the object's first.
    CountPatch count(buffer);
    uint32_t n = 0;
    ZQObjectBase* root = Object_GetStructPrototype();
    for (ZQObjectBase* p = object; p != nullptr; p = p->m_Prototype) {
        // The shared root holds only the engine's own members.
        if (p == root) continue;
        // Method prototypes are left out of the list, though the walk goes on to their own
        // prototypes. The class name can be null, which strcmp must not be given.
        if (p->m_ClassName != nullptr && std::strcmp(p->m_ClassName, "[[Method]]") == 0) continue;
        Struct_ForEachMember(p, [&](int32_t slot, const RValue& cell) {
            if (!IsSet(cell)) return;
            Debug_WriteString(buffer, Code_Variable_GetName(slot));
            // A stored undefined is written as it stands, with no lookup.
            if (cell.Kind() == KIND_UNDEFINED) {
                Debug_WriteRValue(buffer, &cell);
            } else {
                // Accessors answer with what they compute.
                RValue read;
                read.flags = 0;
                read.kind = KIND_UNDEFINED;
                read.v64 = 0;
                // The read goes to p, the object in the chain that holds the member, and not to
                // the object the walk began with.
                GetObjectVariable(p, slot, kWholeValue, &read, false, false);
                Debug_WriteRValue(buffer, &read);
                // The result can hold a reference of its own, so it is released once its record is
                // written.
                read.Free();
            }
            ++n;
        });
    }
    count.Finish(n);
}

void Debug_WriteInstanceMembers(IBuffer* buffer, ZQObjectBase* instance)
{
    CountPatch count(buffer);
    uint32_t n = 0;
    Struct_ForEachMember(instance, [&](int32_t slot, const RValue& cell) {
        if (!IsSet(cell)) return;
        // Names from the game data go out as their slot, since the slot is enough to identify
        // them. Any other is -1 followed by the name text, so a reader must test for -1 before it
        // expects the value.
        if (IsGameDataName(slot)) {
            PutS32(buffer, slot);
        } else {
            PutS32(buffer, -1);
            Debug_WriteString(buffer, Code_Variable_GetName(slot));
        }
        Debug_WriteRValue(buffer, &cell);
        ++n;
    });
    count.Finish(n);
}

void Debug_WriteGlobals(IBuffer* buffer, bool members)
{
    // With members false the count stays 0 and the reply keeps its shape.
    CountPatch count(buffer);
    uint32_t n = 0;
    if (members) {
        Struct_ForEachMember(GlobalObject, [&](int32_t slot, const RValue& cell) {
            // Besides unset cells this drops slots below 100000, which also keeps the subtraction
            // below from going negative.
            if (!IsSet(cell) || slot < 100000) return;
            // Methods and the root container are left out of the globals. The null test has to
            // come before the object's kind is read.
            if (cell.Kind() == KIND_STRUCT && cell.pObj != nullptr &&
                (cell.pObj->m_Kind == ZQOBJECT_KIND_METHOD || cell.pObj->m_Kind == ZQOBJECT_KIND_ROOT_CONTAINER)) {
                return;
            }
            if (IsGameDataName(slot) || !Code_Variable_IsNamed(slot)) {
                // The slot is sent relative to the first script slot: 100007 goes out as 7 here,
                // but as 100007 in an instance's members. A slot with no name also takes this
                // path, since there is no text to send for it.
                PutS32(buffer, slot - 100000);
            } else {
                PutS32(buffer, -1);
                Debug_WriteString(buffer, Code_Variable_GetName(slot));
            }
            Debug_WriteRValue(buffer, &cell);
            ++n;
        });
    }
    count.Finish(n);
}

// ---- the interpreter's call stack ------------------------------------------------------------

void Debug_WriteCallStack(IBuffer* buffer)
{
    // The running code's arguments come first, outside the count that follows, because the state
    // header does not hold them.
    PutArguments(buffer, VM_CurrentArgs, VM_CurrentArgCount);
    CountPatch count(buffer);
    uint32_t n = 0;
    for (const VMContext* context = VM_CurrentContext; context != nullptr; context = context->outer) {
        // The innermost context's own state is the state header's.
        if (context != VM_CurrentContext) {
            // The state of an outer context counts as one record, followed by its frames, so the
            // reader sees a single flat list. An innermost context with 2 frames and an outer one
            // with 1 give 2 + 1 + 1 = 4.
            PutContextState(buffer, context);
            ++n;
        }
        n += PutFrames(buffer, context);
    }
    count.Finish(n);
}

// ---- instances ---------------------------------------------------------------------------

namespace {

// A built-in variable of the instance, undefined when it has none; the
// caller frees it.
RValue BuiltinValue(CInstance* inst, const char* name)
{
    RValue value;
    value.flags = 0;
    value.kind = KIND_UNDEFINED;
    value.v64 = 0;
    const int32_t slot = Variable_BuiltIn_Find(name);
    // A name that is not a built-in gives a negative slot, and the value stays undefined.
    if (slot >= 0) GetBuiltinVariable(inst, slot, kWholeValue, &value);
    return value;
}

// A numeric built-in variable; 0 when it reads as anything but a number.
double BuiltinNumber(CInstance* inst, const char* name)
{
    RValue value = BuiltinValue(inst, name);
    double n = 0.0;
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: n = value.val; break;
    case KIND_INT32: n = value.v32; break;
    case KIND_INT64: n = static_cast<double>(value.v64); break;
    default: break;
    }
    // The number is copied out first, because a value that is not a number may own something that
    // must be released.
    value.Free();
    return n;
}

} // namespace

void Debug_WriteInstance(IBuffer* buffer, ZQObjectBase* object)
{
    // For anything but an instance nothing is written, not even a marker. A caller has to settle
    // the kind before it tells the reader that a record follows, as Debug_WriteState does.
    if (!IsInstance(object)) return;
    auto* inst = static_cast<CInstance*>(object);
    // The fields carry no tags, so their order and widths are the format. A field added or left
    // out on one side alone shifts everything the reader takes after it.
    PutU32(buffer, static_cast<uint32_t>(inst->m_ID));
    PutU32(buffer, static_cast<uint32_t>(inst->i_objectindex));
    for (float f : {inst->i_x, inst->i_y, inst->i_direction, inst->i_friction, inst->i_gravity, inst->i_gravitydir,
                    inst->i_hspeed, inst->i_vspeed, inst->i_speed, inst->i_xprevious, inst->i_yprevious}) {
        PutF32(buffer, f);
    }
    PutU32(buffer, static_cast<uint32_t>(inst->i_spriteindex));
    PutF32(buffer, inst->i_imagealpha);
    PutF32(buffer, inst->i_imageangle);
    PutU32(buffer, inst->i_imageblend);
    PutF32(buffer, inst->GetImageIndex());
    PutU32(buffer, static_cast<uint32_t>(inst->GetImageNumber()));
    PutF32(buffer, inst->i_imagespeed);
    PutF32(buffer, inst->i_imagescalex);
    PutF32(buffer, inst->i_imagescaley);
    for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) PutU32(buffer, static_cast<uint32_t>(inst->GetAlarm(i)));
    // The same state block also holds the timeline fields written near the end of the record,
    // which is why the copy is kept until then.
    const InstancePathState path = inst->pPath != nullptr ? *inst->pPath : InstancePathState_Absent();
    if (inst->pPath != nullptr) {
        PutU32(buffer, static_cast<uint32_t>(path.i_pathindex));
        PutF32(buffer, path.i_pathposition);
        PutF32(buffer, path.i_pathpositionprevious);
        PutU32(buffer, static_cast<uint32_t>(path.i_pathend));
        PutF32(buffer, path.i_pathscale);
        PutF32(buffer, path.i_pathspeed);
        PutF32(buffer, path.i_pathorientation);
    } else {
        // Without a state block the same seven fields are still sent: index -1, scale 1 and the
        // rest 0.
        PutU32(buffer, 0xFFFFFFFFu);
        PutF32(buffer, 0.0f);
        PutF32(buffer, 0.0f);
        PutU32(buffer, 0);
        PutF32(buffer, 1.0f);
        PutF32(buffer, 0.0f);
        PutF32(buffer, 0.0f);
    }
    PutF32(buffer, inst->i_xstart);
    PutF32(buffer, inst->i_ystart);
    const uint32_t flags = inst->m_Instflags;
    PutU32(buffer, (flags & INSTANCE_FLAG_PERSISTENT) != 0);
    PutF32(buffer, inst->i_depth);
    PutU32(buffer, (flags & INSTANCE_FLAG_VISIBLE) != 0);
    PutS32(buffer, inst->i_maskindex);
    PutU32(buffer, (flags & INSTANCE_FLAG_SOLID) != 0);
    // The box is computed before its edges are read, so they fit the instance's present position
    // and scale and not those of an earlier computation.
    inst->ComputeBoundingBox();
    PutF32(buffer, inst->i_bbox.top);
    PutF32(buffer, inst->i_bbox.bottom);
    PutF32(buffer, inst->i_bbox.left);
    PutF32(buffer, inst->i_bbox.right);
    const CSprite* sprite = Sprite_Get(inst->i_spriteindex);
    // The sprite's box is scaled but neither moved nor rotated: a left edge of 4 at a scale of 2
    // is sent as 8. Without a sprite all four edges are 0.
    PutF32(buffer, sprite != nullptr ? sprite->bboxLeft * inst->i_imagescalex : 0.0f);
    PutF32(buffer, sprite != nullptr ? sprite->bboxTop * inst->i_imagescaley : 0.0f);
    PutF32(buffer, sprite != nullptr ? sprite->bboxRight * inst->i_imagescalex : 0.0f);
    PutF32(buffer, sprite != nullptr ? sprite->bboxBottom * inst->i_imagescaley : 0.0f);
    // The body as the phy_* variables read it (their units: pixels, degrees,
    // per frame for the speeds); each reads as none, so 0, without a body.
    const bool body = inst->m_pPhysicsObject != nullptr;
    // Without a body the name is not even looked up, and each field below gets 0 at its normal
    // width.
    const auto physics = [&](const char* name) { return body ? BuiltinNumber(inst, name) : 0.0; };
    PutU32(buffer, physics("phy_active") != 0.0);
    PutU32(buffer, physics("phy_fixed_rotation") != 0.0);
    for (const char* name : {"phy_angular_velocity", "phy_linear_velocity_x", "phy_linear_velocity_y", "phy_speed_x",
                             "phy_speed_y", "phy_position_x", "phy_position_y", "phy_rotation"}) {
        PutF32(buffer, static_cast<float>(physics(name)));
    }
    PutU32(buffer, physics("phy_bullet") != 0.0);
    PutF32(buffer, static_cast<float>(physics("phy_com_x")));
    PutF32(buffer, static_cast<float>(physics("phy_com_y")));
    PutU32(buffer, physics("phy_dynamic") != 0.0);
    PutU32(buffer, physics("phy_kinematic") != 0.0);
    PutF32(buffer, static_cast<float>(physics("phy_inertia")));
    PutF32(buffer, static_cast<float>(physics("phy_mass")));
    PutU32(buffer, physics("phy_sleeping") != 0.0);
    if (inst->pPath != nullptr) {
        PutU32(buffer, static_cast<uint32_t>(path.i_timelineindex));
        // The running flag is in the instance's own flags and not in the state block, so it is
        // real in both branches; the other three fields become -1 when there is no block.
        PutU32(buffer, (flags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0);
        PutF32(buffer, path.i_timelinespeed);
        PutF32(buffer, path.i_timelineposition);
    } else {
        PutU32(buffer, 0xFFFFFFFFu);
        PutU32(buffer, (flags & INSTANCE_FLAG_TIMELINE_RUNNING) != 0);
        PutF32(buffer, -1.0f);
        PutF32(buffer, -1.0f);
    }
    PutU32(buffer, (flags & INSTANCE_FLAG_TIMELINE_LOOP) != 0);
    for (const char* name : {"layer", "sequence_instance"}) {
        RValue value = BuiltinValue(inst, name);
        // These two are full value records, as they can read as undefined or as a reference. From
        // here on the record no longer has a fixed length.
        Debug_WriteRValue(buffer, &value);
        value.Free();
    }
    PutU32(buffer, (flags & INSTANCE_FLAG_COLLISION_SPACE_1) != 0);
    // The second space wins over the first: with both flags set, the word above is 1 and this one
    // 2; with only the first set both are 1.
    PutU32(buffer, (flags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0 ? 2u : (flags & INSTANCE_FLAG_COLLISION_SPACE_1) != 0);
    Debug_WriteInstanceMembers(buffer, inst);
}

void Debug_WriteInstanceList(IBuffer* buffer, bool entries)
{
    // With entries false no instance is visited and the list is a single count of 0.
    CountPatch count(buffer);
    struct Walk {
        IBuffer* buffer;
        uint32_t n;
    } walk{buffer, 0};
    if (entries) {
        // The callback gets its state only through the context pointer, so the buffer and the
        // counter travel together in Walk.
        Room_VisitActiveInstances(
            [](CInstance* instance, void* context) {
                auto* w = static_cast<Walk*>(context);
                PutU32(w->buffer, static_cast<uint32_t>(instance->m_ID));
                PutU32(w->buffer, static_cast<uint32_t>(instance->i_objectindex));
                ++w->n;
                return true;
            },
            &walk);
    }
    count.Finish(walk.n);
}

// ---- data structures ---------------------------------------------------------------------

void Debug_WriteDsCounts(IBuffer* buffer)
{
    // Table lengths: the environment asks for structures by index, and a
    // destroyed one leaves its slot behind.
    for (DsKind kind : {DS_KIND_LIST, DS_KIND_STACK, DS_KIND_MAP, DS_KIND_QUEUE, DS_KIND_PRIORITY, DS_KIND_GRID}) {
        // The counts go out as list, stack, map, queue, priority, grid. The kind numbers in the
        // requests differ, with map as 1 and stack as 2, so a place in this row is not a kind
        // number. A table that does not exist counts as 0.
        const DsHandleTable* table = DsTable_Of(kind);
        PutU32(buffer, table != nullptr ? static_cast<uint32_t>(table->length) : 0u);
    }
}

// Gives how many elements to send and moves a negative start to 0. With 120 elements, a start of 0
// gives 50, 100 gives 20 and 120 gives 0. A start of -1 gives 0 because 120 is over the window,
// while with 30 elements it gives all 30.
int32_t Debug_DsWindow(int32_t count, int32_t* start)
{
    if (*start < 0) {
        *start = 0;
        return count <= kWindow ? count : 0;
    }
    if (*start >= count) return 0;
    const int32_t left = count - *start;
    return left < kWindow ? left : kWindow;
}

int32_t Debug_WriteDsHeader(IBuffer* buffer, int32_t count, int32_t start)
{
    // start is this function's own copy, so the move to 0 does not reach the caller. The callers
    // clamp theirs again before they index.
    const int32_t n = Debug_DsWindow(count, &start);
    // The full size is sent even when no elements follow, which tells the reader what windows to
    // ask for next.
    PutU32(buffer, static_cast<uint32_t>(count));
    PutU32(buffer, static_cast<uint32_t>(n));
    return n;
}

int32_t Debug_GridColumns(int32_t width, int32_t height, int32_t start)
{
    // A negative start sends the whole grid if it is small enough: 20 by 20 is 400 cells and gives
    // 20 columns, while 21 by 20 is 420 and gives 0. The product is taken in 64 bits so that large
    // sides cannot overflow.
    if (start < 0) return static_cast<int64_t>(width) * height <= kGridWholeCells ? width : 0;
    // With a start given, one request carries one full column.
    return start < width ? 1 : 0;
}

namespace {

// The window of a structure whose i-th element (in the order the request
// counts) writeAt writes; an index naming no structure writes the marker.
template <typename T, typename WriteAt>
bool WriteWindow(IBuffer* buffer, DsKind kind, int32_t index, int32_t start, WriteAt writeAt)
{
    T* container = DsAt<T>(kind, index);
    if (container == nullptr) {
        // The marker stands where the size would be, and nothing else follows for this structure.
        PutU32(buffer, 0xFFFFFFFFu);
        return false;
    }
    // start goes in unclamped, because a negative one chooses between the whole structure and none
    // of it. It may be moved to 0 only after that.
    const int32_t n = Debug_WriteDsHeader(buffer, container->Size(), start);
    if (start < 0) start = 0;
    // The window keeps start + i below Size(), so writeAt can index without a check of its own.
    for (int32_t i = 0; i < n; ++i) writeAt(*container, start + i);
    return true;
}

} // namespace

bool Debug_WriteDsList(IBuffer* buffer, int32_t index, int32_t start)
{
    return WriteWindow<CDS_List>(buffer, DS_KIND_LIST, index, start, [&](CDS_List& list, int32_t i) {
        Debug_WriteRValue(buffer, &list.m_Items[i]);
    });
}

bool Debug_WriteDsStack(IBuffer* buffer, int32_t index, int32_t start)
{
    return WriteWindow<CDS_Stack>(buffer, DS_KIND_STACK, index, start, [&](CDS_Stack& stack, int32_t i) {
        // Position 0 is the top of the stack: with 5 items, i = 0 reads item 4 and i = 4 reads
        // item 0.
        Debug_WriteRValue(buffer, &stack.m_Items[stack.m_Count - 1 - i]);
    });
}

bool Debug_WriteDsQueue(IBuffer* buffer, int32_t index, int32_t start)
{
    return WriteWindow<CDS_Queue>(buffer, DS_KIND_QUEUE, index, start, [&](CDS_Queue& queue, int32_t i) {
        // Position 0 is the front of the queue, which lies at m_Head: with a head of 3, i = 0
        // reads item 3.
        Debug_WriteRValue(buffer, &queue.m_Items[queue.m_Head + i]);
    });
}

bool Debug_WriteDsPriority(IBuffer* buffer, int32_t index, int32_t start)
{
    return WriteWindow<CDS_Priority>(buffer, DS_KIND_PRIORITY, index, start, [&](CDS_Priority& queue, int32_t i) {
        // An element here is two parts, the value record and then its priority as a real, taken in
        // storage order.
        Debug_WriteRValue(buffer, &queue.m_Values[i]);
        PutF64(buffer, RValue_ToReal(&queue.m_Priorities[i]));
    });
}

namespace {

// The entry of a map at a position of its iteration order, or null.
DsMapEntry* MapEntryAt(CDS_Map* map, int32_t position)
{
    // Walks the buckets in order and each chain from its first node, counting nodes until it
    // reaches position. A position means the same entry only while the map stays unchanged, so
    // both callers hold the lock around the lookup and the use of the entry.
    if (position < 0) return nullptr;
    const ChainedHash& table = map->m_Table;
    if (table.buckets == nullptr) return nullptr;
    int32_t seen = 0;
    // mask is the last valid bucket index, so the loop includes it.
    for (int32_t b = 0; b <= table.mask; ++b) {
        for (ChainedHashNode* node = table.buckets[b].first; node != nullptr; node = node->next) {
            if (seen++ == position) return &node->entry;
        }
    }
    return nullptr;
}

} // namespace

bool Debug_WriteDsMap(IBuffer* buffer, int32_t index, int32_t start)
{
    // Held from the lookup to the last entry, so that the size sent and the positions counted
    // belong to one state of the map.
    DsMutexGuard lock;
    CDS_Map* map = DsAt<CDS_Map>(DS_KIND_MAP, index);
    if (map == nullptr) {
        PutU32(buffer, 0xFFFFFFFFu);
        return false;
    }
    const int32_t n = Debug_WriteDsHeader(buffer, map->Size(), start);
    if (start < 0) start = 0;
    for (int32_t i = 0; i < n; ++i) {
        DsMapEntry* entry = MapEntryAt(map, start + i);
        if (entry == nullptr) {
            DebugConsole.Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", map->Size(), start, n);
            break;
        }
        Debug_WriteRValue(buffer, &entry->key);
        Debug_WriteRValue(buffer, &entry->value);
    }
    return true;
}

bool Debug_WriteDsGrid(IBuffer* buffer, int32_t index, int32_t start)
{
    CDS_Grid* grid = DsAt<CDS_Grid>(DS_KIND_GRID, index);
    if (grid == nullptr) {
        PutU32(buffer, 0xFFFFFFFFu);
        return false;
    }
    // Computed from start as it came, since a negative value asks for the whole grid; clamping it
    // first would always give a single column.
    const int32_t columns = Debug_GridColumns(grid->m_width, grid->m_height, start);
    if (start < 0) start = 0;
    PutU32(buffer, static_cast<uint32_t>(grid->m_width));
    PutU32(buffer, static_cast<uint32_t>(grid->m_height));
    PutU32(buffer, static_cast<uint32_t>(columns));
    // Cells go column by column: two columns of height 2 are sent as (0,0), (0,1), (1,0), (1,1).
    // If columns is 0 the loop does not run and only the sizes are sent.
    for (int32_t x = start; x < start + columns; ++x) {
        for (int32_t y = 0; y < grid->m_height; ++y) Debug_WriteRValue(buffer, grid->Cell(x, y));
    }
    return true;
}

// ---- element setters ---------------------------------------------------------------------

namespace {

// Releases the element and stores a counted copy, with the container kept
// as the collector's holder for the store.
bool StoreElement(DS_GCProxy** proxy, DsKind kind, void* container, RValue* element, const RValue* value)
{
    // The scope lasts until the return, so both the release of the old value and the store of the
    // new one happen inside it.
    DsStoreScope scope(proxy, kind, container, DS_IsCollectable(*value));
    // The old value is released before the copy is made, so value must not be the element itself.
    element->Free();
    element->CopyConstruct(*value);
    return true;
}

} // namespace

bool Debug_SetListElement(int32_t index, int32_t position, const RValue* value)
{
    CDS_List* list = DsAt<CDS_List>(DS_KIND_LIST, index);
    // A bad index or position is refused before anything is released, so a failed set leaves the
    // list as it was.
    if (list == nullptr || position < 0 || position >= list->Size()) return false;
    return StoreElement(&list->m_Proxy, DS_KIND_LIST, list, &list->m_Items[position], value);
}

bool Debug_SetStackElement(int32_t index, int32_t position, const RValue* value)
{
    CDS_Stack* stack = DsAt<CDS_Stack>(DS_KIND_STACK, index);
    if (stack == nullptr || position < 0 || position >= stack->Size()) return false;
    // The position counts from the top, exactly as in Debug_WriteDsStack, so the element a reader
    // saw at a position is the one it sets.
    return StoreElement(&stack->m_Proxy, DS_KIND_STACK, stack, &stack->m_Items[stack->m_Count - 1 - position], value);
}

bool Debug_SetQueueElement(int32_t index, int32_t position, const RValue* value)
{
    CDS_Queue* queue = DsAt<CDS_Queue>(DS_KIND_QUEUE, index);
    if (queue == nullptr || position < 0 || position >= queue->Size()) return false;
    // Counted from the front, as Debug_WriteDsQueue does.
    return StoreElement(&queue->m_Proxy, DS_KIND_QUEUE, queue, &queue->m_Items[queue->m_Head + position], value);
}

bool Debug_SetPriorityValue(int32_t index, int32_t position, const RValue* value)
{
    CDS_Priority* queue = DsAt<CDS_Priority>(DS_KIND_PRIORITY, index);
    if (queue == nullptr || position < 0 || position >= queue->Size()) return false;
    // Only the value is replaced; the priority stored beside it stays as it is.
    return StoreElement(&queue->m_Proxy, DS_KIND_PRIORITY, queue, &queue->m_Values[position], value);
}

bool Debug_SetMapValue(int32_t index, int32_t position, const RValue* value)
{
    // Must outlive the store: entry points into the table, and a change from elsewhere could move
    // or remove it.
    DsMutexGuard lock;
    CDS_Map* map = DsAt<CDS_Map>(DS_KIND_MAP, index);
    if (map == nullptr || position < 0 || position >= map->Size()) return false;
    DsMapEntry* entry = MapEntryAt(map, position);
    if (entry == nullptr) return false;
    // The key is left alone, so the entry stays in the bucket its hash put it in.
    return StoreElement(&map->m_Proxy, DS_KIND_MAP, map, &entry->value, value);
}

bool Debug_SetGridCell(int32_t index, int32_t column, int32_t row, const RValue* value)
{
    CDS_Grid* grid = DsAt<CDS_Grid>(DS_KIND_GRID, index);
    // Both coordinates are checked on their own. A check of the combined cell number would let a
    // row past the end pass as a cell of another column.
    if (grid == nullptr || column < 0 || column >= grid->m_width || row < 0 || row >= grid->m_height) return false;
    return StoreElement(&grid->m_proxy, DS_KIND_GRID, grid, grid->Cell(column, row), value);
}

// ---- the state reply ---------------------------------------------------------------------

void Debug_WriteState(IBuffer* buffer, uint32_t flags)
{
    // The guard stays in scope until the return, so it covers all the member and built-in variable
    // reads below.
    ErrorSuppressionGuard quiet;
    if (const VMContext* context = VM_CurrentContext) {
        PutU64(buffer, reinterpret_cast<uintptr_t>(context->words));
        PutU32(buffer, static_cast<uint32_t>(context->pc));
        PutSelf(buffer, context->self);
        PutSelf(buffer, context->other);
        if ((flags & 0x10u) != 0) {
            Debug_WriteObjectMembers(buffer, context->locals);
        } else {
            // A locals section that was not asked for is an empty member count, so the reader
            // parses it in the same way.
            PutU32(buffer, 0);
        }
        auto* self = reinterpret_cast<ZQObjectBase*>(context->self);
        // Nothing can be written for a self that is no instance, so that case gets the same 0 as
        // when the record was not asked for.
        if ((flags & 0x20u) != 0 && IsInstance(self)) {
            PutU32(buffer, 1);
            Debug_WriteInstance(buffer, self);
        } else {
            PutU32(buffer, 0);
        }
        if ((flags & 0x40u) != 0) {
            Debug_WriteCallStack(buffer);
        } else {
            // The marker stands where the argument count would be, which sets a stack not asked
            // for apart from one whose code has no arguments. Flags of 0x50, for example, send the
            // locals and the stack but no instance record.
            PutU32(buffer, 0xFFFFFFFFu);
        }
    } else {
        // All ones in the place of the code address mean that no script is running. The rest of
        // the context part is then left out, and the globals come next.
        PutU64(buffer, 0xFFFFFFFFFFFFFFFFull);
    }
    Debug_WriteGlobals(buffer, (flags & 0x08u) != 0);
    Debug_WriteDsCounts(buffer);
    Debug_WriteInstanceList(buffer, (flags & 0x01u) != 0);
    // The renderer keeps no state block for the debugger yet: written as
    // when the environment did not ask for it.
    PutU32(buffer, 0);
}

void Debug_WriteStateShort(IBuffer* buffer, uint32_t flags)
{
    ErrorSuppressionGuard quiet;
    // The same three sections, under the same flag bits, as near the end of Debug_WriteState, but
    // with no context part before them and no closing word after them.
    Debug_WriteGlobals(buffer, (flags & 0x08u) != 0);
    Debug_WriteDsCounts(buffer);
    Debug_WriteInstanceList(buffer, (flags & 0x01u) != 0);
}
