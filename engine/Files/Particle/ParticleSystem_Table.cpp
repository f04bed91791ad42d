// The particle-system table and the binding of systems to layer elements.

#include "engine/Files/Particle/ParticleSystem_Table.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

// The sorted list's room after start-up and after it is emptied by DestroyAll.
constexpr int32_t kSortedInitialRoom = 2;
// The pending depth list's first room.
constexpr size_t kPendingInitialRoom = 32;

// An id up to ParticleSystem_MaxSlotId is its own index in slots, where null marks a free slot;
// higher ids live in sorted, which holds no nulls. The unique_ptrs keep a record's address fixed
// when either vector grows or shifts. cache is a borrowed pointer to the record last found in
// sorted, so it must be cleared before that record is freed.
struct Table {
    std::vector<std::unique_ptr<ParticleSystem>> slots;
    std::vector<std::unique_ptr<ParticleSystem>> sorted; // by ascending id
    // A count kept by hand, separate from the vector's capacity: Create doubles it, Destroy halves
    // it and DestroyAll resets it.
    int32_t sortedRoom = kSortedInitialRoom;
    ParticleSystem* cache = nullptr;
    std::vector<int32_t> pendingDepths;
};

Table& T()
{
    static Table table;
    return table;
}

// Binary search for the first record whose id is not below the given one, or the end. It serves
// both lookup and insertion, so a lookup must still compare the id: with ids 0x800000 and 0x800005
// stored, 0x800003 gives position 1, where it would be inserted.
size_t SortedPosition(int32_t id)
{
    auto& sorted = T().sorted;
    return static_cast<size_t>(
        std::lower_bound(sorted.begin(), sorted.end(), id,
                         [](const std::unique_ptr<ParticleSystem>& s, int32_t v) { return s->id < v; }) -
        sorted.begin());
}

// Looks in the current room only. When it returns null, the layer output is null too, so callers
// never see a layer without its element.
CLayerParticleElement* FindElement(const ParticleSystem* s, CLayer** layer)
{
    if (layer != nullptr) *layer = nullptr;
    if (s->element < 0) return nullptr;
    CLayerElement* e = Layer_FindElement(CurrentRoom, s->element, layer);
    // The kind is checked because the cast below is unchecked.
    if (e == nullptr || e->Kind() != LayerElement_ParticleSystem) {
        if (layer != nullptr) *layer = nullptr;
        return nullptr;
    }
    return static_cast<CLayerParticleElement*>(e);
}

// Takes the system's element out of the current room; a dynamic layer left
// empty goes with it.
void RemoveElement(ParticleSystem* s)
{
    // Without a current room there is nothing to take the element from, but the id is still
    // forgotten below, so the system counts as unplaced.
    if (s->element >= 0 && CurrentRoom != nullptr) Layer_RemoveElementById(CurrentRoom, s->element, true, false, true);
    s->element = -1;
}

CLayerParticleElement* NewElement(int32_t system)
{
    CLayerParticleElement* e = Layer_NewParticleElement();
    e->m_SystemID = system;
    return e;
}

// A new element carrying the system at a depth of the current room, on a
// dynamic layer made when none is there; -1 (the element given back) when
// there is no room.
int32_t AddAtDepth(int32_t system, int32_t depth)
{
    // The element belongs to this function until the room accepts it; on a negative id it goes
    // back to the pool.
    CLayerParticleElement* e = NewElement(system);
    const int32_t id = Layer_AddElementAtDepth(CurrentRoom, depth, e, true, true);
    if (id < 0) LayerPool_GiveElement(e);
    return id;
}

int32_t AddToLayer(CRoom* room, CLayer* layer, int32_t system)
{
    CLayerParticleElement* e = NewElement(system);
    const int32_t id = Layer_AddElement(room, layer, e, true);
    if (id < 0) LayerPool_GiveElement(e);
    return id;
}

// Assigns a fresh record over the old one and carries across only the identity, the binding and
// what must survive a room change. The emitter list is replaced by an empty one, so the emitters
// have to be freed before this runs.
void SetDefaults(ParticleSystem* s)
{
    ParticleSystem fresh;
    fresh.id = s->id;
    fresh.element = s->element;
    fresh.persistent = s->persistent;
    fresh.roomEndLayer = std::move(s->roomEndLayer);
    *s = std::move(fresh);
}

