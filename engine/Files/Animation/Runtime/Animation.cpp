// Timeline evaluation (linear, stepped and Bezier keys) and laying an
// animation onto a skeleton with a weight.

#include "engine/Files/Animation/Runtime/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Animation/Runtime/Skeleton.h"

namespace {

// Bisection steps solving a Bezier key's time curve: 2^-32 is far below
// what a frame can show.
constexpr int kBezierSteps = 32;
// A jump over more loops than this (a huge time step on a short animation)
// fires the events of the last loops only, so it cannot run unbounded.
constexpr double kMaxEventLoops = 64;

float BezierAxis(float u, float c1, float c2)
{
    const float v = 1 - u;
    return 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u;
}

// The channel numbers here, in BoneValue and in spPose::bones must agree, because base values and
// live values are matched by number alone. Any number outside 0 to 5 reads shearY.
float SetupBoneValue(const spBoneData& data, int channel)
{
    switch (channel) {
    case 0: return data.x;
    case 1: return data.y;
    case 2: return data.rotation;
    case 3: return data.scaleX;
    case 4: return data.scaleY;
    case 5: return data.shearX;
    default: return data.shearY;
    }
}

// Returns a reference so that the same numbering serves both writing a pose and capturing one.
float& BoneValue(spBone& bone, int channel)
{
    switch (channel) {
    case 0: return bone.x;
    case 1: return bone.y;
    case 2: return bone.rotation;
    case 3: return bone.scaleX;
    case 4: return bone.scaleY;
    case 5: return bone.shearX;
    default: return bone.shearY;
    }
}

float SetupSlotValue(const spSlotData& data, int channel)
{
    switch (channel) {
    case 0: return data.color.r;
    case 1: return data.color.g;
    case 2: return data.color.b;
    case 3: return data.color.a;
    case 4: return data.darkColor.r;
    case 5: return data.darkColor.g;
    default: return data.darkColor.b;
    }
}

// Gives null for the three dark channels when the slot has no dark colour, so callers must test
// the pointer: applying skips the channel and capturing records 0.
float* SlotValue(spSlot& slot, int channel)
{
    switch (channel) {
    case 0: return &slot.color.r;
    case 1: return &slot.color.g;
    case 2: return &slot.color.b;
    case 3: return &slot.color.a;
    case 4: return slot.darkColor != nullptr ? &slot.darkColor->r : nullptr;
    case 5: return slot.darkColor != nullptr ? &slot.darkColor->g : nullptr;
    default: return slot.darkColor != nullptr ? &slot.darkColor->b : nullptr;
    }
}

// Lays one keyed value onto a property.
void Mix(float& property, float base, float value, float weight, spMixMode mode, bool angle)
{
    // Reset ignores value and weight. It has to come before the Add calls, which only pile
    // differences onto whatever the property holds.
    if (mode == SP_MIX_RESET) {
        property = base;
        return;
    }
    // The difference is taken from the base, not from the current property, so several weighted
    // animations can add up in any order. Over a base of 170, a keyed angle of -170 gives -340,
    // which becomes +20 below full weight; at weight 0.5 the bone ends at 180.
    float diff = value - base;
    // Part-way, angles turn the short way round; at full weight the keyed
    // angle is kept as written.
    if (angle && weight < 1) diff -= 360 * std::floor(diff / 360 + 0.5f);
    property += diff * weight;
}

// The last key at or before t; -1 before the first.
int KeyAt(const spTimeline& timeline, float t)
{
    // upper_bound finds the first key later than t, so of several keys at the same time the last
    // one wins. With times 0, 1, 2 and t = 1.5 it stops at index 2 and the result is 1.
    const auto it = std::upper_bound(timeline.times.begin(), timeline.times.end(), t);
    return static_cast<int>(it - timeline.times.begin()) - 1;
}

// The timeline's values at t (channels of them). Inline, so that the bone
// timelines, which know their channel count, get it unrolled.
inline void ValuesAt(const spTimeline& timeline, float t, size_t channels, float* out)
{
    const size_t keys = timeline.times.size();
    if (keys == 0 || channels == 0) return;
    // Past the last key (a finished or held pose) needs no search.
    const float* times = timeline.times.data();
    // A time before the first key gives -1 from KeyAt, raised to 0 here; p then clamps to 0, so
    // the first key's values come out.
    const int key = t >= times[keys - 1] ? static_cast<int>(keys) - 1 : std::max(KeyAt(timeline, t), 0);
    const auto k = static_cast<size_t>(key);
    // Values are packed key after key, so channels must equal the count the timeline was stored
    // with, or every key after the first is read from the wrong place.
    const float* from = &timeline.values[k * channels];
    if (k + 1 >= keys) {
        std::copy(from, from + channels, out);
        return;
    }
    const float* to = &timeline.values[(k + 1) * channels];
    const float span = times[k + 1] - times[k];
    // Two keys at the same time would divide by zero, so such a span counts as already finished.
    // Keys at 1 and 3 with t = 1.5 give p = 0.25, and a linear move from 10 to 30 gives 15.
    const float p = span > 0 ? std::clamp((t - times[k]) / span, 0.0f, 1.0f) : 1.0f;
    const unsigned char curve = timeline.curves[k];
    const float eased =
        curve == SP_CURVE_STEPPED || curve == SP_CURVE_BEZIER ? spTimeline_curvePercent(&timeline, key, p) : p;
    for (size_t c = 0; c < channels; ++c) out[c] = from[c] + (to[c] - from[c]) * eased;
}

// Lays up to two neighbouring channels, starting at firstChannel, onto the target bone. The base
// is the captured pose when there is one, else the bone's setup data.
void ApplyBoneTimeline(const spTimeline& timeline, spSkeleton& skeleton, float t, float weight, spMixMode mode,
                       const spPose* base, int firstChannel, int channels)
{
    spBone& bone = *skeleton.bones[static_cast<size_t>(timeline.target)];
    auto baseValue = [&](int channel) {
        return base != nullptr ? base->bones[static_cast<size_t>(timeline.target * kSpBoneChannels + channel)]
                               : SetupBoneValue(*bone.data, channel);
    };
    // A reset only puts the base back: the keyed values are not needed.
    if (mode == SP_MIX_RESET) {
        for (int c = 0; c < channels; ++c) BoneValue(bone, firstChannel + c) = baseValue(firstChannel + c);
        return;
    }
    // Before its first key a timeline adds nothing, so the bone stays at the base that the reset
    // pass restored. The negated comparison also turns away a NaN.
    if (timeline.times.empty() || !(t >= timeline.times.front())) return;
    float values[2] = {0, 0};
    ValuesAt(timeline, t, static_cast<size_t>(channels), values);
    for (int c = 0; c < channels; ++c) {
        const int channel = firstChannel + c;
        Mix(BoneValue(bone, channel), baseValue(channel), values[c], weight, mode, timeline.type == SP_TIMELINE_ROTATE);
    }
}

// Handles both colour timeline types: four channels reach only the light colour, seven the dark
// one as well.
void ApplySlotTimeline(const spTimeline& timeline, spSkeleton& skeleton, float t, float weight, spMixMode mode,
                       const spPose* base)
{
    spSlot& slot = *skeleton.slots[static_cast<size_t>(timeline.target)];
    const int channels = spTimeline_channels(timeline.type);
    float values[kSpSlotChannels] = {};
    const bool keyed = !timeline.times.empty() && t >= timeline.times.front();
    if (keyed && mode == SP_MIX_ADD) spTimeline_valuesAt(&timeline, t, values);
    if (mode == SP_MIX_ADD && !keyed) return;
    for (int channel = 0; channel < channels; ++channel) {
        float* property = SlotValue(slot, channel);
        if (property == nullptr) continue;
        const float baseValue = base != nullptr
                                    ? base->slots[static_cast<size_t>(timeline.target * kSpSlotChannels + channel)]
                                    : SetupSlotValue(*slot.data, channel);
        // In Reset mode the values array still holds zeros, which does not matter because Mix then
        // reads only the base. Colours are not angles, so they never wrap.
        Mix(*property, baseValue, keyed ? values[channel] : baseValue, weight, mode, false);
    }
}

// Attachments cannot be blended: the last key reached decides, whatever the weight. Before the
// first key the slot is left alone unless the caller asks for the setup attachment.
void ApplyAttachmentTimeline(const spTimeline& timeline, spSkeleton& skeleton, float t, bool setupWhenBeforeFirst)
{
    spSlot& slot = *skeleton.slots[static_cast<size_t>(timeline.target)];
    const int key = KeyAt(timeline, t);
    if (key < 0) {
        if (setupWhenBeforeFirst) {
            const std::string& name = slot.data->attachmentName;
            spSlot_setAttachment(&slot, name.empty() ? nullptr
                                                     : spSkeleton_getAttachmentForSlotIndex(
                                                           &skeleton, timeline.target, name.c_str()));
        }
        return;
    }
    const auto k = static_cast<size_t>(key);
    spSlot_setAttachment(&slot, timeline.hasName[k] ? spSkeleton_getAttachmentForSlotIndex(
                                                          &skeleton, timeline.target, timeline.names[k].c_str())
                                                    : nullptr);
}

void ApplyDrawOrderTimeline(const spTimeline& timeline, spSkeleton& skeleton, float t, bool setupWhenBeforeFirst)
{
    const int key = KeyAt(timeline, t);
    if (key < 0) {
        // The slots vector itself serves as the setup draw order, so copying it undoes any
        // reordering.
        if (setupWhenBeforeFirst) skeleton.drawOrder = skeleton.slots;
        return;
    }
    const std::vector<int>& order = timeline.drawOrders[static_cast<size_t>(key)];
    // A key with an empty list stands for the setup order.
    if (order.empty()) {
        skeleton.drawOrder = skeleton.slots;
        return;
    }
    // Each entry names the slot drawn at that position, as an index into slots and not into the
    // current draw order, so earlier reorderings have no influence. Positions beyond a shorter
    // list keep what they had.
    for (size_t i = 0; i < order.size() && i < skeleton.drawOrder.size(); ++i) {
        skeleton.drawOrder[i] = skeleton.slots[static_cast<size_t>(order[i])];
    }
}

} // namespace

