/*
 * Ties an array body's lifetime to a collected object: marking carries on from the holder to the
 * elements, and immediate and deferred freeing both end in the destructor, which gives back the
 * storage and the body.
 */
#include "engine/Files/Code/Collector/GCArrayThing.h"

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Platform/MemoryManager.h"

GCArrayThing::GCArrayThing()
    : ZQObjectBase(ZQOBJECT_KIND_ARRAY_HOLDER),
      m_pArray(static_cast<RValueArray*>(MemoryManager_Alloc(sizeof(RValueArray), __FILE__, __LINE__, true)))
{
    // The allocation can yield null, so the destructor and ThreadFree test m_pArray before using
    // it.
    if (m_pArray != nullptr) m_pArray->holder = this;
}

GCArrayThing::~GCArrayThing()
{
    RValueArray* array = m_pArray;
    // Detached before the elements are released, so anything their release runs finds no body on
    // this holder.
    m_pArray = nullptr;
    if (array == nullptr) return;
    if (array->elements != nullptr) {
        for (int32_t i = 0; i < array->length; ++i) {
            ObjectCell_Release(&array->elements[i]);
            array->elements[i].kind = KIND_UNDEFINED;
            array->elements[i].v64 = 0;
        }
        MemoryManager_Free(array->elements);
    }
    MemoryManager_Free(array);
}

bool GCArrayThing::Mark(uint32_t* markBits, int32_t bitCount)
{
    // When the base returns false the elements are not queued.
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    GC_QueueElements(this);
    return true;
}

void GCArrayThing::Free(bool keepSmallMap)
{
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

void GCArrayThing::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    if (lists == nullptr) {
        delete this;
        return;
    }
    RValueArray* array = m_pArray;
    if (array != nullptr && array->elements != nullptr) {
        for (int32_t i = 0; i < array->length; ++i) {
            RValue* element = &array->elements[i];
            if (ObjectCell_ReleasesOnMainThread(*element)) {
                // Released on the main thread; the storage stays until the
                // holder is destroyed in the collector thread's next batch.
                lists->AddValue(element, false);
            } else {
                ObjectCell_Release(element);
            }
        }
        // Every element is now released or listed, so the destructor's loop must find none: with
        // three elements, one listed and two released here, it runs zero times and still frees the
        // storage.
        array->length = 0;
    }
    lists->AddArray(this);
}
