#pragma once
// Animations: keyed timelines of bone, slot, draw-order and event values, and
// how one animation is laid onto a skeleton at a time with a weight.

#include <functional>
#include <string>
#include <vector>

struct spSkeleton;
struct spEventData;

struct spEvent {
    const spEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool hasString = false;  // false: the data's string applies
};

enum spCurveType : unsigned char {
    SP_CURVE_LINEAR = 0,
    SP_CURVE_STEPPED = 1,
    SP_CURVE_BEZIER = 2,
};

enum spTimelineType {
    SP_TIMELINE_ROTATE,
    SP_TIMELINE_TRANSLATE,
    SP_TIMELINE_SCALE,
    SP_TIMELINE_SHEAR,
    SP_TIMELINE_RGBA,
    SP_TIMELINE_RGBA2,
    SP_TIMELINE_ATTACHMENT,
    SP_TIMELINE_DRAWORDER,
    SP_TIMELINE_EVENT,
};

// The number of values each key of a timeline type carries.
int spTimeline_channels(spTimelineType type);

struct spTimeline {
    spTimelineType type = SP_TIMELINE_ROTATE;
    int target = 0;                      // bone or slot index
    std::vector<float> times;            // ascending
    std::vector<float> values;           // channels per key
    std::vector<unsigned char> curves;   // per key: to the next key
    std::vector<float> beziers;          // per key: cx1, cy1, cx2, cy2 in 0..1
    std::vector<std::string> names;      // attachment keys
    std::vector<bool> hasName;           // attachment keys: false empties the slot
    std::vector<std::vector<int>> drawOrders;  // per key: slot index per position
    std::vector<spEvent> events;         // event keys
};

// The eased fraction from key `key` to the next at raw fraction p (0..1).
float spTimeline_curvePercent(const spTimeline* timeline, int key, float p);
// The timeline's values at time t (before the first key: the first key's).
void spTimeline_valuesAt(const spTimeline* timeline, float t, float* out);

struct spAnimation {
    std::string name;
    float duration = 0;
    std::vector<spTimeline> timelines;
};

// Pose values a track is mixed over: per bone x, y, rotation, scaleX, scaleY,
// shearX, shearY; per slot r, g, b, a and dark r, g, b.
struct spPose {
    std::vector<float> bones;
    std::vector<float> slots;
};
constexpr int kSpBoneChannels = 7;
constexpr int kSpSlotChannels = 7;
void spPose_capture(spPose* pose, const spSkeleton* skeleton);

// How an animation is laid on: Reset puts every property it keys back to the
// base value; Add moves each property by weight x (animation value - base).
// The base is the setup pose when `base` is null, else the captured pose.
enum spMixMode { SP_MIX_RESET, SP_MIX_ADD };

// `time` is the track time (looping animations wrap it). Attachment and
// draw-order keys apply only in Add mode and only when `discrete` is set.
void spAnimation_apply(const spAnimation* animation, spSkeleton* skeleton, float time, bool loop, float weight,
                       spMixMode mode, const spPose* base, bool discrete, bool setupWhenBeforeFirst);

// Calls `fire` for every event key passed from track time `last` (exclusive)
// to `now` (inclusive), counting loops when `loop` is set.
void spAnimation_collectEvents(const spAnimation* animation, float last, float now, bool loop,
                               const std::function<void(const spEvent&)>& fire);

void spAnimation_dispose(spAnimation* animation);
