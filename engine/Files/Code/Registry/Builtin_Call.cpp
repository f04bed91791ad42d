// The one way a built-in's routine runs: missing arguments made unset and
// reported when read, the current built-in, and the end at a suppressed error.

#include "engine/Files/Code/Registry/Builtin_Call.h"

#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kCallTag = "Files/Code/Builtin_Call";
// Missing arguments of up to this many values are made on the stack.
constexpr int kInlineValues = 16;

// Thrown by Builtin_EndAtSuppressedError, caught by the call it ends. Not a
// script exception: no script try sees it.
struct SuppressedErrorEnd {};

// One running built-in, innermost first.
struct CallFrame {
    const CallFrame* outer;
    const RFunction* record;
    // The unset values standing for missing arguments ([first, last), empty
    // when none is missing).
    const RValue* missingFirst;
    const RValue* missingLast;
    // Called with errors suppressed: what was running then, so that an error
    // of code the built-in runs in turn is told from its own.
    bool suppressedAtEntry;
    StackTraceFrame* stackHead;
    VMContext* context;
    int32_t guardDepth;
};

const CallFrame* Innermost = nullptr;

class CallFrameScope {
public:
    explicit CallFrameScope(CallFrame* frame) : frame_(frame)
    {
        frame->outer = Innermost;
        Innermost = frame;
    }
    ~CallFrameScope() { Innermost = frame_->outer; }
    CallFrameScope(const CallFrameScope&) = delete;
    CallFrameScope& operator=(const CallFrameScope&) = delete;

private:
    CallFrame* frame_;
};

// The argument values a short call is given: the caller's as plain copies
// (built-ins do not keep their arguments), then unset ones up to count.
class PaddedArguments {
public:
    PaddedArguments(const RValue* args, int argc, int count) : values_(inline_)
    {
        if (count > kInlineValues) {
            values_ = static_cast<RValue*>(
                MemoryManager_Alloc(sizeof(RValue) * static_cast<uint64_t>(count), kCallTag, __LINE__, true));
        }
        if (argc > 0) std::memcpy(static_cast<void*>(values_), args, sizeof(RValue) * static_cast<size_t>(argc));
        for (int i = argc; i < count; ++i) {
            values_[i].flags = 0;
            values_[i].SetUnset();
        }
    }
    ~PaddedArguments()
    {
        if (values_ != inline_) MemoryManager_Free(values_);
    }
    PaddedArguments(const PaddedArguments&) = delete;
    PaddedArguments& operator=(const PaddedArguments&) = delete;

    RValue* Values() { return values_; }

private:
    RValue inline_[kInlineValues];
    RValue* values_;
};

void Run(CallFrame& frame, TRoutine routine, RValue& result, CInstance* self, CInstance* other, int argc,
         RValue* args)
{
    frame.suppressedAtEntry = ErrorSuppressed.load(std::memory_order_relaxed);
    if (frame.suppressedAtEntry) {
        frame.stackHead = StackTraceHead;
        frame.context = VM_CurrentContext;
        frame.guardDepth = ErrorSuppressionGuardDepth;
    }
    const CallFrameScope scope(&frame);
    try {
        routine(result, self, other, argc, args);
    } catch (const SuppressedErrorEnd&) {
        // The built-in ends here with the result it had set; the error is
        // recorded in ErrorSeenWhileSuppressed.
    }
}

} // namespace

void Builtin_Call(RFunction* record, TRoutine routine, RValue& result, CInstance* self, CInstance* other, int argc,
                  RValue* args)
{
    if (argc < 0 || args == nullptr) argc = 0;
    CallFrame frame{};
    frame.record = record;
    if (record == nullptr) {
        Run(frame, routine, result, self, other, argc, args);
        return;
    }
    const CurrentBuiltinScope current(record);
    const int declared = record->argCount;
    if (declared <= argc) {
        Run(frame, routine, result, self, other, argc, args);
        return;
    }
    PaddedArguments padded(args, argc, declared);
    frame.missingFirst = padded.Values() + argc;
    frame.missingLast = padded.Values() + declared;
    Run(frame, routine, result, self, other, argc, padded.Values());
}

bool Builtin_ReportIfMissing(const RValue* value)
{
    // Built-ins run on the main thread; another thread's values are its own.
    if (Innermost == nullptr || !IsMainThread()) return false;
    for (const CallFrame* frame = Innermost; frame != nullptr; frame = frame->outer) {
        if (value >= frame->missingFirst && value < frame->missingLast) {
            Builtin_ReportWrongArgumentCount(frame->record);
            return true;
        }
    }
    return false;
}

void Builtin_ReportWrongArgumentCount(const RFunction* record)
{
    ReportRuntimeError("%s() - wrong number of arguments", Function_NameOrUnknown(record));
}

void Builtin_EndAtSuppressedError()
{
    const CallFrame* frame = Innermost;
    if (frame == nullptr || !frame->suppressedAtEntry || !IsMainThread()) return;
    // An error of a script, event or callback the built-in runs, or of a
    // stretch it suppresses on purpose, is not the built-in's own.
    if (frame->stackHead != StackTraceHead || frame->context != VM_CurrentContext ||
        frame->guardDepth != ErrorSuppressionGuardDepth) {
        return;
    }
    throw SuppressedErrorEnd{};
}
