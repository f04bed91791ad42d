// Broadcast messages, moments and the sequence event methods.
//
// Scripts run between collecting a key and acting on it (Create events of
// instance tracks, earlier broadcasts and moments), and they may edit
// keyframe stores, destroy sequence instances and run the collector. So the
// pending lists hold nothing a collection could free under them: a message
// entry keeps copies of its texts, taken when the key is collected, and a
// moment entry names its instance by id and its keyframe only by address,
// which is used after it is found again in the live sequence's store.

#include "engine/Files/Sequence/Sequence_Events.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/Sprite/Sprite_Frame.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"

namespace {

constexpr int32_t EventSubkind_BroadcastMessage = 76;
constexpr int32_t EventSubkind_AsyncSystem = 75;

struct PendingMessage {
    std::vector<std::string> texts;
    int32_t id;
};
struct PendingMoment {
    int32_t instanceId;
    // Never followed, only compared with the instance the id finds later, so an id that now
    // belongs to a different instance is noticed.
    const CSequenceInstance* instance;
    const CKeyframeBase* keyframe;
};

// Dispatching leaves these lists filled. The two sequence lists are emptied together by
// Sequence_ClearPending, the sprite list separately by Sprite_ClearPendingMessages.
std::vector<PendingMessage> SequenceMessages;
std::vector<PendingMoment> SequenceMoments;
std::vector<PendingMessage> SpriteMessages;

// The texts of a keyframe's first channel that holds data.
std::vector<std::string> MessagesOf(const CKeyframeBase* keyframe)
{
    std::vector<std::string> texts;
    CMessageEventKey* first = nullptr;
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (first == nullptr && key != nullptr) first = static_cast<CMessageEventKey*>(key);
    });
    // A keyframe without data yields no texts. Its entry is still queued, but dispatch posts
    // nothing for it.
    if (first == nullptr) return texts;
    // A null text becomes an empty string, because constructing a std::string from a null pointer
    // is undefined.
    for (int32_t i = 0; i < first->messageCount; ++i) texts.emplace_back(first->messages[i] != nullptr ? first->messages[i] : "");
    return texts;
}

// The keys crossed in travel order, as index ranges of a store.
template <class Visit>
void ForEachCrossed(const IKeyframeStore* store, int32_t loopMode, float step, float length, float previous,
                    float current, float direction, bool wrapped, Visit&& visit)
{
    // The crossed keys come back as up to two ranges, and a negative end marks a range as unused.
    // A step of 0.5 is passed on as its inverse, 2; a step of 0 is passed as 0 to avoid dividing
    // by zero.
    int32_t first[2], last[2];
    if (!store->FindCrossedKeys(loopMode, step > 0.0f ? 1.0f / step : 0.0f, length, previous, current, direction,
                                first, last, true, wrapped))
        return;
    for (int32_t r = 0; r < 2; ++r) {
        if (first[r] < 0 || last[r] < 0) continue;
        // A range may run downward, which keeps travel order when playing backwards: first 5 and
        // last 3 visits 5, 4, 3.
        const int32_t by = first[r] <= last[r] ? 1 : -1;
        for (int32_t i = first[r];; i += by) {
            visit(store->At(i));
            // The end is tested after the visit, so both ends are included and a range with first
            // equal to last visits its one key.
            if (i == last[r]) break;
        }
    }
}

// Step c of one update and the direction the crossing is looked for in.
float StepOf(const CSequence* sequence, double fps, float multiplier, float direction, float* crossingDirection)
{
    // Speed type 0 is a rate per second and is divided by the frame rate; otherwise the speed
    // already counts per update. The returned step is never negative, as the sign moves into the
    // direction: speed -30 at 60 fps with multiplier 1 and direction 1 gives step 0.5 and crossing
    // direction -1.
    double c = sequence->playbackSpeed;
    if (sequence->playbackSpeedType == 0 && fps != 0.0) c /= fps;
    if (multiplier != 0.0f) c *= multiplier;
    *crossingDirection = c < 0.0 ? -direction : direction;
    return static_cast<float>(c < 0.0 ? -c : c);
}

