// `with` statements of compiled code.

#include "engine/Files/Code/Compiled/CompiledCode.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance_Map.h"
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

int With_CollectObject(int32_t objectIndex)
{
    if (Object_Find(objectIndex) == nullptr) return 0;
    // Only reachable once objects are loaded; their instance lists come with them.
    ReportRuntimeError("with over the instances of object %d needs the object instance lists, which are not built yet",
                       objectIndex);
    return 0;
}

} // namespace

void WithIterator::FreeList()
{
    if (list != nullptr) MemoryManager_Free(list);
    list = nullptr;
    cursor = nullptr;
}

int WithBegin(WithIterator* it, CInstance** self, CInstance** other, const RValue* target)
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
            // Only reachable once rooms are loaded; their active lists come with them.
            ReportRuntimeError("with over all instances needs the room's active instance list, which is not built yet");
            return 0;
        }
        if (n == -4 || n == -5 || n == -7) return -1;
        if (n < 0) return 0; // -8 and below -9
        if (n < 100000) return With_CollectObject(n);
        if (FindInstanceById(n) == nullptr) return 0;
        // Only reachable once instances exist; their active flags come with them.
        ReportRuntimeError("with over instance %d needs the instance records, which are not built yet", n);
        return 0;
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

bool WithNext(WithIterator* it, CInstance** self)
{
    if (it->list == nullptr || it->cursor == nullptr || it->cursor <= it->list) return false;
    --it->cursor;
    if (*it->cursor == nullptr) return false;
    *self = *it->cursor;
    return true;
}

void WithEnd(WithIterator* it, CInstance** self, CInstance** other)
{
    it->FreeList();
    *self = it->savedSelf;
    *other = it->savedOther;
}
