/*
 * Turns the extension chunk of the game data into packages of files, functions and options, binds
 * those functions to native libraries, and then answers queries and calls by function id.
 * Extension_LoadChunk builds the packages first, Extension_LoadAll then loads the libraries and
 * fills two tables indexed by id, and Extension_Initialize runs the start functions through them.
 * Extension_Finalize needs the same packages and tables, so it has to come before
 * Extension_FreePackages. All of this state sits in one Registry. A call by id checks
 * functionKind, takes the native index from nativeIndex and passes it to Extension_CallNative.
 */
#include "engine/Files/Extension/Extension_Main.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Extension/Extension_Class.h"
#include "engine/Files/Extension/Extension_Library.h"
#include "engine/Files/Extension/Extension_Names.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kMainTag = "Files/Extension/Extension_Main";
// A resolved path longer than 1023 bytes is cut, since Extension_LoadLibrary keeps one byte for
// the terminator.
constexpr size_t kMainLibraryPathBytes = 1024;
// The exported name of the function that receives the runner interface.
constexpr const char* kInitialiseSymbol = "ZQExtensionInitialise";
constexpr const char* kScriptPrefix = "qvl_Script_";

// Both tables are null and tableCount is 0 until Extension_LoadAll has run. maxFunctionId alone
// cannot tell an empty registry from one whose largest id is 0; tableCount can.
struct Registry {
    ExtensionOwnedArray<CExtensionPackage> packages;
    int32_t maxFunctionId = 0;
    int32_t tableCount = 0;         // entries of both id tables
    int32_t* nativeIndex = nullptr; // per id: native index, -1 unbound
    int32_t* functionKind = nullptr; // per id: 0 native, 5 not callable, -1 none

    // Leaves the packages alone. With tableCount back at 0 the lookups answer -1 for every id, and
    // the nulled pointers let this run again without a second free.
    void FreeTables()
    {
        if (nativeIndex != nullptr) MemoryManager_Free(nativeIndex);
        if (functionKind != nullptr) MemoryManager_Free(functionKind);
        nativeIndex = nullptr;
        functionKind = nullptr;
        tableCount = 0;
        maxFunctionId = 0;
    }
};

// The function-local static is built on first use, so code running during static initialisation
// cannot reach it too early.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// ---- the EXTN chunk ----------------------------------------------------------------

// Reads fields of the game data image, checking every access; the first
// failure is kept with the offset it concerns.
class ChunkReader {
public:
    // Only stores the pointer, so a null image is accepted here; Extension_LoadChunk tests for
    // null before the first read.
    ChunkReader(const uint8_t* image, uint64_t size) : image_(image), size_(size) {}

    // Always returns false, so a reader can record the reason and leave in one return statement.
    // The message pointer is kept as it is, so it must outlive the reader; the callers pass string
    // literals.
    bool Fail(const char* what, uint64_t offset)
    {
        if (what_ == nullptr) {
            what_ = what;
            offset_ = offset;
        }
        return false;
    }
    const char* What() const { return what_; }
    uint64_t Offset() const { return offset_; }

    // n bytes at offset lie inside the image.
    bool Fits(uint64_t offset, uint64_t n) const { return offset <= size_ && n <= size_ - offset; }

    // Joins the bytes in little-endian order one at a time, so the field may be unaligned and the
    // host byte order does not matter. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    bool U32(uint64_t offset, uint32_t* out)
    {
        // Fits subtracts rather than adds, so a huge offset cannot wrap round. With a size of 100,
        // offset 98 leaves 2 bytes and a 4-byte field fails.
        if (!Fits(offset, 4)) return Fail("field outside the game data", offset);
        *out = static_cast<uint32_t>(image_[offset]) | static_cast<uint32_t>(image_[offset + 1]) << 8 |
               static_cast<uint32_t>(image_[offset + 2]) << 16 | static_cast<uint32_t>(image_[offset + 3]) << 24;
        return true;
    }

    // The text whose string offset is stored at field (null for offset 0).
    bool Text(uint64_t field, const char** out)
    {
        uint32_t at = 0;
        if (!U32(field, &at)) return false;
        // Offset 0 is a success with a null text, so callers must be ready for null names and
        // values.
        if (at == 0) {
            *out = nullptr;
            return true;
        }
        // Reports the field that holds the bad offset, while the unterminated case reports the
        // text itself. Past this test at least one byte remains to scan.
        if (at >= size_) return Fail("string offset outside the game data", field);
        // Texts are shared by many records; each is scanned once.
        if (terminated_.count(at) == 0) {
            if (std::memchr(image_ + at, '\0', size_ - at) == nullptr) return Fail("unterminated string", at);
            terminated_.insert(at);
        }
        *out = reinterpret_cast<const char*>(image_ + at);
        return true;
    }

