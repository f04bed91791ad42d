#pragma once
// The interpreter's running state: one context per native level of
// execution (each CCode::Execute), the value stack of that level, the frames
// of the script calls made inside it, try records and with-records.
//
// The value stack is a block that grows downward from its end. Entries are
// typed and packed: 4 bytes for 32-bit integers, booleans and floats, 8 for
// doubles, 64-bit integers and string pointers, 16 for whole values. A frame
// lies just below the arguments of its call; positions kept across a stack
// growth (frames, try records, with-records) are offsets from the block's
// end, which the growth keeps. Entries may sit on any 4-byte boundary, so
// they are read and written through the copies below, never in place.
//
// Internal to the interpreter's files. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/VM/VMBuffer.h"

class CCode;
class CInstance;
class ZQObjectBase;
struct VMTryRecord;

// ---- frames ---------------------------------------------------------------------------

constexpr uint32_t VMFrame_Magic = 0xAABBCCDDu;
// The room a frame takes below the arguments of its call.
constexpr int32_t VMFrame_Bytes = 120;
// No frame (the entry frame's caller).
constexpr int32_t VMFrame_None = -1;

// The caller's state, saved by a script call and restored by its return.
// The entry frame of a level has every field zero except magic, prevFrame
// (VMFrame_None) and callerArgCount; its vm is null.
struct VMFrame {
    uint32_t magic;
    int32_t returnPc;
    int32_t envDepth;
    int32_t callerArgCount;
    int32_t prevFrame;  // offset of the caller's frame from the block end
    int32_t callerLocalsGiven;
    int32_t callerArgs; // offset of the caller's arguments from the block end
    // Bytes the call moved its arguments down to put them on an 8-byte
    // boundary (0 or 4); the return gives them back.
    int32_t argShift;
    CInstance* self;
    CInstance* other;
    // The caller's unit; its words, names and prepared arrays are found
    // again from it on return.
    CCode* code;
    VMBuffer* vm;
    VMTryRecord* tryRecord; // newest try record of this frame
    ZQObjectBase* callerLocals;
};
static_assert(sizeof(VMFrame) <= static_cast<size_t>(VMFrame_Bytes), "a frame fits the room calls leave for it");

// ---- try records ----------------------------------------------------------------------

// One active `try` block of bytecode, chained from the frame that was current
// when it began (newest first). Stack positions are offsets from the block
// end, so a stack that grows inside the try still resumes where it should.
struct VMTryRecord {
    VMTryRecord* previous;
    CInstance* self;
    CInstance* other;
    int32_t stackOffset; // the stack position to resume at
    int32_t catchTarget; // byte offset of the catch block, -1 for none
    int32_t finallyTarget;
    int32_t argCount;
    int32_t argsOffset;  // the arguments when the try began
    int32_t rootDepth;   // the collector's root-stack depth to restore
};

// ---- with-records ---------------------------------------------------------------------

constexpr uint32_t VMWith_Magic = 0x57495448u; // "WITH"

// Pushed by pushenv, popped by popenv: the self and other to restore and the
// instances still to visit. Records of a level are chained (newest first) so
// that the lists of records abandoned by an exception or a return are freed.
struct VMWithRecord {
    uint32_t magic;
    int32_t previous; // offset of the next older record from the block end, VMFrame_None for none
    CInstance* savedSelf;
    CInstance* savedOther;
    CInstance** list;   // memory-manager block, entry 0 null; null when nothing is left
    CInstance** cursor; // just after the next entry to visit
};
constexpr int32_t VMWith_Bytes = 40;
static_assert(sizeof(VMWithRecord) == static_cast<size_t>(VMWith_Bytes), "a with-record is 40 stack bytes");

// ---- cached local cells ------------------------------------------------------------------

// The member cells of the running unit's locals object that the quick paths
// have found, one entry per slot & 15. A member cell never moves while its
// object lives, so an entry stays right until the context takes another
// locals object (a call or a return), which starts a new generation: loops
// then read and write their locals without a hash probe.
// Generations are counted for the whole process (64 bits never wrap), so one
// names a context and its locals object of that time: the fused runs
// remember their own cells by it.
extern uint64_t VM_LocalCellGeneration;
struct VMLocalCellCache {
    struct Entry {
        int32_t slot;
        uint64_t generation;
        RValue* cell;
    };
    static constexpr int32_t kEntries = 16;
    Entry entries[kEntries] = {};
    uint64_t generation = ++VM_LocalCellGeneration; // entries made zero never match

    void Forget() { generation = ++VM_LocalCellGeneration; }
};

// ---- the context ----------------------------------------------------------------------

