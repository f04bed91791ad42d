// `with` statements of compiled code and the interpreter: the walk over the
// instances a target names, which the compiled-code interface's WithBegin
// starts through g_WithWalk (filled in Instance_System.cpp). It is the
// instances' own code, so it lives with them.

#include "engine/Files/Code/Compiled/CompiledCode.h"

#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Links.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kWithTag = "Files/Code/VM_Exec";

// A cleared list of n entries (entry 0 stays null, ending the walk back).
CInstance** AllocList(int n)
{
    return static_cast<CInstance**>(
        MemoryManager_Alloc(sizeof(CInstance*) * static_cast<uint64_t>(n), kWithTag, __LINE__, true));
}

// Runs the body once with self as given: list [null].
int VisitOnce(WithIterator* it)
{
    it->list = AllocList(1);
    it->cursor = it->list + 1;
    return 1;
}

// Hands the collected instances to the iterator: list = [null, x1 .. xn-1],
// self = xn (the body visits them last first), other = the saved self.
int VisitCollected(WithIterator* it, CInstance** self, CInstance** other, const std::vector<CInstance*>& found)
{
    const auto n = static_cast<int>(found.size());
    if (n == 0) return 0;
    it->list = AllocList(n);
    for (int i = 1; i < n; ++i) it->list[i] = found[static_cast<size_t>(i - 1)];
    it->cursor = it->list + n;
    *self = found.back();
    *other = it->savedSelf;
    return n;
}

bool AppendLive(CInstance* instance, void*)
{
    if (instance != nullptr && instance->IsLive()) instance->MoveToIterationList();
    return true;
}

// Created, and neither removed, deactivated nor destroyed.
bool CollectActive(CInstance* instance, void* context)
{
    if (instance != nullptr && instance->IsLive() && (instance->m_Instflags & INSTANCE_FLAG_CREATED) != 0) {
        static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
    }
    return true;
}

int With_CollectObject(WithIterator* it, CInstance** self, CInstance** other, int32_t objectIndex)
{
    if (Object_Find(objectIndex) == nullptr) return 0;
    // The shared list keeps each instance once, however many of the object's
    // lists hold it, in the order it was last met.
    WithIterationList.Clear();
    Object_VisitInstances(objectIndex, AppendLive, nullptr);
    PendingObjectChanges_VisitArray(objectIndex, AppendLive, nullptr);
    PendingObjectChanges_VisitSet(objectIndex, AppendLive, nullptr);
    std::vector<CInstance*> found;
    found.reserve(static_cast<size_t>(WithIterationList.count));
    for (InstanceLink* link = WithIterationList.sentinel.next; link != &WithIterationList.sentinel; link = link->next) {
        found.push_back(link->instance);
    }
    WithIterationList.Clear();
    return VisitCollected(it, self, other, found);
}

} // namespace

int Instance_WithBegin(WithIterator* it, CInstance** self, CInstance** other, const RValue* target)
{
    it->FreeList();
    it->savedSelf = *self;
    it->savedOther = *other;

    switch (target->Kind()) {
    case KIND_NUMBER:
    case KIND_STRING:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF: {
        int32_t n = RValue_AsInt32(*target);
        if (n == -9) n = -4;
        if (n == -1 || n == -6) {
            *other = it->savedSelf;
            return VisitOnce(it);
        }
        if (n == -2) {
            *self = it->savedOther;
            *other = it->savedSelf;
            return VisitOnce(it);
        }
        if (n == -3) {
            if (CurrentRoom == nullptr) return -1;
            std::vector<CInstance*> found;
            Room_VisitActiveInstances(CollectActive, &found);
            return VisitCollected(it, self, other, found);
        }
        if (n == -4 || n == -5 || n == -7) return -1;
        if (n < 0) return 0; // -8 and below -9
        if (n < 100000) return With_CollectObject(it, self, other, n);
        CInstance* instance = FindInstanceById(n);
        if (instance == nullptr || !instance->IsLive()) return 0;
        *other = it->savedSelf;
        *self = instance;
        return VisitOnce(it);
    }
    case KIND_UNDEFINED:
        return -1;
    case KIND_STRUCT:
        // A struct value without an object has nothing to run the body on.
        if (target->pObj == nullptr) return -1;
        *other = it->savedSelf;
        *self = Object_AsInstance(target->pObj);
        return VisitOnce(it);
    default:
        ReportRuntimeError("invalid with reference");
        return 0;
    }
}