    // A u32 count at offset followed by count u32 words.
    bool List(uint64_t offset, uint32_t* count)
    {
        if (!U32(offset, count)) return false;
        // The INT32_MAX limit lets callers cast the count to int32_t without it turning negative.
        // A count of 3 at offset 100 needs the 12 bytes from 104 to 115.
        if (*count > INT32_MAX || !Fits(offset + 4, static_cast<uint64_t>(*count) * 4))
            return Fail("list longer than the game data", offset);
        return true;
    }

    // Takes n elements from the budget of objects the chunk may make. Each
    // record of a well-formed chunk has its own bytes, so there are never
    // more of them than words in the image; lists that all point at the same
    // records could otherwise make objects without end.
    bool Take(uint64_t n, uint64_t offset)
    {
        // Comparing before subtracting keeps the unsigned budget from wrapping. Nothing is ever
        // given back, so the limit covers the whole chunk rather than a single list.
        if (n > budget_) return Fail("more records than the game data holds", offset);
        budget_ -= n;
        return true;
    }

private:
    const uint8_t* image_;
    uint64_t size_;
    // Initialised from size_, so it must stay declared after it: members are initialised in
    // declaration order. An image of 4000 bytes allows 1000 records.
    uint64_t budget_ = size_ / 4;
    std::unordered_set<uint32_t> terminated_;
    const char* what_ = nullptr;
    uint64_t offset_ = 0;
};

// A record is six words (24 bytes) followed by one word per argument kind. On failure the function
// may be left half filled, which is harmless only because Extension_LoadChunk then drops every
// package.
bool ReadFunction(ChunkReader& in, uint64_t at, CExtensionFunction* function)
{
    const char* name = nullptr;
    const char* externalName = nullptr;
    uint32_t id = 0, callType = 0, resultKind = 0, argCount = 0;
    if (!in.Text(at, &name) || !in.U32(at + 4, &id) || !in.U32(at + 8, &callType) || !in.U32(at + 12, &resultKind) ||
        !in.Text(at + 16, &externalName) || !in.List(at + 20, &argCount))
        return false;
    // The id indexes tables sized by the largest id; an id read as a negative
    // number, or a huge one, would index outside them or ask for gigabytes.
    if (id >= ExtensionFunctionIdLimit) return in.Fail("function id out of range", at + 4);
    function->SetName(name);
    function->SetId(static_cast<int32_t>(id));
    function->SetCallType(static_cast<int32_t>(callType));
    function->SetResultKind(static_cast<int32_t>(resultKind));
    function->SetExternalName(externalName);
    function->SetArgCount(static_cast<int32_t>(argCount));
    // The full argument count is stored above, but only the first ExtensionMaxArgKinds kinds are
    // read. List has already checked that all the kind words lie inside the image.
    for (uint32_t j = 0; j < argCount && j < static_cast<uint32_t>(ExtensionMaxArgKinds); ++j) {
        uint32_t kind = 0;
        if (!in.U32(at + 24 + 4ull * j, &kind)) return false;
        function->SetArgKind(static_cast<int32_t>(j), static_cast<int32_t>(kind));
    }
    return true;
}

// Five words, the last being the function count, then one record offset per function. Take charges
// the count before SetFunctionCount allocates, so the budget limits the memory a bad count can ask
// for.
bool ReadFile(ChunkReader& in, uint64_t at, CExtensionFile* file)
{
    const char* fileName = nullptr;
    const char* finalName = nullptr;
    const char* initName = nullptr;
    uint32_t kind = 0, count = 0;
    if (!in.Text(at, &fileName) || !in.Text(at + 4, &finalName) || !in.Text(at + 8, &initName) ||
        !in.U32(at + 12, &kind) || !in.List(at + 16, &count) || !in.Take(count, at + 16))
        return false;
    file->SetFileName(fileName);
    file->SetFinalFunction(finalName);
    file->SetInitFunction(initName);
    file->SetKind(static_cast<int32_t>(kind));
    if (!file->SetFunctionCount(static_cast<int32_t>(count))) return in.Fail("out of memory for functions", at + 16);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        if (!in.U32(at + 20 + 4ull * i, &record)) return false;
        // A zero offset is an error for a function, whereas ReadPackage accepts it for files and
        // options and skips the record.
        if (record == 0) return in.Fail("function record offset is 0", at + 20 + 4ull * i);
        if (!ReadFunction(in, record, file->GetFunction(static_cast<int32_t>(i)))) return false;
    }
    return true;
}

