#pragma once
// Tracks of playing animations. Each track plays one entry; an entry set while
// another plays cross-fades from it linearly over the mix duration: at mix
// time t of duration D the pose is (1 - t/D) x old + (t/D) x new, property by
// property, a property one animation does not key counting as the base value.
// Track 0 is laid over the setup pose, each higher track over the pose the
// tracks below it made.

#include <map>
#include <string>
#include <utility>
#include <vector>

struct spAnimation;
struct spSkeletonData;
struct spSkeleton;
struct spEvent;
struct spAnimationState;

struct spAnimationStateData {
    spSkeletonData* skeletonData = nullptr;
    float defaultMix = 0;
    std::map<std::pair<const spAnimation*, const spAnimation*>, float> mixes;
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data);
void spAnimationStateData_dispose(spAnimationStateData* data);
void spAnimationStateData_setMix(spAnimationStateData* data, const spAnimation* from, const spAnimation* to,
                                 float duration);
// Names not found change nothing.
void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to, float duration);
float spAnimationStateData_getMix(const spAnimationStateData* data, const spAnimation* from, const spAnimation* to);

struct spTrackEntry {
    spAnimation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0;
    float trackLast = -1;  // track time of the last apply; events fire after it
    float timeScale = 1;
    float mixDuration = 0;
    float mixTime = 0;
    spTrackEntry* mixingFrom = nullptr;
    void* rendererObject = nullptr;
};

enum spEventType {
    SP_ANIMATION_START = 0,
    SP_ANIMATION_INTERRUPT = 1,
    SP_ANIMATION_END = 2,
    SP_ANIMATION_COMPLETE = 3,
    SP_ANIMATION_DISPOSE = 4,
    SP_ANIMATION_EVENT = 5,
};

// Only SP_ANIMATION_EVENT is raised. It runs after the apply that passed the
// event, so the listener may change the state.
using spAnimationStateListener = void (*)(spAnimationState* state, spEventType type, spTrackEntry* entry,
                                          spEvent* event);

struct spAnimationState {
    spAnimationStateData* data = nullptr;
    std::vector<spTrackEntry*> tracks;  // null: an empty track
    float timeScale = 1;
    spAnimationStateListener listener = nullptr;
    void* rendererObject = nullptr;
    // Entries taken off while an apply or its events run; freed afterwards.
    std::vector<spTrackEntry*> retired;
    int dispatchDepth = 0;
};

spAnimationState* spAnimationState_create(spAnimationStateData* data);
void spAnimationState_dispose(spAnimationState* state);
spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int trackIndex, spAnimation* animation, int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* state, int trackIndex, const char* name, int loop);
// Fades the track out to nothing over mixDuration (at once when 0).
spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* state, int trackIndex, float mixDuration);
void spAnimationState_clearTrack(spAnimationState* state, int trackIndex);
void spAnimationState_clearTracks(spAnimationState* state);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* state, int trackIndex);
void spAnimationState_update(spAnimationState* state, float delta);
// Returns 0 when no track has an entry.
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton);
// The animation empty tracks fade to.
spAnimation* spAnimationState_emptyAnimation();
