// Sequences, sequence instances, evaluation nodes, track paths, the track
// stack and the object list of a sequence.

#include "engine/Files/Sequence/Sequence_Class.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Files/Sound/Audio_Interface.h"

// Implements the collected sequence objects and the native data they carry. Each class's Mark
// queues the objects it refers to, while destructors free only native memory such as names, maps
// and path arrays. An instance keeps its sounds, object instances and particle systems in three
// maps keyed by track path, and separate release methods give those resources up before the maps
// go. The track stack holds the current path as raw pointers, and a snapshot of it has the same
// TrackPath form. The last part walks a sequence's tracks, nested sequences included, to list the
// objects it uses.
const char* const SequenceEvent_MemberNames[SequenceEvent_Count] = {
    "event_create", "event_destroy", "event_clean_up", "event_step",
    "event_step_begin", "event_step_end", "event_async_system",
};

namespace {

// One pointer per class, passed by address to SequenceView_Setup in every constructor, so all
// objects of a class share it.
ZQObjectBase* SequencePrototype = nullptr;
ZQObjectBase* InstancePrototype = nullptr;
ZQObjectBase* NodePrototype = nullptr;

// Frees every path key of a state map and empties it.
template <class Map>
void ClearPaths(Map* map)
{
    if (map == nullptr) return;
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        typename Map::Cell* cell = map->CellAt(i);
        // The path arrays are separate allocations, so they are freed while the cells can still be
        // reached. This alters keys in place, which no longer match their hash, so the Clear below
        // has to follow before any lookup.
        if (Map::IsUsed(*cell)) TrackPath_Release(&cell->key);
    }
    map->Clear();
}

} // namespace

// ---- sequences -----------------------------------------------------------------------------

CSequence::CSequence()
    : CSequenceBaseClass(SequenceKind_Sequence), messageEventKeyframes(new CKeyFrameStore<CMessageEventKey*>()),
      momentKeyframes(new CKeyFrameStore<CMomentEventKey*>()), eventBindings(new IntBindingMap(8))
{
    SequenceView_Setup(this, &SequencePrototype, "Sequence", "SequencePrototype");
    // The two stores are collected objects held through native pointers, so the collector is told
    // about each reference. Mark later queues both without a null check, which means they must
    // stay set.
    GC_WriteBarrier(this, messageEventKeyframes);
    GC_WriteBarrier(this, momentKeyframes);
    for (const char* member : SequenceEvent_MemberNames) AddReal(member, -1.0, 0);
    // Not part of SequenceEvent_MemberNames, so the loop above does not cover it.
    AddReal("event_broadcast_message", -1.0, 0);
}

CSequence::~CSequence()
{
    // Only the binding map and the name are native memory owned here. The keyframe stores and
    // tracks are collected objects and must not be deleted by hand.
    delete eventBindings;
    MemoryManager_Free(name);
}

bool CSequence::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    messageEventKeyframes->QueueMark(false);
    momentKeyframes->QueueMark(false);
    // Queues the top-level list only; child tracks are not visited by this loop.
    for (CSequenceBaseTrack* track = firstTrack; track != nullptr; track = track->next) track->QueueMark(false);
    return true;
}

void CSequence::AddTrack(CSequenceBaseTrack* track, bool atEnd)
{
    Track_Attach(this, firstTrack, lastTrack, track, atEnd);
}

void CSequence::SetName(const char* text)
{
    // Copied before the old name is freed, so text may point at the current name.
    char* copy = String_Duplicate(text);
    MemoryManager_Free(name);
    name = copy;
    // A sequence outside the table cannot be found by name, so renaming it leaves the asset names
    // as they were.
    if (CSequenceManager::ContainsSequence(this)) Asset_NamesChanged();
}

CSequence* Sequence_From(ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == SequenceKind_Sequence ? static_cast<CSequence*>(object) : nullptr;
}

// ---- track paths ---------------------------------------------------------------------------

void TrackPath_Release(TrackPath* path)
{
    MemoryManager_Free(path->items);
    // Resetting the fields leaves a valid empty path that can be assigned to or released again.
    path->items = nullptr;
    path->count = 0;
}

