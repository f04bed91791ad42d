// An instance's posed skeleton: tracks driven by frame numbers, skins and
// custom attachments, bone and slot access through ds_maps, bounds, and the
// animation events that reach the instance as event Other 59.

#include "engine/Files/Animation/SkeletonInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Attachments.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_Queries.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/Mutex.h"

// Poses an instance's skeleton from frame numbers and answers questions about the result. Update
// turns the distance from the last frame into seconds, advances or rewinds the animation state,
// applies it to the skeleton and calls RefreshWorld, which computes the bone transforms and two
// sets of bounds. m_bounds ignores the image angle; m_boundsRotated is turned by it, relative to
// the instance's position, and the collision tests read it. Animation events come back through the
// listener while Update applies the state, and are passed on only when the pose belongs to
// CurrentInstance, which SyncToInstance sets around the call. Custom attachments and their atlases
// are owned in two vectors that share indexes.
CInstance* CurrentInstance = nullptr;

// The state listener: animation events reach the instance being stepped.
void Skeleton_OnAnimationEvent(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event);

namespace {

constexpr int32_t kEventKindOther = 7;
constexpr float kPi = 3.14159265358979323846f;

// Seconds one frame lasts. A sprite speed that is not a positive finite
// number would make it infinite: the game speed stands in.
double SecondsPerFrame(const CSprite* sprite)
{
    double fps = GameSpeed_GetFPS();
    // Written as a negated test so that NaN, which fails a comparison, also falls back to 30.
    if (!(fps > 0) || !std::isfinite(fps)) fps = 30;
    // With speed type 1, or no sprite, a frame lasts one game step: 1/60 s at a game speed of 60.
    // Otherwise the sprite's speed counts frames per second, so 15 gives 1/15 s.
    if (sprite == nullptr || sprite->playbackSpeedType == 1) return 1.0 / fps;
    const double speed = sprite->playbackSpeed;
    if (!(speed > 0) || !std::isfinite(speed)) return 1.0 / fps;
    return 1.0 / speed;
}

// The game speed truncated to an integer (0 or less gives 0).
double WholeGameSpeed()
{
    // 59.94 becomes 59. Infinity survives trunc, hence the finite test below, and NaN fails the
    // comparison with 0.
    const double fps = std::trunc(GameSpeed_GetFPS());
    return fps > 0 && std::isfinite(fps) ? fps : 0;
}

// Copies the text, and turns null into an empty string so the result can be printed or passed on.
std::string NameOr(const char* name) { return name != nullptr ? name : ""; }

// Returns a string value that the caller must Free; the three map helpers below do so.
RValue MakeKey(const char* key)
{
    RValue v{};
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    RValue_AssignString(&v, key);
    return v;
}

// A number the map holds under key; false when the key is absent.
bool MapNumber(CDS_Map* map, const char* key, float* out)
{
    RValue k = MakeKey(key);
    DsMapEntry* e = map->Find(k);
    k.Free();
    // Leaves *out as it was, so callers load the current value first and an absent key means no
    // change.
    if (e == nullptr) return false;
    *out = static_cast<float>(RValue_AsReal(e->value));
    return true;
}

// Only the key needs freeing afterwards, since the value is a plain number.
void MapPutNumber(CDS_Map* map, const char* key, double value)
{
    RValue k = MakeKey(key);
    RValue v{};
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.AssignReal(value);
    map->Replace(k, v);
    k.Free();
}

void MapPutText(CDS_Map* map, const char* key, const char* text)
{
    // Key and value are both strings here, so both are released after Replace.
    RValue k = MakeKey(key);
    RValue v = MakeKey(text);
    map->Replace(k, v);
    k.Free();
    v.Free();
}

// Takes the cosine and sine ready made, so a loop over many vertices computes them once. With c =
// 0 and s = 1, the point (1, 0) becomes (0, 1). Both results are worked out before either
// coordinate is overwritten.
void RotatePoint(float& x, float& y, float c, float s)
{
    const float nx = x * c - y * s;
    const float ny = x * s + y * c;
    x = nx;
    y = ny;
}

} // namespace

// ---- skin objects ----------------------------------------------------------------------

CSkeletonSkin::CSkeletonSkin(spSkin* skin, bool ownsSkin)
    : ZQObjectBase(ZQOBJECT_KIND_SKELETON_SKIN), m_pSkin(skin), m_OwnsSkin(ownsSkin)
{
}

// Disposes the runtime skin only when this object owns it, as one built by CreateSkin does.
// ClearWeakRefs may already have disposed it and left null, which keeps it from being disposed
// twice.
CSkeletonSkin::~CSkeletonSkin()
{
    if (m_OwnsSkin && m_pSkin != nullptr) spSkin_dispose(m_pSkin);
    m_pSkin = nullptr;
}

// Deletes the object itself, so the caller must not touch it after this returns.
void CSkeletonSkin::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

// The base part is handed over through the lists, but the object and a skin it owns are gone as
// soon as this returns.
void CSkeletonSkin::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

// Gives up the skin before the object is deleted. The null pointer left behind makes SetSkin
// refuse this object and the destructor skip the disposal.
void CSkeletonSkin::ClearWeakRefs()
{
    ZQObjectBase::ClearWeakRefs();
    if (m_OwnsSkin && m_pSkin != nullptr) spSkin_dispose(m_pSkin);
    m_pSkin = nullptr;
}

// ---- events ------------------------------------------------------------------------------

void Skeleton_OnAnimationEvent(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event)
{
    // The runtime calls the listener for starts, ends and other track changes too; only events
    // keyed in an animation go further.
    if (type != SP_ANIMATION_EVENT || event == nullptr || event->data == nullptr || state == nullptr) return;
    // SetSkeletonData stored the owning CSkeletonInstance in rendererObject.
    auto* self = static_cast<CSkeletonInstance*>(state->rendererObject);
    // Update sets an event instance only while it poses the instance being stepped. Outside that
    // window the event is dropped.
    if (self == nullptr || self->EventInstance() == nullptr) return;
    CInstance* instance = self->EventInstance();
    // A string given on the event's key overrides the default in the event's data. The copy does
    // not depend on the event staying alive.
    const std::string text = event->hasString ? event->stringValue : event->data->stringValue;
    // The arguments come in threes: key, number, text. A null text makes the entry a number;
    // otherwise the text is stored and the 0.0 is only a filler.
    const int map = CreateDsMap(5, "name", 0.0, event->data->name.c_str(), "track",
                                static_cast<double>(entry != nullptr ? entry->trackIndex : 0), nullptr, "integer",
                                static_cast<double>(event->intValue), nullptr, "float",
                                static_cast<double>(event->floatValue), nullptr, "string", 0.0, text.c_str());
    // The map is destroyed afterwards only while the slot still holds the map
    // made here: a script that destroyed it may have made another in its slot,
    // perhaps in the same memory, so the map's serial tells them apart.
    const CDS_Map* made = DsMap_Get(map);
    // Read before the script runs, because the script may destroy the map and leave this pointer
    // dangling. After the event the pointer is only compared with null.
    const uint64_t serial = made != nullptr ? made->m_Serial : 0;
    // The script finds the map through event_data, so it is set just before the event and reset to
    // -1 afterwards.
    EventContext.event_data = map;
    Instance_PerformEvent(instance, instance, kEventKindOther, SkeletonEvent_AnimationEvent);
    {
        // Held over both the lookup and the destruction, so the slot cannot change hands between
        // the serial check and the destroy.
        MutexGuard lock(DsMutex_Get());
        const CDS_Map* now = DsMap_Get(map);
        if (made != nullptr && now != nullptr && now->m_Serial == serial) DsTable_Destroy(DS_KIND_MAP, map);
    }
    EventContext.event_data = -1;
}

// ---- life ----------------------------------------------------------------------------------

CSkeletonInstance::CSkeletonInstance(CSkeletonSprite* sprite) : m_sprite(sprite)
{
    // Without a sprite or its data the instance stays empty, which is why the methods test
    // m_skeleton, m_state or m_data before use.
    if (sprite != nullptr && sprite->GetData() != nullptr) SetSkeletonData(sprite->GetData());
}

