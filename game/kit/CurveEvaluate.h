#pragma once
// A curve's channel evaluated as game code evaluates it every frame:
//
//   curve_evaluate(curve, i, t)     animcurve_channel_evaluate(animcurve_get_channel(curve, i), t)
//
// and, for code that counts a curve's channels before it evaluates one, both
// reads with the curve found in the value once:
//
//   const CurveChannels channels(curve);
//   if (channels.count() == 1) level = channels.evaluate(0, t);
//
// Main thread only.

#include <cstdint>

#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Base.h"
#include "game/kit/Curves.h"
#include "game/kit/Value.h"

namespace kit {

// animcurve_channel_evaluate(animcurve_get_channel(curve, channel), t): a
// curve struct's channel of that index is evaluated where the curve keeps
// it, at a real t, without the two built-in calls. Anything else (a curve
// asset's number, an index out of range, a t that is no real), errors
// included, takes the two built-ins.
Value curve_evaluate(const Value& curve, int32_t channel, const Value& t);

namespace detail {
// Whether the curve struct holds a member of its own named channels, which
// the read of `channels` gives in place of the curve's channels.
bool CurveHasOwnChannels(const ZQObjectBase* curve);

// The curve's one channel, where curve_channel_count gives 1 by the curve's
// own count and channel 0 is read where the curve keeps it; null otherwise.
LH_KIT_INLINE inline CAnimCurveChannel* SoleChannel(const CAnimCurve* asset)
{
    if (asset->channelCount != 1 || asset->channels[0] == nullptr) return nullptr;
    if (asset->varMap != nullptr && CurveHasOwnChannels(asset)) return nullptr;
    return asset->channels[0];
}
} // namespace detail

// A handle on one channel of a curve, evaluated where the curve keeps it;
// false when it names none. Valid while the curve keeps the channel.
class CurveChannel {
public:
    LH_KIT_INLINE explicit CurveChannel(CAnimCurveChannel* channel) : channel_(channel) {}
    LH_KIT_INLINE explicit operator bool() const { return channel_ != nullptr; }
    // The channel's value at t, evaluated in single precision as the
    // built-in evaluates it.
    LH_KIT_INLINE double evaluate(double t) const
    {
        return static_cast<double>(channel_->Evaluate(static_cast<float>(t)));
    }

private:
    CAnimCurveChannel* channel_;
};

// The one channel of the curve struct a member's cell holds: where a value
// read from the cell, given to CurveChannels, counts 1 and evaluates channel
// 0 in place, that channel; none for anything else (a curve of other
// channels, a curve asset's number, another kind), which the general reads
// serve.
LH_KIT_INLINE inline CurveChannel sole_curve_channel(const RValue* cell)
{
    if (cell == nullptr || cell->Kind() != KIND_STRUCT || cell->pObj == nullptr ||
        cell->pObj->m_Kind != SequenceKind_Curve) {
        return CurveChannel(nullptr);
    }
    return CurveChannel(detail::SoleChannel(static_cast<const CAnimCurve*>(cell->pObj)));
}

// curve_channel_count(curve) and curve_evaluate(curve, i, t) on one curve
// value, answers and errors alike: the curve struct is told apart from
// anything else once, where an update reads it every frame, and its
// channels are then read where the curve keeps them. Valid while the value
// is.
class CurveChannels {
public:
    LH_KIT_INLINE explicit CurveChannels(const Value& curve) : curve_(curve)
    {
        if (curve.Kind() == KIND_STRUCT && curve.v.pObj != nullptr && curve.v.pObj->m_Kind == SequenceKind_Curve) {
            asset_ = static_cast<const CAnimCurve*>(curve.v.pObj);
        }
    }
    CurveChannels(const CurveChannels&) = delete;
    CurveChannels& operator=(const CurveChannels&) = delete;

    // curve_channel_count(curve).
    LH_KIT_INLINE Value count() const
    {
        if (asset_ != nullptr && (asset_->varMap == nullptr || !detail::CurveHasOwnChannels(asset_))) [[likely]] {
            return Value(asset_->channelCount);
        }
        return curve_channel_count(curve_);
    }

    // curve_evaluate(curve, channel, t).
    LH_KIT_INLINE Value evaluate(int32_t channel, const Value& t) const
    {
        if (asset_ != nullptr && t.IsReal() && channel >= 0 && channel < asset_->channelCount &&
            asset_->channels[channel] != nullptr) [[likely]] {
            // The built-in evaluates at the position in single precision.
            return Value(static_cast<double>(asset_->channels[channel]->Evaluate(static_cast<float>(t.Real()))));
        }
        return curve_evaluate(curve_, channel, t);
    }

private:
    const Value& curve_;
    const CAnimCurve* asset_ = nullptr;
};

} // namespace kit