struct VMContext {
    VMContext* inner = nullptr; // the context of the next native level started from this one
    VMContext* outer = nullptr; // the context that was current when this one started
    uint8_t* stackBlock = nullptr;
    int32_t localsGiven = 0;    // 1: the locals object is not this level's to free
    ZQObjectBase* locals = nullptr;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    CCode* code = nullptr;
    RValue* args = nullptr;
    int32_t argCount = 0;
    const uint32_t* words = nullptr;
    VMFrame* frame = nullptr;
    VMBuffer* vm = nullptr;
    int32_t envDepth = 0;
    const char* name = nullptr;
    VMBuffer* debugInfo = nullptr;
    const char* text = nullptr;
    int32_t stackSize = 0;
    int32_t pc = 0;
    int32_t nextInsn = 0;
    int32_t nested = 0; // frames pushed by calls inside this level
    int32_t size = 0;
    int32_t insnPc = 0;
    VMHandler* handlers = nullptr;
    int32_t* insnIndex = nullptr;
    int32_t* needs = nullptr;
    const VMFusedRuns* fusedRuns = nullptr;

    // Not in the frame record: where the level stands.
    int32_t withTop = VMFrame_None; // newest with-record, offset from the block end
    bool stopped = false;           // VM_Error stopped the level while errors were suppressed
    bool stackFromPool = true;      // the block came from the stack pool
    bool traceCalls = false;        // calls are traced (the option is read once, as the level starts)
    uint8_t* resumeSp = nullptr;    // set by the handler search for the level that resumes
    int32_t resumeRootDepth = 0;    // and the collector's root-stack depth it resumes with
    mutable VMLocalCellCache localCells;

    uint8_t* BlockEnd() const { return stackBlock + stackSize; }
    int32_t OffsetFromEnd(const void* p) const
    {
        return static_cast<int32_t>(BlockEnd() - static_cast<const uint8_t*>(p));
    }
    uint8_t* AtOffsetFromEnd(int32_t offset) const { return BlockEnd() - offset; }
};

// ---- process-wide interpreter state ------------------------------------------------------

// The innermost running context, null while no bytecode runs.
extern VMContext* VM_CurrentContext;
// "debug_event" "VMBadRefsIgnore" / "VMBadRefsCrash": unresolvable variable
// references and bad call targets give undefined instead of an error.
extern bool VM_BadRefsIgnored;
// Counters of executions, returns and taken branches.
extern uint32_t VM_ExecutionCount;
extern uint32_t VM_ReturnCount;
extern uint32_t VM_BranchCount;
// Nested native levels running now.
extern int32_t VM_LevelDepth;

// How deep native levels may nest, and how large one level's value stack may
// grow; beyond either a call is refused with a runtime error that script
// code can catch, long before the native stack or memory runs out.
constexpr int32_t VM_MaxLevelDepth = 256;
constexpr int32_t VM_MaxStackBytes = 16 << 20;

// Room kept free below the stack pointer before each instruction, and the
// room reserved before each script call.
constexpr int32_t VMStack_Reserve = 0x400;
constexpr int32_t VMStack_CallReserve = 0x4000;

// ---- stack entries --------------------------------------------------------------------

