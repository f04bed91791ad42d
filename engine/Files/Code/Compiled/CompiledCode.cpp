/*
 * Carries calls from compiled game code into built-ins, extension functions, variable reads and
 * code objects. Arguments arrive as pointers to values the caller owns; each call path copies them
 * into one contiguous run, by plain bytes for built-ins and with references for extensions, and
 * drops the run when the call ends. Event and script code enters through Code_Execute, which
 * prefers a compiled function over bytecode. Results are written in place, so a result slot must
 * always hold a valid value that can be released.
 */
#include "engine/Files/Code/Compiled/CompiledCode.h"

#include <cstring>

#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Code/VM/CodeProfiler.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Code/Registry/StringBuiltin.h"
#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Platform/MemoryManager.h"

uint8_t Code_RunSwitch = 1;
int32_t NewDepthCounter = 0;

namespace {

constexpr const char* kExecTag = "Files/Code/VM_Exec";

// Overwrites without releasing, so the value must hold nothing or have been freed already. The
// flags word is left alone; fresh storage therefore gets flags = 0 separately.
void SetUndefined(RValue* value)
{
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
}

// Argument copies for one call, on the stack when they are few. Counted
// copies take a reference per value and release it when the call is over,
// also when the callee throws.
class ArgumentCopies {
public:
    // A negative argc counts as 0. Up to 24 values sit in the object itself; a call with 25 takes
    // a block from the memory manager instead.
    ArgumentCopies(int argc, RValue** args, bool counted) : count_(argc > 0 ? argc : 0), counted_(counted)
    {
        values_ = inline_;
        if (count_ > kInline) {
            values_ = static_cast<RValue*>(
                MemoryManager_Alloc(sizeof(RValue) * static_cast<uint64_t>(count_), kExecTag, __LINE__, true));
        }
        for (int i = 0; i < count_; ++i) {
            // A missing argument reaches the callee as undefined, so it never meets a null
            // pointer.
            if (args == nullptr || args[i] == nullptr) {
                values_[i].flags = 0;
                SetUndefined(&values_[i]);
            } else if (counted_) {
                values_[i].CopyConstruct(*args[i]);
            } else {
                // Payload and kind word as two 8-byte moves, never one of 16:
                // a caller has mostly just stored the payload alone, and a load
                // wider than that store would wait for it to reach the cache
                // instead of taking its value from it, holding up every
                // built-in that reads its arguments.
                std::memcpy(static_cast<void*>(&values_[i].v64), &args[i]->v64, 8);
                std::memcpy(static_cast<void*>(&values_[i].flags), &args[i]->flags, 8);
            }
        }
    }
    ~ArgumentCopies()
    {
        // Plain copies share the caller's references without having added any; releasing them here
        // would drop references the caller still counts on.
        if (counted_) {
            for (int i = 0; i < count_; ++i) values_[i].Free();
        }
        if (values_ != inline_) MemoryManager_Free(values_);
    }
    // values_ may point into this very object, so a member-wise copy would refer to the wrong
    // storage and free a block twice.
    ArgumentCopies(const ArgumentCopies&) = delete;
    ArgumentCopies& operator=(const ArgumentCopies&) = delete;

    RValue* Values() { return count_ > 0 ? values_ : nullptr; }
    int Count() const { return count_; }

private:
    // Room for a constructor's arguments with the constructor before them.
    static constexpr int kInline = 24;
    RValue inline_[kInline];
    RValue* values_;
    int count_;
    bool counted_;
};

RValue* CallRoutine(RFunction* record, TRoutine routine, CInstance* self, CInstance* other, RValue* result, int argc,
                    RValue** args)
{
    ArgumentCopies copies(argc, args, false);
    result->Free();
    SetUndefined(result);
    Builtin_Call(record, routine, *result, self, other, copies.Count(), copies.Values());
    return result;
}

} // namespace

// ---- arguments ---------------------------------------------------------------

void ArgumentList::Init(int argc, int declared, RValue** args)
{
    // Makes a repeated Init release the earlier block first, and leaves count at 0 with null
    // pointers when there is nothing to hold.
    Free();
    if (argc < 0) argc = 0;
    // With argc 2 and 4 declared, n is 4 and entries 2 and 3 become undefined; with argc 5 and 3
    // declared, n is 5, so surplus arguments stay reachable by index.
    const int n = argc > declared ? argc : declared;
    if (n <= 0) return;
    // One block: n pointers, then the n values they point to.
    void* block = Code_Alloc(static_cast<size_t>(n) * (sizeof(RValue*) + sizeof(RValue)));
    pointers = static_cast<RValue**>(block);
    RValue* values = reinterpret_cast<RValue*>(pointers + n);
    for (int i = 0; i < n; ++i) {
        values[i].flags = 0;
        if (i < argc && args != nullptr && args[i] != nullptr) {
            values[i].CopyConstruct(*args[i]);
        } else {
            SetUndefined(&values[i]);
        }
        pointers[i] = &values[i];
    }
    // Set only once every value is built, so a Free before this point would release no half-made
    // entry.
    count = n;
}

