// A box moved by the id its owner holds, with the instance found once.

#include "game/kit/InstancePlacing.h"

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "engine/multiplayer/Rollback_State.h"
#include "game/kit/Variables.h"

namespace kit {

namespace {

const Var PlaceX{"x"}, PlaceY{"y"};

// Whether the name is bound to a built-in the engine lets scripts set: then
// its setter is the position's, SetPosition with the other axis kept.
bool SettableBuiltin(const Var& position)
{
    const BuiltinVariable* entry = position.slot() >= 0 ? Variable_BuiltIn_Get(position.slot()) : nullptr;
    return entry != nullptr && entry->getter != nullptr && entry->canSet;
}

} // namespace

PlaceById place_by_id(const RValue& id, const Value& x, const Value& y)
{
    const int kind = id.Kind();
    // noone, as a number or an integer: instance_exists answers false.
    if ((kind == KIND_NUMBER && id.val == Target_Noone) || (kind == KIND_INT32 && id.v32 == Target_Noone)) {
        return PlaceById::None;
    }
    if (kind != KIND_REF && kind != KIND_INT32) return PlaceById::Unjudged;
    if (!x.IsReal() || !y.IsReal() || !SettableBuiltin(PlaceX) || !SettableBuiltin(PlaceY)) {
        return PlaceById::Unjudged;
    }
    const auto target = static_cast<int32_t>(static_cast<uint32_t>(id.v64));
    if (target < Target_FirstInstanceId) return PlaceById::Unjudged;
    CInstance* instance = FindInstanceById(target);
    if (instance == nullptr || !instance->IsLive()) return PlaceById::None;
    if ((instance->m_Instflags & INSTANCE_FLAG_MANAGED) != 0 && Rollback_IsRunning()) return PlaceById::Unjudged;
    // x's write and then y's leave what one SetPosition to both leaves: the
    // same fields, the same dirty box, the same one listing for the refresh.
    instance->SetPosition(static_cast<float>(x.v.val), static_cast<float>(y.v.val));
    return PlaceById::Placed;
}

} // namespace kit
