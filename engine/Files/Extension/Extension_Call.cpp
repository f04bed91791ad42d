/*
 * Binds functions of native extension libraries to numbered records and calls them with script
 * values. Binding resolves the symbol, checks the signature and stores a record; the index it
 * returns is the handle that later calls use. The records sit in one process-wide list and keep
 * their index when their library is freed, which just clears their module. A call looks up the
 * record, converts the arguments to numbers or texts, and goes through a caller picked for that
 * signature, or passes the values straight on for the built-in signature. The start-up hook before
 * graphics loads its library and calls it without making a record.
 */
#include "engine/Files/Extension/Extension_Call.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_Callers.h"
#include "engine/Files/Extension/Extension_Library.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Platform/cArray.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/DynamicLibrary.h"

namespace {

constexpr size_t kLibraryPathBytes = 1024;
// Decorated names are formatted into this many bytes; a name that does not
// fit is not looked up (a cut name could match another symbol).
constexpr size_t kDecoratedNameBytes = 512;

// The owning list of records: dropping a slot frees the record's texts and
// the record.
class NativeFunctionList final : public cArray<DLL_RFunction*> {
public:
    // Has to run here: once the base destructor is reached, virtual calls no longer arrive at the
    // ClearAt below and the records would leak.
    ~NativeFunctionList() override { Clear(); }

    // An empty slot counts as cleared; an index past the end, or a list without storage, gives
    // false. The record's library is not closed here.
    bool ClearAt(uint64_t index) override
    {
        if (index >= m_length || m_items == nullptr) return false;
        if (DLL_RFunction* record = m_items[index]) {
            if (record->libraryPath != nullptr) MemoryManager_Free(record->libraryPath);
            if (record->externalName != nullptr) MemoryManager_Free(record->externalName);
            delete record;
        }
        m_items[index] = nullptr;
        return true;
    }
};

// The list grows in steps, so its length can exceed the number of records. Slots from 0 to used -
// 1 are the ones filled, and the searches stop at used.
struct NativeFunctions {
    NativeFunctionList list;
    int32_t used = 0;
};

// Built on the first call, so it does not depend on the order in which static objects of different
// files are set up.
NativeFunctions& Natives()
{
    static NativeFunctions natives;
    return natives;
}

bool NativeCallsDisabled = false;

// A null text matches nothing, not even another null.
bool SameText(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Path and name must both match exactly, so one library bound under two spellings of its path gets
// separate records.
int32_t FindRecord(const char* path, const char* name)
{
    NativeFunctions& natives = Natives();
    for (int32_t i = 0; i < natives.used; ++i) {
        const DLL_RFunction* record = natives.list[static_cast<uint64_t>(i)];
        if (record != nullptr && SameText(record->libraryPath, path) && SameText(record->externalName, name)) return i;
    }
    return -1;
}

// Kinds 0, 1, 0 give "0, 1, 0". The list is cut at the native limit, since argCount is not yet
// known to be within it for every caller.
std::string KindsText(int32_t argCount, const int32_t* kinds)
{
    std::string text;
    const int32_t shown = argCount < ExtensionMaxNativeArgs ? argCount : ExtensionMaxNativeArgs;
    for (int32_t j = 0; j < shown; ++j) {
        if (j > 0) text += ", ";
        text += std::to_string(kinds[j]);
    }
    return text;
}

using RegisterCallbacksFn = void (*)(void* asyncEventPost, void* createDsMap, void* dsMapAddReal, void* dsMapAddString);

// The library receives the four functions as untyped pointers, so their order is part of the
// contract with it.
void CallRegisterCallbacks(void* entry)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    reinterpret_cast<RegisterCallbacksFn>(entry)(reinterpret_cast<void*>(runner.AsyncEventPost),
                                                 reinterpret_cast<void*>(runner.DsMapCreate),
                                                 reinterpret_cast<void*>(runner.DsMapAddReal),
                                                 reinterpret_cast<void*>(runner.DsMapAddString));
}

// A value of a kind not listed, such as a string, is passed as 0.0 and not parsed.
double RealForm(const RValue& arg)
{
    switch (arg.Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF:
        return Arg_GetReal(&arg, 0);
    default:
        return 0.0;
    }
}

// Null for anything that is neither a raw pointer nor a string, so a number given for a text
// parameter reaches the library as a null pointer.
const char* TextForm(const RValue& arg)
{
    if (arg.kind == KIND_PTR) return static_cast<const char*>(arg.ptr);
    if (arg.Kind() == KIND_STRING) return RValueString::Text(arg.pStr);
    return nullptr;
}

} // namespace