void ArgumentList::Free()
{
    if (pointers == nullptr) return;
    for (int i = 0; i < count; ++i) {
        pointers[i]->Free();
        SetUndefined(pointers[i]);
    }
    // The values live in the same block as the pointers, so they must all be released before this
    // single free.
    Mem_Free(pointers);
    pointers = nullptr;
    count = 0;
}

// ---- calls -----------------------------------------------------------------

RValue* CallBuiltin(CInstance* self, CInstance* other, RValue* result, int argc, int32_t index, RValue** args)
{
    RFunction* record = Function_Get(index);
    if (record == nullptr || record->function == nullptr) {
        // Compiled code only holds indices resolved at start-up; anything else
        // would call through a wild record.
        ReportRuntimeError("attempting to call invalid function with script index %d", index);
        return result;
    }
    return CallRoutine(record, record->function, self, other, result, argc, args);
}

RValue* CallStringBuiltin(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    // g_StringBuiltin is dereferenced directly, so its record must be in place before any compiled
    // code formats a string.
    return CallRoutine(g_StringBuiltin, g_StringBuiltin->function, self, other, result, argc, args);
}

RValue* CallExtensionFunction(CInstance* self, CInstance* other, RValue* result, int argc, int32_t id, RValue** args)
{
    ArgumentCopies copies(argc, args, true);
    // The table is indexed from 0: id 500003 calls extension function 3. Unlike the built-in path,
    // result is passed on without being cleared here.
    g_ExtensionCalls.callById(self, other, id - FunctionId_FirstExtension, copies.Count(), copies.Values(), result);
    return result;
}

// ---- variables and code objects -------------------------------------------

bool GetVariableOnIdChecked(int32_t target, int32_t slot, int32_t index, RValue* result)
{
    if (g_VariableCalls.getOnTarget(target, slot, index, result, false, false)) return true;
    // The index error is tested first, as the more specific reason. Index 7 in an array of 3,
    // target 100 and slot 12, reads "Variable Index [7] out of range [3] - 100.12(12,7)".
    if (ArrayIndexError.pending) {
        ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", ArrayIndexError.index,
                           ArrayIndexError.length, target, slot, slot, index);
    } else if (InstanceNotFound) {
        ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", target,
                           g_InstanceCalls.objectName(target));
    } else {
        ReportRuntimeError("Variable Get %d (%d, %d)", target, slot, index);
    }
    return false;
}

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int /*flags*/)
{
    // Leaves before the error flag is cleared, whereas a null code object still clears it.
    if (Code_RunSwitch == 0) return true;
    ErrorSeenWhileSuppressed = false;
    if (code == nullptr) return true;

    switch (code->kind) {
    case CodeKind_Code:
    case CodeKind_Code2: {
        const CompiledFunction* entry = code->compiledEntry;
        if (entry != nullptr && entry->function != nullptr) {
            if (g_ProfilerActive) g_CodeProfiler.push(ProfilerKind_Code, static_cast<uint32_t>(code->index));
            const Profiler_PopIfEnabled section;
            // Declared after the push, so the section is closed on every exit from this block,
            // including an exception.
            if (code->startOffset != 0) {
                // Script style writes a result; give it one that holds nothing.
                RValue scratch;
                scratch.flags = 0;
                SetUndefined(&scratch);
                RValue* target = result != nullptr ? result : &scratch;
                target->Free();
                SetUndefined(target);
                entry->function(self, other, target, 0, nullptr);
                // Releases what the function returned when the caller wanted no result; otherwise
                // scratch is still undefined.
                scratch.Free();
            } else {
                // Event units are stored in the script-style slot (see CompiledFunction).
                reinterpret_cast<CompiledEventFunction>(reinterpret_cast<void (*)()>(entry->function))(self, other);
            }
        } else if (code->vm != nullptr) {
            if (result != nullptr) {
                result->Free();
                SetUndefined(result);
            }
            if (g_ProfilerActive) g_CodeProfiler.push(ProfilerKind_Code, static_cast<uint32_t>(code->index));
            const Profiler_PopIfEnabled section;
            // Bytecode sees the arguments of the call currently running, and result may be null
            // here.
            code->Execute(self, other, result, nullptr, VM_CurrentArgCount, VM_CurrentArgs);
        }
        break;
    }
    case CodeKind_Constant:
        if (result != nullptr) {
            result->Free();
            // Takes a counted copy, so the code object keeps its own constant for later runs.
            result->CopyConstruct(code->value);
        }
        break;
    default:
        break;
    }
    return true;
}

bool Code_ExecuteToResult(CInstance* self, CInstance* other, CCode* code, RValue* result, int flags)
{
    return Code_Execute(self, other, code, result, flags);
}