// Builds the skeleton, the mix table, the animation state and the bounds for data. It disposes of
// no earlier objects, so it belongs on an instance that holds none yet. The data itself is only
// pointed at, and the destructor does not free it.
void CSkeletonInstance::SetSkeletonData(spSkeletonData* data)
{
    m_data = data;
    // A new skeleton has never been posed: the first update poses it
    // whatever the frame.
    m_force = true;
    m_skeleton = spSkeleton_create(data);
    // A failed creation stops here and leaves the later members unset; the null tests elsewhere
    // then turn the methods into no-ops.
    if (m_skeleton == nullptr) return;
    m_stateData = spAnimationStateData_create(data);
    if (m_stateData == nullptr) return;
    m_state = spAnimationState_create(m_stateData);
    if (m_state == nullptr) return;
    // The listener and its way back to this object are wired up before the first animation is set.
    m_state->rendererObject = this;
    m_state->listener = Skeleton_OnAnimationEvent;
    // The first animation in the data loops on track 0 until SetAnimation chooses another. Data
    // without animations leaves the track empty.
    if (!data->animations.empty()) {
        m_current = data->animations.front();
        spAnimationState_setAnimation(m_state, 0, m_current, 1);
    }
    // The skin goes on before the slots are reset, because the setup pose finds its attachments
    // through the skin.
    if (data->defaultSkin != nullptr) spSkeleton_setSkin(m_skeleton, data->defaultSkin);
    spSkeleton_setSlotsToSetupPose(m_skeleton);
    // Two sets are kept because RefreshWorld turns the vertices of the second one in place.
    m_bounds = spSkeletonBounds_create();
    m_boundsRotated = spSkeletonBounds_create();
}

// Undoes SetSkin: takes the skin off the skeleton and gives back the counted reference. Does
// nothing when no skin object is held.
void CSkeletonInstance::ReleaseHeldSkin()
{
    if (m_heldSkin == nullptr) return;
    // The skeleton must let go first, since the skin may be freed once its object has lost its
    // last reference.
    if (m_skeleton != nullptr && m_skeleton->skin == m_heldSkin->m_pSkin) spSkeleton_setSkin(m_skeleton, nullptr);
    // When two instances hold the skin, the first release takes the count from 2 to 1 and the
    // object stays in the container. The second reaches 0 and removes it.
    if (--m_heldSkin->m_RefCount <= 0) {
        m_heldSkin->m_RefCount = 0;
        ObjectContainer_Remove(m_heldSkin);
    }
    m_heldSkin = nullptr;
}

CSkeletonInstance::~CSkeletonInstance()
{
    // Comes first because it still reads and changes the skeleton.
    ReleaseHeldSkin();
    // The state points at its mix table, so it is disposed before the table.
    if (m_state != nullptr) spAnimationState_dispose(m_state);
    if (m_stateData != nullptr) spAnimationStateData_dispose(m_stateData);
    if (m_bounds != nullptr) spSkeletonBounds_dispose(m_bounds);
    if (m_boundsRotated != nullptr) spSkeletonBounds_dispose(m_boundsRotated);
    if (m_skeleton != nullptr) spSkeleton_dispose(m_skeleton);
    // Custom attachments go after the skeleton whose slots may show them, and each one before the
    // atlas whose region it points at.
    for (size_t i = 0; i < m_custom.size(); ++i) {
        spAttachment_dispose(m_custom[i]);
        spAtlas_dispose(m_customAtlases[i]);
    }
}

// Rebuilds source's look on this instance, in an order that matters: data, animation, skin, custom
// attachments, the attachment shown in each slot, mixes, then the pose. A source without skeleton
// data changes nothing.
void CSkeletonInstance::CopyFrom(const CSkeletonInstance* source)
{
    if (source == nullptr || source->m_data == nullptr) return;
    m_sprite = source->m_sprite;
    SetSkeletonData(source->m_data);
    if (m_skeleton == nullptr || m_state == nullptr) return;
    if (source->m_state != nullptr && !source->m_state->tracks.empty()) {
        // Only the animation on track 0 is carried over, and it is set to loop. With no current
        // entry the name is null and SetAnimation takes the first animation.
        const spTrackEntry* entry = spAnimationState_getCurrent(source->m_state, 0);
        const char* name = entry != nullptr && entry->animation != nullptr ? entry->animation->name.c_str() : nullptr;
        SetAnimation(name, true, nullptr);
    }
    if (source->m_heldSkin != nullptr) {
        // The skin object is shared, so it gains a reference. The source's own hold means it is in
        // the container already.
        m_heldSkin = source->m_heldSkin;
        ++m_heldSkin->m_RefCount;
        if (m_skeleton->skin != m_heldSkin->m_pSkin) {
            spSkeleton_setSkin(m_skeleton, m_heldSkin->m_pSkin);
            spSkeleton_setSlotsToSetupPose(m_skeleton);
        }
    } else {
        // A skin that comes from the skeleton data is found again by name; null selects the
        // default skin.
        const spSkin* worn = source->m_skeleton != nullptr ? source->m_skeleton->skin : nullptr;
        SetSkinByName(worn != nullptr ? worn->name.c_str() : nullptr);
    }
    // Custom attachments are built anew rather than shared, because each instance disposes of its
    // own. The texture id or page entry behind them is passed on unchanged.
    for (const spRegionAttachment* a : source->m_custom) {
        const auto* region = static_cast<const spAtlasRegion*>(a->rendererObject);
        const auto* holder = region != nullptr && region->page != nullptr
                                 ? static_cast<const SkeletonPageTexture*>(region->page->rendererObject)
                                 : nullptr;
        // Packs red into the low byte, then green, then blue. Red 1, green 0.5 and blue 0 give 255
        // | 127 << 8, which is 0x7FFF. Alpha travels separately as a float.
        const uint32_t colour = static_cast<uint32_t>(a->color.r * 255) | static_cast<uint32_t>(a->color.g * 255) << 8 |
                                static_cast<uint32_t>(a->color.b * 255) << 16;
        AddAttachment(a->name.c_str(), holder != nullptr ? holder->textureId : -1,
                      holder != nullptr ? holder->entry : nullptr, region != nullptr ? region->u : 0,
                      region != nullptr ? region->v : 0, region != nullptr ? region->u2 : 1,
                      region != nullptr ? region->v2 : 1, static_cast<int32_t>(a->width),
                      static_cast<int32_t>(a->height), a->x, a->y, a->scaleX, a->scaleY, a->rotation, colour,
                      a->color.a, false);
    }
    if (source->m_skeleton != nullptr) {
        // Both skeletons are built on the same data, so index i means the same slot in each. The
        // custom attachments had to be added above for this lookup by name to find them.
        for (size_t i = 0; i < m_data->slots.size() && i < source->m_skeleton->slots.size(); ++i) {
            const spAttachment* shown = source->m_skeleton->slots[i]->attachment;
            if (shown != nullptr) SetAttachment(m_data->slots[i]->name.c_str(), shown->name.c_str(), false);
        }
    }
    // Copied after SetAnimation, which therefore ran against the new instance's own mix table and
    // not the source's.
    if (source->m_stateData != nullptr) m_stateData->mixes = source->m_stateData->mixes;
    m_drawCollision = source->m_drawCollision;
    const spBone* root = source->m_skeleton != nullptr ? source->m_skeleton->root : nullptr;
    // Poses at the source's last frame and angle. The null instance keeps the update event from
    // being raised for the copy.
    Update(source->m_lastFrame, root != nullptr ? root->scaleX : 1, root != nullptr ? root->scaleY : 1,
           source->m_lastAngle, nullptr, nullptr);
    // With no remembered direction, the next Update takes the plain difference between frames and
    // does not read it as a wrap past the end.
    m_lastDirection = 0;
    m_force = false;
}

// ---- animation ---------------------------------------------------------------------------

