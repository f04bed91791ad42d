// Tracks of track entries: setting, emptying and clearing animations,
// advancing time, and laying the tracks onto a skeleton with cross-fades.

#include "engine/Files/Animation/Runtime/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"

namespace {

// Track indices come from scripts; more tracks than this are refused rather
// than allocated.
constexpr int kMaxTracks = 1024;

// One shared animation without timelines, recognised by its address in spAnimationState_update. It
// is a static object, so it must never go to spAnimation_dispose. Mixing to it fades the previous
// animation back to the base.
spAnimation* EmptyAnimation()
{
    static spAnimation empty{"<empty>", 0, {}};
    return &empty;
}

// Takes an entry and everything it mixes from off the state. While an apply
// or its events run, entries may still be in use and are freed afterwards.
void Retire(spAnimationState* state, spTrackEntry* entry)
{
    // The next link is read before the entry is freed. Pointers held elsewhere are not cleared, so
    // the caller must overwrite the track slot or mixingFrom that led here.
    while (entry != nullptr) {
        spTrackEntry* from = entry->mixingFrom;
        entry->mixingFrom = nullptr;
        if (state->dispatchDepth > 0) {
            state->retired.push_back(entry);
        } else {
            delete entry;
        }
        entry = from;
    }
}

// Does nothing until the outermost apply has finished, so callers can invoke it at any depth.
void FreeRetired(spAnimationState* state)
{
    if (state->dispatchDepth > 0) return;
    for (spTrackEntry* entry : state->retired) delete entry;
    state->retired.clear();
}

// The pointer leads into the tracks vector and goes stale when a higher track index makes it grow.
// New slots in between start out null.
spTrackEntry** TrackSlot(spAnimationState* state, int trackIndex)
{
    if (trackIndex < 0 || trackIndex >= kMaxTracks) return nullptr;
    if (state->tracks.size() <= static_cast<size_t>(trackIndex)) {
        state->tracks.resize(static_cast<size_t>(trackIndex) + 1, nullptr);
    }
    return &state->tracks[static_cast<size_t>(trackIndex)];
}

// Puts a new entry on the track, mixing from the current one for `mix`.
spTrackEntry* Start(spAnimationState* state, int trackIndex, spAnimation* animation, bool loop, float mix,
                    bool mixFromData)
{
    spTrackEntry** slot = TrackSlot(state, trackIndex);
    if (slot == nullptr || animation == nullptr) return nullptr;
    spTrackEntry* current = *slot;
    // If A has been shown, then B and C are set before the next apply, C replaces B and fades from
    // A, using the mix time stored for A to C.
    if (current != nullptr && current->trackLast < 0) {
        // Never shown: replace it outright, keeping what it was mixing from.
        spTrackEntry* from = current->mixingFrom;
        current->mixingFrom = nullptr;
        Retire(state, current);
        current = from;
    }
    auto* entry = new spTrackEntry();
    entry->animation = animation;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    if (current != nullptr) {
        // The look-up uses the entry that will really be faded from, which may be the one behind a
        // replaced entry.
        if (mixFromData) mix = spAnimationStateData_getMix(state->data, current->animation, animation);
        if (mix > 0 && std::isfinite(mix)) {
            entry->mixingFrom = current;
            entry->mixDuration = mix;
        } else {
            // Without a usable mix time the change is a hard cut, and the whole old chain goes.
            Retire(state, current);
        }
    } else if (!mixFromData) {
        // With nothing to fade from, the duration is still kept, because an empty entry stays on
        // its track until mixTime reaches it.
        entry->mixDuration = mix > 0 && std::isfinite(mix) ? mix : 0;
    }
    *slot = entry;
    return entry;
}

// Expects delta with the state's time scale already applied, and adds each entry's own. Advancing
// mixTime too lets an interrupted fade carry on while it is itself being faded out.
void AdvanceFrom(spTrackEntry* entry, float delta)
{
    for (spTrackEntry* from = entry->mixingFrom; from != nullptr; from = from->mixingFrom) {
        const float d = delta * from->timeScale;
        from->trackTime += d;
        from->mixTime += d;
    }
}

struct Weighted {
    spTrackEntry* entry;
    float weight;
};

// The entries of a cross-fade chain with their weights (they sum to 1).
void Chain(spTrackEntry* entry, std::vector<Weighted>& chain)
{
    float remaining = 1;
    for (spTrackEntry* e = entry; e != nullptr && remaining > 0; e = e->mixingFrom) {
        float alpha = 1;
        // An entry with nothing behind it takes all that remains. Three entries, with the newest a
        // quarter faded in and the second half faded in, get 0.25, 0.75 * 0.5 = 0.375 and 0.375. A
        // finished fade leaves 0 and ends the walk.
        if (e->mixingFrom != nullptr && e->mixDuration > 0) alpha = std::clamp(e->mixTime / e->mixDuration, 0.0f, 1.0f);
        chain.push_back({e, remaining * alpha});
        remaining *= 1 - alpha;
    }
}

} // namespace

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data)
{
    auto* stateData = new spAnimationStateData();
    stateData->skeletonData = data;
    return stateData;
}