void Extension_SetNativeCallsDisabled(bool disabled)
{
    NativeCallsDisabled = disabled;
}

bool Extension_NativeCallsDisabled()
{
    return NativeCallsDisabled;
}

// Tries the plain name first, then the prefixed one, and the plain export wins if both exist.
// callKind is written on success alone, so the caller's preset value survives a failed search.
void* Extension_ResolveSymbol(void* module, const char* name, int32_t* callKind, int32_t argCount,
                              const int32_t* kinds)
{
    (void)argCount;
    (void)kinds;
    if (module == nullptr || name == nullptr) return nullptr;
    if (void* plain = HostLibrary_Symbol(module, name)) {
        if (callKind != nullptr) *callKind = ExtensionCallKind_Plain;
        return plain;
    }
    // Stdcall decoration ("_name@bytes") cannot occur in an ELF library, so
    // the argument sizes play no part in the search. A function with the
    // built-in signature is exported under our own plain-name convention,
    // "ZQBuiltin_" + name (see Extension_Call.h), in place of a mangled name.
    char decorated[kDecoratedNameBytes];
    // snprintf returns the full length it needed: 512 or more means the name was cut.
    const int n = std::snprintf(decorated, sizeof decorated, "%s%s", ExtensionBuiltinPrefix, name);
    if (n > 0 && static_cast<size_t>(n) < sizeof decorated) {
        if (void* builtin = HostLibrary_Symbol(module, decorated)) {
            if (callKind != nullptr) *callKind = ExtensionCallKind_Builtin;
            return builtin;
        }
    }
    return nullptr;
}

// Returns the record's index, or -1. A known path and name pair keeps its index and gets its
// signature overwritten; a new pair is resolved, checked and appended.
int32_t Extension_BindFunction(void* module, const char* path, const char* name, int32_t convention, int32_t argCount,
                               const int32_t* kinds, bool stringResult)
{
    if (module == nullptr || name == nullptr) return -1;
    NativeFunctions& natives = Natives();

    int32_t index = FindRecord(path, name);
    if (index < 0) {
        if (static_cast<uint64_t>(natives.used) >= natives.list.Length()) {
            // With 5 records in 5 slots the list goes to 10. The length is tested again because
            // that is how a failed growth shows.
            natives.list.SetLength(static_cast<uint64_t>(natives.used) + 5);
            if (static_cast<uint64_t>(natives.used) >= natives.list.Length()) return -1; // out of memory
        }
        // Starts as the declared convention and is replaced by the kind of symbol found. When none
        // is found, the limits below are still checked against the declared one.
        int32_t callKind = convention;
        void* function = Extension_ResolveSymbol(module, name, &callKind, argCount, kinds);
        // The built-in signature takes its arguments as a count and an array, so the limits of the
        // native callers do not apply to it.
        if (callKind != ExtensionCallKind_Builtin) {
            if (argCount > ExtensionMaxNativeArgs) {
                DebugConsole.Output("ERROR :: Extension function %s has too many parameters (limit 16) - has %d\n",
                                    name, argCount);
                return -1;
            }
            // Five numbers pass, but five parameters with a single text among them are refused.
            if (argCount > ExtensionMaxMixedArgs && kinds != nullptr) {
                for (int32_t j = 0; j < argCount; ++j) {
                    if (kinds[j] != 0) {
                        DebugConsole.Output(
                            "ERROR :: Extension function %s has more than 4 parameters and they are not all numbers\n",
                            name);
                        return -1;
                    }
                }
            }
        }
        if (function == nullptr) {
            // Without kinds there is no signature to print, so this failure is silent.
            if (kinds == nullptr) return -1;
            const std::string kindsText = KindsText(argCount, kinds);
            OutputConsole.Output("Could not find function \"%s\" in \"%s\" with argument types [%s].\n", name,
                                 path != nullptr ? path : "", kindsText.c_str());
            return -1;
        }
        // The braces zero the fields that are not set here. From the assignment below on, the list
        // owns the record and both duplicated texts.
        auto* record = new DLL_RFunction{};
        record->libraryPath = String_Duplicate(path);
        record->module = module;
        record->externalName = String_Duplicate(name);
        record->function = function;
        record->callKind = callKind;
        index = natives.used;
        natives.list[static_cast<uint64_t>(index)] = record;
        // Raised last, once the slot holds a complete record.
        natives.used += 1;
    }

    DLL_RFunction* record = natives.list[static_cast<uint64_t>(index)];
    // Reached by new and known records alike. Null kinds leave the stored ones as they were, and
    // kinds past the native limit are not stored.
    record->argCount = argCount;
    if (kinds != nullptr)
        for (int32_t j = 0; j < argCount && j < ExtensionMaxNativeArgs; ++j) record->argKinds[j] = kinds[j];
    record->resultKind = stringResult ? 1 : 0;

    // Matches the word anywhere in the name, so "MyLib_RegisterCallbacks" is called right here,
    // during binding, to receive the runner's functions.
    if (record->function != nullptr && std::strstr(record->externalName, "RegisterCallbacks") != nullptr)
        CallRegisterCallbacks(record->function);
    return index;
}

