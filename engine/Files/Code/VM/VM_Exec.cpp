// Running bytecode: one native level per CCode::Execute, the calls and
// returns between units inside it, the value stack's growth, and the two
// loops (the fast one through the prepared handlers, the debugger's through
// the opcode table with polling, stepping and stops).

#include <cstring>
#include <string>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/CodeProfiler.h"
#include "engine/Files/Code/VM/Code_DebugLines.h"
#include "engine/Files/Code/VM/DebuggerLink.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/VM_Listing.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

// The innermost running level. LevelScope sets it and links the levels through outer and inner;
// searches for a try handler and the depth count of the debugger start here and walk outwards.
VMContext* VM_CurrentContext = nullptr;
bool VM_BadRefsIgnored = false;
uint32_t VM_ExecutionCount = 0;
uint32_t VM_ReturnCount = 0;
uint32_t VM_BranchCount = 0;
// Counts the native levels alive, one for each LevelScope. CCode::Execute refuses to start another
// at VM_MaxLevelDepth, which bounds the use of the native stack.
int32_t VM_LevelDepth = 0;
uint64_t VM_LocalCellGeneration = 0;
bool g_ProfilerActive = false;

namespace {

// The profiler table's entries before the profiler fills them.
void NoProfilerPush(uint32_t, uint32_t) {}
void NoProfilerPop() {}
void NoProfilerPause(bool) {}

} // namespace

// Constant-initialised, so the profiler's start-up fill finds it ready
// whatever order the program's initialisers run in.
constinit CodeProfilerTable g_CodeProfiler{NoProfilerPush, NoProfilerPop, NoProfilerPause};

namespace {

constexpr const char* kExecTag = "Files/Code/VM_Exec";

// The debugger loop services the link after this many instructions, when
// this many microseconds have passed since it last did.
constexpr int32_t kDebugPollInstructions = 20000;
constexpr int64_t kDebugServiceMicros = 500000;

int64_t DebugLastService = 0;

// The payload is cleared along with the kind, so the slot holds no old pointer bits. Released and
// padded stack slots are filled with this value.
RValue UndefinedValue()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// Makes the context run the unit's words: its names and prepared arrays.
void UseUnit(VMContext* context, CCode* code)
{
    const VMBuffer* vm = code->vm;
    context->code = code;
    context->vm = code->vm;
    context->words = vm->code;
    context->size = vm->size;
    context->debugInfo = code->debugInfo;
    context->text = code->text;
    context->name = code->name;
    context->handlers = vm->handlers;
    context->insnIndex = vm->insnIndex;
    context->needs = vm->needs;
    context->fusedRuns = vm->fusedRuns;
}

// Makes the next unit start: its prepared arrays and first instruction.
// A call of the running unit (a recursion) finds them in place already.
[[gnu::always_inline]] inline void EnterUnit(VMContext* context, CCode* code, int32_t pc)
{
    if (context->code != code) UseUnit(context, code);
    context->pc = pc;
    context->nextInsn = context->insnIndex[pc >> 2];
}

// The start offset of a prepared unit is an instruction start (or its end).
bool StartIsInstruction(const CCode* code)
{
    // The range and the multiple of 4 are tested before insnIndex is read. For a unit of 40 bytes
    // the offsets 0 to 40 pass, and a negative index marks a word inside an instruction. The unit
    // must be prepared first.
    const int32_t start = code->startOffset;
    return start >= 0 && start <= code->vm->size && start % 4 == 0 && code->vm->insnIndex[start / 4] >= 0;
}

// The list is taken off the frame before the records are deleted, so the frame never points at a
// deleted record and a second call does nothing.
void DeleteTryRecords(VMFrame* frame)
{
    VMTryRecord* record = frame->tryRecord;
    frame->tryRecord = nullptr;
    while (record != nullptr) {
        VMTryRecord* previous = record->previous;
        delete record;
        record = previous;
    }
}

void RecycleLocals(ZQObjectBase* locals)
{
    if (locals != nullptr) ZQObjectBase::Recycle(locals, true);
}

} // namespace

// Runs a compiled function on arguments that lie on the value stack, the first at sp. It releases
// them and leaves one result in their place. A null function gives undefined, and the arguments
// are released all the same.
uint8_t* VM_CallCompiled(CompiledScriptFunction function, int argc, uint8_t* sp, VMContext* context)
{
    RValue result = UndefinedValue();
    if (function != nullptr) {
        // Aligned copies for the compiled calling style; the stack keeps the values.
        RValue inlineValues[8];
        // Calls with up to 8 arguments use the arrays on the native stack; longer ones allocate
        // both arrays.
        RValue* values = argc <= 8 ? inlineValues : new RValue[static_cast<size_t>(argc)];
        RValue* inlinePointers[8];
        RValue** pointers = argc <= 8 ? inlinePointers : new RValue*[static_cast<size_t>(argc)];
        for (int i = 0; i < argc; ++i) {
            values[i] = VMStack_LoadValue(sp + 16 * i);
            pointers[i] = &values[i];
        }
        // A destructor does the freeing, so allocated arrays are also given back when the function
        // leaves by a native exception.
        struct Cleanup {
            RValue* values;
            RValue** pointers;
            RValue* inlineValues;
            RValue** inlinePointers;
            ~Cleanup()
            {
                if (values != inlineValues) delete[] values;
                if (pointers != inlinePointers) delete[] pointers;
            }
        } cleanup{values, pointers, inlineValues, inlinePointers};
        function(context->self, context->other, &result, argc, pointers);
    }
    // Names this context as the running one again, whatever the compiled function did meanwhile.
    VM_CurrentContext = context;
    for (int i = 0; i < argc; ++i) VMStack_ReleaseValue(sp + 16 * i);
    // The result takes the slot of the last argument: two arguments give sp + 16. With none it is
    // pushed at sp - 16. The arguments are released before this, or the release would hit the
    // result.
    uint8_t* top = sp + 16 * argc - 16;
    VMStack_StoreValue(top, result);
    return top;
}

