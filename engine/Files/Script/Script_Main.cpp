#include "engine/Files/Script/Script_Main.h"

#include <cstring>
#include <string>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Load.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/RobinHoodMap.h"

namespace {

constexpr const char* kScriptTag = "Files/Script/Script_Main";
constexpr const char* kMissingName = "Missing Func";
constexpr const char* kScriptPrefix = "qvl_Script_";
constexpr size_t kScriptPrefixLength = 11;

// ---- maps ---------------------------------------------------------------------------

struct NamePolicy {
    static uint32_t Hash(const char* key) { return static_cast<uint32_t>(Function_HashName(key)); }
    static bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
    static constexpr bool TrackLongestProbe = false;
};
// Keys point at the owned texts of the names list.
using NameMap = RobinHoodMap<const char*, int32_t, NamePolicy>;

struct CodeIndexPolicy {
    static uint32_t Hash(int32_t key) { return static_cast<uint32_t>(key) * 0x9E3779B1u + 1u; }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = false;
};
using CodeIndexCache = RobinHoodMap<int32_t, CScript*, CodeIndexPolicy>;

struct FunctionPolicy {
    // Compiled functions sit a few bytes apart, many to one 256-byte block:
    // the address is mixed whole, or neighbours would share a home cell and
    // a lookup would walk their whole run.
    static uint32_t Hash(uintptr_t key)
    {
        return static_cast<uint32_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    static bool Equal(uintptr_t a, uintptr_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = false;
};
using FunctionCache = RobinHoodMap<uintptr_t, CScript*, FunctionPolicy>;

// ---- the table ----------------------------------------------------------------------

CScript** Slots = nullptr;
int32_t SlotCount = 0;
int32_t SlotCapacity = 0;

// Owned texts, position i = listed name of slot i.
char** Names = nullptr;
int32_t NameCount = 0;
int32_t NameCapacity = 0;

NameMap* NameIndex = nullptr;
CodeIndexCache* CodeIndexAnswers = nullptr;
FunctionCache* FunctionAnswers = nullptr;
// Whether FunctionAnswers holds every slot's function since it was cleared.
bool FunctionAnswersFull = false;

// The GLOB list, and the code objects Script_Prepare made for it.
int32_t* GlobalInitIndices = nullptr;
int32_t GlobalInitIndexCount = 0;
CCode** GlobalInitCode = nullptr;
int32_t GlobalInitCodeCount = 0;

ZQObjectBase* MethodPrototype = nullptr;

char* CopyText(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(MemoryManager_Alloc(length + 1, kScriptTag, __LINE__, false));
    std::memcpy(copy, text, length + 1);
    return copy;
}

void ClearNames()
{
    for (int32_t i = 0; i < NameCount; ++i) MemoryManager_Free(Names[i]);
    MemoryManager_Free(Names);
    Names = nullptr;
    NameCount = 0;
    NameCapacity = 0;
    if (NameIndex != nullptr) NameIndex->Clear();
    Function_NamesChanged();
}

void AppendName(const char* text)
{
    if (NameCount == NameCapacity) {
        const int32_t capacity = NameCapacity < 8 ? 8 : NameCapacity * 2;
        Names = MemoryManager_ReallocPtr(&Names, sizeof(char*) * static_cast<uint64_t>(capacity), kScriptTag, __LINE__);
        NameCapacity = capacity;
    }
    Names[NameCount++] = CopyText(text);
}

void ClearCaches()
{
    if (CodeIndexAnswers != nullptr) CodeIndexAnswers->Clear();
    if (FunctionAnswers != nullptr) FunctionAnswers->Clear();
    FunctionAnswersFull = false;
    // A table dropped without its scripts (a reload) gives no static
    // structs any more either.
    GetStaticStruct_ForgetAll();
}

void FreeSlotArray()
{
    MemoryManager_Free(Slots);
    Slots = nullptr;
    SlotCount = 0;
    SlotCapacity = 0;
}

void FreeGlobalInitCode()
{
    for (int32_t i = 0; i < GlobalInitCodeCount; ++i) delete GlobalInitCode[i];
    MemoryManager_Free(GlobalInitCode);
    GlobalInitCode = nullptr;
    GlobalInitCodeCount = 0;
}

int32_t SlotOfId(int32_t id)
{
    return id >= FunctionId_FirstScript ? id - FunctionId_FirstScript : id;
}

bool StartsWithScriptPrefix(const char* text)
{
    return std::strncmp(text, kScriptPrefix, kScriptPrefixLength) == 0;
}

// ---- the method prototype's "toString" ----------------------------------------------

const char* MethodName(const CScriptRef* method)
{
    if (method->m_Name != nullptr) return method->m_Name;
    const CScript* script = method->m_Script;
    if (script == nullptr && method->m_Compiled != nullptr) script = Script_FindByFunction(method->m_Compiled);
    if (script == nullptr || script->name == nullptr || script->name[0] == 0) return nullptr;
    return StartsWithScriptPrefix(script->name) ? script->name + kScriptPrefixLength : script->name;
}

void F_MethodToString(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    ZQObjectBase* object = Instance_AsObject(self);
    const char* name = nullptr;
    if (object != nullptr && object->m_Kind == ZQOBJECT_KIND_METHOD) {
        name = MethodName(static_cast<const CScriptRef*>(object));
    }
    std::string text = "function";
    if (name != nullptr) {
        text += ' ';
        text += name;
    }
    RValue_MakeString(&result, text.c_str());
}

void CreateMethodPrototype()
{
    ZQObjectBase* prototype = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROTOTYPE);
    prototype->m_Prototype = nullptr;
    prototype->m_ClassName = "[[Method]]";
    prototype->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    // Rooted before anything else is allocated, so it can never be collected.
    ObjectContainer_Add(prototype);
    MethodPrototype = prototype;

    // A native function object: the routine answers when the member is
    // called on a method value.
    CScriptRef* native = Function_CreateNative(&F_MethodToString, 0, false);
    GCRootsGuard root(native);
    native->m_Name = "toString";
    prototype->SetSlotObject(Code_Variable_FindOrAdd("toString"), native, 6);
}

} // namespace

// ---- loading ----------------------------------------------------------------------------

void Script_Init()
{
    if (Slots == nullptr && NameCount == 0) return;
    OutputConsole.Output("Script_Init called with Script_Main_number %d\n", SlotCount);
    ClearNames();
    FreeSlotArray();
    if (NameIndex != nullptr) NameIndex->Clear();
    // The answers named scripts of the table that is going away.
    ClearCaches();
}

bool Script_Load(const uint8_t* payload, uint32_t size)
{
    Script_Init();
    Script_RegisterAssetTable();

    const bool sourceIsText = CompiledGame_Get() == nullptr && !GameData_HasCodeChunk();
    std::vector<ScriptChunkEntry> entries;
    std::string error;
    if (!ScriptChunk_Read(payload, size, sourceIsText, &entries, &error)) {
        ReportRuntimeError("%s", error.c_str());
        return false;
    }

    const int32_t count = static_cast<int32_t>(entries.size());
    if (count > 0) {
        Slots = static_cast<CScript**>(
            MemoryManager_Alloc(sizeof(CScript*) * static_cast<uint64_t>(count), kScriptTag, __LINE__, true));
        SlotCapacity = count;
    }
    SlotCount = count;
    if (NameIndex == nullptr) NameIndex = new NameMap();

    for (int32_t i = 0; i < count; ++i) {
        CScript* script = nullptr;
        if (entries[i].recordOffset != 0) {
            script = new CScript("");
            if (!script->LoadFromChunk(entries[i].recordOffset)) {
                // Checked by the reader already; kept as an empty slot.
                delete script;
                script = nullptr;
            }
        }
        Slots[i] = script;
        if (NameCount != i) ReportRuntimeError("%s", "Script_Main_names mismatch");
        if (script != nullptr) {
            AppendName(script->name);
            NameIndex->Insert(Names[NameCount - 1], i);
        } else {
            AppendName(kMissingName);
        }
    }
    Function_NamesChanged();
    return true;
}

bool Script_LoadGlobalInit(const uint8_t* payload, uint32_t size)
{
    FreeGlobalInitCode();
    MemoryManager_Free(GlobalInitIndices);
    GlobalInitIndices = nullptr;
    GlobalInitIndexCount = 0;

    // Bytecode data may carry its code entries after this chunk, so the
    // bound is known here only in a compiled build whose data holds no
    // bytecode (bytecode may run the code indices past the compiled table).
    const int32_t codeCount =
        CompiledGame_Get() != nullptr && !GameData_HasCodeChunk() ? CompiledGame_Count() : -1;
    std::vector<int32_t> indices;
    std::string error;
    if (!GlobalInitChunk_Read(payload, size, codeCount, &indices, &error)) {
        ReportRuntimeError("%s", error.c_str());
        return false;
    }
    if (!indices.empty()) {
        GlobalInitIndices = static_cast<int32_t*>(
            MemoryManager_Alloc(sizeof(int32_t) * indices.size(), kScriptTag, __LINE__, false));
        std::memcpy(GlobalInitIndices, indices.data(), sizeof(int32_t) * indices.size());
    }
    GlobalInitIndexCount = static_cast<int32_t>(indices.size());
    return true;
}

bool Script_Prepare()
{
    if (MethodPrototype == nullptr) CreateMethodPrototype();

    for (int32_t i = 0; i < SlotCount; ++i) {
        CScript* script = Slots[i];
        if (script == nullptr || script->Compile()) continue;
        // The listed name comes from the game data: it is the message, never
        // the format.
        const std::string message = std::string("COMPILATION ERROR in Script: ") + Names[i] + "\n";
        ReportRuntimeError("%s", message.c_str());
        return false;
    }
    // Answers given before the scripts were bound would stay wrong.
    ClearCaches();

    // (Waiting for the debugger belongs to the debugger link, which asks for
    // no wait while it does not exist.)

    FreeGlobalInitCode();
    if (GlobalInitIndexCount > 0) {
        GlobalInitCode = static_cast<CCode**>(MemoryManager_Alloc(
            sizeof(CCode*) * static_cast<uint64_t>(GlobalInitIndexCount), kScriptTag, __LINE__, true));
    }
    CInstance* global = Object_AsInstance(GlobalObject);
    for (int32_t i = 0; i < GlobalInitIndexCount && NewRoomCode.load() != NewRoomCode_EndGame; ++i) {
        CCode* code = new CCode(GlobalInitIndices[i], 0);
        GlobalInitCode[GlobalInitCodeCount++] = code;
        if (code->compiledEntry == nullptr && code->vm == nullptr) {
            ReportRuntimeError("Global initialisation entry %d: code index %d has no code", i, GlobalInitIndices[i]);
            return false;
        }
        Code_ExecuteChecked(global, global, code, nullptr, 0);
    }
    return true;
}

void Script_Free()
{
    OutputConsole.Output("Script_Free called with %d and global %d\n", SlotCount, GlobalInitCodeCount);
    for (int32_t i = 0; i < SlotCount; ++i) delete Slots[i];
    FreeSlotArray();
    ClearNames();
    FreeGlobalInitCode();
    MemoryManager_Free(GlobalInitIndices);
    GlobalInitIndices = nullptr;
    GlobalInitIndexCount = 0;
    if (NameIndex != nullptr) NameIndex->Clear();
    ClearCaches();
    // The prototype lives in the root container, which game end releases.
    MethodPrototype = nullptr;
}

ZQObjectBase* Script_GetMethodPrototype()
{
    return MethodPrototype;
}

// ---- lookups --------------------------------------------------------------------------

CScript* Script_Get(int32_t index)
{
    if (index < 0 || index >= SlotCount) return nullptr;
    return Slots[index];
}

bool Script_Exists(int32_t id)
{
    return Script_Get(SlotOfId(id)) != nullptr;
}

int32_t Script_Count()
{
    return SlotCount;
}

int32_t Script_FindIndexByName(const char* name)
{
    if (name == nullptr || NameIndex == nullptr) return -1;
    const NameMap::Cell* cell = NameIndex->Find(name);
    return cell != nullptr ? cell->value : -1;
}

int32_t Script_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = SlotCount - 1; i >= 0; --i) {
        if (Slots[i] == nullptr) continue;
        const char* listed = Names[i];
        if (std::strcmp(listed, name) == 0) return FunctionId_FirstScript + i;
        if (StartsWithScriptPrefix(listed) && std::strcmp(listed + kScriptPrefixLength, name) == 0) {
            return FunctionId_FirstScript + i;
        }
    }
    return -1;
}