template <typename T>
inline T VMStack_Load(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
template <typename T>
inline void VMStack_Store(uint8_t* at, const T& value)
{
    std::memcpy(static_cast<void*>(at), &value, sizeof value);
}
// Whole values move as two 8-byte halves, the width every handler reads
// and writes them in: a 16-byte read of what two smaller writes just stored
// would stall the processor's store forwarding on every instruction.
inline RValue VMStack_LoadValue(const uint8_t* at)
{
    uint64_t payload = 0;
    uint64_t tail = 0;
    std::memcpy(&payload, at, 8);
    std::memcpy(&tail, at + 8, 8);
    RValue value;
    value.v64 = static_cast<int64_t>(payload);
    value.flags = static_cast<uint32_t>(tail);
    value.kind = static_cast<uint32_t>(tail >> 32);
    return value;
}
inline void VMStack_StoreValue(uint8_t* at, const RValue& value)
{
    const auto payload = static_cast<uint64_t>(value.v64);
    const uint64_t tail = static_cast<uint64_t>(value.kind) << 32 | value.flags;
    std::memcpy(at, &payload, 8);
    std::memcpy(at + 8, &tail, 8);
}
// A raw copy of a value that holds no reference (numbers, bools, undefined).
inline void VMStack_StorePlain(uint8_t* at, const RValue* value)
{
    uint64_t payload = 0;
    uint64_t tail = 0;
    std::memcpy(&payload, value, 8);
    std::memcpy(&tail, reinterpret_cast<const uint8_t*>(value) + 8, 8);
    std::memcpy(at, &payload, 8);
    std::memcpy(at + 8, &tail, 8);
}
inline uint32_t VMStack_LoadKind(const uint8_t* at)
{
    return VMStack_Load<uint32_t>(at + offsetof(RValue, kind));
}
// Releases the whole value stored at an entry and leaves undefined there.
void VMStack_ReleaseValue(uint8_t* at);
// Releases what an entry of a declared type holds: a whole value (left
// undefined) or a string pointer (left null). Other types hold nothing.
void VMStack_ReleaseTyped(uint32_t type, uint8_t* at);

// A handler's operands, released when the handler is left by an exception
// (a runtime error it raised): the level that catches it resumes above them,
// so nothing else would. Declare it once the operands are read.
class VMOperandsOnThrow {
public:
    VMOperandsOnThrow(uint32_t type1, uint8_t* at1, uint32_t type2 = 0xFF, uint8_t* at2 = nullptr)
        : type1_(type1), type2_(type2), at1_(at1), at2_(at2), exceptions_(std::uncaught_exceptions())
    {
    }
    ~VMOperandsOnThrow()
    {
        if (std::uncaught_exceptions() <= exceptions_) return;
        VMStack_ReleaseTyped(type1_, at1_);
        if (at2_ != nullptr) VMStack_ReleaseTyped(type2_, at2_);
    }
    VMOperandsOnThrow(const VMOperandsOnThrow&) = delete;
    VMOperandsOnThrow& operator=(const VMOperandsOnThrow&) = delete;

private:
    uint32_t type1_;
    uint32_t type2_;
    uint8_t* at1_;
    uint8_t* at2_;
    int exceptions_;
};

// A value entry as an aligned RValue* for routines that take one: at itself
// when it is aligned, else the scratch copy (written back by the caller).
inline bool VMStack_IsAligned(const void* at)
{
    return (reinterpret_cast<uintptr_t>(at) & 7) == 0;
}

// ---- operations shared by the interpreter's files -------------------------------------------

// The frame of a context read back from an offset.
inline VMFrame* VM_FrameAt(const VMContext* context, int32_t offset)
{
    return reinterpret_cast<VMFrame*>(context->AtOffsetFromEnd(offset));
}

// Grows the level's stack so that at least extra bytes plus the reserve are
// free below sp; returns sp in the (possibly new) block.
uint8_t* VMStack_Grow(uint8_t* sp, VMContext* context, int32_t extra);
inline uint8_t* VMStack_Ensure(uint8_t* sp, VMContext* context, int32_t bytes)
{
    if (sp - context->stackBlock >= static_cast<ptrdiff_t>(bytes) + VMStack_Reserve) return sp;
    return VMStack_Grow(sp, context, bytes);
}

// Calls a code object as a script from the running unit: argc arguments at
// sp (argument 0 first). Returns the stack pointer of the callee, which now
// runs in the context; or, for a unit that has no bytecode, runs it at once
// and returns with its result in place of the arguments.
uint8_t* VM_CallCode(CCode* code, int argc, uint8_t* sp, VMContext* context, ZQObjectBase* locals);
// The same call when it is a plain one (a prepared unit given at least its
// declared arguments, nothing to pad, realign or trace, room on the stack):
// null, with nothing changed, for any other.
uint8_t* VM_CallCodeQuick(CCode* code, int argc, uint8_t* sp, VMContext* context);
// Calls a compiled script function with argc arguments at sp (null: nothing
// runs, the result is undefined); the result takes the arguments' place.
using CompiledScriptFunctionPtr = RValue* (*)(CInstance*, CInstance*, RValue*, int, RValue**);
uint8_t* VM_CallCompiled(CompiledScriptFunctionPtr function, int argc, uint8_t* sp, VMContext* context);
// Returns from the current frame: restores the caller and gives back the
// stack pointer just above the callee's arguments.
uint8_t* VM_PopFrame(VMContext* context);
// Frees the lists of the with-records lying below keepFrom (abandoned by a
// return or an exception) and unlinks them.
void VM_DropWithRecords(VMContext* context, const uint8_t* keepFrom);
// Whether any frame of any running context holds a try record with a catch
// or finally target.
bool VM_HasTryHandler();
// Resumes the context at the handler the search chose: pushes the thrown
// value at the recorded stack position and restores the arguments (and,
// with restoreRoots, the collector's root-stack depth). Returns the stack
// pointer.
uint8_t* VM_ResumeAtHandler(VMContext* context, bool restoreRoots);
// The stack pointer to continue with after VM_Error stopped the level.
uint8_t* VM_StoppedStack(VMContext* context);


// Runs the handler of the word at the context's pc the generic way (the
// opcode table, never a prepared form) after advancing the pc; the debugger
// loop and the breakpoint path use it.
uint8_t* VM_RunGeneric(uint32_t word, uint8_t* sp, VMContext* context);
// Bytes of values the instruction reads from the stack (0 for words the
// interpreter does not know; the preparation refuses those).
int32_t VM_StackNeed(uint32_t word, const uint32_t* operand);
// Reports when sp holds fewer than need bytes above the current frame: a
// runtime error naming the unit and the instruction. True when the
// instruction may run.
bool VM_CheckStack(VMContext* context, uint8_t* sp, int32_t need);

// The handler of each opcode code, and the handlers the preparation puts in
// place of four frequent forms.
extern const VMHandler VM_OpcodeHandlers[32];