namespace {

// ---- the loops ----------------------------------------------------------------------

// Whether the debugger loop must stop before the instruction at insnPc.
bool DebuggerWantsStop(VMContext* context)
{
    DebugStepState& step = g_DebugStepState;
    if (step.pauseRequested) return true;
    if (step.mode < 0) return false;
    const VMDebugPair* pair = Code_GetDebugPair(context->debugInfo, context->insnPc);
    const int32_t line = Code_GetSourceLine(pair, context->text);
    const bool otherCode = context->code != step.code;
    const bool moved = otherCode || line != step.line || context->self != step.self;
    if (!moved) return false;
    if (step.mode == 0) return true;
    int32_t depth = 0;
    // Each level counts its entry unit and the units nested in it. A level with nested 2 inside
    // one with nested 0 gives 3 + 1 = 4.
    for (const VMContext* c = VM_CurrentContext; c != nullptr; c = c->outer) depth += c->nested + 1;
    if (depth > step.depth) return false;
    if (step.mode == 2) return otherCode || context->self != step.self;
    return true;
}

// Reads the clock only once in 20001 calls, so the cost per instruction is a counter. The link is
// then serviced if more than half a second has passed since the last time.
void DebuggerPoll()
{
    if (!MainLoop_IsRunning()) return;
    if (++g_DebugPollCount <= kDebugPollInstructions) return;
    g_DebugPollCount = 0;
    const int64_t now = Timing_GetMicroseconds();
    if (now - DebugLastService > kDebugServiceMicros) {
        DebugLastService = now;
        g_DebuggerLink.networkUpdate();
    }
}

// Runs instructions until the entry unit of this level ends or an exception leaves for another
// level. Script calls do not recurse natively: the call handlers switch the context to the next
// unit and this loop goes on with it.
template <bool Debugger>
uint8_t* RunInstructions(VMContext* context, uint8_t* sp)
{
    for (;;) {
        while (context->pc < context->size) {
            // Handlers push without checking for room, so the reserve below sp is secured before
            // each instruction. Growth moves the block, which is why sp is replaced here.
            if (sp - context->stackBlock < VMStack_Reserve) [[unlikely]] {
                sp = VMStack_Grow(sp, context, VMStack_CallReserve);
            }
            const int32_t pc = context->pc;
            const uint32_t* at = context->words + (pc >> 2);
            uint32_t word = *at;
            VMHandler handler;
            int32_t need;
            if constexpr (Debugger) {
                context->insnPc = pc;
                if (g_DebuggerLink.isConnected()) {
                    DebuggerPoll();
                    if (DebuggerWantsStop(context)) {
                        // The request is cleared before the stop, so one request or finished step
                        // gives one stop. The stop word replaces the fetched word only in this
                        // local variable; the code stays as it is.
                        g_DebugStepState.pauseRequested = false;
                        g_DebugStepState.mode = -1;
                        word = VMWord_Stop;
                    }
                }
                handler = VM_OpcodeHandlers[VMWord_Code(word)];
                need = VM_StackNeed(word, at + 1);
            } else {
                // The handler is chosen by instruction number and not by the word, so pc and
                // nextInsn must name the same instruction after every jump, call and return.
                handler = context->handlers[context->nextInsn];
                need = context->needs[context->nextInsn];
            }
            // The values of the running unit lie between sp and its frame. An instruction that
            // needs more than that would read the frame as values.
            if (sp + need > reinterpret_cast<uint8_t*>(context->frame)) [[unlikely]] {
                context->insnPc = pc;
                if (!VM_CheckStack(context, sp, need)) {
                    // VM_StoppedStack sets pc to the end, so the next test of the while condition
                    // ends the unit.
                    sp = VM_StoppedStack(context);
                    continue;
                }
            }
            context->insnPc = pc;
            // pc and nextInsn move on before the handler runs. A branch can then overwrite them,
            // and a call saves pc as its return address.
            context->pc = pc + VM_InstructionLength(word);
            ++context->nextInsn;
            sp = handler(word, sp, at + 1, context);
            // An exception for another context ends this level at once, and the level that owns
            // the handler goes on from there. One for this context resumes at its handler here.
            if (ExceptionUnwinding) [[unlikely]] {
                if (ExceptionHandlerContext != context) return sp;
                sp = VM_ResumeAtHandler(context, false);
            }
            // A handler reports an error by setting stopped. The unit then ends with an empty
            // value stack; if it was called, its caller receives 0 and goes on.
            if (context->stopped) [[unlikely]] sp = VM_StoppedStack(context);
        }
        if (context->nested > 0) {
            // A called unit that falls off its end returns the number 0.
            sp = VM_PopFrame(context);
            // VM_PopFrame returns the top above the arguments of the callee, so the return value
            // is pushed below that like any other value.
            sp -= 16;
            RValue zero;
            zero.flags = 0;
            zero.InitReal(0.0);
            VMStack_StoreValue(sp, zero);
            continue;
        }
        return sp;
    }
}

// A native exception raised by a handler: thrown into the interpreter when a
// try record of a running context takes it.
template <bool Debugger>
uint8_t* RunLoop(VMContext* context, uint8_t* sp)
{
    // Counts entries into the loop, one for each level, not the restarts after a caught exception.
    ++VM_ExecutionCount;
    for (;;) {
        try {
            return RunInstructions<Debugger>(context, sp);
        } catch (const ZQQVLException& exception) {
            // With no handler in any running level the native exception goes on unchanged to the
            // code that called Execute.
            if (!VM_HasTryHandler()) throw;
            RValue thrown;
            // A counted copy of the value, which Release frees on each way out of this block,
            // including a throw from Exception_ThrowValue.
            thrown.flags = 0;
            thrown.CopyConstruct(exception.value);
            struct Release {
                RValue& value;
                ~Release() { value.Free(); }
            } release{thrown};
            Exception_ThrowValue(thrown);
            // The handler may belong to an outer level. This level then returns, and
            // ExceptionUnwinding stays set for the outer loop to see.
            if (!ExceptionUnwinding || ExceptionHandlerContext != context) return sp;
            // sp here still has the value it had when the loop was entered, as RunInstructions
            // works on its own copy. The resume point comes from the context instead, and the for
            // loop enters the try block again.
            sp = VM_ResumeAtHandler(context, true);
        }
    }
}

// Everything a level holds, given back however the level ends.
class LevelScope {
public:
    LevelScope(VMContext* context, RValue* savedArgs, int32_t savedArgCount)
        : context_(context), savedArgs_(savedArgs), savedArgCount_(savedArgCount)
    {
        context->outer = VM_CurrentContext;
        if (context->outer != nullptr) context->outer->inner = context;
        VM_CurrentContext = context;
        ++VM_LevelDepth;
    }
    // The order matters: called units are popped first, which brings back the arguments and locals
    // of the entry unit, then those are released, and the stack block goes last because the frames
    // and arguments lie in it.
    ~LevelScope()
    {
        VMContext* c = context_;
        // Frames a native exception left behind, then the entry frame's own.
        while (c->nested > 0 && c->frame != nullptr && c->frame->magic == VMFrame_Magic && c->frame->vm != nullptr) {
            VM_PopFrame(c);
        }
        if (c->frame != nullptr) DeleteTryRecords(c->frame);
        // BlockEnd is above every address in the block, so this drops all with records that are
        // left.
        VM_DropWithRecords(c, c->BlockEnd());
        // The entry arguments are this level's counted copies.
        for (int32_t i = 0; i < c->argCount; ++i) VMStack_ReleaseValue(reinterpret_cast<uint8_t*>(c->args + i));
        if (c->outer != nullptr) c->outer->inner = nullptr;
        VM_CurrentContext = c->outer;
        --VM_LevelDepth;
        // Comes after the frame pops, which set the current arguments to those of this level.
        VM_CurrentArgs = savedArgs_;
        VM_CurrentArgCount = savedArgCount_;
        // Locals passed in by the caller of Execute belong to that caller and are not recycled.
        if (c->localsGiven == 0) RecycleLocals(c->locals);
        c->locals = nullptr;
        if (c->stackFromPool) {
            VMStackPool_Return(c->stackBlock);
        } else {
            MemoryManager_Free(c->stackBlock);
        }
        c->stackBlock = nullptr;
    }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    VMContext* context_;
    RValue* savedArgs_;
    int32_t savedArgCount_;
};

// The bytes a level's stack block needs for n arguments.
int64_t EntryBytes(int32_t n)
{
    // 16 bytes stay free at the upper end, then come the arguments, the entry frame and the
    // reserve. For 3 arguments that is 16 + 48 = 64 bytes plus the frame and the reserve.
    return 16 + int64_t{n} * 16 + VMFrame_Bytes + VMStack_Reserve;
}

} // namespace