int32_t Extension_DefineFunction(const char* libraryName, const char* name, int32_t convention, int32_t argCount,
                                 const int32_t* kinds, bool stringResult)
{
    char path[kLibraryPathBytes];
    void* module = Extension_LoadLibrary(libraryName, path, sizeof path);
    // The record is filed under the name as given, not under the path the loader filled in. A
    // failed load arrives as a null module and yields -1.
    return Extension_BindFunction(module, libraryName, name, convention, argCount, kinds, stringResult);
}

// Closes the library and clears the module of its records. The records stay in place, so indices
// held elsewhere keep their meaning and calls through the cleared ones return 0.
void Extension_FreeLibrary(const char* libraryName)
{
    if (libraryName == nullptr) return;
    const std::string resolved = Extension_ResolveLibraryPath(libraryName);
    NativeFunctions& natives = Natives();
    // Records made by external_define carry the name as given, those of the
    // packages the resolved path: both stand for the library asked for.
    void* freed = nullptr;
    for (int32_t i = 0; i < natives.used; ++i) {
        DLL_RFunction* record = natives.list[static_cast<uint64_t>(i)];
        if (record == nullptr || record->module == nullptr) continue;
        if (!SameText(record->libraryPath, resolved.c_str()) && !SameText(record->libraryPath, libraryName)) continue;
        // Functions of one library share its handle, so it is closed at the first match; with
        // three functions bound, one close is followed by three cleared modules.
        if (freed == nullptr) {
            freed = record->module;
            HostLibrary_Close(freed);
        }
        record->module = nullptr;
    }
    // Any other record of the same library would call into unmapped code.
    if (freed != nullptr) {
        for (int32_t i = 0; i < natives.used; ++i) {
            DLL_RFunction* record = natives.list[static_cast<uint64_t>(i)];
            if (record != nullptr && record->module == freed) record->module = nullptr;
        }
    }
}

// Null for an index out of range. The record still belongs to the list, so callers must not free
// it.
DLL_RFunction* Extension_GetNativeFunction(int32_t index)
{
    NativeFunctions& natives = Natives();
    if (index < 0 || static_cast<uint64_t>(index) >= natives.list.Length()) return nullptr;
    return natives.list[static_cast<uint64_t>(index)];
}

// Passes over records whose library was freed, so a closed handle is not handed out again.
void* Extension_FindLoadedModule(const char* path)
{
    if (path == nullptr) return nullptr;
    NativeFunctions& natives = Natives();
    for (int32_t i = 0; i < natives.used; ++i) {
        const DLL_RFunction* record = natives.list[static_cast<uint64_t>(i)];
        if (record != nullptr && record->module != nullptr && SameText(record->libraryPath, path))
            return record->module;
    }
    return nullptr;
}