// The value is stored still encoded; DecodeOption decodes it each time it is queried.
bool ReadOption(ChunkReader& in, uint64_t at, CExtensionOption* option)
{
    const char* name = nullptr;
    const char* value = nullptr;
    uint32_t kind = 0;
    if (!in.Text(at, &name) || !in.Text(at + 4, &value) || !in.U32(at + 8, &kind)) return false;
    option->SetName(name);
    option->SetValue(value);
    option->SetKind(static_cast<int32_t>(kind));
    return true;
}

// Six words, the last two being offsets of the file list and the option list, which lie elsewhere
// in the image.
bool ReadPackage(ChunkReader& in, uint64_t at, CExtensionPackage* package)
{
    const char* folder = nullptr;
    const char* name = nullptr;
    const char* version = nullptr;
    const char* extra = nullptr;
    uint32_t fileList = 0, optionList = 0;
    if (!in.Text(at, &folder) || !in.Text(at + 4, &name) || !in.Text(at + 8, &version) || !in.Text(at + 12, &extra) ||
        !in.U32(at + 16, &fileList) || !in.U32(at + 20, &optionList))
        return false;
    // A package without files still needs a list, one whose count is 0; the same holds for
    // options.
    if (fileList == 0) return in.Fail("file list offset is 0", at + 16);
    if (optionList == 0) return in.Fail("option list offset is 0", at + 20);
    package->SetFolderName(folder);
    package->SetName(name);
    package->SetVersion(version);
    package->SetExtra(extra);

    uint32_t count = 0;
    if (!in.List(fileList, &count) || !in.Take(count, fileList)) return false;
    if (!package->SetFileCount(static_cast<int32_t>(count))) return in.Fail("out of memory for files", fileList);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        if (!in.U32(fileList + 4 + 4ull * i, &record)) return false;
        // A skipped record keeps its place in the list, so later files keep the index they have in
        // the chunk.
        if (record != 0 && !ReadFile(in, record, package->GetFile(static_cast<int32_t>(i)))) return false;
    }
    if (!in.List(optionList, &count) || !in.Take(count, optionList)) return false;
    if (!package->SetOptionCount(static_cast<int32_t>(count))) return in.Fail("out of memory for options", optionList);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        if (!in.U32(optionList + 4 + 4ull * i, &record)) return false;
        if (record != 0 && !ReadOption(in, record, package->GetOption(static_cast<int32_t>(i)))) return false;
    }
    return true;
}

// ---- helpers -------------------------------------------------------------------------

bool HasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

// Overwrites without releasing, so a value that still owns something must be freed first, as
// CallFileFunctions does with its result. The query functions start with this too, so their out
// must not hold anything that needs releasing.
void SetUndefined(RValue* out)
{
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
}

// An option of an unknown kind stays undefined, and a null value is decoded as empty text.
void DecodeOption(const CExtensionOption* option, RValue* out)
{
    SetUndefined(out);
    const char* value = option->GetValue() != nullptr ? option->GetValue() : "";
    const uint64_t length = std::strlen(value);
    // Four Base64 characters carry three bytes, and the extra 4 leave room after the data. Eight
    // characters hold at most 6 bytes and get a buffer of 8 * 3 / 4 + 4 = 10.
    const uint64_t size = length * 3 / 4 + 4;
    std::unique_ptr<uint8_t[]> decoded(new uint8_t[size]);
    Base64_Decode(value, size, decoded.get(), true);
    const char* text = reinterpret_cast<const char*>(decoded.get());
    switch (option->GetKind()) {
    case ExtensionOptionKind_Bool:
        // The comparison is exact: "True" gives true, while "true" and "1" give false.
        out->InitBool(std::strcmp(text, "True") == 0);
        break;
    case ExtensionOptionKind_Real:
        out->InitReal(String_LeadingReal(text));
        break;
    case ExtensionOptionKind_String:
        RValue_MakeString(out, text);
        break;
    default:
        break;
    }
}