// ---- helpers -----------------------------------------------------------------------------

ZQObjectBase* MakeLocals(int32_t n)
{
    // A unit without locals has no object, so context->locals may be null. The slots of a new
    // object start as KIND_UNSET, which tells a variable never assigned from one holding
    // undefined.
    if (n <= 0) return nullptr;
    ZQObjectBase* locals = ZQObjectBase_Alloc(static_cast<uint32_t>(n), KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (locals == nullptr) return nullptr;
    locals->m_ClassName = "Locals";
    locals->m_Prev = nullptr;
    return locals;
}

void VMStack_ReleaseTyped(uint32_t type, uint8_t* at)
{
    // Type 5 is released as a whole 16-byte value, types 6 and 7 as a string pointer. The rest are
    // left untouched. The string slot is set to null, so releasing it twice drops the reference
    // only once.
    if (type == 5) {
        VMStack_ReleaseValue(at);
    } else if (type == 6 || type == 7) {
        RValueString* body = VMStack_Load<RValueString*>(at);
        if (body != nullptr) RValueString::Dec(body);
        VMStack_Store<RValueString*>(at, nullptr);
    }
}

// Undefined is stored after the release, so a later release of the same slot finds no reference to
// drop a second time.
void VMStack_ReleaseValue(uint8_t* at)
{
    RValue value = VMStack_LoadValue(at);
    value.Free();
    VMStack_StoreValue(at, UndefinedValue());
}

// Moves the stack to a larger block and returns sp in it. The used part lies at the upper end, so
// the old contents go to the end of the new block and every offset from the end stays valid. Other
// raw pointers into the old block are dead afterwards. On failure sp comes back unchanged.
uint8_t* VMStack_Grow(uint8_t* sp, VMContext* context, int32_t extra)
{
    const ptrdiff_t free = sp - context->stackBlock;
    if (free >= VMStack_Reserve && free >= static_cast<ptrdiff_t>(extra) + VMStack_Reserve) return sp;
    if (extra < VMStack_Reserve) extra = VMStack_Reserve;
    // Deep recursion grows the stack many times; doubling keeps the copies linear.
    int64_t grown = int64_t{context->stackSize} + extra;
    // A stack of 100000 bytes with 5000 extra grows to 200000, not to 105000.
    if (grown < int64_t{context->stackSize} * 2) grown = int64_t{context->stackSize} * 2;
    if (grown > VM_MaxStackBytes) {
        // Passing the limit through doubling alone is no error: the size is then cut to the limit,
        // which still covers the request.
        if (int64_t{context->stackSize} + extra > VM_MaxStackBytes) {
            ReportRuntimeError("Stack overflow: the script calls in '%s' need more than %d bytes of interpreter stack",
                               context->name != nullptr ? context->name : "", VM_MaxStackBytes);
            return sp;
        }
        grown = VM_MaxStackBytes;
    }
    // Not cleared: everything below the stack pointer is written before it is
    // read, and clearing megabytes of a deep recursion's stack costs more
    // than the calls do.
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<uint64_t>(grown), kExecTag, __LINE__, false));
    if (block == nullptr) return sp;
    uint8_t* oldBlock = context->stackBlock;
    const int32_t oldSize = context->stackSize;
    std::memcpy(block + (grown - oldSize), oldBlock, static_cast<size_t>(oldSize));
    // The distance between the two block ends, which is how far each address moved.
    const ptrdiff_t delta = (block + grown) - (oldBlock + oldSize);
    uint8_t* oldEnd = oldBlock + oldSize;
    auto moved = [&](auto* p) {
        using T = decltype(p);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p);
        // The old end itself counts as inside. Null and pointers to other memory come back
        // unchanged.
        if (bytes < oldBlock || bytes > oldEnd) return p;
        return reinterpret_cast<T>(const_cast<uint8_t*>(bytes) + delta);
    };
    context->frame = moved(context->frame);
    // Compared before context->args is changed below. VM_CurrentArgs follows only if it points at
    // the arguments of this context.
    if (VM_CurrentArgs == context->args) VM_CurrentArgs = moved(VM_CurrentArgs);
    context->args = moved(context->args);
    context->stackBlock = block;
    context->stackSize = static_cast<int32_t>(grown);
    if (context->stackFromPool) {
        VMStackPool_Return(oldBlock);
    } else {
        MemoryManager_Free(oldBlock);
    }
    // A grown block comes from the memory manager, so LevelScope has to free it there and not
    // return it to the pool.
    context->stackFromPool = false;
    return sp + delta;
}

