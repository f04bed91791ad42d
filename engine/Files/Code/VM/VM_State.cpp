// The interpreter as the rest of the runtime sees it: positions for error
// texts, the running unit's self and statics, stopping a level, and the try
// records with the handler search.

#include "engine/Files/Code/VM/VM_State.h"

#include <string>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_DebugLines.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Platform/MemoryManager.h"

// Answers questions about the running context and changes its course when a script throws or is
// stopped. Contexts form a chain from VM_CurrentContext outwards, and each holds a chain of frames
// whose try records are linked newest first. VM_TryHook adds a record that stores stack places as
// offsets from the block's end, and VM_TryUnhook removes it. VM_DispatchException looks for a
// usable record before it pops anything, then leaves the resume position in the handler's context.
// The pair of variables here tells the hook where its own arguments lie.
uint8_t* VM_BuiltinArgsAt = nullptr;
int32_t VM_BuiltinArgCount = 0;

namespace {

// The frame that holds the try records a search would take in a context:
// the newest frame with a record, else the entry frame.
VMFrame* FrameWithTryRecord(VMContext* context)
{
    VMFrame* frame = context->frame;
    // The nesting count bounds the walk and the magic value is tested at every step, so a damaged
    // chain ends in null instead of an endless loop.
    for (int32_t guard = context->nested; frame != nullptr && frame->magic == VMFrame_Magic && guard >= 0; --guard) {
        // The entry frame is returned even without a record, so callers must still test tryRecord.
        if (frame->tryRecord != nullptr || frame->vm == nullptr || frame->prevFrame == VMFrame_None) return frame;
        frame = VM_FrameAt(context, frame->prevFrame);
    }
    return nullptr;
}

bool HasTarget(const VMTryRecord* record)
{
    // A record with -1 for both targets cannot take a thrown value.
    return record != nullptr && (record->catchTarget != -1 || record->finallyTarget != -1);
}

bool IsTarget(const VMContext* context, int32_t target)
{
    // The value -1 stands for an absent target and passes.
    if (target == -1) return true;
    // The alignment test comes before the index lookup: 6 is refused because 6 % 4 is 2. The end
    // of the unit passes only if its entry in insnIndex is not negative.
    return target >= 0 && target <= context->size && target % 4 == 0 && context->insnIndex[target / 4] >= 0;
}

} // namespace

void VM_StopContext(VMContext* context)
{
    if (context == nullptr || context->stackBlock == nullptr) return;
    // The entry frame is left in place; only nested frames are popped here.
    while (context->nested > 0 && context->frame != nullptr && context->frame->magic == VMFrame_Magic &&
           context->frame->vm != nullptr) {
        VM_PopFrame(context);
    }
    // Passing the end of the block covers every with-record in it, including those of the entry
    // unit.
    VM_DropWithRecords(context, context->BlockEnd());
    context->nested = 0;
    // With the frames gone, the entry unit's size is the end position; handlers such as DoPop test
    // stopped to avoid a second report.
    context->pc = context->size;
    context->stopped = true;
}

bool VM_CodePosition(RuntimeErrorCodePosition* out)
{
    VMContext* context = VM_CurrentContext;
    if (context == nullptr || out == nullptr) return false;
    // The file name outlives the report that reads it.
    static std::string file;
    out->codeName = context->name;
    out->hasDebugInfo = context->debugInfo != nullptr;
    // These fields stay null or 0 when the unit has no debug information.
    out->sourceFile = nullptr;
    out->lineText = nullptr;
    out->line = 0;
    if (out->hasDebugInfo) {
        const VMDebugPair* pair = Code_GetDebugPair(context->debugInfo, context->insnPc);
        char* fileCopy = nullptr;
        out->line = Code_GetSourceLine(pair, context->text, &fileCopy);
        if (fileCopy != nullptr) {
            // The copy is taken before the buffer is freed. The pointer handed out lasts until a
            // later call assigns the static string again.
            file = fileCopy;
            MemoryManager_Free(fileCopy);
            out->sourceFile = file.c_str();
        }
        out->lineText = Code_GetSourceLineText(pair, context->text);
    }
    return true;
}

CCode* VM_RunningCode()
{
    return VM_CurrentContext != nullptr ? VM_CurrentContext->code : nullptr;
}

ZQObjectBase* VM_RunningSelf()
{
    return VM_CurrentContext != nullptr ? Instance_AsObject(VM_CurrentContext->self) : nullptr;
}

ZQObjectBase* VM_RunningStaticStruct()
{
    CCode* code = VM_RunningCode();
    return code != nullptr ? code->staticStruct : nullptr;
}