// The object index of the internal object that the object loader adds after
// the game's objects: the first index without an object. (No objects are
// loaded yet, so this is 0.)
int32_t InternalObjectIndex()
{
    int32_t index = 0;
    while (Object_Find(index) != nullptr) ++index;
    return index;
}

// Calls every file's initialisation (or finalisation) function.
bool CallFileFunctions(bool initialise)
{
    Registry& registry = TheRegistry();
    RValue result{};
    // Both kinds of call below pass an argument count of 0 but still hand over these sixteen
    // zeroed slots.
    RValue argumentValues[16] = {};
    ArgumentValueList arguments{16, argumentValues};
    // Releases the last result on every way out, including the early return for a name that is not
    // found.
    struct ResultGuard {
        RValue* value;
        ~ResultGuard() { value->Free(); }
    } resultGuard{&result};

    for (int32_t p = 0; p < registry.packages.Count(); ++p) {
        CExtensionPackage* package = registry.packages.At(p);
        if (package == nullptr) continue;
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile* file = package->GetFile(f);
            if (file == nullptr) continue;
            const char* name = initialise ? file->GetInitFunction() : file->GetFinalFunction();
            if (!HasText(name)) continue;

            // A stand-in self and other for the call, made without events.
            std::unique_ptr<CInstance> instance(new CInstance(0, initialise ? InternalObjectIndex() : 0));
            // One result serves all files, so the value left by the previous call is released
            // before SetUndefined overwrites it.
            result.Free();
            SetUndefined(&result);

            // A script takes precedence over an extension function. The name "boot" is first
            // looked up as the script "qvl_Script_boot", and only when there is none as the
            // function "boot".
            const std::string scriptName = std::string(kScriptPrefix) + name;
            const int32_t script = Script_FindIndexByName(scriptName.c_str());
            if (script >= 0) {
                // Scripts share one id space with other functions and start at
                // FunctionId_FirstScript, so script 3 is called as FunctionId_FirstScript + 3.
                CallFunctionIndexList(FunctionId_FirstScript + script, instance.get(), instance.get(), 0, &result,
                                      &arguments);
                continue;
            }
            // Searches this package only, so a function of the same name in another package is not
            // used.
            CExtensionFunction* function = package->FindFunction(name);
            // An unknown name ends the whole pass: files and packages after this one do not get
            // their call.
            if (function == nullptr) {
                // The name comes from the game data: it is an argument, never the format.
                ReportRuntimeError(initialise ? "Could not locate initialization function %s"
                                              : "Could not locate finalization function %s",
                                   name);
                return false;
            }
            const int32_t id = function->GetId();
            // A function that was found but is unbound (kind -1) or not callable (kind 5) is
            // passed over without failing the pass.
            if (id >= 0 && id <= registry.maxFunctionId && id < registry.tableCount &&
                registry.functionKind[id] == 0) {
                Extension_CallNative(instance.get(), instance.get(), registry.nativeIndex[id], 0, argumentValues,
                                     &result);
            }
        }
    }
    return true;
}

CExtensionPackage* PackageAt(int32_t index)
{
    return TheRegistry().packages.At(index);
}

} // namespace

// ---- loading ---------------------------------------------------------------------------