// Places a script-made system's element: on the layer of the room layer
// operations work on, or at depth 0 of the current room. False when the
// layer or room cannot be used.
bool PlaceElement(int32_t layer, int32_t* elementId)
{
    *elementId = -1;
    // The element is made with system id -1, because the system does not exist yet;
    // ParticleSystem_Create writes the real id into it. This path succeeds even if no element
    // could be added: the system then has element -1 and RoomStart tries to place it again.
    if (layer == -1) {
        *elementId = AddAtDepth(-1, 0);
        return true;
    }
    CRoom* target = Layer_GetTargetRoom();
    CLayer* l = Layer_FindById(target, layer);
    if (l == nullptr) return false;
    // Systems are only bound to elements of the current room. A layer of another target room must
    // exist, but the element goes to depth 0 of the current room.
    if (target != CurrentRoom) {
        *elementId = AddAtDepth(-1, 0);
        return true;
    }
    *elementId = AddToLayer(target, l, -1);
    return *elementId >= 0;
}

// Tries the current room first and then the target room. Layer -1 or an unknown layer leaves the
// depth as it was.
void SetDepthFromLayer(ParticleSystem* s, int32_t layer)
{
    if (layer == -1) return;
    CLayer* l = Layer_FindById(CurrentRoom, layer);
    if (l == nullptr) l = Layer_FindById(Layer_GetTargetRoom(), layer);
    if (l != nullptr) s->depth = static_cast<float>(l->m_Depth);
}

} // namespace

// ---- lookup --------------------------------------------------------------------------------

ParticleSystem* ParticleSystem_Get(int32_t id)
{
    if (id < 0) return nullptr;
    Table& t = T();
    if (id > ParticleSystem_MaxSlotId) {
        // Repeated calls for the same room-element id skip the binary search.
        if (t.cache != nullptr && t.cache->id == id) return t.cache;
        const size_t at = SortedPosition(id);
        if (at == t.sorted.size() || t.sorted[at]->id != id) return nullptr;
        t.cache = t.sorted[at].get();
        return t.cache;
    }
    // An id past the end of the table and an empty slot both give null.
    return static_cast<size_t>(id) < t.slots.size() ? t.slots[static_cast<size_t>(id)].get() : nullptr;
}

bool ParticleSystem_Exists(int32_t id)
{
    return ParticleSystem_Get(id) != nullptr;
}

void ParticleSystem_ForEach(void (*visit)(ParticleSystem* system, void* context), void* context)
{
    // Each id is looked up again just before its visit, so a system destroyed by an earlier visit
    // is skipped, and one added under a new id during the walk is not visited.
    std::vector<int32_t> ids;
    for (const auto& s : T().slots) {
        if (s != nullptr) ids.push_back(s->id);
    }
    for (const auto& s : T().sorted) ids.push_back(s->id);
    for (int32_t id : ids) {
        if (ParticleSystem* s = ParticleSystem_Get(id)) visit(s, context);
    }
}

// ---- creation and destruction ----------------------------------------------------------

int32_t ParticleSystem_Create(int32_t layer, bool persistent, int32_t element, int32_t id)
{
    Table& t = T();
    // Only room elements bring ids, and theirs lie above the slot table's.
    if (id >= 0 && id <= ParticleSystem_MaxSlotId) id = -1;
    ParticleSystem* s = nullptr;
    if (id < 0) {
        // The scan takes the lowest free slot: with slots 0 and 2 in use the new id is 1, and the
        // table grows only when no slot is empty.
        size_t slot = 0;
        while (slot < t.slots.size() && t.slots[slot] != nullptr) ++slot;
        if (slot > static_cast<size_t>(ParticleSystem_MaxSlotId)) return -1;
        if (slot == t.slots.size()) t.slots.emplace_back();
        t.slots[slot] = std::make_unique<ParticleSystem>();
        s = t.slots[slot].get();
        s->id = static_cast<int32_t>(slot);
    } else {
        // Two elements naming one id would leave one system unreachable.
        if (ParticleSystem_Get(id) != nullptr) return -1;
        // Doubled before the insertion that would exceed it: with room 2 and two systems stored, a
        // third makes it 4.
        if (static_cast<int32_t>(t.sorted.size()) >= t.sortedRoom) t.sortedRoom *= 2;
        const size_t at = SortedPosition(id);
        t.sorted.insert(t.sorted.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<ParticleSystem>());
        s = t.sorted[at].get();
        s->id = id;
    }
    s->element = -1;
    // Reset finds the record by id, so the record must already be in the table with its id set.
    // The element, persistence and depth are filled in afterwards, since the reset would put the
    // depth back to 0.
    ParticleSystem_Reset(s->id, false);
    s->element = element;
    // Completes the link in the other direction: the element now names this system.
    if (CLayerParticleElement* e = FindElement(s, nullptr)) e->m_SystemID = s->id;
    s->persistent = persistent;
    SetDepthFromLayer(s, layer);
    return s->id;
}