void Collect(CSequenceInstance* instance, CSequence* sequence, const IKeyframeStore* store, double fps,
             bool moments, int32_t elementId)
{
    if (instance == nullptr || sequence == nullptr || store == nullptr || store->GetKeyframeCount() == 0) return;
    float direction = 0;
    const float step = StepOf(sequence, fps, instance->speedScale, instance->headDirection, &direction);
    // The search spans prevHead to headPosition, so the instance must already have made this
    // update's move, with `wrapped` set to match, before its keys are collected.
    ForEachCrossed(store, sequence->loopmode, step, sequence->length, instance->prevHead, instance->headPosition,
                   direction, instance->wrapped != 0, [&](const CKeyframeBase* keyframe) {
                       if (moments) {
                           SequenceMoments.push_back({instance->id, instance, keyframe});
                       } else {
                           // The texts are copied now, while the keyframe is known to exist;
                           // scripts run before dispatch may delete it.
                           SequenceMessages.push_back({MessagesOf(keyframe), elementId});
                       }
                   });
}

// Clears a method's bound self and calls it with the instance as self and
// other; the result is dropped.
void CallMethod(RValue* method, CSequenceInstance* instance)
{
    // A value that holds no method is ignored, so callers may pass whatever a member contains.
    CScriptRef* ref = Method_FromValue(method);
    if (ref == nullptr) return;
    ref->m_BoundSelf.Free();
    ref->m_BoundSelf.SetUnset();
    RValue result{};
    // The result starts out unset, so freeing it is valid even when the method returns nothing.
    result.SetUnset();
    CInstance* self = Object_AsInstance(instance);
    Method_InvokeWithArgs(self, self, &result, method, 0, nullptr);
    result.Free();
}

// Posts one full round per text, not per entry: a key with two texts makes two maps, one after the
// other, and each goes first to the sequence methods of the current room and then to the objects
// that handle the event.
void Dispatch(std::vector<PendingMessage>& list, const char* eventType)
{
    // Entries appended by the scripts this dispatch runs are posted too;
    // the list is read by index since it may grow.
    for (size_t e = 0; e < list.size(); ++e) {
        // Copies, not references: a script that appends an entry can make the vector reallocate,
        // which would leave a reference into it dangling.
        const std::vector<std::string> texts = list[e].texts;
        const int32_t id = list[e].id;
        for (const std::string& text : texts) {
            const int32_t map = CreateDsMap(3, "event_type", 0.0, eventType, "element_id", static_cast<double>(id),
                                            nullptr, "message", 0.0, text.c_str());
            // Remembered by serial: a script may destroy the map and make
            // another that lands in the same slot (even at the same
            // address), which is not ours to free.
            const CDS_Map* made = DsMap_Get(map);
            const uint64_t serial = made != nullptr ? made->m_Serial : 0;
            EventContext.event_data = map;
            CSequenceManager::CallRoomEventMethods(CurrentRoom, EventKind_OtherEvent, EventSubkind_BroadcastMessage);
            // The stamp bars instances that arrive during this round. If it is 100, the counter
            // moves on to 101, and an instance carrying 101 is skipped below.
            const uint64_t stamp = Instance_UpdateCounter++;
            int32_t count = 0;
            const int32_t* objects = ObjectLists_Get(EventKind_OtherEvent, EventSubkind_BroadcastMessage, &count);
            for (int32_t i = 0; i < count; ++i) {
                CObject* object = Object_Find(objects[i]);
                if (object == nullptr) continue;
                // The instances are gathered before any event runs, since a handler may create or
                // destroy instances and so change the linked list under the walk.
                std::vector<CInstance*> targets;
                for (ObjectInstanceNode* node = object->m_Instances.head; node != nullptr; node = node->next)
                    targets.push_back(node->instance);
                for (CInstance* instance : targets) {
                    // Bit 20 covers deferred destruction; the others removal
                    // and deactivation.
                    if (!instance->IsLive() || instance->m_CreationCounter > stamp) continue;
                    Instance_PerformObjectEvent(instance, instance, instance->i_objectindex, EventKind_OtherEvent,
                                                EventSubkind_BroadcastMessage);
                }
            }
            // Looked up again by index because `made` may no longer point to a map. If a script
            // already destroyed it, the lookup finds nothing or another serial, and nothing is
            // destroyed here.
            const CDS_Map* now = DsMap_Get(map);
            if (made != nullptr && now != nullptr && now->m_Serial == serial) DsMap_Destroy(map);
            EventContext.event_data = -1;
        }
    }
}

} // namespace