// This count is also the stride of spTimeline::values, so it must match the counts
// spAnimation_apply passes for bone timelines. Types that carry no numbers give 0, which makes
// ValuesAt return without writing.
int spTimeline_channels(spTimelineType type)
{
    switch (type) {
    case SP_TIMELINE_ROTATE: return 1;
    case SP_TIMELINE_TRANSLATE:
    case SP_TIMELINE_SCALE:
    case SP_TIMELINE_SHEAR: return 2;
    case SP_TIMELINE_RGBA: return 4;
    case SP_TIMELINE_RGBA2: return 7;
    default: return 0;
    }
}

float spTimeline_curvePercent(const spTimeline* timeline, int key, float p)
{
    const auto k = static_cast<size_t>(key);
    switch (timeline->curves[k]) {
    // A fraction of 0 holds the earlier key's value until the next key is reached.
    case SP_CURVE_STEPPED: return 0;
    case SP_CURVE_BEZIER: {
        const float* c = &timeline->beziers[k * 4];
        float lo = 0, hi = 1;
        for (int i = 0; i < kBezierSteps; ++i) {
            const float mid = (lo + hi) / 2;
            // The curve gives time and progress separately as functions of u, so u is first
            // searched for on the time axis, then used on the value axis. Halving works because
            // control times within 0 to 1 keep the time axis from running backwards.
            if (BezierAxis(mid, c[0], c[2]) < p) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        return BezierAxis((lo + hi) / 2, c[1], c[3]);
    }
    default: return p;
    }
}

void spTimeline_valuesAt(const spTimeline* timeline, float t, float* out)
{
    ValuesAt(*timeline, t, static_cast<size_t>(spTimeline_channels(timeline->type)), out);
}

void spPose_capture(spPose* pose, const spSkeleton* skeleton)
{
    // Channel c of bone b lies at b * 7 + c, the index ApplyBoneTimeline computes: the rotation of
    // bone 3 is element 23. Slots are laid out the same way, and a pose can be reused for another
    // capture.
    pose->bones.resize(skeleton->bones.size() * kSpBoneChannels);
    pose->slots.resize(skeleton->slots.size() * kSpSlotChannels);
    size_t i = 0;
    for (spBone* bone : skeleton->bones) {
        for (int c = 0; c < kSpBoneChannels; ++c) pose->bones[i++] = BoneValue(*bone, c);
    }
    i = 0;
    for (spSlot* slot : skeleton->slots) {
        for (int c = 0; c < kSpSlotChannels; ++c) {
            const float* value = SlotValue(*slot, c);
            pose->slots[i++] = value != nullptr ? *value : 0;
        }
    }
}

void spAnimation_apply(const spAnimation* animation, spSkeleton* skeleton, float time, bool loop, float weight,
                       spMixMode mode, const spPose* base, bool discrete, bool setupWhenBeforeFirst)
{
    if (animation == nullptr) return;
    float t = time;
    if (loop && animation->duration > 0) {
        // Wrapping keeps the time below the duration: with a duration of 1, 2.5 becomes 0.5 and
        // exactly 1 becomes 0. fmod keeps the sign, so -0.25 needs the duration added to become
        // 0.75.
        t = std::fmod(time, animation->duration);
        if (t < 0) t += animation->duration;
    }
    if (!std::isfinite(t)) t = 0;
    for (const spTimeline& timeline : animation->timelines) {
        switch (timeline.type) {
        // The last two arguments are the first bone channel and the channel count.
        case SP_TIMELINE_ROTATE: ApplyBoneTimeline(timeline, *skeleton, t, weight, mode, base, 2, 1); break;
        case SP_TIMELINE_TRANSLATE: ApplyBoneTimeline(timeline, *skeleton, t, weight, mode, base, 0, 2); break;
        case SP_TIMELINE_SCALE: ApplyBoneTimeline(timeline, *skeleton, t, weight, mode, base, 3, 2); break;
        case SP_TIMELINE_SHEAR: ApplyBoneTimeline(timeline, *skeleton, t, weight, mode, base, 5, 2); break;
        case SP_TIMELINE_RGBA:
        case SP_TIMELINE_RGBA2: ApplySlotTimeline(timeline, *skeleton, t, weight, mode, base); break;
        case SP_TIMELINE_ATTACHMENT:
            // Attachments, like the draw order below, are switched rather than mixed, so the reset
            // pass leaves them alone.
            if (discrete && mode == SP_MIX_ADD) ApplyAttachmentTimeline(timeline, *skeleton, t, setupWhenBeforeFirst);
            break;
        case SP_TIMELINE_DRAWORDER:
            if (discrete && mode == SP_MIX_ADD) ApplyDrawOrderTimeline(timeline, *skeleton, t, setupWhenBeforeFirst);
            break;
        // Events have no pose to lay down; spAnimation_collectEvents reports them.
        case SP_TIMELINE_EVENT: break;
        }
    }
}

void spAnimation_collectEvents(const spAnimation* animation, float last, float now, bool loop,
                               const std::function<void(const spEvent&)>& fire)
{
    // Nothing fires when time stands still or runs backwards, and a NaN on either side also ends
    // here.
    if (animation == nullptr || !(now > last)) return;
    for (const spTimeline& timeline : animation->timelines) {
        if (timeline.type != SP_TIMELINE_EVENT) continue;
        const float duration = animation->duration;
        if (!loop || !(duration > 0)) {
            for (const spEvent& event : timeline.events) {
                // The range excludes last and includes now, so back-to-back calls report an event
                // on the boundary exactly once.
                if (last < event.time && event.time <= now) fire(event);
            }
            continue;
        }
        // A negative last, as on an entry not yet applied, starts at loop 0, where an event at
        // time 0 still fires.
        const double firstLoop = std::max(0.0, std::floor(static_cast<double>(last) / duration));
        const double lastLoop = std::floor(static_cast<double>(now) / duration);
        for (double cycle = std::max(firstLoop, lastLoop - kMaxEventLoops + 1); cycle <= lastLoop; ++cycle) {
            for (const spEvent& event : timeline.events) {
                // Event times are moved into track time for each loop. With a duration of 2, an
                // event at 0.5 and a step from 1.5 to 4.5, loops 0 to 2 give 0.5, 2.5 and 4.5, of
                // which the last two fire.
                const double at = cycle * duration + event.time;
                if (last < at && at <= now) fire(event);
            }
        }
    }
}

void spAnimation_dispose(spAnimation* animation) { delete animation; }