void spAnimationStateData_dispose(spAnimationStateData* data) { delete data; }

void spAnimationStateData_setMix(spAnimationStateData* data, const spAnimation* from, const spAnimation* to,
                                 float duration)
{
    if (data == nullptr || from == nullptr || to == nullptr) return;
    // The pair is ordered, so a mix from A to B says nothing about B to A. Setting the same pair
    // again replaces its duration.
    data->mixes[{from, to}] = duration;
}

void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to, float duration)
{
    if (data == nullptr) return;
    spAnimationStateData_setMix(data, spSkeletonData_findAnimation(data->skeletonData, from),
                                spSkeletonData_findAnimation(data->skeletonData, to), duration);
}

float spAnimationStateData_getMix(const spAnimationStateData* data, const spAnimation* from, const spAnimation* to)
{
    // Without mix data the answer is 0, which Start treats as a hard cut.
    if (data == nullptr) return 0;
    const auto it = data->mixes.find({from, to});
    return it != data->mixes.end() ? it->second : data->defaultMix;
}

spAnimationState* spAnimationState_create(spAnimationStateData* data)
{
    auto* state = new spAnimationState();
    state->data = data;
    return state;
}

void spAnimationState_dispose(spAnimationState* state)
{
    if (state == nullptr) return;
    for (spTrackEntry* entry : state->tracks) Retire(state, entry);
    state->tracks.clear();
    // Disposal cannot wait for a running apply, so the depth is cleared to make FreeRetired delete
    // whatever Retire only queued.
    state->dispatchDepth = 0;
    FreeRetired(state);
    delete state;
}

spAnimation* spAnimationState_emptyAnimation() { return EmptyAnimation(); }

spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int trackIndex, spAnimation* animation, int loop)
{
    return Start(state, trackIndex, animation, loop != 0, 0, true);
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* state, int trackIndex, const char* name, int loop)
{
    spAnimation* animation = spSkeletonData_findAnimation(state->data->skeletonData, name);
    // An unknown name returns null and leaves the track playing what it had.
    return animation == nullptr ? nullptr : spAnimationState_setAnimation(state, trackIndex, animation, loop);
}

spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* state, int trackIndex, float mixDuration)
{
    return Start(state, trackIndex, EmptyAnimation(), false, mixDuration, false);
}

void spAnimationState_clearTrack(spAnimationState* state, int trackIndex)
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= state->tracks.size()) return;
    // The skeleton is not touched: properties this track posed keep their last values until
    // something else writes them. An empty animation with a mix duration fades them back instead.
    Retire(state, state->tracks[static_cast<size_t>(trackIndex)]);
    state->tracks[static_cast<size_t>(trackIndex)] = nullptr;
    FreeRetired(state);
}

void spAnimationState_clearTracks(spAnimationState* state)
{
    for (size_t i = 0; i < state->tracks.size(); ++i) spAnimationState_clearTrack(state, static_cast<int>(i));
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* state, int trackIndex)
{
    if (state == nullptr || trackIndex < 0 || static_cast<size_t>(trackIndex) >= state->tracks.size()) return nullptr;
    return state->tracks[static_cast<size_t>(trackIndex)];
}