const char* Script_GetName(int32_t id)
{
    const int32_t slot = SlotOfId(id);
    if (Script_Get(slot) == nullptr) return "<undefined>";
    const char* listed = Names[slot];
    return StartsWithScriptPrefix(listed) ? listed + kScriptPrefixLength : listed;
}

CScript* Script_FindByFunction(CompiledScriptFunction function)
{
    if (FunctionAnswers == nullptr) FunctionAnswers = new FunctionCache();
    const auto key = reinterpret_cast<uintptr_t>(function);
    if (const FunctionCache::Cell* cell = FunctionAnswers->Find(key)) return cell->value;
    // The first miss answers for every slot at once: the game's start-up
    // asks after each of its thousands of functions, and a walk of the
    // table for each would cost the square of their number. A function
    // bound to several slots answers with the first, as a walk would.
    if (!FunctionAnswersFull) {
        FunctionAnswersFull = true;
        for (int32_t i = 0; i < SlotCount; ++i) {
            CScript* script = Slots[i];
            if (script == nullptr || script->compiledEntry == nullptr) continue;
            const auto bound = reinterpret_cast<uintptr_t>(script->compiledEntry->function);
            if (FunctionAnswers->Find(bound) == nullptr) FunctionAnswers->Insert(bound, script);
        }
        if (const FunctionCache::Cell* cell = FunctionAnswers->Find(key)) return cell->value;
    }
    FunctionAnswers->Insert(key, nullptr);
    return nullptr;
}

