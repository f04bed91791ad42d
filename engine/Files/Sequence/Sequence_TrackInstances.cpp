// What a playing sequence instance makes for its tracks: an object instance
// per instance-track key and an emitter per sounding audio-track key, each
// filed under the key's track path; the override of an instance track's
// object; pausing and playing; and binding the script functions the game
// data names to sequences and moment keys.

#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/Sequence/Sequence_StateMaps.h"
#include "engine/Files/Sound/Audio_Interface.h"

namespace {

// Replacement values from here up name an existing instance, below it an
// object index.
constexpr int32_t FirstInstanceReplacement = 10000;
constexpr int32_t OverrideEveryObject = -3;

// Whether the instance still stands in the table: a Create event run by a
// walk may have destroyed it, and the walk then stops.
bool StillPlaying(const CSequenceInstance* instance)
{
    return CSequenceManager::GetInstance(instance->id) == instance;
}

// A new instance of an object at (0, 0), owned by the sequence instance;
// its id or -1. Missing objects and layers are said in the log, not raised:
// they come from game data, and one bad key must not stop the step.
int32_t CreateOwnedInstance(CSequenceInstance* owner, int32_t object, int32_t layer)
{
    if (CurrentRoom == nullptr) return -1;
    if (!Object_Exists(object)) {
        DebugConsole.Output("Creating instance for non-existing object: %d\n", object);
        return -1;
    }
    CInstance* made = nullptr;
    if (layer == -1) {
        made = Instance_CreateDepth(object, 0.0f, 0.0f, 0, owner, nullptr);
    } else {
        if (Layer_FindById(CurrentRoom, layer) == nullptr) {
            DebugConsole.Output("instance_create_layer :: specified layer (%d) does not exist\n", layer);
            return -1;
        }
        made = Instance_CreateLayerId(object, 0.0f, 0.0f, layer, owner, nullptr);
    }
    if (made == nullptr) return -1;
    GC_WriteBarrier(owner, made);
    return made->m_ID;
}

// The object index of a record whose instance is being made: the Create
// event runs scripts, and a walk one of them starts (an override) must find
// the key taken.
constexpr int32_t PendingObject = -2;

// After a creation for the current path: the pending record takes the new
// instance (or goes back to `objectIndex` without one when the creation
// failed). When an override replaced the record meanwhile, the instance it
// made is not wanted and is destroyed. False once the sequence instance
// itself was destroyed.
bool Settle(CSequenceInstance* self, int32_t made, int32_t objectIndex)
{
    InstanceStateMap::Cell* record = StateMap_FindCurrent(self->instanceStates);
    const bool pending = record != nullptr && record->value.objectIndex == PendingObject;
    if (pending) {
        if (made >= 0) {
            record->value = InstanceState{-1, made, true};
        } else if (objectIndex == -1) {
            StateMap_RemoveCurrent(self->instanceStates);
        } else {
            record->value.objectIndex = objectIndex;
        }
        return true;
    }
    if (made >= 0) {
        if (CInstance* instance = FindInstanceById(made)) instance->DestroyWithEvents();
    }
    return StillPlaying(self);
}

// The walk of CreateTrackInstances; false once the instance was destroyed
// under it.
bool CreateInstancesFor(CSequenceInstance* self, CSequenceBaseTrack* track, int32_t object, int32_t replacement,
                        int32_t layer, int32_t depth);

bool InstanceTrackKeys(CSequenceInstance* self, CSequenceBaseTrack* track, int32_t object, int32_t replacement,
                       int32_t layer)
{
    IKeyframeStore* store = track->GetKeyframeStore();
    if (store == nullptr) return true;
    for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
        CKeyframeBase* keyframe = store->At(k);
        SequenceTrackStackScope pushedKeyframe(keyframe);
        // The keys are gathered first: Create events may edit the keyframe.
        std::vector<CInstanceTrackKey*> keys;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (key != nullptr && static_cast<CInstanceTrackKey*>(key)->objectIndex != -1)
                keys.push_back(static_cast<CInstanceTrackKey*>(key));
        });
        for (CInstanceTrackKey* key : keys) {
            SequenceTrackStackScope pushedKey(key);
            const int32_t keyObject = key->objectIndex;
            InstanceStateMap* map = self->instanceStates;
            InstanceStateMap::Cell* record = StateMap_FindCurrent(map);
            if (object == OverrideEveryObject || object == keyObject) {
                if (record != nullptr) {
                    const InstanceState old = record->value;
                    StateMap_RemoveCurrent(map);
                    if (old.owned && old.instanceId >= 0) {
                        if (CInstance* instance = FindInstanceById(old.instanceId)) instance->DestroyWithEvents();
                        if (!StillPlaying(self)) return false;
                    }
                }
                const InstanceState replaced = replacement < FirstInstanceReplacement
                                                   ? InstanceState{replacement, -1, true}
                                                   : InstanceState{-1, replacement, false};
                StateMap_InsertCurrent(self->instanceStates, replaced);
            } else if (record != nullptr) {
                const InstanceState wanted = record->value;
                if (wanted.objectIndex != -1 && wanted.objectIndex != PendingObject && wanted.instanceId == -1) {
                    // Marked pending while the Create event runs, so a walk
                    // the event starts does not make a second instance.
                    record->value.objectIndex = PendingObject;
                    const int32_t made = CreateOwnedInstance(self, wanted.objectIndex, layer);
                    if (!StillPlaying(self)) return false;
                    if (!Settle(self, made, wanted.objectIndex)) return false;
                }
            } else {
                StateMap_InsertCurrent(self->instanceStates, InstanceState{PendingObject, -1, true});
                const int32_t made = CreateOwnedInstance(self, keyObject, layer);
                if (!StillPlaying(self)) return false;
                if (!Settle(self, made, -1)) return false;
            }
        }
    }
    return true;
}