bool Extension_LoadChunk(const uint8_t* image, uint64_t imageSize, uint64_t payloadOffset, uint64_t payloadSize)
{
    // The old packages go first, even if the new chunk proves bad. The result is the whole chunk
    // or no package at all.
    Extension_FreePackages();
    Registry& registry = TheRegistry();
    ChunkReader in(image, imageSize);

    bool ok = true;
    uint32_t count = 0;
    if (image == nullptr || !in.Fits(payloadOffset, payloadSize) || payloadSize < 4) {
        ok = in.Fail("payload outside the game data", payloadOffset);
    } else if (!in.U32(payloadOffset, &count)) {
        ok = false;
    } else if (count > INT32_MAX || (payloadSize - 4) / 4 < count) {
        // Dividing the room left avoids multiplying the count. A payload of 12 bytes holds (12 -
        // 4) / 4 = 2 offsets, so a count of 3 is refused; the earlier branch has ensured that
        // payloadSize - 4 does not wrap.
        ok = in.Fail("package count larger than the chunk", payloadOffset);
    } else if (!registry.packages.Resize(static_cast<int32_t>(count), false)) {
        ok = in.Fail("out of memory for packages", payloadOffset);
    }
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t record = 0;
        ok = in.U32(payloadOffset + 4 + 4ull * i, &record);
        // An offset of 0 leaves the slot without a package, which keeps package indices equal to
        // chunk positions. This is why the loops over packages test for null.
        if (!ok || record == 0) continue;
        ok = in.Take(1, payloadOffset + 4 + 4ull * i);
        if (!ok) break;
        // The package is stored before it is read, so one that fails halfway is already in the
        // registry and is cleared with the others.
        registry.packages.Put(static_cast<int32_t>(i), new CExtensionPackage());
        ok = ReadPackage(in, record, registry.packages.At(static_cast<int32_t>(i)));
    }
    if (!ok) {
        // Every failure above goes through Fail, so What() is not null here.
        OutputConsole.Output("Error reading the EXTN chunk: %s at offset %llu; no extension is loaded\n", in.What(),
                             static_cast<unsigned long long>(in.Offset()));
        Extension_FreePackages();
    }
    return ok;
}

// Works in two passes, because the tables must be sized by the largest id before a function can be
// entered. It needs the packages from Extension_LoadChunk.
void Extension_LoadAll()
{
    Registry& registry = TheRegistry();
    registry.FreeTables();

    int32_t maxId = 0;
    for (int32_t p = 0; p < registry.packages.Count(); ++p) {
        const CExtensionPackage* package = registry.packages.At(p);
        if (package == nullptr || package->IsEngineOwn()) continue;
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile* file = package->GetFile(f);
            if (file == nullptr) continue;
            for (int32_t i = 0; i < file->GetFunctionCount(); ++i) {
                const CExtensionFunction* function = file->GetFunction(i);
                if (function != nullptr && function->GetId() > maxId) maxId = function->GetId();
            }
        }
    }
    // ReadFunction already refuses such ids, so this changes nothing for packages read from the
    // chunk; it bounds the allocation whatever ids the functions carry.
    if (static_cast<uint32_t>(maxId) >= ExtensionFunctionIdLimit) maxId = static_cast<int32_t>(ExtensionFunctionIdLimit - 1);
    // Ids start at 0, so a largest id of 7 needs 8 entries, 32 bytes per table.
    const uint64_t bytes = (static_cast<uint64_t>(maxId) + 1) * sizeof(int32_t);
    registry.nativeIndex = static_cast<int32_t*>(MemoryManager_Alloc(bytes, kMainTag, __LINE__, false));
    registry.functionKind = static_cast<int32_t*>(MemoryManager_Alloc(bytes, kMainTag, __LINE__, false));
    // If either allocation fails, FreeTables releases the other one. No library is loaded then,
    // and every id reads as unbound.
    if (registry.nativeIndex == nullptr || registry.functionKind == nullptr) {
        registry.FreeTables();
        return;
    }
    registry.maxFunctionId = maxId;
    registry.tableCount = maxId + 1;
    // Ids may have gaps, and some functions are skipped below; their entries keep -1, so
    // Extension_CallById refuses them.
    for (int32_t i = 0; i < registry.tableCount; ++i) {
        registry.nativeIndex[i] = -1;
        registry.functionKind[i] = -1;
    }

    for (int32_t p = 0; p < registry.packages.Count(); ++p) {
        CExtensionPackage* package = registry.packages.At(p);
        if (package == nullptr || package->IsEngineOwn()) continue;
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile* file = package->GetFile(f);
            if (file == nullptr || !Extension_IsLibraryFile(file->GetFileName())) continue;

            char path[kMainLibraryPathBytes];
            // A null module does not stop the loop: it is passed on to Extension_BindFunction, and
            // the index that returns is entered like any other.
            void* module = Extension_LoadLibrary(file->GetFileName(), path, sizeof path);
            for (int32_t i = 0; i < file->GetFunctionCount(); ++i) {
                CExtensionFunction* function = file->GetFunction(i);
                if (function == nullptr) continue;
                function->SetPackage(package);
                // One kind per argument the caller can pass (16 at most).
                int32_t kinds[ExtensionMaxArgKinds];
                for (int32_t j = 0; j < ExtensionMaxArgKinds; ++j)
                    kinds[j] = function->GetArgKind(j) == ExtensionKind_String ? 1 : 0;
                const bool stringResult = function->GetResultKind() == ExtensionKind_String;
                // 0 stands for cdecl, and every other call type is passed as 1.
                const int32_t convention = function->GetCallType() == ExtensionCallType_Cdecl ? 0 : 1;
                const int32_t index = Extension_BindFunction(module, path, function->GetExternalName(), convention,
                                                             function->GetArgCount(), kinds, stringResult);
                const int32_t id = function->GetId();
                if (id >= 0 && id < registry.tableCount) {
                    // If two functions share an id, the one visited last keeps the entry.
                    registry.nativeIndex[id] = index;
                    // The kind belongs to the file, so a file marked not callable blocks calls by
                    // id to all its functions, although their native indices are still stored.
                    registry.functionKind[id] = file->GetKind() == ExtensionFileKind_NotCallable ? 5 : 0;
                }
            }

            // The library's own initialiser receives the runner interface.
            const int32_t initialiser = Extension_BindFunction(module, path, kInitialiseSymbol, 0, 0, nullptr, false);
            const DLL_RFunction* record = Extension_GetNativeFunction(initialiser);
            // The call is made only when the binding gave a plain record with a function.
            if (record != nullptr && record->callKind == ExtensionCallKind_Plain && record->function != nullptr) {
                // The table lives for the process, so a library may keep the
                // pointer to it as well as the entries.
                using InitialiseFn = void (*)(const ZQRunnerInterface*, uint64_t);
                // This happens right after the file's own functions are bound, when the libraries
                // of later files may not be loaded yet and no start function has run. The table's
                // size is passed along with its address.
                reinterpret_cast<InitialiseFn>(record->function)(&Extension_GetRunnerInterface(),
                                                                 ZQRunnerInterfaceSize);
            }
        }
    }
}