CScript* Script_FindByCodeIndex(int32_t codeIndex)
{
    if (CodeIndexAnswers == nullptr) CodeIndexAnswers = new CodeIndexCache();
    if (const CodeIndexCache::Cell* cell = CodeIndexAnswers->Find(codeIndex)) return cell->value;
    CScript* found = nullptr;
    for (int32_t i = 0; i < SlotCount && found == nullptr; ++i) {
        CScript* script = Slots[i];
        if (script != nullptr && script->code != nullptr && script->code->index == codeIndex) found = script;
    }
    CodeIndexAnswers->Insert(codeIndex, found);
    return found;
}

void Script_AppendAllIds(std::vector<int32_t>& ids)
{
    for (int32_t i = 0; i < SlotCount; ++i) ids.push_back(FunctionId_FirstScript + i);
}

int32_t Script_GlobalInitCount()
{
    return GlobalInitIndexCount;
}

int32_t Script_GlobalInitCodeIndex(int32_t i)
{
    if (i < 0 || i >= GlobalInitIndexCount) return -1;
    return GlobalInitIndices[i];
}

// ---- calls by function id -------------------------------------------------------------

namespace {

// The argument pointers a compiled script function takes: on the stack for
// the usual few, else one memory-manager block freed on every exit.
class ArgumentPointers {
public:
    ArgumentPointers(int argc, RValue* args)
    {
        pointers_ = argc <= kInline ? inline_
                                    : static_cast<RValue**>(MemoryManager_Alloc(
                                          sizeof(RValue*) * static_cast<uint64_t>(argc), kScriptTag, __LINE__, false));
        for (int i = 0; i < argc; ++i) pointers_[i] = &args[i];
    }
    ~ArgumentPointers()
    {
        if (pointers_ != inline_) MemoryManager_Free(pointers_);
    }
    ArgumentPointers(const ArgumentPointers&) = delete;
    ArgumentPointers& operator=(const ArgumentPointers&) = delete;