// Checks that need bytes of values lie between sp and the frame, for instance 32 bytes for two
// variables. insnPc must already name the instruction, because the message reads its word from
// there.
bool VM_CheckStack(VMContext* context, uint8_t* sp, int32_t need)
{
    if (sp + need <= reinterpret_cast<uint8_t*>(context->frame)) return true;
    const uint32_t word = context->words[context->insnPc / 4];
    VM_Error(context, "Stack underflow in '%s': %s at byte %d needs %d bytes of values, %d are there",
             context->name != nullptr ? context->name : "", VM_OpcodeName(word >> 24), context->insnPc, need,
             static_cast<int32_t>(reinterpret_cast<uint8_t*>(context->frame) - sp));
    return false;
}

// Frees the lists of the with records that lie below keepFrom, newest first. The chain is kept as
// offsets from the end of the block, so it survives VMStack_Grow. The walk stops at the first
// record at or above keepFrom, since older records lie higher.
void VM_DropWithRecords(VMContext* context, const uint8_t* keepFrom)
{
    while (context->withTop != VMFrame_None) {
        uint8_t* at = context->AtOffsetFromEnd(context->withTop);
        if (at >= keepFrom) return;
        VMWithRecord record = VMStack_Load<VMWithRecord>(at);
        // A record without its mark cannot be trusted to link to the next one, so the chain is
        // given up without freeing anything.
        if (record.magic != VMWith_Magic) {
            context->withTop = VMFrame_None;
            return;
        }
        if (record.list != nullptr) MemoryManager_Free(record.list);
        record.magic = 0;
        record.list = nullptr;
        VMStack_Store(at, record);
        context->withTop = record.previous;
    }
}