ZQObjectBase* Code_StaticStruct(CCode* code)
{
    if (code == nullptr) return nullptr;
    // The struct found or made once is kept on the code object, so later calls return the same
    // one.
    if (code->staticStruct != nullptr) return code->staticStruct;
    CScript* script = g_ScriptLookup.findByCodeIndex(code->index);
    // A script may already own a struct, and taking it over keeps script and code on one set of
    // statics.
    if (script != nullptr && script->staticStruct != nullptr) {
        code->staticStruct = script->staticStruct;
        return code->staticStruct;
    }
    ZQObjectBase* made = Method_CreateObject();
    SetClassName(made, code->name);
    code->staticStruct = made;
    // Stored on the script too, so that a later lookup from either side finds this struct.
    if (script != nullptr) script->staticStruct = made;
    return made;
}

// ---- try records ----------------------------------------------------------------------------

void VM_TryHook(int argc, RValue* args)
{
    VMContext* context = VM_CurrentContext;
    if (context == nullptr || context->frame == nullptr) return;
    // A missing argument counts as -1, no target.
    const int32_t catchTarget = argc > 0 && args != nullptr ? RValue_ToInt32(&args[0]) : -1;
    const int32_t finallyTarget = argc > 1 && args != nullptr ? RValue_ToInt32(&args[1]) : -1;
    // The targets come from the bytecode's own values: a try record must
    // never send the interpreter anywhere but to an instruction of its unit.
    if (!IsTarget(context, catchTarget) || !IsTarget(context, finallyTarget)) {
        ReportRuntimeError("@@try_hook@@: the catch target %d or finally target %d is no instruction of '%s'",
                           catchTarget, finallyTarget, context->name != nullptr ? context->name : "");
        return;
    }
    // Resuming happens where the stack stood before the hook's arguments.
    uint8_t* resume = reinterpret_cast<uint8_t*>(context->frame);
    // The argument position is used only if it lies inside this context's block; otherwise the
    // frame's own address serves. The stack grows downwards, so two arguments at address A resume
    // at A + 32.
    if (VM_BuiltinArgsAt != nullptr && VM_BuiltinArgsAt >= context->stackBlock &&
        VM_BuiltinArgsAt < context->BlockEnd()) {
        resume = VM_BuiltinArgsAt + 16 * VM_BuiltinArgCount;
    }
    auto* record = new VMTryRecord{};
    // Linking to the older record lets try blocks nest; the newest is found first.
    record->previous = context->frame->tryRecord;
    record->self = context->self;
    record->other = context->other;
    // Offsets from the end of the block, rather than pointers, are turned back into addresses by
    // VM_DispatchException.
    record->stackOffset = context->OffsetFromEnd(resume);
    record->catchTarget = catchTarget;
    record->finallyTarget = finallyTarget;
    record->argCount = context->argCount;
    record->argsOffset = context->OffsetFromEnd(context->args);
    record->rootDepth = GCRoots_Depth() - 1;
    // A depth of 0 would give -1, so it is held at 0.
    if (record->rootDepth < 0) record->rootDepth = 0;
    context->frame->tryRecord = record;
}

void VM_TryUnhook()
{
    VMContext* context = VM_CurrentContext;
    if (context == nullptr || context->frame == nullptr) return;
    VMTryRecord* record = context->frame->tryRecord;
    if (record == nullptr) return;
    // Self and other go back to what they were at the hook, before the record that holds them is
    // deleted.
    context->self = record->self;
    context->other = record->other;
    context->frame->tryRecord = record->previous;
    delete record;
}

bool VM_DispatchException()
{
    VMContext* handlerContext = nullptr;
    for (VMContext* context = VM_CurrentContext; context != nullptr; context = context->outer) {
        VMFrame* frame = FrameWithTryRecord(context);
        // The whole chain is searched before anything changes, which is what lets the function
        // return false with all frames intact.
        if (frame != nullptr && HasTarget(frame->tryRecord)) {
            handlerContext = context;
            break;
        }
    }
    // Without a handler nothing is popped: the native exception that follows
    // takes the levels down, each releasing its own frames.
    if (handlerContext == nullptr) return false;

    for (VMContext* context = VM_CurrentContext; context != nullptr; context = context->outer) {
        while (context->nested > 0 && context->frame->tryRecord == nullptr) VM_PopFrame(context);
        if (context == handlerContext) break;
    }
    VMContext* context = handlerContext;
    const VMTryRecord* record = context->frame->tryRecord;
    // The catch target wins; the finally target is used only when there is no catch.
    const int32_t target = record->catchTarget != -1 ? record->catchTarget : record->finallyTarget;
    // Both positions must describe the same instruction: pc in bytes and nextInsn as its index.
    // VM_TryHook has already proved that the target has one.
    context->pc = target;
    context->nextInsn = context->insnIndex[target / 4];
    context->resumeSp = context->AtOffsetFromEnd(record->stackOffset);
    context->argCount = record->argCount;
    context->args = reinterpret_cast<RValue*>(context->AtOffsetFromEnd(record->argsOffset));
    context->resumeRootDepth = record->rootDepth;
    // The record stays on the frame here; VM_TryUnhook is what removes it.
    ExceptionUnwinding = true;
    ExceptionHandlerContext = context;
    return true;
}