void TrackPath_Assign(TrackPath* target, const TrackPath* source)
{
    // Without this check the release below would empty the source before it was copied.
    if (target == source) return;
    TrackPath_Release(target);
    if (source->count <= 0) return;
    target->items = static_cast<void**>(
        MemoryManager_Alloc(sizeof(void*) * uint64_t(source->count), __FILE__, __LINE__, false));
    // Copies the pointers into an array the target owns; the objects they point to are shared. The
    // target must hold a valid path beforehand, since its old array is freed first.
    std::memcpy(target->items, source->items, sizeof(void*) * uint64_t(source->count));
    target->count = source->count;
}

uint32_t TrackPath_Hash(const TrackPath& path)
{
    // Element i's low 32 bits, shifted right by s = (i + 7) mod 32 and left
    // by 31 - s (the non-negative form of (-i - 8) mod 32), folded in by
    // XOR; bit 31 is cleared.
    uint32_t hash = 0;
    for (int32_t i = 0; i < path.count; ++i) {
        const auto v = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(path.items[i]));
        const uint32_t s = static_cast<uint32_t>(i + 7) % 32u;
        // s stays within 0 to 31, so neither shift reaches the full width. For two elements whose
        // low bits are 0x100, the first (s = 7) gives 2 and the second (s = 8) gives 0x80000001;
        // XOR makes 0x80000003, and clearing bit 31 leaves 3. Position therefore matters, and the
        // value depends on addresses, so it has no meaning outside the running process.
        hash ^= (v << (31u - s)) | (v >> s);
    }
    return hash & 0x7FFFFFFFu;
}

bool TrackPath_Equals(const TrackPath& a, const TrackPath& b)
{
    // Paths are equal when they hold the same objects in the same order. The zero test keeps
    // memcmp away from the null items of an empty path.
    return a.count == b.count && (a.count == 0 || std::memcmp(a.items, b.items, sizeof(void*) * a.count) == 0);
}

// ---- evaluation nodes ----------------------------------------------------------------------

TrackEvalNode::TrackEvalNode() : CSequenceBaseClass(SequenceKind_EvalNode)
{
    SequenceView_Setup(this, &NodePrototype, "SequenceEvalNode", "SequenceEvalNodePrototype");
    InitState();
}

TrackEvalNode::~TrackEvalNode()
{
    ReleaseTextEffect();
}

void TrackEvalNode::InitState()
{
    // Lets InitState run again on a used node: the old record is deleted and replaced, so pointers
    // to it must not be kept across the call.
    ReleaseTextEffect();
    textEffect = new TextEffectRecord();
}

void TrackEvalNode::ReleaseTextEffect()
{
    delete textEffect;
    textEffect = nullptr;
}

bool TrackEvalNode::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    if (track != nullptr) {
        track->QueueMark(false);
        // The sequence field is followed only for sequence tracks; for other track types this node
        // does not keep it alive.
        if (track->type == TrackType_Sequence && sequence != nullptr) sequence->QueueMark(false);
    }
    if (next != nullptr) next->QueueMark(false);
    // Queuing the parent as well as the children means that reaching one node also keeps the nodes
    // above it.
    if (parent != nullptr) parent->QueueMark(false);
    if (firstChild != nullptr) firstChild->QueueMark(false);
    return true;
}

// ---- instances -----------------------------------------------------------------------------

CSequenceInstance::CSequenceInstance()
    : CSequenceBaseClass(SequenceKind_Instance), audioStates(new AudioStateMap(8)),
      instanceStates(new InstanceStateMap(8)), particleStates(new ParticleStateMap(8))
{
    SequenceView_Setup(this, &InstancePrototype, "SequenceInstance", "SequenceInstancePrototype");
}

CSequenceInstance::~CSequenceInstance()
{
    // Frees memory only. Sounds and emitters are given up earlier, in ClearWeakRefs, because the
    // destructor may also run through ThreadFree.
    ClearPaths(audioStates);
    ClearPaths(instanceStates);
    ClearPaths(particleStates);
    delete audioStates;
    delete instanceStates;
    delete particleStates;
}

