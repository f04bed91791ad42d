#include "engine/Files/Code/Object/InstanceCalls.h"

namespace {

CInstance* NoInstance(int32_t) { return nullptr; }
const char* NoObjectName(int32_t) { return "<undefined>"; }
void NothingToRelease(ZQObjectBase*) {}

} // namespace

constinit InstanceCallTable g_InstanceCalls{NoInstance, NoInstance, NoObjectName, NothingToRelease};
constinit int32_t ZQObjectBase::*g_InstanceIdMember = nullptr;