int32_t ParticleSystem_CreateOnLayer(int32_t layer, bool persistent)
{
    int32_t element = -1;
    if (!PlaceElement(layer, &element)) return -1;
    return ParticleSystem_Create(layer, persistent, element, -1);
}

int32_t ParticleSystem_CreateFromAsset(int32_t asset, int32_t layer, bool persistent, int32_t element, int32_t id)
{
    const ParticleSystemAsset* a = ParticleSystemAsset_Get(asset);
    if (a == nullptr) return -1;
    int32_t system = -1;
    // A given element is already in place, so nothing is placed and no depth is taken from a
    // layer. Otherwise the caller's id is ignored and the system gets a slot-table id.
    if (element >= 0) {
        system = ParticleSystem_Create(-1, persistent, element, id);
    } else {
        int32_t placed = -1;
        if (!PlaceElement(layer, &placed)) return -1;
        system = ParticleSystem_Create(layer, persistent, placed, -1);
    }
    // Also covers a failed creation, since -1 finds no record.
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return -1;
    s->asset = a->index;
    s->xorigin = static_cast<float>(a->xorigin);
    s->yorigin = static_cast<float>(a->yorigin);
    s->oldtonew = a->newtoold == 0;
    s->global_space = a->global_space;
    // Walks the asset's list backwards: templates 4, 7, 9 become emitters 0 (from 9), 1 (from 7)
    // and 2 (from 4). The test happens before the decrement, so the unsigned counter stops
    // correctly at 0 and an empty list is skipped.
    for (size_t k = a->emitters.size(); k-- > 0;) {
        const ParticleEmitter* t = ParticleEmitterTemplate_Get(a->emitters[k]);
        // An id without a template makes no emitter, so emitter indices need not match positions
        // in the asset's list.
        if (t == nullptr) continue;
        const int32_t em = ParticleEmitter_Create(system);
        // Fetched anew on each pass, because adding an emitter can move the vector's storage and
        // leave an older reference dangling.
        ParticleEmitter& e = s->emitters[static_cast<size_t>(em)];
        e.name = t->name;
        e.enabled = t->enabled;
        e.mode = t->mode;
        e.number = t->number;
        e.relative = t->relative;
        e.distribution = t->distribution;
        e.shape = t->shape;
        e.xmin = t->xmin;
        e.xmax = t->xmax;
        e.ymin = t->ymin;
        e.ymax = t->ymax;
        e.parttype = t->parttype;
        // The delay is set before the burst test below, which reads delay_left.
        ParticleEmitter_SetDelay(system, em, static_cast<float>(t->delay_min), static_cast<float>(t->delay_max),
                                 t->delay_unit);
        ParticleEmitter_SetInterval(system, em, static_cast<float>(t->interval_min),
                                    static_cast<float>(t->interval_max), t->interval_unit);
        // A disabled emitter keeps all its settings but starts neither a stream nor a burst.
        if (!e.enabled) continue;
        if (e.mode == 0) {
            ParticleEmitter_SetStream(system, em, t->parttype, t->number);
        } else if (!(e.delay_left > 0)) {
            // Emitted at once only when no delay is pending.
            ParticleEmitter_Burst(system, em, t->parttype, t->number);
        }
    }
    return system;
}

void ParticleSystem_Reset(int32_t id, bool relayer)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    // Must come before SetDefaults, which drops the emitter list.
    ParticleEmitter_FreeAll(s);
    SetDefaults(s);
    if (!relayer) return;
    CLayer* layer = nullptr;
    CLayerParticleElement* e = FindElement(s, &layer);
    // An element already on a depth 0 layer stays where it is; otherwise, or when there is none, a
    // new one is added at depth 0.
    if (e != nullptr && layer != nullptr && layer->m_Depth == 0) return;
    RemoveElement(s);
    s->element = AddAtDepth(s->id, 0);
}