// Walks the nested sequences of a sequence track's keys with visit(first
// track of the nested sequence); false stops the walk.
template <class Visit>
bool NestedSequences(CSequenceBaseTrack* track, int32_t depth, Visit&& visit)
{
    IKeyframeStore* store = track->GetKeyframeStore();
    if (store == nullptr) return true;
    for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
        CKeyframeBase* keyframe = store->At(k);
        SequenceTrackStackScope pushedKeyframe(keyframe);
        std::vector<CSequenceTrackKey*> keys;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (key != nullptr && static_cast<CSequenceTrackKey*>(key)->sequence != -1)
                keys.push_back(static_cast<CSequenceTrackKey*>(key));
        });
        for (CSequenceTrackKey* key : keys) {
            SequenceTrackStackScope pushedKey(key);
            CSequence* nested = CSequenceManager::GetSequence(key->sequence);
            if (nested == nullptr) continue;
            if (depth >= SequenceEval_MaxNesting) {
                Sequence_NoteTooDeep();
                continue;
            }
            SequenceTrackStackScope pushedSequence(nested);
            if (!visit(nested->firstTrack, depth + 1)) return false;
        }
    }
    return true;
}

bool CreateInstancesFor(CSequenceInstance* self, CSequenceBaseTrack* track, int32_t object, int32_t replacement,
                        int32_t layer, int32_t depth)
{
    for (; track != nullptr; track = track->next) {
        SequenceTrackStackScope pushed(track);
        if (track->type == TrackType_Instance && !InstanceTrackKeys(self, track, object, replacement, layer))
            return false;
        if (track->type == TrackType_Sequence &&
            !NestedSequences(track, depth, [&](CSequenceBaseTrack* first, int32_t deeper) {
                return CreateInstancesFor(self, first, object, replacement, layer, deeper);
            }))
            return false;
        if (!CreateInstancesFor(self, track->firstChild, object, replacement, layer, depth)) return false;
    }
    return true;
}

void CreateEmittersFor(CSequenceInstance* self, CSequenceBaseTrack* track, int32_t depth)
{
    for (; track != nullptr; track = track->next) {
        SequenceTrackStackScope pushed(track);
        if (track->type == TrackType_Audio) {
            if (IKeyframeStore* store = track->GetKeyframeStore()) {
                for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
                    CKeyframeBase* keyframe = store->At(k);
                    SequenceTrackStackScope pushedKeyframe(keyframe);
                    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
                        if (key == nullptr || static_cast<CAudioTrackKey*>(key)->soundIndex == -1) return;
                        SequenceTrackStackScope pushedKey(key);
                        if (StateMap_FindCurrent(self->audioStates) != nullptr) return;
                        const int32_t emitter = Audio_EmitterCreate();
                        if (Audio_EmitterExists(emitter)) StateMap_InsertCurrent(self->audioStates, AudioState{-1, 1.0f, emitter});
                    });
                }
            }
        }
        if (track->type == TrackType_ClipMask) {
            for (CSequenceBaseTrack* child = track->firstChild; child != nullptr; child = child->next) {
                if (child->type == TrackType_ClipMaskMask) {
                    CreateEmittersFor(self, child, depth);
                    break;
                }
            }
            for (CSequenceBaseTrack* child = track->firstChild; child != nullptr; child = child->next) {
                if (child->type == TrackType_ClipMaskSubject) {
                    CreateEmittersFor(self, child, depth);
                    break;
                }
            }
        }
        if (track->type == TrackType_Sequence) {
            NestedSequences(track, depth, [&](CSequenceBaseTrack* first, int32_t deeper) {
                CreateEmittersFor(self, first, deeper);
                return true;
            });
        }
        CreateEmittersFor(self, track->firstChild, depth);
    }
}

} // namespace