// Makes the running unit end: pc goes to the end of the code and the value stack becomes empty. In
// the entry unit this also means that Execute finds no value to return.
uint8_t* VM_StoppedStack(VMContext* context)
{
    context->stopped = false;
    context->pc = context->size;
    return reinterpret_cast<uint8_t*>(context->frame);
}

// ---- calls and returns ---------------------------------------------------------------------

namespace {

// Every call the quick path below leaves: padding, realignment, a given
// locals object, a unit still to prepare and the errors.
[[gnu::noinline]] uint8_t* CallCodeGeneral(CCode* code, int argc, uint8_t* sp, VMContext* context,
                                          ZQObjectBase* locals)
{
    if (code == nullptr) {
        VM_Error(context, "call to non-existent script\n");
        return sp;
    }
    if (code->vm == nullptr) {
        const CompiledFunction* entry = code->compiledEntry;
        // A unit without bytecode runs its compiled function right here and pushes no frame.
        return VM_CallCompiled(entry != nullptr ? entry->function : nullptr, argc, sp, context);
    }
    if (Runner_Trace()) DebugConsole.Output("script call = %s\n", code->name != nullptr ? code->name : "");
    if ((code->flags & CodeIndex_ConstructorBit) != 0 && NewDepthCounter == 0) {
        ReportRuntimeError("calling a constructor directly - constructors should only be called using new");
    }
    // Preparation is left until the first call; VM_CallCodeQuick turns down a unit that has no
    // handlers yet.
    if (code->vm->handlers == nullptr) code->vm->Prepare(code->name);
    if (code->vm->handlers == nullptr) {
        // Refused while errors are suppressed: nothing can run after it.
        context->stopped = true;
        return sp;
    }
    if (!StartIsInstruction(code)) {
        VM_Error(context, "Unable to run '%s': its start offset %d is not an instruction",
                 code->name != nullptr ? code->name : "", code->startOffset);
        return sp;
    }

    // With 3 declared and 1 given argument, pad is 2: the argument moves down 32 bytes, slots 1
    // and 2 become undefined, and argc is 3.
    const int32_t pad = code->argsCount > argc ? code->argsCount - argc : 0;
    // All room is secured at once, before any pointer into the block is formed, because growth
    // would move it. The 8 extra bytes cover the shift by 4 below.
    sp = VMStack_Ensure(sp, context, 16 * pad + VMFrame_Bytes + 8 + VMStack_CallReserve);
    if (pad > 0) {
        std::memmove(sp - 16 * pad, sp, static_cast<size_t>(argc) * 16);
        sp -= 16 * pad;
        for (int32_t i = argc; i < argc + pad; ++i) VMStack_StoreValue(sp + 16 * i, UndefinedValue());
        argc += pad;
    }
    int32_t shift = 0;
    // 4-byte values can leave sp off alignment for the frame and arguments. The arguments then
    // move down by 4, and argShift lets VM_PopFrame add those bytes back.
    if (!VMStack_IsAligned(sp)) {
        std::memmove(sp - 4, sp, static_cast<size_t>(argc) * 16);
        sp -= 4;
        shift = 4;
    }

    auto* frame = reinterpret_cast<VMFrame*>(sp - VMFrame_Bytes);
    frame->magic = VMFrame_Magic;
    // pc is already past the call instruction, so the caller resumes behind it.
    frame->returnPc = context->pc;
    frame->envDepth = context->envDepth;
    frame->callerArgCount = context->argCount;
    // Frame and arguments are saved as offsets from the end of the block, as raw addresses would
    // go stale when the callee grows the stack.
    frame->prevFrame = context->OffsetFromEnd(context->frame);
    frame->callerLocalsGiven = context->localsGiven;
    frame->callerArgs = context->OffsetFromEnd(context->args);
    frame->argShift = shift;
    frame->self = context->self;
    frame->other = context->other;
    frame->code = context->code;
    frame->vm = context->vm;
    frame->tryRecord = nullptr;
    frame->callerLocals = context->locals;

    // Must follow the saving of the code, vm and pc of the caller, which it overwrites.
    EnterUnit(context, code, code->startOffset);
    context->envDepth = 0;
    context->frame = frame;
    context->args = reinterpret_cast<RValue*>(sp);
    context->argCount = argc;
    VM_CurrentArgs = context->args;
    VM_CurrentArgCount = argc;
    g_CurrentArrayOwner = reinterpret_cast<uintptr_t>(context->self);

    if ((code->flags & CodeFlag_NoLocals) != 0) {
        context->locals = nullptr;
        // Marked as given although there is no object, so VM_PopFrame has nothing to recycle.
        context->localsGiven = 1;
    } else if (locals != nullptr) {
        context->locals = locals;
        context->localsGiven = 1;
    } else {
        context->locals = MakeLocals(code->localsCount);
        context->localsGiven = 0;
    }
    // The locals object has just changed, so cells remembered for the previous one no longer
    // apply.
    context->localCells.Forget();
    ++context->nested;
    if (g_ProfilerActive) g_CodeProfiler.push(ProfilerKind_Code, static_cast<uint32_t>(code->index));
    // The frame is also the empty top of the callee: its values are pushed directly below it.
    return reinterpret_cast<uint8_t*>(frame);
}

} // namespace