bool CSkeletonInstance::SetAnimation(const char* name, bool loop, CInstance* instance)
{
    // The result says whether a blend began: it is false both when the animation cannot be set and
    // when the switch is immediate.
    if (m_data == nullptr || m_state == nullptr) return false;
    // A null name asks for the first animation in the data.
    spAnimation* animation = name == nullptr ? (m_data->animations.empty() ? nullptr : m_data->animations.front())
                                             : spSkeletonData_findAnimation(m_data, name);
    if (animation == nullptr) return false;
    const spTrackEntry* current = spAnimationState_getCurrent(m_state, 0);
    if (current != nullptr && current->animation != nullptr &&
        spAnimationStateData_getMix(m_stateData, current->animation, animation) == 0) {
        // With no mix time between the two animations, the empty animation goes in between, so the
        // old one does not become the source of a blend.
        spAnimationState_setEmptyAnimation(m_state, 0, 0);
        // At image speed 0 the frame number does not move time on, so the state gets a millisecond
        // to take in the change.
        if (instance != nullptr && instance->i_imagespeed == 0) spAnimationState_update(m_state, 0.001f);
    }
    spTrackEntry* entry = spAnimationState_setAnimation(m_state, 0, animation, loop ? 1 : 0);
    m_current = animation;
    // An immediate switch starts at frame 0. m_lastFrame must follow, or the next Update would
    // measure its distance from a frame of the old animation. The force flag makes that Update
    // pose even if the frame number is the same.
    if (entry != nullptr && entry->mixDuration == 0) {
        m_lastFrame = 0;
        m_force = true;
        return false;
    }
    return entry != nullptr;
}

// Track 0 is tied to the frame number and goes through SetAnimation. Higher tracks run on the time
// Update feeds to the state, so m_current, m_lastFrame and m_force stay as they are, and the
// result is false even on success.
bool CSkeletonInstance::SetAnimationExt(const char* name, int32_t track, bool loop, CInstance* instance)
{
    if (track == 0) return SetAnimation(name, loop, instance);
    if (m_data == nullptr || m_state == nullptr || track < 0) return false;
    spAnimation* animation = name == nullptr ? (m_data->animations.empty() ? nullptr : m_data->animations.front())
                                             : spSkeletonData_findAnimation(m_data, name);
    if (animation == nullptr) return false;
    const spTrackEntry* current = spAnimationState_getCurrent(m_state, track);
    if (current != nullptr && current->animation != nullptr &&
        spAnimationStateData_getMix(m_stateData, current->animation, animation) == 0) {
        spAnimationState_setEmptyAnimation(m_state, track, 0);
        if (instance != nullptr && instance->i_imagespeed == 0) spAnimationState_update(m_state, 0.001f);
    }
    spAnimationState_setAnimation(m_state, track, animation, loop ? 1 : 0);
    return false;
}

void CSkeletonInstance::ClearTrack(int32_t track, bool withMix, float mixTime)
{
    if (m_state == nullptr || track < 0) return;
    // With a mix, the track fades to the empty animation over mixTime seconds. Without one the
    // track is dropped at once, and the skeleton keeps the pose it last had.
    if (withMix) {
        spAnimationState_setEmptyAnimation(m_state, track, mixTime);
    } else {
        spAnimationState_clearTrack(m_state, track);
    }
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float duration)
{
    // The pair is ordered: a mix from one animation to another does not apply to the way back.
    if (m_stateData != nullptr) spAnimationStateData_setMixByName(m_stateData, NameOr(from).c_str(), NameOr(to).c_str(), duration);
}

// Length in sprite frames, which can be fractional: 2 s at a sprite speed of 15 gives 30. The
// result is 0 when the track is empty or its animation has no length, and Update treats that case
// separately.
float CSkeletonInstance::GetFrameCount(int32_t track, const CSprite* sprite) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    if (entry == nullptr || entry->animation == nullptr) return 0;
    return static_cast<float>(entry->animation->duration / SecondsPerFrame(sprite));
}

float CSkeletonInstance::GetTrackFrame(int32_t track) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    if (entry == nullptr || entry->animation == nullptr) return 0;
    const float f = static_cast<float>(WholeGameSpeed());
    // Counted in whole game steps, not sprite frames. trackTime keeps growing while an animation
    // loops, so it is wrapped: 2.5 s into a 2 s animation at speed 60 is 150 modulo 120, or frame
    // 30.
    return FModPositive(entry->trackTime * f, entry->animation->duration * f);
}

float CSkeletonInstance::GetTrackLength(int32_t track) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    if (entry == nullptr || entry->animation == nullptr) return 0;
    // Uses the same unit as GetTrackFrame: 1.5 s at a game speed of 60 gives 90.
    return entry->animation->duration * static_cast<float>(WholeGameSpeed());
}

void CSkeletonInstance::SetTrackFrame(int32_t track, float frame)
{
    spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    const float f = static_cast<float>(WholeGameSpeed());
    // A game speed of 0 is refused because the frame is divided by it below.
    if (entry == nullptr || entry->animation == nullptr || f <= 0) return;
    // Frames past the end wrap round: frame 130 of a 120-frame track becomes 10, and at speed 60
    // that is 1/6 s.
    frame = FModPositive(frame, entry->animation->duration * f);
    entry->trackTime = frame / f;
    // Time set by hand raises no events for the frames jumped over.
    entry->trackLast = entry->trackTime;
    // The frame number Update is given may not have changed, and without this it would skip the
    // new pose.
    m_force = true;
}

bool CSkeletonInstance::IsTrackFinished(int32_t track) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    if (entry == nullptr || entry->animation == nullptr) return false;
    // A looping track never counts as finished, and neither does an empty one. Another track ends
    // when its time reaches the animation's duration.
    return !entry->loop && entry->trackTime >= entry->animation->duration;
}

bool CSkeletonInstance::IsTrackLooping(int32_t track) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    return entry != nullptr && entry->loop;
}

std::string CSkeletonInstance::GetTrackAnimationName(int32_t track) const
{
    const spTrackEntry* entry = m_state != nullptr ? spAnimationState_getCurrent(m_state, track) : nullptr;
    // The empty animation is only a filler put there by SetAnimation and ClearTrack, so it is
    // reported as no name.
    if (entry == nullptr || entry->animation == nullptr || entry->animation == spAnimationState_emptyAnimation())
        return std::string();
    return entry->animation->name;
}

float CSkeletonInstance::GetAnimationDuration(const char* name) const
{
    const spAnimation* a = m_data != nullptr ? spSkeletonData_findAnimation(m_data, NameOr(name).c_str()) : nullptr;
    if (a == nullptr) {
        DebugConsole.Output("WARNING: Could not find animation \"%s\"\n", NameOr(name).c_str());
        return 0;
    }
    // In seconds; GetAnimationFrames gives the same length in game steps.
    return a->duration;
}

int32_t CSkeletonInstance::GetAnimationFrames(const char* name) const
{
    const spAnimation* a = m_data != nullptr ? spSkeletonData_findAnimation(m_data, NameOr(name).c_str()) : nullptr;
    if (a == nullptr) {
        DebugConsole.Output("WARNING: Could not find animation \"%s\"\n", NameOr(name).c_str());
        return 0;
    }
    // Adding 0.5 rounds to the nearest step: 0.995 s at speed 60 is 59.7, which becomes 60.
    return static_cast<int32_t>(WholeGameSpeed() * a->duration + 0.5);
}

// Lists the frames at which the named event fires in the named animation. The result is false,
// with a warning, when nothing can be listed. frames is cleared only once an event timeline is
// found, so the earlier failures leave its contents alone.
bool CSkeletonInstance::GetEventFrames(const char* animation, const char* event, std::vector<double>* frames) const
{
    const std::string animationName = NameOr(animation), eventName = NameOr(event);
    const spAnimation* a = m_data != nullptr ? spSkeletonData_findAnimation(m_data, animationName.c_str()) : nullptr;
    if (a == nullptr) {
        DebugConsole.Output("WARNING: Could not find animation \"%s\"\n", animationName.c_str());
        return false;
    }
    if (a->timelines.empty()) {
        DebugConsole.Output("WARNING: Animation \"%s\" has no timelines\n", animationName.c_str());
        return false;
    }
    const spTimeline* events = nullptr;
    // If there are several event timelines, the last one is used.
    for (const spTimeline& t : a->timelines)
        if (t.type == SP_TIMELINE_EVENT) events = &t;
    if (events == nullptr) {
        DebugConsole.Output("WARNING: Could not find any events in animation \"%s\"\n", animationName.c_str());
        return false;
    }
    frames->clear();
    const double speed = GameSpeed_GetFPS();
    // An event keyed several times gives one entry for each key. Times are scaled by the
    // untruncated game speed and not rounded: 0.25 s at 60 gives 15.
    for (const spEvent& e : events->events)
        if (e.data != nullptr && e.data->name == eventName) frames->push_back(e.time * speed);
    if (frames->empty()) {
        DebugConsole.Output("WARNING: Could not find event with name \"%s\" in animation \"%s\"\n", eventName.c_str(),
                            animationName.c_str());
        return false;
    }
    return true;
}