void Sequence_NoteTooDeep()
{
    static bool told = false;
    if (told) return;
    told = true;
    DebugConsole.Output("Sequence nesting deeper than %d sequences: the deeper ones are not played\n",
                        SequenceEval_MaxNesting);
}

void CSequenceInstance::CreateTrackInstances(CSequenceBaseTrack* first, int32_t object, int32_t replacement,
                                             int32_t layer)
{
    CreateInstancesFor(this, first, object, replacement, layer, 0);
}

void CSequenceInstance::OverrideObject(int32_t object, int32_t replacement)
{
    CSequence* sequence = CSequenceManager::GetSequence(this->sequence);
    if (sequence == nullptr) return;
    // Paths are absolute: an override a script makes in the middle of a
    // walk (a Create event) starts from an empty stack.
    const SequenceTrackStackStash stash;
    SequenceTrackStackScope pushed(sequence);
    CreateTrackInstances(sequence->firstTrack, object, replacement, -1);
}

void CSequenceInstance::CreateAudioEmitters(CSequenceBaseTrack* first)
{
    CreateEmittersFor(this, first, 0);
}

void CSequenceInstance::SetInstancesControlled(bool controlled)
{
    if (!controlled) {
        ReleaseInstances();
        return;
    }
    for (int32_t i = 0; i < instanceStates->Capacity(); ++i) {
        const InstanceStateMap::Cell* cell = instanceStates->CellAt(i);
        if (!InstanceStateMap::IsUsed(*cell) || cell->value.instanceId < 0) continue;
        if (CInstance* instance = FindInstanceById(cell->value.instanceId)) {
            instance->m_Instflags |= INSTANCE_FLAG_IN_SEQUENCE | (1u << 23);
            instance->m_pSequenceInstance = this;
            GC_WriteBarrier(instance, this);
        }
    }
}

void CSequenceInstance::Pause()
{
    if (paused) return;
    paused = 1;
    for (int32_t i = 0; i < audioStates->Capacity(); ++i) {
        const AudioStateMap::Cell* cell = audioStates->CellAt(i);
        if (!AudioStateMap::IsUsed(*cell) || cell->value.sound < 0) continue;
        if (!Audio_SoundIsPaused(cell->value.sound)) Audio_SoundPause(cell->value.sound);
    }
    SetInstancesControlled(false);
}

void CSequenceInstance::Play()
{
    if (!paused) return;
    paused = 0;
    for (int32_t i = 0; i < audioStates->Capacity(); ++i) {
        const AudioStateMap::Cell* cell = audioStates->CellAt(i);
        if (!AudioStateMap::IsUsed(*cell) || cell->value.sound < 0) continue;
        if (Audio_SoundIsPaused(cell->value.sound)) Audio_SoundResume(cell->value.sound);
    }
}

void CSequenceManager::Pause(CSequenceInstance* instance)
{
    if (instance != nullptr) instance->Pause();
}

void CSequenceManager::Resume(CSequenceInstance* instance)
{
    if (instance != nullptr) instance->Play();
}

bool Sequence_BindScripts()
{
    for (int32_t s = 0; s < CSequenceManager::SequenceCapacity(); ++s) {
        CSequence* sequence = CSequenceManager::GetSequence(s);
        if (sequence == nullptr) continue;
        for (int32_t i = 0; i < sequence->eventBindings->Capacity(); ++i) {
            const IntBindingMap::Cell* cell = sequence->eventBindings->CellAt(i);
            if (!IntBindingMap::IsUsed(*cell) || cell->key < 0 || cell->key >= SequenceEvent_Count) continue;
            RValue method{};
            method.SetUnset();
            if (!Method_MakeForFunctionId(&method, cell->value, nullptr, nullptr)) continue;
            if (Method_FromValue(&method) != nullptr) sequence->AddValue(SequenceEvent_MemberNames[cell->key], &method, 0);
            method.Free();
        }
        IKeyframeStore* moments = sequence->momentKeyframes;
        for (int32_t k = 0; moments != nullptr && k < moments->GetKeyframeCount(); ++k) {
            CMomentEventKey* key = nullptr;
            ChannelMap_ForEach(moments->At(k)->channels, [&](int32_t, CTrackKeyBase* each) {
                if (key == nullptr && each != nullptr) key = static_cast<CMomentEventKey*>(each);
            });
            if (key == nullptr || key->event == nullptr) continue;
            int32_t id = -1;
            if (Function_Find(key->event, &id)) {
                RValue method{};
                method.SetUnset();
                if (Method_MakeForFunctionId(&method, id, nullptr, nullptr)) {
                    key->AddValue("event", &method, 0);
                    if (CScriptRef* ref = Method_FromValue(&method)) GC_WriteBarrier(key, ref);
                }
                method.Free();
            }
            key->SetEvent(nullptr);
        }
    }
    return true;
}