uint8_t* VM_CallCode(CCode* code, int argc, uint8_t* sp, VMContext* context, ZQObjectBase* locals)
{
    // Given locals go straight to the general path. A null answer from the quick path means that
    // it has changed nothing, so the general path starts with the same state.
    if (locals == nullptr) [[likely]] {
        if (uint8_t* top = VM_CallCodeQuick(code, argc, sp, context)) return top;
    }
    return CallCodeGeneral(code, argc, sp, context, locals);
}

uint8_t* VM_CallCodeQuick(CCode* code, int argc, uint8_t* sp, VMContext* context)
{
    // The plain script call: a prepared unit given at least the arguments
    // it declares, on an aligned stack with room to spare, nothing to trace.
    // It does what the general path does for such a call, without the steps
    // that change nothing.
    const VMBuffer* vm = code != nullptr ? code->vm : nullptr;
    // Each test sends one case of the general path back there: no bytecode, not prepared, padding,
    // a constructor, realignment, tracing, or too little room. No test may follow the first change
    // to the context.
    if (vm == nullptr || vm->handlers == nullptr || argc < code->argsCount ||
        (code->flags & CodeIndex_ConstructorBit) != 0 || !VMStack_IsAligned(sp) || context->traceCalls ||
        sp - context->stackBlock < VMFrame_Bytes + 8 + VMStack_CallReserve + VMStack_Reserve) [[unlikely]] {
        return nullptr;
    }
    const int32_t start = code->startOffset;
    // The unsigned comparison also rejects negative offsets: -4 becomes 4294967292, which is
    // larger than any size.
    if (static_cast<uint32_t>(start) > static_cast<uint32_t>(vm->size) || (start & 3) != 0 ||
        vm->insnIndex[start >> 2] < 0) [[unlikely]] {
        return nullptr;
    }

    // The frame must be filled exactly as in CallCodeGeneral, because VM_PopFrame takes both kinds
    // apart in the same way.
    auto* frame = reinterpret_cast<VMFrame*>(sp - VMFrame_Bytes);
    frame->magic = VMFrame_Magic;
    frame->returnPc = context->pc;
    frame->envDepth = context->envDepth;
    frame->callerArgCount = context->argCount;
    frame->prevFrame = context->OffsetFromEnd(context->frame);
    frame->callerLocalsGiven = context->localsGiven;
    frame->callerArgs = context->OffsetFromEnd(context->args);
    frame->argShift = 0;
    frame->self = context->self;
    frame->other = context->other;
    frame->code = context->code;
    frame->vm = context->vm;
    frame->tryRecord = nullptr;
    frame->callerLocals = context->locals;

    EnterUnit(context, code, start);
    context->envDepth = 0;
    context->frame = frame;
    context->args = reinterpret_cast<RValue*>(sp);
    context->argCount = argc;
    VM_CurrentArgs = context->args;
    VM_CurrentArgCount = argc;
    g_CurrentArrayOwner = reinterpret_cast<uintptr_t>(context->self);

    if ((code->flags & CodeFlag_NoLocals) != 0) {
        context->locals = nullptr;
        context->localsGiven = 1;
    } else {
        context->locals = code->localsCount > 0 ? MakeLocals(code->localsCount) : nullptr;
        context->localsGiven = 0;
    }
    context->localCells.Forget();
    ++context->nested;
    if (g_ProfilerActive) [[unlikely]] g_CodeProfiler.push(ProfilerKind_Code, static_cast<uint32_t>(code->index));
    return reinterpret_cast<uint8_t*>(frame);
}