// ---- skins and attachments ---------------------------------------------------------------

std::string CSkeletonInstance::GetSkinName() const
{
    return m_skeleton != nullptr && m_skeleton->skin != nullptr ? m_skeleton->skin->name : std::string();
}

void CSkeletonInstance::SetSkinByName(const char* name)
{
    // Runs before the name is compared, so a skin object that is being held comes off even if its
    // name matches the one asked for.
    ReleaseHeldSkin();
    if (m_skeleton == nullptr || m_data == nullptr) return;
    if (name == nullptr) {
        // With no default skin to fall back on, the skeleton keeps whatever it has after the
        // release above.
        if (m_data->defaultSkin == nullptr) return;
        name = m_data->defaultSkin->name.c_str();
    }
    // The skin is already worn. Returning here keeps the attachments that were put on slots by
    // hand, which the reset below would lose.
    if (m_skeleton->skin != nullptr && m_skeleton->skin->name == name) return;
    spSkeleton_setSkinByName(m_skeleton, name);
    // Makes the slots pick up the new skin's attachments. Custom attachments on show are dropped
    // from their slots too, though they remain in m_custom.
    spSkeleton_setSlotsToSetupPose(m_skeleton);
}

void CSkeletonInstance::SetSkin(CSkeletonSkin* skin)
{
    if (m_skeleton == nullptr || skin == nullptr || skin->m_pSkin == nullptr) return;
    // Wearing the same skin again must not count it twice or reset the slots.
    if (m_skeleton->skin == skin->m_pSkin) return;
    ReleaseHeldSkin();
    // The first reference enters the object in the container, and ReleaseHeldSkin takes it out
    // with the last. Each call that gets this far adds one reference, which the release gives
    // back.
    if (skin->m_RefCount == 0) ObjectContainer_Add(skin);
    ++skin->m_RefCount;
    m_heldSkin = skin;
    spSkeleton_setSkin(m_skeleton, skin->m_pSkin);
    spSkeleton_setSlotsToSetupPose(m_skeleton);
}

// Merges the named skins of the skeleton data into a new one. Unknown names are logged and
// skipped, so the result can be an empty skin.
CSkeletonSkin* CSkeletonInstance::CreateSkin(const char* name, const std::vector<std::string>& skins)
{
    spSkin* skin = spSkin_create(NameOr(name).c_str());
    for (const std::string& s : skins) {
        const spSkin* found = m_data != nullptr ? spSkeletonData_findSkin(m_data, s.c_str()) : nullptr;
        if (found == nullptr) {
            DebugConsole.Output("Skin %s not found in skeleton\n", s.c_str());
            continue;
        }
        spSkin_addSkin(skin, found);
    }
    // The object owns the merged skin and disposes of it. No instance wears it until SetSkin takes
    // a reference.
    return new CSkeletonSkin(skin, true);
}

spRegionAttachment* CSkeletonInstance::FindCustomAttachment(const char* name) const
{
    if (name == nullptr) return nullptr;
    // The first match is the only one, since AddAttachment either refuses a name already in use or
    // replaces its attachment.
    for (spRegionAttachment* a : m_custom)
        if (a->name == name) return a;
    return nullptr;
}

// Wraps a texture in a region attachment of its own and files it under name. It appears only when
// SetAttachment puts it on a slot, unless it replaces one that is already showing.
bool CSkeletonInstance::AddAttachment(const char* name, int32_t textureId, TexturePageEntry* entry, float u, float v,
                                      float u2, float v2, int32_t width, int32_t height, float x, float y,
                                      float xscale, float yscale, float rotation, uint32_t colour, float alpha,
                                      bool replace)
{
    if (m_data == nullptr || name == nullptr) return false;
    // Looked up before anything is allocated, so refusing a duplicate leaves nothing to clean up.
    spRegionAttachment* old = FindCustomAttachment(name);
    if (old != nullptr && !replace) {
        ReportRuntimeError("Custom attachment with name '%s' already exists", name);
        return false;
    }
    // A one-page, one-region atlas over the frame's texture rectangle.
    auto* atlas = new spAtlas();
    auto page = std::make_unique<spAtlasPage>();
    page->atlas = atlas;
    page->name = name;
    // The page and region are at least 1 by 1, while the attachment below keeps the width and
    // height it was given.
    page->width = std::max(width, 1);
    page->height = std::max(height, 1);
    auto* holder = new SkeletonPageTexture();
    holder->entry = entry;
    // A page entry takes precedence; the texture id counts only when there is none.
    holder->textureId = entry != nullptr ? -1 : textureId;
    // Marks the texture as not owned by this page, which only points at one made elsewhere.
    holder->borrowed = true;
    page->rendererObject = holder;
    auto region = std::make_unique<spAtlasRegion>();
    region->name = name;
    // A plain pointer, which stays valid because moving the unique_ptr into the atlas does not
    // move the page itself.
    region->page = page.get();
    region->width = region->originalWidth = std::max(width, 1);
    region->height = region->originalHeight = std::max(height, 1);
    region->u = u;
    region->v = v;
    region->u2 = u2;
    region->v2 = v2;
    atlas->pages.push_back(std::move(page));
    atlas->regions.push_back(std::move(region));
    // The loader finds its region by name, which is why the region and the path passed below both
    // use the attachment's name.
    spAttachmentLoader* loader = spAtlasAttachmentLoader_create(atlas);
    spSkin* first = m_data->skins.empty() ? nullptr : m_data->skins.front();
    auto* attachment = static_cast<spRegionAttachment*>(
        spAttachmentLoader_createAttachment(loader, first, SP_ATTACHMENT_REGION, name, name));
    // Only the loader goes; the atlas lives on, because the attachment refers to its region.
    spAttachmentLoader_dispose(loader);
    // An attachment being replaced has not been touched yet, so a failure leaves it in place.
    if (attachment == nullptr) {
        SkeletonAtlas_InstallHooks();
        spAtlas_dispose(atlas);
        return false;
    }
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = xscale;
    attachment->scaleY = yscale;
    attachment->rotation = rotation;
    attachment->width = static_cast<float>(width);
    attachment->height = static_cast<float>(height);
    // Red is in the low byte: 0x0000FF gives red 1, green 0 and blue 0.
    attachment->color = spColor{static_cast<float>(colour & 0xFF) / 255.0f,
                                static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                                static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha};
    // The corner offsets are computed from the position, scale, rotation and size, so this must
    // follow the assignments above.
    spRegionAttachment_updateOffset(attachment);
    if (old != nullptr) {
        // The attachment and its atlas sit at the same index in the two vectors, so one search
        // serves for both.
        const auto it = std::find(m_custom.begin(), m_custom.end(), old);
        const size_t at = static_cast<size_t>(it - m_custom.begin());
        if (m_skeleton != nullptr)
            for (spSlot* slot : m_skeleton->slots)
                if (slot->attachment == old) spSlot_setAttachment(slot, attachment);
        // The slots have been moved to the new attachment by now; disposing earlier would leave
        // them pointing at freed memory. The atlas goes after the attachment that refers to it.
        spAttachment_dispose(old);
        SkeletonAtlas_InstallHooks();
        spAtlas_dispose(m_customAtlases[at]);
        m_custom[at] = attachment;
        m_customAtlases[at] = atlas;
    } else {
        m_custom.push_back(attachment);
        m_customAtlases.push_back(atlas);
    }
    return true;
}