bool CSequenceInstance::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    // The sequence is held by index, so a slot that has been emptied yields null and is skipped.
    if (CSequence* played = CSequenceManager::GetSequence(sequence)) played->QueueMark(false);
    if (activeTracks != nullptr) activeTracks->QueueMark(false);
    for (int32_t i = 0; i < instanceStates->Capacity(); ++i) {
        const InstanceStateMap::Cell* cell = instanceStates->CellAt(i);
        // A negative id marks a record with no instance, here and in the release methods below.
        if (!InstanceStateMap::IsUsed(*cell) || cell->value.instanceId < 0) continue;
        if (CInstance* instance = FindInstanceById(cell->value.instanceId)) instance->QueueMark(false);
    }
    return true;
}

void CSequenceInstance::ReleaseAudio()
{
    for (int32_t i = 0; i < audioStates->Capacity(); ++i) {
        AudioStateMap::Cell* cell = audioStates->CellAt(i);
        if (!AudioStateMap::IsUsed(*cell)) continue;
        if (cell->value.emitter >= 0 && Audio_EmitterExists(cell->value.emitter)) {
            // The sound is stopped before the emitter it is stored with is freed. A record whose
            // emitter no longer exists is only reset.
            Audio_SoundStop(cell->value.sound);
            Audio_EmitterFree(cell->value.emitter);
        }
        // The records stay in the map with both handles at -1, so a second call finds nothing to
        // stop.
        cell->value.sound = -1;
        cell->value.emitter = -1;
    }
}

void CSequenceInstance::FreeAudioEmitters()
{
    // Must come first, since it reads the handles from the cells that ClearPaths empties.
    ReleaseAudio();
    ClearPaths(audioStates);
}

void CSequenceInstance::ClearWeakRefs()
{
    FreeAudioEmitters();
    CSequenceBaseClass::ClearWeakRefs();
}

void CSequenceInstance::ReleaseInstances()
{
    for (int32_t i = 0; i < instanceStates->Capacity(); ++i) {
        const InstanceStateMap::Cell* cell = instanceStates->CellAt(i);
        if (!InstanceStateMap::IsUsed(*cell) || cell->value.instanceId < 0) continue;
        CInstance* instance = FindInstanceById(cell->value.instanceId);
        if (instance == nullptr) continue;
        // Only detaches: the instances live on, and the records keep their ids.
        instance->m_Instflags &= ~INSTANCE_FLAG_IN_SEQUENCE;
        instance->m_pSequenceInstance = nullptr;
    }
}

void CSequenceInstance::ReleaseAndDestroyInstances()
{
    // Destroy events run scripts that may change the map (an override), so
    // the ids are gathered and the records cleared before any event runs.
    std::vector<int32_t> owned;
    for (int32_t i = 0; i < instanceStates->Capacity(); ++i) {
        InstanceStateMap::Cell* cell = instanceStates->CellAt(i);
        if (!InstanceStateMap::IsUsed(*cell) || cell->value.instanceId < 0) continue;
        if (CInstance* instance = FindInstanceById(cell->value.instanceId)) {
            // Bits 17 and 23: in a sequence, and driven by one.
            instance->m_Instflags &= ~(INSTANCE_FLAG_IN_SEQUENCE | (1u << 23));
            instance->m_pSequenceInstance = nullptr;
            // Instances that were not made by the sequence are detached but left alive. With one
            // owned and one other record, both lose their link and only the first is destroyed.
            if (cell->value.owned) owned.push_back(cell->value.instanceId);
        }
        // Cleared even when the instance was not found, so a repeated call, including one made
        // from a destroy event, gathers nothing twice.
        cell->value.instanceId = -1;
    }
    for (int32_t id : owned) {
        // Looked up again because an earlier destroy event may already have removed this instance.
        if (CInstance* instance = FindInstanceById(id)) instance->DestroyWithEvents();
    }
}