// Undoes a call: gives the context back to the caller, releases the locals and arguments of the
// callee, and returns the top of the stack above those arguments. A return value is not handled
// here; whoever pops must have it in hand and push it afterwards.
uint8_t* VM_PopFrame(VMContext* context)
{
    ++VM_ReturnCount;
    // Every frame pop closes its unit's section, also the pops of an unwind.
    if (g_ProfilerActive) [[unlikely]] g_CodeProfiler.pop();
    VMFrame* frame = context->frame;
    if (frame->magic != VMFrame_Magic) [[unlikely]] {
        // Only a fault of the interpreter itself can get here.
        context->nested = 0;
        ReportRuntimeError("Corrupted interpreter frame in '%s'", context->name != nullptr ? context->name : "");
        return VM_StoppedStack(context);
    }
    --context->nested;
    const VMBuffer* vm = frame->vm;
    // Only an entry frame has no vm, as Execute clears it. There is no caller in this level to
    // restore.
    if (vm == nullptr) return reinterpret_cast<uint8_t*>(frame) + VMFrame_Bytes;

    // The state of the callee is read out before the lines below overwrite it with that of the
    // caller.
    const int32_t calleeArgCount = context->argCount;
    RValue* calleeArgs = context->args;
    ZQObjectBase* calleeLocals = context->locals;
    const int32_t calleeLocalsGiven = context->localsGiven;

    context->self = frame->self;
    context->other = frame->other;
    // returnPc gives both pc and nextInsn. In a recursion the unit is the same and its arrays are
    // not set again.
    EnterUnit(context, frame->code, frame->returnPc);
    context->envDepth = frame->envDepth;
    context->frame = VM_FrameAt(context, frame->prevFrame);

    if (calleeLocalsGiven == 0 && calleeLocals != nullptr) RecycleLocals(calleeLocals);
    context->locals = frame->callerLocals;
    context->localsGiven = frame->callerLocalsGiven;
    context->localCells.Forget();
    if (frame->tryRecord != nullptr) [[unlikely]] DeleteTryRecords(frame);
    // Entries that hold no reference need nothing: the stack below the
    // caller's top is written before it is read again.
    for (int32_t i = 0; i < calleeArgCount; ++i) {
        auto* at = reinterpret_cast<uint8_t*>(calleeArgs + i);
        // Only counted kinds are released, so a call with plain numbers costs one look at the kind
        // per argument.
        if (RValueKind_IsCounted(VMStack_LoadKind(at))) VMStack_ReleaseValue(at);
    }

    context->args = reinterpret_cast<RValue*>(context->AtOffsetFromEnd(frame->callerArgs));
    context->argCount = frame->callerArgCount;
    VM_CurrentArgs = context->args;
    VM_CurrentArgCount = context->argCount;
    g_CurrentArrayOwner = reinterpret_cast<uintptr_t>(context->self);

    // Padding is part of calleeArgCount. For 1 given and 3 declared arguments the count is 3, and
    // 48 bytes minus the 32 of padding leave the top 16 above the old one, where the caller stood
    // before its argument.
    uint8_t* top = reinterpret_cast<uint8_t*>(frame) + VMFrame_Bytes + 16 * calleeArgCount + frame->argShift;
    if (context->withTop != VMFrame_None) [[unlikely]] VM_DropWithRecords(context, top);
    // The mark is removed so that a walk over frames does not take this memory for a live frame.
    frame->magic = 0;
    return top;
}

// ---- try records ------------------------------------------------------------------------------

bool VM_HasTryHandler()
{
    for (VMContext* context = VM_CurrentContext; context != nullptr; context = context->outer) {
        if (context->stackBlock == nullptr) continue;
        VMFrame* frame = context->frame;
        // Visits at most nested + 1 frames, so with nested 2 the guard runs 2, 1, 0. A damaged
        // chain cannot keep the walk going.
        for (int32_t guard = context->nested; frame != nullptr && frame->magic == VMFrame_Magic && guard >= 0;
             --guard) {
            for (const VMTryRecord* record = frame->tryRecord; record != nullptr; record = record->previous) {
                if (record->catchTarget != -1 || record->finallyTarget != -1) return true;
            }
            if (frame->vm == nullptr || frame->prevFrame == VMFrame_None) break;
            frame = VM_FrameAt(context, frame->prevFrame);
        }
    }
    return false;
}

// Continues this context at its handler with the exception as the only new value, in the 16 bytes
// below resumeSp. The flag is cleared first, or the loop would take the next instruction for
// another unwind.
uint8_t* VM_ResumeAtHandler(VMContext* context, bool restoreRoots)
{
    ExceptionUnwinding = false;
    uint8_t* sp = context->resumeSp - 16;
    RValue thrown;
    thrown.flags = 0;
    thrown.CopyConstruct(CurrentException);
    // With records opened inside the try block lie below the resume point and would otherwise keep
    // their lists.
    VM_DropWithRecords(context, sp);
    VMStack_StoreValue(sp, thrown);
    VM_CurrentArgs = context->args;
    VM_CurrentArgCount = context->argCount;
    // Needed after a native exception, which can skip the code that pops roots. Depth 7 with a
    // recorded depth of 5 pops 2.
    if (restoreRoots) {
        const int depth = GCRoots_Depth();
        if (depth > context->resumeRootDepth) GCRoots_Pop(depth - context->resumeRootDepth);
    }
    return sp;
}

// ---- the generic path ----------------------------------------------------------------------------

uint8_t* VM_RunGeneric(uint32_t word, uint8_t* sp, VMContext* context)
{
    const int32_t pc = context->pc;
    const uint32_t* at = context->words + pc / 4;
    const int32_t need = VM_StackNeed(word, at + 1);
    context->insnPc = pc;
    if (!VM_CheckStack(context, sp, need)) return VM_StoppedStack(context);
    context->pc = pc + VM_InstructionLength(word);
    context->nextInsn = context->insnIndex[pc / 4] + 1;
    VM_CurrentContext = context;
    return VM_OpcodeHandlers[VMWord_Code(word)](word, sp, at + 1, context);
}