bool CSkeletonInstance::AddSpriteAttachment(const char* name, CSprite* sprite, int32_t frame, float xorigin,
                                            float yorigin, float xscale, float yscale, float rotation,
                                            uint32_t colour, float alpha, bool replace)
{
    if (sprite == nullptr) return false;
    const int32_t count = sprite->frameCount;
    // Only bitmap sprites with at least one frame have an image to attach.
    if (count <= 0 || sprite->GetKind() != SPRITE_KIND_BITMAP) {
        DebugConsole.Output("ERROR: Sprite '%s' is not valid for use as an attachment\n", sprite->GetName());
        return false;
    }
    // Wraps any frame number into range: with 4 frames, 5 becomes 1 and -1 becomes 3.
    frame = ((frame % count) + count) % count;
    TexturePageEntry* entry = sprite->GetPageEntry(frame);
    int32_t textureId = -1;
    float u = 0, v = 0, u2 = 1, v2 = 1;
    int32_t width = sprite->width, height = sprite->height;
    if (entry != nullptr) {
        if (entry->cropWidth != entry->untrimmedWidth || entry->cropHeight != entry->untrimmedHeight)
            DebugConsole.Output("WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n",
                                sprite->GetName());
        // The page holds the trimmed image, so the origin is shifted into it: an origin of 20 with
        // an offset of 4 lies 16 pixels into what is stored. The stored size replaces the sprite's
        // for the same reason.
        xorigin -= entry->xOffset;
        yorigin -= entry->yOffset;
        width = entry->cropWidth;
        height = entry->cropHeight;
    } else {
        textureId = sprite->GetTextureId(frame);
    }
    // The attachment is centred on its position: move it so the origin lands there.
    const float x = (static_cast<float>(width) / 2 - xorigin) * xscale;
    // The sign flips because the attachment's y runs the opposite way to the sprite's rows. For a
    // sprite 64 wide with origin 10 and scale 2, x is (32 - 10) * 2 = 44.
    const float y = -(static_cast<float>(height) / 2 - yorigin) * yscale;
    const float r = rotation * kPi / 180.0f;
    // The offset is turned by the attachment's own rotation, so the image pivots on the sprite's
    // origin and not its centre. At 90 degrees an offset of (44, 0) becomes (0, 44).
    const float rx = x * std::cos(r) - y * std::sin(r), ry = x * std::sin(r) + y * std::cos(r);
    return AddAttachment(name, textureId, entry, u, v, u2, v2, width, height, rx, ry, xscale, yscale, rotation,
                         colour, alpha, replace);
}

