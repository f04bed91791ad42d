// Fuzz target of the rollback state reader: any bytes are read as an
// instance section into detached instances, as a single value with
// instance mapping, or as two states compared by the sync-test diff report.
// A malformed state must be refused with an error, never read past, and
// nothing it made may outlive the collection that follows.
//
// With LANTERNHOP_ROLLBACK_SEED set to a folder the target writes seed
// states there (instances with every value kind, shared and cyclic structs,
// methods, curves) and exits: scripts/fuzz.sh makes its corpus so.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/multiplayer/Rollback_Deserialize.h"
#include "engine/multiplayer/Rollback_GameState.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_StateDiff.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/fuzz/FuzzRoots.h"

namespace {

CInstance* First = nullptr;
CInstance* Second = nullptr;

void Builtin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
}

void MakeWorld()
{
    RunnerState_MarkMainThread();
    ErrorSuppressed = true;
    Code_Variable_Init(0);
    // A stand-in for the global object holds the world.
    FuzzRoots_Make("@@rollback_fuzz_root@@");
    GC_SetEnabled(false);
    Layer_InitPools();
    Object_CreateInternal(1000);
    Object_Add(0, "obj0")->m_managed = true;
    Object_Add(1, "obj1")->m_managed = true;
    Function_Add("rollback_fuzz_fn", Builtin, 0, true);
    CurrentRoom = new CRoom();
    First = CurrentRoom->CreateInstance(1.0f, 2.0f, 0);
    Second = CurrentRoom->CreateInstance(3.0f, 4.0f, 1);
}

void Set(ZQObjectBase* object, const char* name, RValue value)
{
    object->AddValue(name, &value, 0);
    value.Free();
}

// The seed world's values: every kind a state can hold.
void Populate()
{
    RValue text{};
    text.kind = KIND_UNDEFINED;
    RValue_AssignString(&text, "text");
    Set(First, "s", text);
    RValue number{};
    number.InitReal(2.5);
    Set(First, "n", number);
    RValue array{};
    array.kind = KIND_ARRAY;
    array.pArray = Array_Create();
    Array_SetElement(&array, &number, nullptr, 0);
    First->AddValue("a1", &array, 0);
    Second->AddValue("a2", &array, 0);
    array.Free();
    RValue shared{};
    shared.InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
    ZQObjectBase_InitAsStruct(&shared);
    shared.pObj->AddValue("me", &shared, 0);
    RValue other{};
    other.InitObject(Second);
    shared.pObj->AddValue("other", &other, 0);
    First->AddValue("st", &shared, 0);
    Second->AddValue("st", &shared, 0);
    int32_t id = -1;
    Function_Find("rollback_fuzz_fn", &id);
    ScopedRValue unbound;
    Method_NewForFunctionId(&unbound.v, id);
    RValue method{};
    method.kind = KIND_UNDEFINED;
    ScriptRef_CopyBound(method, Method_FromValue(&unbound.v), shared.pObj);
    Set(First, "m", method);
    RValue ref{};
    ref.kind = KIND_REF;
    ref.v64 = static_cast<int64_t>(uint64_t{0x4000001} << 32 | static_cast<uint32_t>(Second->m_ID));
    Set(First, "r", ref);
    CAnimCurve* curve = CAnimCurveManager::Create();
    curve->SetName("c");
    auto* channel = new CAnimCurveChannel();
    auto* point = new CCurvePoint();
    CCurvePoint* points[] = {point};
    channel->SetPoints(points, 1);
    CAnimCurveChannel* channels[] = {channel};
    curve->SetChannels(channels, 1);
    RValue curveValue{};
    curveValue.InitObject(curve);
    Second->AddValue("curve", &curveValue, 0);
    Second->EnsurePathState();
    shared.Free();
}

void WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) std::exit(1);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

void WriteSeeds(const char* folder)
{
    Populate();
    IBuffer buffer(128, eBuffer_Grow, 1);
    int32_t* ids = nullptr;
    int32_t bytes = 0;
    if (!RollbackState_Write(&buffer, &ids, &bytes)) std::exit(1);
    MemoryManager_Free(ids);
    const std::vector<uint8_t> state(buffer.m_pData, buffer.m_pData + buffer.m_Position);
    // Mode 0: the instance section.
    std::vector<uint8_t> section{0};
    section.insert(section.end(), state.begin() + 12, state.end() - 72);
    WriteSeed(std::string(folder) + "/seed_section", section);
    // Mode 2: a state against itself.
    std::vector<uint8_t> pair{2};
    pair.insert(pair.end(), state.begin(), state.end());
    pair.insert(pair.end(), state.begin(), state.end());
    WriteSeed(std::string(folder) + "/seed_diff", pair);
}

// What one input made is let go: the detached instances were deleted, the
// curves leave the table, and a full collection frees the rest.
void Release()
{
    CAnimCurveManager::Clear();
    GC_SetEnabled(true);
    GC_Collect(4);
    GC_SetEnabled(false);
    ErrorSeenWhileSuppressed = false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeWorld();
    if (const char* seeds = std::getenv("LANTERNHOP_ROLLBACK_SEED")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 20)) return 0;
    const uint8_t mode = data[0] % 3;
    const uint8_t* body = data + 1;
    const auto length = static_cast<int32_t>(size - 1);
    IBuffer buffer(length, eBuffer_Fixed, 1);
    std::memcpy(buffer.m_pData, body, static_cast<size_t>(length));
    try {
        if (mode == 0) {
            std::vector<CInstance*> instances;
            Rollback_ReadDetachedInstances(&buffer, &instances);
            for (CInstance* instance : instances) delete instance;
        } else if (mode == 1) {
            RollbackDeserializer reader({First->m_ID, Second->m_ID});
            ScopedRValue value;
            reader.ReadValue(&buffer, &value.v);
            reader.ResolvePendingInstances();
        } else {
            StateDiff diff;
            const int32_t half = length / 2;
            diff.Report(body, half, body + half, length - half);
        }
    } catch (const ZQQVLException&) {
        // A reader's runtime error: refused.
    }
    Release();
    return 0;
}