// ---- a native level -------------------------------------------------------------------------------

void CCode::Execute(CInstance* executeSelf, CInstance* executeOther, RValue* result, ZQObjectBase* givenLocals,
                    int argc, RValue* args, ZQObjectBase* argumentsObject)
{
    if (vm == nullptr) return;
    // A null args pointer counts as no arguments, whatever argc says.
    if (argc < 0 || args == nullptr) argc = 0;
    if (VM_LevelDepth >= VM_MaxLevelDepth) {
        ReportRuntimeError("Stack overflow: bytecode calls nest more than %d native levels deep", VM_MaxLevelDepth);
        return;
    }
    if (Runner_Trace()) DebugConsole.Output("script = %s\n", name != nullptr ? name : "");
    if (VM_ListingEnabled) VM_WriteListing(this);
    vm->Prepare(name);
    if (vm->handlers == nullptr) return;
    if (!StartIsInstruction(this)) {
        ReportRuntimeError("Unable to run '%s': its start offset %d is not an instruction", name != nullptr ? name : "",
                           startOffset);
        return;
    }

    // The larger of the declared and given counts: missing arguments become undefined and extra
    // ones are kept.
    const int32_t n = argsCount > argc ? argsCount : argc;
    VMContext context;
    const int64_t needed = EntryBytes(n);
    if (needed <= VMStackBlockBytes) {
        context.stackBlock = static_cast<uint8_t*>(VMStackPool_Alloc(false));
        context.stackSize = static_cast<int32_t>(VMStackBlockBytes);
        context.stackFromPool = true;
    } else {
        if (needed > VM_MaxStackBytes) {
            ReportRuntimeError("Stack overflow: %d arguments do not fit the interpreter stack", n);
            return;
        }
        context.stackBlock = static_cast<uint8_t*>(
            MemoryManager_Alloc(static_cast<uint64_t>(needed), kExecTag, __LINE__, true));
        context.stackSize = static_cast<int32_t>(needed);
        context.stackFromPool = false;
    }
    if (context.stackBlock == nullptr) return;

    // Counted copies: a unit may store into its arguments, and the level
    // releases what they hold when it ends.
    auto* arguments = reinterpret_cast<RValue*>(context.BlockEnd() - 16 - 16 * int64_t{n});
    for (int32_t i = 0; i < n; ++i) {
        arguments[i].flags = 0;
        if (i < argc) {
            arguments[i].CopyConstruct(args[i]);
        } else {
            arguments[i].kind = KIND_UNDEFINED;
            arguments[i].v64 = 0;
        }
    }
    auto* entry = reinterpret_cast<VMFrame*>(reinterpret_cast<uint8_t*>(arguments) - VMFrame_Bytes);
    // Clearing leaves vm and tryRecord null. The null vm marks the entry frame, at which frame
    // walks and VM_PopFrame stop.
    std::memset(static_cast<void*>(entry), 0, sizeof(VMFrame));
    entry->magic = VMFrame_Magic;
    entry->prevFrame = VMFrame_None;
    entry->callerArgCount = n;

    context.self = executeSelf;
    context.other = executeOther;
    context.args = arguments;
    context.argCount = n;
    context.frame = entry;
    context.nested = 0;
    context.traceCalls = Runner_Trace();
    EnterUnit(&context, this, startOffset);

    // Created once the context is complete, as its destructor reads the frame, arguments and
    // block. The current arguments are passed in before the next lines replace them, so they can
    // be restored.
    LevelScope level(&context, VM_CurrentArgs, VM_CurrentArgCount);
    VM_CurrentArgs = arguments;
    VM_CurrentArgCount = n;
    g_CurrentArrayOwner = reinterpret_cast<uintptr_t>(executeSelf);

    if (givenLocals != nullptr) {
        context.locals = givenLocals;
        context.localsGiven = 1;
    } else {
        context.locals = MakeLocals(localsCount);
        context.localsGiven = 0;
    }
    if (argumentsObject != nullptr && context.locals != nullptr) {
        context.locals->SetSlotObject(0, argumentsObject, 6);
    }

    uint8_t* sp = reinterpret_cast<uint8_t*>(entry);
    // Decided once per level. A level started in the fast loop stays in it until it ends, even if
    // a debugger connects meanwhile.
    if (g_DebuggerLink.isConnected() || Debug_BreakpointsInserted()) {
        sp = RunLoop<true>(&context, sp);
    } else {
        sp = RunLoop<false>(&context, sp);
    }

    // An exception on its way to another level leaves no return value, so whatever lies at sp is
    // not one.
    const bool leaving = ExceptionUnwinding && ExceptionHandlerContext != &context;
    if (result != nullptr && !leaving && sp + 16 <= reinterpret_cast<uint8_t*>(context.frame)) {
        // The value moves to the caller with its reference.
        *result = VMStack_LoadValue(sp);
        // The reference now belongs to result, so the slot must stop holding it. This happens
        // before level is destroyed, which gives the stack block back.
        VMStack_StoreValue(sp, UndefinedValue());
    }
}