    RValue** Get() { return pointers_; }

private:
    static constexpr int kInline = 16;
    RValue* inline_[kInline] = {};
    RValue** pointers_;
};

// A result for callers that pass none: released on exit.
class ScratchResult {
public:
    ScratchResult()
    {
        value_.flags = 0;
        value_.kind = KIND_UNDEFINED;
        value_.v64 = 0;
    }
    ~ScratchResult() { value_.Free(); }
    ScratchResult(const ScratchResult&) = delete;
    ScratchResult& operator=(const ScratchResult&) = delete;

    RValue* Get() { return &value_; }

private:
    RValue value_;
};

} // namespace

bool CallFunctionIndex(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args)
{
    if (argc < 0 || args == nullptr) {
        argc = 0;
        args = nullptr;
    }
    VMArgumentsGuard arguments(args, argc);
    ScratchResult scratch;
    if (result == nullptr) result = scratch.Get();

    if (id < FunctionId_FirstScript) {
        RFunction* record = Function_Get(id);
        if (record == nullptr || record->function == nullptr) return false;
        StackTraceFrameGuard frame(record->name, -1);
        Builtin_Call(record, record->function, *result, self, other, argc, args);
        return true;
    }

    CScript* script = Script_Get(id - FunctionId_FirstScript);
    if (script == nullptr) return false;

    if (script->code != nullptr) {
        const VMBuffer* words = script->code->vm;
        if (words == nullptr || words->size == 0) return true;
        Code_ExecuteToResult(self, other, script->code, result, self != nullptr ? 1 : 0);
        return true;
    }

    // A script that Script_Prepare has not bound yet has nothing to call.
    if (script->compiledEntry == nullptr || script->compiledEntry->function == nullptr) return false;
    ArgumentPointers pointers(argc, args);
    script->compiledEntry->function(self, other, result, argc, pointers.Get());
    return true;
}

bool CallFunctionIndexList(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result,
                           const ArgumentValueList* list)
{
    RValue* items = nullptr;
    if (list != nullptr && list->items != nullptr && list->capacity > 0) {
        items = list->items;
        if (argc > list->capacity) argc = list->capacity;
    } else {
        argc = 0;
    }
    return CallFunctionIndex(id, self, other, argc, result, items);
}

void Script_RegisterAssetTable()
{
    AssetTable table;
    table.count = Script_Count;
    table.exists = [](int32_t slot) { return Script_Get(slot) != nullptr; };
    table.name = Script_GetName;
    Asset_RegisterTable(AssetKind_Script, table);
}

namespace {

// The core looks scripts up only through its own table; the program's start
// fills it with the script table's lookups.
const bool ScriptLookupTableFilled =
    (g_ScriptLookup = {Script_Get, Script_Exists, Script_GetName, Script_FindIndexByName, Script_FindByFunction,
                       Script_FindByCodeIndex, Script_GetMethodPrototype},
     true);

} // namespace
