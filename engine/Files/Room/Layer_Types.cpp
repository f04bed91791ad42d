// The layer record's defaults, its collector proxy and effect descriptions.

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Room/Layer_Types.h"

#include <cstring>

#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Platform/MemoryManager.h"

// The constructor relies on this. A script value of -1 means no script, and an undefined effect
// means no effect.
void CLayer::SetValueDefaults()
{
    m_BeginScript = RValue{};
    m_BeginScript.kind = KIND_NUMBER;
    m_BeginScript.val = -1.0;
    m_EndScript = m_BeginScript;
    m_Effect = RValue{};
    m_Effect.kind = KIND_UNDEFINED;
}

// ---- the collector proxy -----------------------------------------------------------------

Layer_GCProxy::Layer_GCProxy(CLayer* layer) : ZQObjectBase(ZQOBJECT_KIND_ROOT_CONTAINER), m_pLayer(layer)
{
    // Membership in the root container lasts until Layer_DetachGCProxy takes the proxy out.
    ObjectContainer_Add(this);
}

bool Layer_GCProxy::Mark(uint32_t* markBits, int32_t bitCount)
{
    // When the base class returns false, the layer's values are not queued either.
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // Null once the layer has been detached; the proxy can outlive that link until it is
    // collected.
    if (m_pLayer != nullptr) {
        RValue_QueueMark(&m_pLayer->m_BeginScript);
        RValue_QueueMark(&m_pLayer->m_EndScript);
        RValue_QueueMark(&m_pLayer->m_Effect);
    }
    return true;
}

void Layer_GCProxy::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    // The proxy deletes itself, so no caller may touch it after Free or ThreadFree.
    delete this;
}

void Layer_GCProxy::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void Layer_DetachGCProxy(CLayer* layer)
{
    if (layer == nullptr || layer->m_pProxy == nullptr) return;
    Layer_GCProxy* proxy = layer->m_pProxy;
    // Both links are cut before the proxy leaves the container, so neither side can reach the
    // other afterwards. The proxy is not deleted here.
    layer->m_pProxy = nullptr;
    proxy->m_pLayer = nullptr;
    ObjectContainer_Remove(proxy);
}

// ---- effect descriptions ------------------------------------------------------------------

LayerFxDescription* LayerFxDescription_Copy(const LayerFxDescription* source)
{
    if (source == nullptr) return nullptr;
    auto* copy = new LayerFxDescription();
    copy->type = String_Duplicate(source->type);
    copy->affectsSingleLayerOnly = source->affectsSingleLayerOnly;
    copy->parameterCount = source->parameterCount;
    copy->parameters = source->parameterCount > 0 ? new LayerFxParameter[source->parameterCount] : nullptr;
    for (int32_t i = 0; i < source->parameterCount; ++i) {
        const LayerFxParameter& from = source->parameters[i];
        LayerFxParameter& to = copy->parameters[i];
        to.name = String_Duplicate(from.name);
        to.type = from.type;
        to.count = from.count;
        // Such a parameter keeps its count but has null values, so readers must test the pointer
        // too.
        if (from.count <= 0 || from.values == nullptr) continue;
        if (from.type == LayerFxValue_Text) {
            auto* texts = new char*[static_cast<size_t>(from.count)];
            for (int32_t v = 0; v < from.count; ++v) texts[v] = String_Duplicate(static_cast<char**>(from.values)[v]);
            to.values = texts;
        } else {
            // Three bools take 3 bytes, three floats or ints 12.
            const size_t bytes = static_cast<size_t>(from.count) * (from.type == LayerFxValue_Bool ? 1 : 4);
            // Allocated as bytes whatever the value type, to match the delete[] in
            // LayerFxDescription_Free.
            auto* values = new uint8_t[bytes];
            std::memcpy(values, from.values, bytes);
            to.values = values;
        }
    }
    return copy;
}

// Mirrors LayerFxDescription_Copy: strings go back to the memory manager, arrays to delete[].
void LayerFxDescription_Free(LayerFxDescription* description)
{
    if (description == nullptr) return;
    for (int32_t i = 0; i < description->parameterCount; ++i) {
        LayerFxParameter& parameter = description->parameters[i];
        MemoryManager_Free(parameter.name);
        // The type decides how values was allocated, so it must not change while values are held.
        if (parameter.type == LayerFxValue_Text) {
            auto* texts = static_cast<char**>(parameter.values);
            // The null test covers a text parameter with a count but no values.
            for (int32_t v = 0; texts != nullptr && v < parameter.count; ++v) MemoryManager_Free(texts[v]);
            delete[] texts;
        } else {
            delete[] static_cast<uint8_t*>(parameter.values);
        }
    }
    delete[] description->parameters;
    MemoryManager_Free(description->type);
    delete description;
}