bool Extension_Initialize()
{
    // Has to follow Extension_LoadAll: without the tables only start functions that are scripts
    // would run. False means a name was not found and the pass stopped there.
    return CallFileFunctions(true);
}

bool Extension_Finalize()
{
    // After Extension_FreePackages there would be nothing to walk, and this would return true
    // without calling a single function.
    return CallFileFunctions(false);
}

void Extension_FreePackages()
{
    Registry& registry = TheRegistry();
    // Shrinking to 0 drops the packages, so a pointer obtained from Extension_GetPackage must not
    // be used afterwards.
    registry.packages.Resize(0, false);
    registry.FreeTables();
}

// ---- registry ---------------------------------------------------------------------------

int32_t Extension_GetPackageCount()
{
    return TheRegistry().packages.Count();
}

CExtensionPackage* Extension_GetPackage(int32_t index)
{
    return PackageAt(index);
}

int32_t Extension_GetMaxFunctionId()
{
    // Returns 0 both when nothing is loaded and when the largest id is 0.
    return TheRegistry().maxFunctionId;
}

int32_t Extension_GetNativeIndex(int32_t id)
{
    const Registry& registry = TheRegistry();
    // Before the tables exist tableCount is 0, so the range test fails and the null pointer is
    // never indexed.
    return id >= 0 && id < registry.tableCount ? registry.nativeIndex[id] : -1;
}

int32_t Extension_GetFunctionKind(int32_t id)
{
    const Registry& registry = TheRegistry();
    return id >= 0 && id < registry.tableCount ? registry.functionKind[id] : -1;
}

// ---- queries ------------------------------------------------------------------------------

int32_t Extension_FindPackage(const char* name)
{
    // Names are compared exactly, case included, and the first match wins. Empty slots count
    // towards the index: if slot 0 is empty and slot 1 holds "A", the answer for "A" is 1.
    if (name == nullptr) return -1;
    const Registry& registry = TheRegistry();
    for (int32_t i = 0; i < registry.packages.Count(); ++i) {
        const CExtensionPackage* package = registry.packages.At(i);
        if (package != nullptr && package->GetName() != nullptr && std::strcmp(package->GetName(), name) == 0)
            return i;
    }
    return -1;
}

int32_t Extension_FindFunctionId(const char* name)
{
    if (name == nullptr) return -1;
    const Registry& registry = TheRegistry();
    for (int32_t i = 0; i < registry.packages.Count(); ++i) {
        const CExtensionPackage* package = registry.packages.At(i);
        if (package == nullptr) continue;
        const CExtensionFunction* function = package->FindFunction(name);
        // A match with a negative id does not end the search; a later package may have the same
        // name with a usable id.
        if (function != nullptr && function->GetId() >= 0) return function->GetId();
    }
    return -1;
}

