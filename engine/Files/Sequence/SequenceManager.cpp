// The sequence table: slots of sequences and instances, their collector
// registration, and the placement of a room's sequences on a layer.

#include "engine/Files/Sequence/SequenceManager.h"

#include <cstring>

#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Class.h"

namespace {

// Keeps two slot tables, one for sequences and one for their instances, whose array positions
// serve as the sequence index and the instance id. A filled slot goes together with a registration
// in ObjectContainer, so the code that fills or empties a slot changes both. Creation takes the
// lowest free slot, while a load replaces the whole sequence table by position. Placing a room's
// sequences stores only their indices in layer elements and creates no instance.
template <class T>
struct Slots {
    T** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    // Bounded by capacity, not count, because removals leave gaps: with slots 0 to 2 filled and
    // slot 0 removed, count is 2 but slot 2 still holds its object.
    T* Get(int32_t index) const { return index >= 0 && index < capacity ? items[index] : nullptr; }

    // The first free slot, growing the array when every slot is given out.
    bool Place(T* object, int32_t* slot)
    {
        // count is never below the number of filled slots, so while it is under capacity the scan
        // below is sure to find a free one.
        if (count == capacity) {
            const int32_t old = capacity;
            if (!SequenceArray_Reserve(items, capacity, int64_t{capacity} + 1)) return false;
            // Growth doubles, so it can add several entries at once (4 becomes 8). They arrive
            // uninitialised, and the scan reads null as free.
            for (int32_t i = old; i < capacity; ++i) items[i] = nullptr;
        }
        for (int32_t i = 0; i < capacity; ++i) {
            if (items[i] != nullptr) continue;
            items[i] = object;
            ++count;
            *slot = i;
            ObjectContainer_Add(object);
            return true;
        }
        return false;
    }

    void Remove(int32_t index)
    {
        if (index < 0 || index >= capacity || items[index] == nullptr) return;
        ObjectContainer_Remove(items[index]);
        items[index] = nullptr;
        --count;
    }

    void Clear()
    {
        for (int32_t i = 0; i < capacity; ++i) {
            if (items[i] != nullptr) ObjectContainer_Remove(items[i]);
        }
        SequenceArray_Free(items, count, capacity);
    }
};

Slots<CSequence> Sequences;
Slots<CSequenceInstance> Instances;

} // namespace

CSequence* CSequenceManager::CreateSequence()
{
    auto* sequence = new CSequence();
    int32_t slot = -1;
    if (!Sequences.Place(sequence, &slot)) return nullptr; // the collector frees the unreached object
    // ContainsSequence and DestroySequence find the slot through this field, so it must match the
    // position Place chose.
    sequence->index = slot;
    Asset_NamesChanged(); // the slot may have held another name
    return sequence;
}

CSequenceInstance* CSequenceManager::CreateInstance()
{
    auto* instance = new CSequenceInstance();
    int32_t slot = -1;
    if (!Instances.Place(instance, &slot)) return nullptr;
    instance->id = slot;
    return instance;
}

CSequence* CSequenceManager::GetSequence(int32_t index)
{
    return Sequences.Get(index);
}

CSequenceInstance* CSequenceManager::GetInstance(int32_t id)
{
    return Instances.Get(id);
}

CSequence* CSequenceManager::FindSequenceByName(const char* name)
{
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < Sequences.capacity; ++i) {
        CSequence* sequence = Sequences.items[i];
        if (sequence != nullptr && sequence->name != nullptr && std::strcmp(sequence->name, name) == 0) return sequence;
    }
    return nullptr;
}

bool CSequenceManager::ContainsSequence(const CSequence* sequence)
{
    // Comparing the pointer matters because a removed sequence keeps its old index, and that slot
    // may since have gone to another sequence.
    return sequence != nullptr && Sequences.Get(sequence->index) == sequence;
}

void CSequenceManager::DestroySequence(CSequence* sequence)
{
    if (ContainsSequence(sequence)) Sequences.Remove(sequence->index);
}

void CSequenceManager::DestroyInstance(CSequenceInstance* instance)
{
    if (instance == nullptr) return;
    instance->ReleaseAndDestroyInstances();
    instance->ReleaseAudio();
    instance->ReleaseParticleSystems();
    // Searched by pointer only after the releases, whose destroy events run scripts. An instance
    // that is not in the table has still been released by then, and no slot changes.
    for (int32_t i = 0; i < Instances.capacity; ++i) {
        if (Instances.items[i] == instance) {
            Instances.Remove(i);
            return;
        }
    }
}

void CSequenceManager::InstallLoaded(const std::vector<CSequence*>& sequences)
{
    Sequences.Clear();
    const auto count = static_cast<int32_t>(sequences.size());
    if (count == 0) return;
    if (!SequenceArray_Reserve(Sequences.items, Sequences.capacity, count)) return;
    // Five sequences give a capacity of 8, so slots 5 to 7 are set to null. The index fields are
    // not written here: ContainsSequence accepts a loaded sequence only if its index already
    // equals its position.
    for (int32_t i = 0; i < Sequences.capacity; ++i) Sequences.items[i] = i < count ? sequences[size_t(i)] : nullptr;
    Sequences.count = count;
    for (CSequence* sequence : sequences) {
        if (sequence != nullptr) ObjectContainer_Add(sequence);
    }
}

void CSequenceManager::GetSequenceIds(std::vector<int32_t>* out)
{
    for (int32_t i = 0; i < Sequences.capacity; ++i) {
        if (Sequences.items[i] != nullptr) out->push_back(i);
    }
}

int32_t CSequenceManager::SequenceCount()
{
    return Sequences.count;
}

int32_t CSequenceManager::SequenceCapacity()
{
    return Sequences.capacity;
}

int32_t CSequenceManager::InstanceCount()
{
    return Instances.count;
}

void CSequenceManager::AddRoomSequences(CRoom* room, const int32_t* indices, int32_t count)
{
    if (room == nullptr || indices == nullptr || count <= 0) return;
    // Layer_Create takes its id from the room system's counter, which
    // therefore already stands at least at the new id.
    CLayer* layer = Layer_Create(room, 0, "Sequence", LayerKind_Room);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = indices[i];
        if (index < 0 || index >= Sequences.count || Sequences.Get(index) == nullptr) continue;
        CLayerSequenceElement* element = Layer_NewSequenceElement();
        element->m_SequenceIndex = index;
        // -1 is outside the range GetInstance accepts, so the element starts without an instance.
        element->m_InstanceID = -1;
        Layer_AddElement(room, layer, element, false);
    }
}

void CSequenceManager::Clear()
{
    Sequences.Clear();
    // The instances are only let go here; DestroyInstance is the path that also destroys what they
    // made.
    Instances.Clear();
}