// ---- collection ----------------------------------------------------------------------------

void Sequence_CollectMessages(CSequenceInstance* instance, CSequence* sequence, int32_t elementId, double fps)
{
    // Tested here because the store is read from the sequence before Collect can make its own
    // check; a null instance is left to Collect.
    if (sequence == nullptr) return;
    Collect(instance, sequence, sequence->messageEventKeyframes, fps, false, elementId);
}

void Sequence_CollectMoments(CSequenceInstance* instance, CSequence* sequence, int32_t elementId, double fps)
{
    if (sequence == nullptr) return;
    Collect(instance, sequence, sequence->momentKeyframes, fps, true, elementId);
}

void Sprite_CollectBroadcastMessages(CSequence* spriteSequence, int32_t id, double fps, float multiplier,
                                     float direction, float previous, float current)
{
    if (spriteSequence == nullptr) return;
    const IKeyframeStore* store = spriteSequence->messageEventKeyframes;
    if (store == nullptr || store->GetKeyframeCount() == 0) return;
    float crossing = 0;
    const float step = StepOf(spriteSequence, fps, multiplier, direction, &crossing);
    // Sprites have no sequence instance, so the caller supplies the positions, direction and
    // multiplier, and the crossing is always searched as not wrapped.
    ForEachCrossed(store, spriteSequence->loopmode, step, spriteSequence->length, previous, current, crossing, false,
                   [&](const CKeyframeBase* keyframe) { SpriteMessages.push_back({MessagesOf(keyframe), id}); });
}

void Sequence_ClearPending()
{
    SequenceMessages.clear();
    SequenceMoments.clear();
}

int32_t Sequence_PendingMessageCount()
{
    return static_cast<int32_t>(SequenceMessages.size());
}

const char* Sequence_PendingMessageText(int32_t entry)
{
    // An entry out of range and an entry without texts both give null, so a caller can't tell them
    // apart from the result.
    if (entry < 0 || static_cast<size_t>(entry) >= SequenceMessages.size()) return nullptr;
    const std::vector<std::string>& texts = SequenceMessages[static_cast<size_t>(entry)].texts;
    // Only the first text is returned, and the pointer leads into the pending list, so it must not
    // be kept once the list is cleared or grows.
    return texts.empty() ? nullptr : texts[0].c_str();
}

int32_t Sequence_PendingMomentCount()
{
    return static_cast<int32_t>(SequenceMoments.size());
}

int32_t Sprite_PendingMessageCount()
{
    return static_cast<int32_t>(SpriteMessages.size());
}

// ---- dispatch ------------------------------------------------------------------------------

void Sequence_DispatchBroadcastMessages()
{
    Dispatch(SequenceMessages, "sequence event");
}

void Sprite_DispatchBroadcastMessages()
{
    // The entries stay in the list, so a second dispatch posts them again unless
    // Sprite_ClearPendingMessages runs in between.
    Dispatch(SpriteMessages, "sprite event");
}

void Sprite_ClearPendingMessages()
{
    SpriteMessages.clear();
}

void Sequence_CallMoments()
{
    // The size is read anew each round and the entry is copied, since a moment's script may add
    // entries and move the vector's storage.
    for (size_t i = 0; i < SequenceMoments.size(); ++i) {
        const PendingMoment entry = SequenceMoments[i];
        CSequenceInstance* instance = CSequenceManager::GetInstance(entry.instanceId);
        // The id alone isn't enough: an earlier moment may have destroyed the instance, and
        // another could answer to the same id. Such an entry is dropped.
        if (instance == nullptr || instance != entry.instance) continue;
        // Taken from the instance as it is now, so if a script gave it another sequence, the old
        // keyframe isn't found in the new store and the moment is dropped.
        CSequence* sequence = CSequenceManager::GetSequence(instance->sequence);
        if (sequence == nullptr || sequence->momentKeyframes == nullptr) continue;
        const IKeyframeStore* store = sequence->momentKeyframes;
        CKeyframeBase* keyframe = nullptr;
        for (int32_t k = 0; k < store->GetKeyframeCount() && keyframe == nullptr; ++k) {
            // The remembered address is only compared. What is used afterwards is the pointer from
            // the live store, so a keyframe removed since collection is never read.
            if (store->At(k) == entry.keyframe) keyframe = store->At(k);
        }
        if (keyframe == nullptr) continue;
        CTrackKeyBase* first = nullptr;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (first == nullptr && key != nullptr) first = key;
        });
        if (first == nullptr) continue;
        // The method is read at call time, so a script that changed it after the key was crossed
        // gets the new one called.
        RValue* event = ZQObjectBase_FindSlotByName(first, "event");
        if (event == nullptr || Method_FromValue(event) == nullptr) continue;
        // The call works on its own value because the script may overwrite or remove the member
        // that `event` points to.
        RValue method{};
        method.CopyConstruct(*event);
        CallMethod(&method, instance);
        method.Free();
    }
}

