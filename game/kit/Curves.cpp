#include "game/kit/Curves.h"

#include "engine/Files/Sequence/AnimCurve.h"
#include "game/kit/Calls.h"
#include "game/kit/CurveEvaluate.h"
#include "game/kit/Variables.h"

namespace kit {

namespace {

const Var channels{"channels"};
const Builtin array_length{"array_length"};
const Builtin animcurve_get_channel{"animcurve_get_channel"};
const Builtin animcurve_channel_evaluate{"animcurve_channel_evaluate"};

} // namespace

namespace detail {
bool CurveHasOwnChannels(const ZQObjectBase* curve) { return curve->FindSlot(channels.slot()) != nullptr; }
} // namespace detail

Value curve_channel_count(const Value& curve)
{
    if (curve.Kind() == KIND_STRUCT && curve.v.pObj != nullptr && !detail::CurveHasOwnChannels(curve.v.pObj)) {
        // The channels of a curve are its prototype's computed member, whose
        // read lists exactly the curve's own channels.
        if (const CAnimCurve* asCurve = AnimCurve_From(curve.v.pObj)) return Value(asCurve->channelCount);
    }
    return array_length(curve[channels]);
}

Value curve_evaluate(const Value& curve, int32_t channel, const Value& t)
{
    if (curve.Kind() == KIND_STRUCT && curve.v.pObj != nullptr && t.IsReal()) {
        if (const CAnimCurve* asCurve = AnimCurve_From(curve.v.pObj)) {
            if (channel >= 0 && channel < asCurve->channelCount && asCurve->channels[channel] != nullptr) {
                // The built-in evaluates at the position in single precision.
                return Value(static_cast<double>(asCurve->channels[channel]->Evaluate(static_cast<float>(t.Real()))));
            }
        }
    }
    return animcurve_channel_evaluate(animcurve_get_channel(curve, channel), t);
}

} // namespace kit