bool CSkeletonInstance::RemoveAttachment(const char* name)
{
    spRegionAttachment* a = FindCustomAttachment(name);
    if (a == nullptr) return false;
    // Found as an index because the matching atlas is at the same place in m_customAtlases.
    const size_t at = static_cast<size_t>(std::find(m_custom.begin(), m_custom.end(), a) - m_custom.begin());
    if (m_skeleton != nullptr)
        for (spSlot* slot : m_skeleton->slots)
            if (slot->attachment == a) spSlot_setAttachment(slot, nullptr);
    // The slots have let go of the attachment above, so it can be disposed, and then the atlas it
    // refers to.
    spAttachment_dispose(a);
    SkeletonAtlas_InstallHooks();
    spAtlas_dispose(m_customAtlases[at]);
    // Both vectors lose the same index, which keeps them in step.
    m_custom.erase(m_custom.begin() + static_cast<std::ptrdiff_t>(at));
    m_customAtlases.erase(m_customAtlases.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

bool CSkeletonInstance::HasAttachment(const char* slot, const char* name, bool customOnly) const
{
    if (name == nullptr) return false;
    // Every skin in the data is searched, not just the one worn. With customOnly or no slot name,
    // only the custom attachments count.
    if (!customOnly && m_data != nullptr && slot != nullptr) {
        const int index = spSkeletonData_findSlotIndex(m_data, slot);
        if (index >= 0)
            for (const spSkin* skin : m_data->skins)
                if (spSkin_getAttachment(skin, index, name) != nullptr) return true;
    }
    // Custom attachments belong to no slot, so the slot name plays no part here.
    return FindCustomAttachment(name) != nullptr;
}

// Looks for name in the worn skin, then in the other skins, then among the custom attachments, and
// shows the first match. A null name empties the slot; an unknown one leaves it as it is.
void CSkeletonInstance::SetAttachment(const char* slotName, const char* name, bool customOnly)
{
    if (m_skeleton == nullptr) {
        DebugConsole.Output("Skeleton instance invalid - attempting to set attachment \"%s\" on slot \"%s\"\n",
                            NameOr(name).c_str(), NameOr(slotName).c_str());
        return;
    }
    // The search starts in the worn skin, so there has to be one, even for a custom attachment.
    if (m_skeleton->skin == nullptr) {
        DebugConsole.Output("Skeleton instance has no skin set so cannot set attachment \"%s\" on slot \"%s\"\n",
                            NameOr(name).c_str(), NameOr(slotName).c_str());
        return;
    }
    if (slotName == nullptr) return;
    const int index = spSkeleton_findSlotIndex(m_skeleton, slotName);
    if (index < 0) return;
    spSlot* slot = m_skeleton->slots[static_cast<size_t>(index)];
    if (name == nullptr) {
        spSlot_setAttachment(slot, nullptr);
        return;
    }
    spAttachment* found = spSkin_getAttachment(m_skeleton->skin, index, name);
    // customOnly leaves out the other skins only: the worn skin has already been searched and
    // still comes before a custom attachment of the same name.
    if (found == nullptr && !customOnly) {
        for (const spSkin* skin : m_data->skins) {
            if (skin == m_skeleton->skin) continue;
            found = spSkin_getAttachment(skin, index, name);
            if (found != nullptr) break;
        }
    }
    if (found == nullptr) found = FindCustomAttachment(name);
    if (found != nullptr) spSlot_setAttachment(slot, found);
}

std::string CSkeletonInstance::GetAttachmentName(const char* slotName) const
{
    const spSlot* slot = m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    return slot != nullptr && slot->attachment != nullptr ? slot->attachment->name : std::string();
}

// ---- bones and slots ---------------------------------------------------------------------

bool CSkeletonInstance::GetBoneData(const char* boneName, int32_t index) const
{
    // Reads the setup bone from the skeleton data, not the posed bone that GetBoneState reports.
    spBoneData* bone = m_data != nullptr && boneName != nullptr ? spSkeletonData_findBone(m_data, boneName) : nullptr;
    // Taken before the id is looked up and held to the end, so the map cannot be destroyed while
    // it is being filled.
    MutexGuard lock(DsMutex_Get());
    CDS_Map* map = DsMap_Get(index);
    if (bone == nullptr || map == nullptr) return false;
    map->Clear();
    MapPutNumber(map, "length", bone->length);
    MapPutNumber(map, "x", bone->x);
    MapPutNumber(map, "y", bone->y);
    MapPutNumber(map, "angle", bone->rotation);
    MapPutNumber(map, "xscale", bone->scaleX);
    MapPutNumber(map, "yscale", bone->scaleY);
    // A root bone gets an empty parent here, while GetBoneState leaves the key out.
    MapPutText(map, "parent", bone->parent != nullptr ? bone->parent->name.c_str() : "");
    return true;
}

// Writes to the skeleton data, which other instances built on the same data share, so their setup
// pose changes as well. Keys missing from the map leave their values alone, and a parent entry is
// ignored.
bool CSkeletonInstance::SetBoneData(const char* boneName, int32_t index)
{
    spBoneData* bone = m_data != nullptr && boneName != nullptr ? spSkeletonData_findBone(m_data, boneName) : nullptr;
    MutexGuard lock(DsMutex_Get());
    CDS_Map* map = DsMap_Get(index);
    if (bone == nullptr || map == nullptr) return false;
    MapNumber(map, "length", &bone->length);
    MapNumber(map, "x", &bone->x);
    MapNumber(map, "y", &bone->y);
    MapNumber(map, "angle", &bone->rotation);
    MapNumber(map, "xscale", &bone->scaleX);
    MapNumber(map, "yscale", &bone->scaleY);
    return true;
}

bool CSkeletonInstance::GetBoneState(const CInstance* instance, const char* boneName, int32_t index)
{
    spBone* bone = m_skeleton != nullptr && boneName != nullptr ? spSkeleton_findBone(m_skeleton, boneName) : nullptr;
    MutexGuard lock(DsMutex_Get());
    CDS_Map* map = DsMap_Get(index);
    if (bone == nullptr || map == nullptr) return false;
    const float angle = instance != nullptr ? instance->i_imageangle : 0;
    // Bones are computed without the image angle, so their positions are turned by it here. At
    // angle 90 a bone at (10, 0) becomes (0, -10), and for an instance at (100, 100) that is (100,
    // 90) in the room.
    const float a = -angle * kPi / 180.0f;
    float wx = bone->worldX, wy = bone->worldY;
    RotatePoint(wx, wy, std::cos(a), std::sin(a));
    map->Clear();
    MapPutNumber(map, "x", bone->x);
    MapPutNumber(map, "y", bone->y);
    MapPutNumber(map, "angle", bone->rotation);
    MapPutNumber(map, "xscale", bone->scaleX);
    MapPutNumber(map, "yscale", bone->scaleY);
    MapPutNumber(map, "worldX", wx + (instance != nullptr ? instance->i_x : 0));
    MapPutNumber(map, "worldY", wy + (instance != nullptr ? instance->i_y : 0));
    MapPutNumber(map, "worldAngleX", spBone_getWorldRotationX(bone) - angle);
    MapPutNumber(map, "worldAngleY", spBone_getWorldRotationY(bone) - angle);
    MapPutNumber(map, "worldScaleX", spBone_getWorldScaleX(bone));
    MapPutNumber(map, "worldScaleY", spBone_getWorldScaleY(bone));
    MapPutNumber(map, "appliedAngle", bone->arotation);
    // The root has no parent, and the map was cleared above, so the key is absent for it.
    if (bone->parent != nullptr) MapPutText(map, "parent", bone->parent->data->name.c_str());
    return true;
}

// Moves and turns the posed bone from the map's values. Positions can be given in the room, as
// worldX and worldY, or relative to the parent, as x and y; a changed world position wins.
bool CSkeletonInstance::SetBoneState(const CInstance* instance, const char* boneName, int32_t index)
{
    spBone* bone = m_skeleton != nullptr && boneName != nullptr ? spSkeleton_findBone(m_skeleton, boneName) : nullptr;
    MutexGuard lock(DsMutex_Get());
    CDS_Map* map = DsMap_Get(index);
    if (bone == nullptr || map == nullptr) return false;
    MapNumber(map, "angle", &bone->rotation);
    MapNumber(map, "xscale", &bone->scaleX);
    MapNumber(map, "yscale", &bone->scaleY);
    const float ix = instance != nullptr ? instance->i_x : 0, iy = instance != nullptr ? instance->i_y : 0;
    const float angle = instance != nullptr ? instance->i_imageangle : 0;
    // The bone's current world position in room space, the default target.
    float cx = bone->worldX, cy = bone->worldY;
    const float back = -angle * kPi / 180.0f;
    RotatePoint(cx, cy, std::cos(back), std::sin(back));
    // Starting from where the bone is now means a missing worldX or worldY keeps that coordinate,
    // so either can be given alone.
    float tx = cx + ix, ty = cy + iy;
    MapNumber(map, "worldX", &tx);
    MapNumber(map, "worldY", &ty);
    // Back into skeleton space.
    tx -= ix;
    ty -= iy;
    // The opposite turn to the one above: with the instance at (100, 100) and angle 90, the room
    // point (100, 90) is first (0, -10) and then (10, 0).
    const float fwd = angle * kPi / 180.0f;
    RotatePoint(tx, ty, std::cos(fwd), std::sin(fwd));
    // A map filled by GetBoneState carries the world position as well as x and y. If the world
    // position has moved by less than 0.01 it is taken as untouched and the local x and y are
    // used, so a script can edit either pair.
    if (std::fabs(tx - bone->worldX) >= 0.01f || std::fabs(ty - bone->worldY) >= 0.01f) {
        float lx = tx, ly = ty;
        // A bone's x and y are relative to its parent. The root has none, so skeleton space serves
        // directly.
        if (bone->parent != nullptr) spBone_worldToLocal(bone->parent, tx, ty, &lx, &ly);
        bone->x = lx;
        bone->y = ly;
    } else {
        MapNumber(map, "x", &bone->x);
        MapNumber(map, "y", &bone->y);
    }
    return true;
}

float CSkeletonInstance::GetSlotAlpha(const char* slotName) const
{
    const spSlot* slot = m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    // A slot that is not found reads as opaque.
    return slot != nullptr ? slot->color.a : 1.0f;
}

int32_t CSkeletonInstance::GetSlotColour(const char* slotName) const
{
    const spSlot* slot = m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    // No packed colour can equal -1, because the channels fill only the low 24 bits.
    if (slot == nullptr) return -1;
    // Clamped first, so a channel outside 0 to 1 cannot spill into its neighbour's bits. 0.5 gives
    // 127.
    auto byte = [](float v) { return static_cast<int32_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
    return byte(slot->color.r) | byte(slot->color.g) << 8 | byte(slot->color.b) << 16;
}

void CSkeletonInstance::SetSlotAlpha(const char* slotName, float alpha)
{
    spSlot* slot = m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    if (slot != nullptr) slot->color.a = alpha;
}

void CSkeletonInstance::SetSlotColour(const char* slotName, uint32_t colour)
{
    spSlot* slot = m_skeleton != nullptr && slotName != nullptr ? spSkeleton_findSlot(m_skeleton, slotName) : nullptr;
    if (slot == nullptr) return;
    // Changes the three colour channels only; alpha has its own setter.
    slot->color.r = static_cast<float>(colour & 0xFF) / 255.0f;
    slot->color.g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    slot->color.b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
}

// Adds one new map per slot to the end of the list, which is not cleared first. The list receives
// only the maps' ids and nothing here destroys the maps. Without a skeleton the call succeeds and
// adds nothing.
bool CSkeletonInstance::ListSlotData(int32_t index) const
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    if (m_skeleton == nullptr) return true;
    for (const spSlot* slot : m_skeleton->slots) {
        const int map = CreateDsMap(3, "name", 0.0, slot->data->name.c_str(), "bone", 0.0,
                                    slot->bone->data->name.c_str(), "attachment", 0.0,
                                    slot->attachment != nullptr ? slot->attachment->name.c_str() : "(none)");
        RValue v{};
        v.flags = 0;
        v.kind = KIND_UNDEFINED;
        v.AssignReal(map);
        list->Add(v);
    }
    return true;
}

// ---- bounds ----------------------------------------------------------------------------------

void CSkeletonInstance::RefreshWorld()
{
    if (m_skeleton == nullptr) return;
    // The bounding polygons are placed by the bones' world transforms, so these must be brought up
    // to date first.
    spSkeleton_updateWorldTransform(m_skeleton);
    if (m_bounds == nullptr || m_boundsRotated == nullptr) return;
    // Stays without the image angle; EllipseCollision uses its box as a tighter filter.
    spSkeletonBounds_update(m_bounds, m_skeleton, 1);
    if (m_bounds->count == 0) {
        // No polygons: the second set is empty as well, without a second look at the slots.
        m_boundsRotated->count = 0;
        m_boundsRotated->boundingBoxes.clear();
        m_boundsRotated->minX = m_boundsRotated->minY = m_boundsRotated->maxX = m_boundsRotated->maxY = 0;
        return;
    }
    // Refilled from the skeleton on each call, so the turn below starts from unturned vertices and
    // does not build up from one refresh to the next.
    spSkeletonBounds_update(m_boundsRotated, m_skeleton, 1);
    const float a = -m_lastAngle * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // Reversed infinities let the first vertex set all four sides.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < m_boundsRotated->count; ++i) {
        spPolygon& p = m_boundsRotated->polygons[static_cast<size_t>(i)];
        // count is the number of floats, with x and y alternating, so a four-cornered polygon has
        // 8 and k runs 0, 2, 4, 6.
        for (int k = 0; k + 1 < p.count; k += 2) {
            float& x = p.vertices[static_cast<size_t>(k)];
            float& y = p.vertices[static_cast<size_t>(k) + 1];
            RotatePoint(x, y, c, s);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // The update above measured its box before the turn; this one fits the turned vertices.
    m_boundsRotated->minX = minX;
    m_boundsRotated->minY = minY;
    m_boundsRotated->maxX = maxX;
    m_boundsRotated->maxY = maxY;
}

// Poses the skeleton at the requested frame, and that pose stays afterwards. The box is left, top,
// right, bottom in room space, and is untouched when the result is false.
bool CSkeletonInstance::GetBoundingBox(float frame, float x, float y, float xscale, float yscale, float angle,
                                       float box[4], const CSprite* sprite)
{
    Update(frame, xscale, yscale, angle, nullptr, sprite);
    // Update returns early, without refreshing, when nothing changed and no instance was passed.
    // This call picks up bones that were changed by hand since.
    RefreshWorld();
    if (m_boundsRotated == nullptr || m_boundsRotated->count == 0) return false;
    // Update keeps the skeleton at position 0, so the bounds are relative to the instance and its
    // position is added here.
    box[0] = m_boundsRotated->minX + x;
    box[1] = m_boundsRotated->minY + y;
    box[2] = m_boundsRotated->maxX + x;
    box[3] = m_boundsRotated->maxY + y;
    return true;
}

int32_t CSkeletonInstance::GetNumBounds()
{
    // Refreshes without advancing the animation, so the count matches the bones as they stand.
    RefreshWorld();
    return m_boundsRotated != nullptr ? m_boundsRotated->count : 0;
}

bool CSkeletonInstance::GetBounds(int32_t index, std::string* name, std::vector<float>* points)
{
    RefreshWorld();
    if (m_boundsRotated == nullptr || index < 0 || index >= m_boundsRotated->count) return false;
    const spPolygon& p = m_boundsRotated->polygons[static_cast<size_t>(index)];
    *name = m_boundsRotated->boundingBoxes[static_cast<size_t>(index)]->name;
    // Copies just the p.count floats in use. The points are turned by the image angle but relative
    // to the instance, so x and y are not added.
    points->assign(p.vertices.begin(), p.vertices.begin() + p.count);
    return true;
}

// The same box as GetBoundingBox, but for the present pose and without the instance's position
// added.
bool CSkeletonInstance::GetMinMax(float box[4])
{
    RefreshWorld();
    if (m_boundsRotated == nullptr || m_boundsRotated->count == 0) return false;
    box[0] = m_boundsRotated->minX;
    box[1] = m_boundsRotated->minY;
    box[2] = m_boundsRotated->maxX;
    box[3] = m_boundsRotated->maxY;
    return true;
}

// ---- collisions --------------------------------------------------------------------------

bool CSkeletonInstance::PointCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                       float px, float py, const CSprite* sprite)
{
    Update(frame, xscale, yscale, angle, nullptr, sprite);
    RefreshWorld();
    if (m_boundsRotated == nullptr) return false;
    // The point is moved into the bounds' space instead of moving the polygons: for an instance at
    // x 100, a point at 130 is tested at 30.
    return spSkeletonBounds_containsPoint(m_boundsRotated, px - x, py - y) != nullptr;
}

bool CSkeletonInstance::LineCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                      float x1, float y1, float x2, float y2, const CSprite* sprite)
{
    Update(frame, xscale, yscale, angle, nullptr, sprite);
    RefreshWorld();
    if (m_boundsRotated == nullptr) return false;
    // A segment wholly inside a polygon crosses no edge but still hits it.
    return spSkeletonBounds_intersectsSegment(m_boundsRotated, x1 - x, y1 - y, x2 - x, y2 - y) != nullptr ||
           spSkeletonBounds_containsPoint(m_boundsRotated, x1 - x, y1 - y) != nullptr;
}

bool CSkeletonInstance::RectangleCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                           float x1, float y1, float x2, float y2, const CSprite* sprite)
{
    Update(frame, xscale, yscale, angle, nullptr, sprite);
    RefreshWorld();
    if (m_boundsRotated == nullptr) return false;
    // Sorting the corners lets the caller give them in any order, and the instance's position is
    // taken off at the same time.
    const float l = std::min(x1, x2) - x, r = std::max(x1, x2) - x, t = std::min(y1, y2) - y, b = std::max(y1, y2) - y;
    const float edges[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
    for (const auto& e : edges)
        if (spSkeletonBounds_intersectsSegment(m_boundsRotated, e[0], e[1], e[2], e[3]) != nullptr) return true;
    // No edge crossing: one shape may still lie wholly inside the other.
    if (spSkeletonBounds_containsPoint(m_boundsRotated, l, t) != nullptr) return true;
    // With no edges crossing, one vertex speaks for its whole polygon: if it is inside the
    // rectangle, so is the rest.
    for (int i = 0; i < m_boundsRotated->count; ++i) {
        const spPolygon& p = m_boundsRotated->polygons[static_cast<size_t>(i)];
        if (p.count >= 2 && p.vertices[0] >= l && p.vertices[0] <= r && p.vertices[1] >= t && p.vertices[1] <= b)
            return true;
    }
    return false;
}

bool CSkeletonInstance::EllipseCollision(float frame, float x, float y, float xscale, float yscale, float angle,
                                         float x1, float y1, float x2, float y2, const CSprite* sprite)
{
    Update(frame, xscale, yscale, angle, nullptr, sprite);
    RefreshWorld();
    if (m_boundsRotated == nullptr || m_boundsRotated->count == 0) return false;
    const float cx = (x1 + x2) / 2 - x, cy = (y1 + y2) / 2 - y;
    const float rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    // A flat ellipse has no area, and the radii are divisors below.
    if (rx <= 0 || ry <= 0) return false;
    // Only the integer points of the ellipse's box that lie in the bounds'
    // box can hit: the walk is clipped to it.
    const float left = std::max(cx - rx, m_boundsRotated->minX), right = std::min(cx + rx, m_boundsRotated->maxX);
    const float top = std::max(cy - ry, m_boundsRotated->minY), bottom = std::min(cy + ry, m_boundsRotated->maxY);
    if (left > right || top > bottom) return false;
    // The box around a turned shape is looser than the box before the turn, so a turned skeleton
    // gets the extra test against m_bounds.
    const bool turned = std::fabs(angle) > 0.0001f;
    const float a = angle * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    // Starts at the first whole number inside the range: a top of -3.4 begins at -3.
    for (float py = std::ceil(top); py <= bottom; py += 1) {
        for (float px = std::ceil(left); px <= right; px += 1) {
            const float dx = (px - cx) / rx, dy = (py - cy) / ry;
            // Dividing by the radii turns the ellipse into a unit circle. With radii 10 and 5, the
            // offset (6, 3) gives 0.36 + 0.36 and is inside; (9, 3) gives 0.81 + 0.36 and is
            // skipped.
            if (dx * dx + dy * dy > 1) continue;
            if (turned && m_bounds != nullptr) {
                float ux = px, uy = py;
                // Turning by +angle undoes the turn made in RefreshWorld, so the point can be
                // compared with the unturned box. This is cheaper than the polygon test it may
                // save.
                RotatePoint(ux, uy, c, s);
                if (ux < m_bounds->minX || ux > m_bounds->maxX || uy < m_bounds->minY || uy > m_bounds->maxY) continue;
            }
            if (spSkeletonBounds_containsPoint(m_boundsRotated, px, py) != nullptr) return true;
        }
    }
    return false;
}

// Poses neither skeleton: it compares the bounds left by the last refresh on each side, so both
// must be up to date before the call.
bool CSkeletonInstance::SkeletonCollision(float x, float y, CSkeletonInstance* other, float ox, float oy)
{
    if (other == nullptr || m_boundsRotated == nullptr || other->m_boundsRotated == nullptr) return false;
    // Shifts the other skeleton's points into this one's space. With this at x 100 and the other
    // at 130, dx is 30 and the other's vertex at -10 lies at 20 here. The opposite test subtracts
    // it.
    const float dx = ox - x, dy = oy - y;
    // A polygon wholly inside another crosses none of its edges: one point
    // of each side is tested for containment too.
    for (int i = 0; i < other->m_boundsRotated->count; ++i) {
        const spPolygon& p = other->m_boundsRotated->polygons[static_cast<size_t>(i)];
        if (p.count >= 2 && spSkeletonBounds_containsPoint(m_boundsRotated, p.vertices[0] + dx, p.vertices[1] + dy))
            return true;
    }
    for (int i = 0; i < m_boundsRotated->count; ++i) {
        const spPolygon& p = m_boundsRotated->polygons[static_cast<size_t>(i)];
        if (p.count >= 2 &&
            spSkeletonBounds_containsPoint(other->m_boundsRotated, p.vertices[0] - dx, p.vertices[1] - dy))
            return true;
    }
    for (int i = 0; i < other->m_boundsRotated->count; ++i) {
        const spPolygon& p = other->m_boundsRotated->polygons[static_cast<size_t>(i)];
        const int n = p.count / 2;
        for (int k = 0; k < n; ++k) {
            // The modulo joins the last vertex to the first, which closes the polygon: with n = 4
            // the final edge runs from 3 to 0.
            const int j = (k + 1) % n;
            if (spSkeletonBounds_intersectsSegment(m_boundsRotated, p.vertices[2 * k] + dx, p.vertices[2 * k + 1] + dy,
                                                   p.vertices[2 * j] + dx, p.vertices[2 * j + 1] + dy) != nullptr)
                return true;
        }
    }
    return false;
}

// ---- posing ----------------------------------------------------------------------------------

void CSkeletonInstance::Rewind(float delta)
{
    // Brings a negative time back into the animation: 0.5 s before the start of a 2 s loop becomes
    // 1.5. An animation that does not loop stops at 0.
    auto wrap = [](spTrackEntry* e) {
        if (e->trackTime >= 0) return;
        const float d = e->animation != nullptr ? e->animation->duration : 0;
        // A looping animation of no length has nowhere to wrap to.
        e->trackTime = e->loop && d > 0 ? d - std::fmod(-e->trackTime, d) : 0;
    };
    for (spTrackEntry* entry : m_state->tracks) {
        if (entry == nullptr) continue;
        entry->trackTime += delta;
        // mixingFrom links run from the newest blend to the oldest. Collecting them first lets the
        // loop below go through them oldest first.
        std::vector<spTrackEntry*> chain;
        for (spTrackEntry* from = entry->mixingFrom; from != nullptr; from = from->mixingFrom) chain.push_back(from);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            spTrackEntry* from = *it;
            // An animation being faded out stops at 0 and does not wrap, even if it loops.
            from->trackTime = std::max(0.0f, from->trackTime + delta * from->timeScale);
            from->trackLast = from->trackTime;
        }
        // The blend itself still moves forward while the animation plays backwards, so a fade
        // completes in either direction.
        if (entry->mixingFrom != nullptr) entry->mixTime += std::fabs(delta);
        wrap(entry);
        // Going back raises no events for the frames passed.
        entry->trackLast = entry->trackTime;
    }
}

