// Members by computed name and weak references' targets.

#include "game/kit/Structs.h"

#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Function/Struct_Functions.h"

namespace kit {

Value struct_get(const Value& target, const Value& name)
{
    Value out;
    Variable_StructGet(&target.v, &name.v, &out.v);
    return out;
}

Value weak_ref_target(const Value& weak)
{
    if (weak.Kind() != KIND_STRUCT || weak.v.pObj == nullptr || weak.v.pObj->m_Kind != ZQOBJECT_KIND_WEAK_REF) {
        return Value();
    }
    ZQObjectBase* target = static_cast<const CWeakRef*>(weak.v.pObj)->LiveTarget();
    return target != nullptr ? Value::Object(target) : Value();
}

} // namespace kit