void ParticleSystem_Destroy(int32_t id)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    ParticleSystem_Reset(id, false);
    RemoveElement(s);
    Table& t = T();
    // Slot ids are reused, so an id left in the queue could later move a different system.
    std::erase(t.pendingDepths, id);
    if (id <= ParticleSystem_MaxSlotId) {
        // The slot stays in the table, empty, for the next Create to take.
        t.slots[static_cast<size_t>(id)].reset();
        return;
    }
    // Done before the erase frees the record, or the next lookup could read freed memory.
    if (t.cache == s) t.cache = nullptr;
    t.sorted.erase(t.sorted.begin() + static_cast<std::ptrdiff_t>(SortedPosition(id)));
    const int32_t count = static_cast<int32_t>(t.sorted.size());
    // Halved once a quarter or less is in use: with room 8, dropping to two systems makes it 4.
    // Removing the last system leaves it unchanged.
    if (count > 0 && count <= t.sortedRoom / 4) t.sortedRoom /= 2;
}

void ParticleSystem_DestroyAll()
{
    // Systems are destroyed one by one first, so that their elements leave the room and their
    // queued depths are dropped; clearing the vectors alone would do neither.
    ParticleSystem_ForEach([](ParticleSystem* s, void*) { ParticleSystem_Destroy(s->id); }, nullptr);
    Table& t = T();
    t.slots.clear();
    t.slots.shrink_to_fit();
    t.sorted.clear();
    t.sortedRoom = kSortedInitialRoom;
    t.cache = nullptr;
}

// ---- layers and depth ----------------------------------------------------------------------

void ParticleSystem_SetDepth(int32_t id, float depth)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    s->depth = depth;
    auto& pending = T().pendingDepths;
    // An id is queued once and the depth is read at the flush, so setting 5 and then 9 causes a
    // single move, to 9.
    if (std::find(pending.begin(), pending.end(), id) != pending.end()) return;
    if (pending.capacity() == 0) pending.reserve(kPendingInitialRoom);
    pending.push_back(id);
}

void ParticleSystem_ApplyDepth(int32_t id)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    // The element is replaced, not moved: the system gets a new element id, on a layer at the
    // depth converted to an integer.
    RemoveElement(s);
    s->element = AddAtDepth(s->id, Real_ToInt32(s->depth));
}

void ParticleSystem_ApplyQueuedDepths()
{
    // Taken first: applying a depth may not queue another, but a script
    // could, through the layer hooks; those wait for the next flush.
    std::vector<int32_t> pending;
    pending.swap(T().pendingDepths);
    for (int32_t id : pending) ParticleSystem_ApplyDepth(id);
}

int32_t ParticleSystem_PendingDepthCount()
{
    return static_cast<int32_t>(T().pendingDepths.size());
}

void ParticleSystem_SetLayer(int32_t id, int32_t layer)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    // The old element goes first in every case, so without a target room the system ends up with
    // none.
    RemoveElement(s);
    CRoom* target = Layer_GetTargetRoom();
    if (target == nullptr) return;
    CLayer* l = Layer_FindById(target, layer);
    // An unknown layer, or one in a room other than the current one, falls back to the system's
    // stored depth.
    if (target == CurrentRoom && l != nullptr) {
        s->element = AddToLayer(target, l, s->id);
        // Keeps the stored depth in step with the layer, for later placements that go by depth.
        if (s->element >= 0) s->depth = static_cast<float>(l->m_Depth);
        return;
    }
    s->element = AddAtDepth(s->id, Real_ToInt32(s->depth));
}

int32_t ParticleSystem_GetLayer(int32_t id)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return -1;
    CLayer* layer = nullptr;
    // Also -1 when the system's element is not in the current room.
    return FindElement(s, &layer) != nullptr && layer != nullptr ? layer->m_ID : -1;
}

// ---- stored settings ---------------------------------------------------------------------

void ParticleSystem_SetPosition(int32_t id, float x, float y)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) {
        s->xdraw = x;
        s->ydraw = y;
    }
}

void ParticleSystem_SetAngle(int32_t id, float degrees)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) s->angle = degrees;
}

void ParticleSystem_SetColour(int32_t id, int32_t colour, float alpha)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) {
        s->color = colour;
        s->alpha = alpha;
    }
}

void ParticleSystem_SetDrawOrder(int32_t id, bool oldtonew)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) s->oldtonew = oldtonew;
}

void ParticleSystem_SetGlobalSpace(int32_t id, bool on)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) s->global_space = on;
}

void ParticleSystem_SetAutomaticUpdate(int32_t id, bool on)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) s->automatic_update = on;
}

void ParticleSystem_SetAutomaticDraw(int32_t id, bool on)
{
    if (ParticleSystem* s = ParticleSystem_Get(id)) s->automatic_draw = on;
}

void ParticleSystem_SetMatrix(int32_t id, const float matrix[16])
{
    // The parameter is a plain pointer despite its declared size, so the caller must supply 16
    // floats; they fill the matrix row by row.
    if (ParticleSystem* s = ParticleSystem_Get(id)) std::copy(matrix, matrix + 16, &s->matrix[0][0]);
}

