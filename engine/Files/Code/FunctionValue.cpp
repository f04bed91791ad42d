/*
 * Runs a method object's code and reports through the status whether an exception is unwinding.
 * The kinds of code are tested in a fixed order, bytecode, native, compiled, extension, and the
 * first match wins. Native code takes the values as one array, while compiled and extension code
 * take an array of pointers to them.
 */
#include "engine/Files/Code/FunctionValue.h"

#include "engine/Files/Code/CCode.h"
#include "engine/Files/Code/CompiledCode.h"
#include "engine/Files/Code/Exception.h"
#include "engine/Files/Code/GC.h"
#include "engine/Files/Code/RuntimeError.h"
#include "engine/Files/Code/ScriptRef.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Pointers to argc contiguous values, for the compiled calling style.
class PointerArray {
public:
    // The pointers refer to the caller's own values, so a callee that writes through one changes
    // the caller's array, which must outlive this object.
    PointerArray(int argc, RValue* args)
    {
        pointers_ = inline_;
        if (argc > kInline) {
            pointers_ = static_cast<RValue**>(MemoryManager_Alloc(sizeof(RValue*) * static_cast<uint64_t>(argc),
                                                                  "Files/Code/Code_Main", __LINE__, false));
        }
        for (int i = 0; i < argc; ++i) pointers_[i] = &args[i];
    }
    ~PointerArray()
    {
        // Up to 16 arguments use the inline array and need no free; the 17th moves the table to
        // the heap.
        if (pointers_ != inline_) MemoryManager_Free(pointers_);
    }
    PointerArray(const PointerArray&) = delete;
    PointerArray& operator=(const PointerArray&) = delete;

    RValue** Get() { return pointers_; }

private:
    static constexpr int kInline = 16;
    RValue* inline_[kInline];
    RValue** pointers_;
};

} // namespace

int32_t Function_CallScriptRef(CInstance* self, CInstance* other, RValue* result, CScriptRef* method, int argc,
                               RValue* args)
{
    if (argc < 0) argc = 0;
    // Where the report returns instead of throwing, control falls through to the status below and
    // result is left as it was.
    if (method->m_Script != nullptr && method->m_Script->code != nullptr) {
        ReportRuntimeError("Unable to call '%s': bytecode functions need the interpreter, which is not built yet",
                           method->m_Script->name != nullptr ? method->m_Script->name : "");
    } else if (method->m_Native != nullptr) {
        // Value copies take the top root as the holder for the write barrier, so self is on top
        // while the code runs.
        GCRootsGuard root(Instance_AsObject(self));
        method->m_Native(*result, self, other, argc, args);
    } else if (method->m_Compiled != nullptr) {
        GCRootsGuard root(Instance_AsObject(self));
        PointerArray pointers(argc, args);
        method->m_Compiled(self, other, result, argc, pointers.Get());
    } else if (method->m_ExtensionIndex >= 0) {
        PointerArray pointers(argc, args);
        CallExtensionFunction(self, other, result, argc, FunctionId_FirstExtension + method->m_ExtensionIndex,
                              pointers.Get());
    }
    return ExceptionUnwinding ? 2 : 0;
}