// Poses the skeleton for a frame, scale and angle, and returns true if it had to. A null instance
// poses without raising the update event, which is how the bounds and collision queries use it.
bool CSkeletonInstance::Update(float frame, float xscale, float yscale, float angle, CInstance* instance,
                               const CSprite* sprite)
{
    if (m_skeleton == nullptr || m_state == nullptr) return false;
    const float eps = static_cast<float>(g_CompareEpsilon);
    const bool changed = m_force || std::fabs(frame - m_lastFrame) > eps || xscale != m_skeleton->scaleX ||
                         yscale != m_skeleton->scaleY || angle != m_lastAngle;
    // The update event still runs for an unchanged pose, because its script may move bones. The
    // refresh after it brings those changes into the world transforms and bounds.
    if (!changed) {
        if (instance == nullptr) return false;
        Instance_PerformEvent(instance, instance, kEventKindOther, SkeletonEvent_AnimationUpdate);
        RefreshWorld();
        return false;
    }
    if (sprite == nullptr && instance != nullptr) sprite = Sprite_Get(instance->i_spriteindex);
    const float L = GetFrameCount(0, sprite);
    const double s = SecondsPerFrame(sprite);
    // Closed by default, so events raised below are dropped unless the next test opens the way.
    m_eventInstance = nullptr;
    // Events go only to the instance being stepped, and only from its own
    // skeleton: a box refresh posing another instance's skeleton raises none.
    if (CurrentInstance != nullptr && (instance == CurrentInstance || CurrentInstance->m_pSkeleton == this)) {
        // Posing the same frame again, for a new scale or angle say, raises no events a second
        // time unless the pose is forced.
        if (m_force || frame != m_lastInstanceFrame) {
            m_lastInstanceFrame = frame;
            m_eventInstance = CurrentInstance;
        }
    }
    if (!m_force || L != 0) {
        if (std::fabs(frame - m_lastFrame) > eps) {
            const float diff = frame - m_lastFrame;
            // The direction is remembered only for steps shorter than half the animation. A longer
            // jump could be a wrap either way and is stored as 0.
            const int32_t direction = std::fabs(diff) < L / 2 ? (diff > 0) - (diff < 0) : 0;
            float distance = diff;
            if (m_lastDirection == 1 && frame < m_lastFrame) {
                // Playing forwards past the end: with 30 frames, going from 28 to 1 is 1 + 30 - 28
                // = 3 frames on, not 27 back.
                distance = frame + L - m_lastFrame;
            } else if (m_lastDirection == -1 && m_lastFrame < frame) {
                // The mirror case: playing backwards from 1 to 28 of 30 is 28 - 31 = -3 frames.
                distance = frame - (m_lastFrame + L);
            }
            float delta = static_cast<float>(distance * s);
            // Backward time is handled by Rewind, which sets the track times itself; the update
            // that follows then adds no time.
            if (delta < 0) {
                Rewind(delta);
                delta = 0;
            }
            spAnimationState_update(m_state, delta);
            // Kept within the animation's length, so a frame index that grows past it is compared
            // in the same range next time: 31 of 30 is stored as 1.
            m_lastFrame = FModPositive(frame, L);
            m_lastDirection = direction;
        } else if (frame == m_lastFrame && m_force) {
            // Forced at the same frame: no time passes, but the state takes in tracks that were
            // changed since the last pose.
            spAnimationState_update(m_state, 0);
        }
    }
    // An animation of no length has no frames to measure a distance in, so a forced pose moves the
    // state on by one fixed second.
    if (m_force && L == 0) spAnimationState_update(m_state, 1);
    // Keyed events are raised from here through the listener, so m_eventInstance must stay set
    // until this returns.
    spAnimationState_apply(m_state, m_skeleton);
    m_eventInstance = nullptr;
    // The skeleton stays at the origin, and callers add or subtract the instance's position
    // themselves.
    m_skeleton->x = 0;
    m_skeleton->y = 0;
    // Also the values the next call compares against to decide whether the scale changed.
    m_skeleton->scaleX = xscale;
    m_skeleton->scaleY = yscale;
    // Cleared before the event below, so that a script calling SetAnimation there can set it again
    // for the next update.
    m_force = false;
    m_lastAngle = angle;
    // Runs after the animation is applied and before the refresh, so bone changes made by the
    // script override the animation and still reach the world transforms and bounds.
    if (instance != nullptr) Instance_PerformEvent(instance, instance, kEventKindOther, SkeletonEvent_AnimationUpdate);
    RefreshWorld();
    return true;
}

// Poses the skeleton from the instance's own image variables, with events allowed. It does not
// write the frame back to the instance.
void CSkeletonInstance::SyncToInstance(CInstance* instance)
{
    if (instance == nullptr) return;
    const float frame = instance->i_imageindex + instance->i_frameAdvance;
    // The pending advance now counts in frame; clearing it keeps it from being added again next
    // time.
    instance->i_frameAdvance = 0;
    // Saved and put back, because a script run during Update may itself get here for another
    // instance.
    CInstance* saved = CurrentInstance;
    CurrentInstance = instance;
    Update(frame, instance->i_imagescalex, instance->i_imagescaley, instance->i_imageangle, instance,
           Sprite_Get(instance->i_spriteindex));
    CurrentInstance = saved;
}