void spAnimationState_update(spAnimationState* state, float delta)
{
    delta *= state->timeScale;
    // An infinite or NaN step would spoil every track time for good, so the whole update is
    // skipped.
    if (!std::isfinite(delta)) return;
    for (spTrackEntry*& entry : state->tracks) {
        if (entry == nullptr) continue;
        const float d = delta * entry->timeScale;
        entry->trackTime += d;
        if (entry->mixingFrom != nullptr) {
            // The unscaled delta is passed on, not d, since each older entry has its own time
            // scale.
            AdvanceFrom(entry, delta);
            entry->mixTime += d;
            if (entry->mixTime >= entry->mixDuration) {
                // Once the newest entry is fully faded in, everything behind it has weight 0, so
                // the whole chain is dropped.
                Retire(state, entry->mixingFrom);
                entry->mixingFrom = nullptr;
            }
        } else {
            // The clock runs without a fade as well, because the expiry of an empty entry below
            // depends on it.
            entry->mixTime += d;
        }
        // An empty entry has nothing left to show once its fade is over.
        if (entry->animation == EmptyAnimation() && entry->mixingFrom == nullptr &&
            entry->mixTime >= entry->mixDuration) {
            Retire(state, entry);
            entry = nullptr;
        }
    }
    FreeRetired(state);
}

// Poses all tracks in index order, then reports events, and returns 1 if at least one track held
// an entry, else 0.
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton)
{
    struct Pending {
        spTrackEntry* entry;
        spEvent event;
    };
    std::vector<Pending> pending;
    std::vector<Weighted> chain;
    spPose base;
    int applied = 0;
    // From here to the matching decrement, Retire queues entries instead of deleting them, so a
    // listener may change or clear tracks while pending events still point at their entries.
    ++state->dispatchDepth;
    for (size_t i = 0; i < state->tracks.size(); ++i) {
        spTrackEntry* entry = state->tracks[i];
        if (entry == nullptr) continue;
        applied = 1;
        chain.clear();
        Chain(entry, chain);
        // Track 0 lies over the setup pose, later ones over the pose so far.
        const spPose* over = nullptr;
        if (i > 0) {
            // Captured once per track, before its reset pass, so every entry of the chain is
            // measured against the same pose.
            spPose_capture(&base, skeleton);
            over = &base;
        }
        size_t heaviest = 0;
        for (size_t k = 0; k < chain.size(); ++k) {
            // The strict comparison lets the newer entry win a tie. Only the heaviest entry sets
            // attachments and draw order.
            if (chain[k].weight > chain[heaviest].weight) heaviest = k;
            spAnimation_apply(chain[k].entry->animation, skeleton, chain[k].entry->trackTime, chain[k].entry->loop, 0,
                              SP_MIX_RESET, over, false, false);
        }
        // Adding must wait until the whole chain has been reset, or a later reset would wipe out
        // an earlier contribution. Over a base of 10, values 20 and 30 with weights 0.25 and 0.75
        // give 10 + 2.5 + 15 = 27.5.
        for (size_t k = 0; k < chain.size(); ++k) {
            spAnimation_apply(chain[k].entry->animation, skeleton, chain[k].entry->trackTime, chain[k].entry->loop,
                              chain[k].weight, SP_MIX_ADD, over, k == heaviest, i == 0);
        }
        // Only the newest entry reports events; those being faded out stay silent. This must run
        // before trackLast moves up to trackTime, or the range would be empty.
        spAnimation_collectEvents(entry->animation, entry->trackLast, entry->trackTime, entry->loop,
                                  [&](const spEvent& event) { pending.push_back({entry, event}); });
        for (const Weighted& item : chain) item.entry->trackLast = item.entry->trackTime;
    }
    if (state->listener != nullptr) {
        // Listeners run after every track is posed, on copies of the events, so a track change
        // made by one cannot disturb the loop above.
        for (Pending& item : pending) state->listener(state, SP_ANIMATION_EVENT, item.entry, &item.event);
    }
    --state->dispatchDepth;
    FreeRetired(state);
    return applied;
}
