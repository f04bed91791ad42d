#include "game/kit/Curves.h"

#include "engine/Files/Sequence/AnimCurve.h"
#include "game/kit/Calls.h"
#include "game/kit/Variables.h"

namespace kit {

namespace {

const Var channels{"channels"};
const Builtin array_length{"array_length"};

} // namespace

Value curve_channel_count(const Value& curve)
{
    if (curve.Kind() == KIND_STRUCT && curve.v.pObj != nullptr && curve.v.pObj->FindSlot(channels.slot()) == nullptr) {
        // The channels of a curve are its prototype's computed member, whose
        // read lists exactly the curve's own channels.
        if (const CAnimCurve* asCurve = AnimCurve_From(curve.v.pObj)) return Value(asCurve->channelCount);
    }
    return array_length(curve[channels]);
}

} // namespace kit