const char* Extension_GetFunctionName(int32_t id)
{
    const Registry& registry = TheRegistry();
    for (int32_t i = 0; i < registry.packages.Count(); ++i) {
        const CExtensionPackage* package = registry.packages.At(i);
        if (package == nullptr) continue;
        // Searches the packages instead of the id tables, so it also works before
        // Extension_LoadAll and for packages that one skips.
        const CExtensionFunction* function = package->FindFunctionById(id);
        if (function != nullptr && HasText(function->GetName())) return function->GetName();
    }
    return nullptr;
}

void Extension_GetVersion(int32_t package, RValue* out)
{
    SetUndefined(out);
    if (const CExtensionPackage* found = PackageAt(package)) RValue_MakeString(out, found->GetVersion());
}

void Extension_GetOptionCount(int32_t package, RValue* out)
{
    SetUndefined(out);
    if (const CExtensionPackage* found = PackageAt(package)) out->InitReal(found->GetOptionCount());
}

void Extension_GetOptionNames(int32_t package, RValue* out)
{
    SetUndefined(out);
    const CExtensionPackage* found = PackageAt(package);
    if (found == nullptr) return;
    RValueArray* array = Array_Create();
    if (array == nullptr) return;
    out->kind = KIND_ARRAY;
    out->pArray = array;
    // Keeps the new array reachable for the garbage collector while strings are made and stored in
    // it.
    GCRootsGuard holdArray(array->holder);
    for (int32_t i = 0; i < found->GetOptionCount(); ++i) {
        const CExtensionOption* option = found->GetOption(i);
        RValue text{};
        // An option that is null still fills its element, so element i belongs to option i.
        RValue_MakeString(&text, option != nullptr ? option->GetName() : nullptr);
        Array_SetElement(out, &text, nullptr, i);
        text.Free();
    }
}

void Extension_GetOptions(int32_t package, RValue* out)
{
    SetUndefined(out);
    const CExtensionPackage* found = PackageAt(package);
    if (found == nullptr) return;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return;
    // The value must refer to the object before ZQObjectBase_InitAsStruct, which receives the
    // value rather than the object.
    out->InitObject(object);
    ZQObjectBase_InitAsStruct(out);
    GCRootsGuard holdObject(object);
    for (int32_t i = 0; i < found->GetOptionCount(); ++i) {
        const CExtensionOption* option = found->GetOption(i);
        // The name is the key in the struct, so options without one are left out and the struct
        // can hold fewer entries than Extension_GetOptionCount reports.
        if (option == nullptr || option->GetName() == nullptr) continue;
        RValue value{};
        DecodeOption(option, &value);
        object->AddValue(option->GetName(), &value, 0);
        value.Free();
    }
}

void Extension_GetOptionValueAt(int32_t package, const char* option, RValue* out)
{
    SetUndefined(out);
    const CExtensionPackage* found = PackageAt(package);
    if (found == nullptr) return;
    // When no option matches, out stays undefined.
    if (const CExtensionOption* match = found->FindOption(option)) DecodeOption(match, out);
}

// ---- calls ---------------------------------------------------------------------------------

bool Extension_CallById(CInstance* self, CInstance* other, int32_t id, int argc, RValue* args, RValue* result)
{
    const Registry& registry = TheRegistry();
    // With a largest id of 7, id 8 is refused. Before the tables exist maxFunctionId is 0 and
    // would let id 0 through; the tableCount test stops it.
    if (id < 0 || id > registry.maxFunctionId || id >= registry.tableCount) return false;
    // Both 5 and -1 are refused. A return of false means that nothing was called and result was
    // not touched.
    if (registry.functionKind[id] != 0) return false;
    // Compiled code may pass the storage of a value it is replacing (as it
    // does to built-ins); the native call overwrites the result.
    result->Free();
    Extension_CallNative(self, other, registry.nativeIndex[id], argc, args, result);
    return true;
}

namespace {

// The core reaches extension functions only through its own table; the
// program's start fills it with these.
const bool ExtensionCoreCallsFilled =
    (g_ExtensionCalls = {Extension_CallById, Extension_GetFunctionName, Extension_FindFunctionId}, true);

} // namespace