// ---- rooms ---------------------------------------------------------------------------------

void ParticleSystem_RoomEnd()
{
    // Has to run while CurrentRoom is still the room that ends, because elements are looked up and
    // removed there.
    ParticleSystem_ForEach(
        [](ParticleSystem* s, void*) {
            CLayer* layer = nullptr;
            CLayerParticleElement* e = FindElement(s, &layer);
            if (s->persistent) {
                RemoveElement(s);
                if (layer != nullptr && layer->m_pName != nullptr && !layer->m_Dynamic) s->roomEndLayer = layer->m_pName;
                return;
            }
            // A room layer keeps its element, without a system, for the
            // room's next visit to make one again from the asset.
            if (e != nullptr && layer != nullptr && !layer->m_Dynamic) {
                // Unlinked on both sides before the destroy below; with the element id still set,
                // Destroy would take the element out of the room.
                e->m_SystemID = -1;
                s->element = -1;
            }
            ParticleSystem_Destroy(s->id);
        },
        nullptr);
}

void ParticleSystem_RoomStart()
{
    ParticleSystem_ForEach(
        [](ParticleSystem* s, void*) {
            // Only systems without an element are placed: persistent ones detached at the room's
            // end, and those that could not be placed earlier.
            if (s->element != -1) return;
            const int32_t depth = Real_ToInt32(s->depth);
            if (s->roomEndLayer && CurrentRoom != nullptr) {
                CLayer* layer = Layer_FindByName(CurrentRoom, s->roomEndLayer->c_str());
                // When the new room has no layer of the remembered name, one is made at the
                // system's stored depth.
                if (layer == nullptr) layer = Layer_Create(CurrentRoom, depth, s->roomEndLayer->c_str(), LayerKind_Room);
                s->element = AddToLayer(CurrentRoom, layer, s->id);
            }
            // Reached with no remembered layer, and also when adding to that layer failed.
            if (s->element < 0) s->element = AddAtDepth(s->id, depth);
            // The name serves one room change; RoomEnd stores it again if it still applies.
            s->roomEndLayer.reset();
        },
        nullptr);
}

// ---- start-up, shutdown, statistics ----------------------------------------------------------

void Particle_Init()
{
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
    // A restarted game reads its assets again.
    ParticleSystemAsset_FreeAll();
    T().pendingDepths.clear();
}

void Particle_Shutdown()
{
    // Emitters are freed while the particle types still exist; the systems, by then without
    // emitters, are destroyed after the types.
    ParticleSystem_ForEach([](ParticleSystem* s, void*) { ParticleEmitter_FreeAll(s); }, nullptr);
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
    Particle_FreeShapeTextures();
}

int32_t ParticleSystem_SlotCount()
{
    // Counts empty slots of the slot table as well, so it can exceed the number of live systems.
    return static_cast<int32_t>(T().slots.size() + T().sorted.size());
}

ParticleSystemStats ParticleSystem_Stats()
{
    const Table& t = T();
    ParticleSystemStats stats{0, -1, ParticleSystem_SlotCount()};
    for (size_t i = 0; i < t.slots.size(); ++i) {
        if (t.slots[i] == nullptr) continue;
        ++stats.live;
        stats.highest = static_cast<int32_t>(i);
    }
    if (!t.sorted.empty()) {
        stats.live += static_cast<int32_t>(t.sorted.size());
        // Sorted systems are numbered after the whole slot table, empty slots included. With three
        // slots, the middle one empty, and two sorted systems, live is 4, highest is 3 + 2 - 1 = 4
        // and slots is 5.
        stats.highest = static_cast<int32_t>(t.slots.size() + t.sorted.size() - 1);
    }
    return stats;
}

std::string Particle_StatisticsText()
{
    const ParticleSystemStats systems = ParticleSystem_Stats();
    const ParticleTypeStats types = ParticleType_Stats();
    char text[256];
    // The output is bounded by the buffer: a longer text would be cut, not written past the end.
    std::snprintf(text, sizeof text,
                  "Particle Systems : %d (Max Index %d Allocated Size %d)\nParticle Emitters: %d\n"
                  "Particle Types : %d (Max Index %d Allocated Size %d)\n",
                  systems.live, systems.highest, systems.slots, ParticleEmitter_LiveCount(), types.live,
                  types.highest, types.slots);
    return text;
}

int32_t ParticleSystem_SortedRoom()
{
    return T().sortedRoom;
}