// ---- event methods -------------------------------------------------------------------------

void CSequenceManager::CallEventMethod(CSequenceInstance* instance, int32_t type, int32_t subtype)
{
    // The name stays null for any pair without a method, such as type 3 with subtype 5, and the
    // call then ends below without touching the sequence.
    const char* name = nullptr;
    switch (type) {
    case 0: name = "event_create"; break;
    case 1: name = "event_destroy"; break;
    case 3: name = subtype == 0 ? "event_step" : subtype == 1 ? "event_step_begin" : subtype == 2 ? "event_step_end" : nullptr; break;
    case 12: name = "event_clean_up"; break;
    case 7:
        name = subtype == EventSubkind_AsyncSystem       ? "event_async_system"
               : subtype == EventSubkind_BroadcastMessage ? "event_broadcast_message"
                                                          : nullptr;
        break;
    default: break;
    }
    if (name == nullptr || instance == nullptr) return;
    CSequence* sequence = GetSequence(instance->sequence);
    if (sequence == nullptr) return;
    // The method belongs to the sequence, so all instances playing it share one; the instance is
    // passed as self to tell them apart.
    RValue* member = ZQObjectBase_FindSlotByName(sequence, name);
    if (member == nullptr || Method_FromValue(member) == nullptr) return;
    RValue method{};
    method.CopyConstruct(*member);
    CallMethod(&method, instance);
    method.Free();
}

void CSequenceManager::CallRoomEventMethods(CRoom* room, int32_t type, int32_t subtype)
{
    if (room == nullptr) return;
    // The list may change under the scripts; ids are read by index and each
    // element is looked up again.
    for (int32_t i = 0; i < room->m_SequenceElements.count; ++i) {
        const int32_t id = room->m_SequenceElements.ids[i];
        CLayerElement* element = Layer_FindElement(room, id, nullptr);
        if (element == nullptr || element->Kind() != LayerElement_Sequence) continue;
        CSequenceInstance* instance = GetInstance(static_cast<CLayerSequenceElement*>(element)->m_InstanceID);
        // Checked right before the call, so an instance that an earlier method paused or finished
        // in this same pass gets no event.
        if (instance == nullptr || instance->paused || instance->finished) continue;
        CallEventMethod(instance, type, subtype);
    }
}

void CSequenceManager::UpdateRoom(CRoom* room)
{
    if (room == nullptr) return;
    // Must come before the elements update: dispatch doesn't empty the lists, so last update's
    // messages and moments would otherwise be acted on again.
    Sequence_ClearPending();
    for (int32_t i = 0; i < room->m_SequenceElements.count; ++i) {
        CLayerElement* element = Layer_FindElement(room, room->m_SequenceElements.ids[i], nullptr);
        if (element == nullptr || element->Kind() != LayerElement_Sequence) continue;
        UpdateElement(static_cast<CLayerSequenceElement*>(element), false);
    }
    // Both run after the loop, so their scripts see every element already updated. Messages go
    // first; their handlers may edit keyframes or destroy instances, which Sequence_CallMoments
    // allows for by looking each one up again.
    Sequence_DispatchBroadcastMessages();
    Sequence_CallMoments();
}

// ---- the frame's entries ---------------------------------------------------------------------

void Sequence_CallRoomEventMethods(int32_t type, int32_t subtype)
{
    // CurrentRoom may be null here, in which case the call does nothing.
    CSequenceManager::CallRoomEventMethods(CurrentRoom, type, subtype);
}

void Sequence_UpdateRoom()
{
    CSequenceManager::UpdateRoom(CurrentRoom);
}