void CSequenceInstance::ReleaseParticleSystems()
{
    // The systems the particle tracks made belong to this instance alone.
    for (int32_t i = 0; i < particleStates->Capacity(); ++i) {
        const ParticleStateMap::Cell* cell = particleStates->CellAt(i);
        if (ParticleStateMap::IsUsed(*cell) && cell->value.systemId >= 0) ParticleSystem_Destroy(cell->value.systemId);
    }
    // Emptying the map after the loop keeps a later call from destroying the same system ids
    // again.
    ClearPaths(particleStates);
}

// ---- the track stack -----------------------------------------------------------------------

namespace {

struct TrackStack {
    int32_t count = 0;
    int32_t capacity = 0;
    void** items = nullptr;
};
TrackStack Stack;

} // namespace

void SequenceTrackStack_Push(void* object)
{
    // The array grows 1, 2, 4, 8 and is not shrunk by Pop. The stack stores bare pointers and
    // frees none of the objects.
    if (!SequenceArray_Reserve(Stack.items, Stack.capacity, int64_t{Stack.count} + 1)) return;
    Stack.items[Stack.count++] = object;
}

void SequenceTrackStack_Pop()
{
    if (Stack.count > 0) --Stack.count;
}

int32_t SequenceTrackStack_Depth()
{
    return Stack.count;
}

// Copies the entries, because pushes made while the stash exists overwrite the same array from
// position 0.
SequenceTrackStackStash::SequenceTrackStackStash() : saved_(Stack.items, Stack.items + Stack.count)
{
    Stack.count = 0;
}

SequenceTrackStackStash::~SequenceTrackStackStash()
{
    // Drops whatever was pushed in the meantime, then restores the old order: a stack of A, B that
    // became C ends as A, B again. Nested stashes must therefore end in reverse order of creation.
    Stack.count = 0;
    for (void* item : saved_) SequenceTrackStack_Push(item);
}

TrackPath SequenceTrackStack_Snapshot()
{
    // Borrows the stack's own array, so the result must not be released, and a later push may
    // overwrite or move it. Use TrackPath_Assign to keep a copy.
    return TrackPath{Stack.count, Stack.items};
}

// ---- object lists --------------------------------------------------------------------------

namespace {

void CollectObjects(CSequenceBaseTrack* track, std::vector<int32_t>* out, std::vector<CSequence*>* walked)
{
    // Siblings are followed by the loop and children by recursion, so call depth grows with
    // nesting, not with the length of a track list.
    for (; track != nullptr; track = track->next) {
        IKeyframeStore* store = track->GetKeyframeStore();
        if (store != nullptr && (track->type == TrackType_Instance || track->type == TrackType_Sequence)) {
            for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
                ChannelMap_ForEach(store->At(k)->channels, [&](int32_t, CTrackKeyBase* key) {
                    if (key == nullptr) return;
                    if (track->type == TrackType_Instance) {
                        const int32_t object = static_cast<CInstanceTrackKey*>(key)->objectIndex;
                        // Keeps the order of first appearance: keys 4, -1, 7, 4 add 4 and 7.
                        // Entries already in out count as seen.
                        if (object != -1 && std::find(out->begin(), out->end(), object) == out->end())
                            out->push_back(object);
                        return;
                    }
                    CSequence* nested = CSequenceManager::GetSequence(static_cast<CSequenceTrackKey*>(key)->sequence);
                    if (nested == nullptr || std::find(walked->begin(), walked->end(), nested) != walked->end())
                        return;
                    // Recorded before the recursion; otherwise two sequences that contain each
                    // other would recurse without end.
                    walked->push_back(nested);
                    CollectObjects(nested->firstTrack, out, walked);
                });
            }
        }
        // Outside the type test, so children of every track are searched, even below a track with
        // no keyframe store.
        CollectObjects(track->firstChild, out, walked);
    }
}

} // namespace

void Sequence_GetObjects(CSequence* sequence, std::vector<int32_t>* out)
{
    if (sequence == nullptr) return;
    // Starts with the sequence itself, so a nested track that plays it again is not walked a
    // second time.
    std::vector<CSequence*> walked{sequence};
    CollectObjects(sequence->firstTrack, out, &walked);
}