// Result is overwritten without releasing what it held, so it must come in with nothing to free,
// and must not be one of the arguments, which are read later.
void Extension_CallNative(CInstance* self, CInstance* other, int32_t index, int argc, RValue* args, RValue* result)
{
    // Set to the number 0 first, so that each early return below leaves a valid value.
    result->kind = KIND_NUMBER;
    result->flags = 0;
    result->v64 = 0;
    const DLL_RFunction* record = Extension_GetNativeFunction(index);
    if (record == nullptr || record->module == nullptr || record->function == nullptr) return;

    // Comes before the count check: such a function gets argc and the raw values and judges them
    // itself.
    if (record->callKind == ExtensionCallKind_Builtin) {
        reinterpret_cast<TRoutine>(record->function)(*result, self, other, argc, args);
        return;
    }
    // A call with the wrong number of arguments is dropped without a message and reads as 0.
    if (argc != record->argCount || argc < 0 || argc > ExtensionMaxNativeArgs) return;

    // Zeroed: the caller for argc arguments reads only the first argc, but
    // g++ 12 at -O3 cannot see that and warns (-Wmaybe-uninitialized).
    ExtensionNativeArg native[ExtensionMaxNativeArgs] = {};
    uint32_t textMask = 0;
    for (int i = 0; i < argc; ++i) {
        if (record->argKinds[i] == 1) {
            native[i].text = TextForm(args[i]);
            // One bit per text argument: text, number, text gives binary 101, which is 5.
            textMask |= 1u << i;
        } else {
            native[i].real = RealForm(args[i]);
        }
    }
    // Tested after the built-in branch, so the switch holds back just the calls made through a
    // native caller.
    if (NativeCallsDisabled) return;

    const bool textResult = record->resultKind == 1;
    // Number and text arguments travel in different registers on common platforms, so the function
    // must be called through a type that matches its exact signature.
    const ExtensionCaller caller = Extension_GetCaller(argc, textMask, textResult);
    if (caller == nullptr) return;
    ExtensionNativeResult out;
    caller(record->function, native, &out);
    if (!textResult) {
        // The kind is already KIND_NUMBER from the start of the call.
        result->val = out.real;
    } else if (out.text != nullptr) {
        RValue_AssignString(result, out.text);
    } else {
        // No body at all reads as the empty text.
        result->kind = KIND_STRING;
        result->pStr = nullptr;
    }
}

// Goes through names separated by '|' and settles on the first whose file exists. If that one
// fails to load or lacks the function, the later names are not tried.
void Extension_PreGraphicsInit(const char* libraryList, const char* functionName, const char* argument)
{
    const std::string list = libraryList != nullptr ? libraryList : "";
    size_t start = 0;
    // "a|b" gives the pieces at 0 and 2, then start becomes 4, past the size of 3, and the loop
    // ends. An empty list yields one empty piece, which is skipped, and falls through to the
    // message.
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        // Only the bundle counts: a library in the save folder is never loaded.
        if (!LoadSave_IsFile(Extension_ResolveLibraryPath(name.c_str()).c_str())) continue;

        char path[kLibraryPathBytes];
        void* module = Extension_LoadLibrary(name.c_str(), path, sizeof path);
        if (module == nullptr) return;
        void* entry = HostLibrary_Symbol(module, functionName);
        if (entry == nullptr) {
            OutputConsole.Output("Could not find function \"%s\" in \"%s\" with argument types [%s].\n",
                                 functionName != nullptr ? functionName : "", path, "1");
            return;
        }
        // The function gets an empty text rather than null when there is no argument. The library
        // stays loaded afterwards, and with no record made, Extension_FreeLibrary does not find it
        // through this call.
        reinterpret_cast<void (*)(const char*)>(entry)(argument != nullptr ? argument : "");
        return;
    }
    // Reached when no name in the list led to an existing file.
    DebugConsole.Output("Failed to initialized extension, tried files: %s.\n", list.c_str());
}
