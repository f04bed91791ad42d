/*
 * Supplies do-nothing defaults for the variable access table through constant initialization, so
 * its entries can be called even from other files' static initializers.
 */
#include "engine/Files/Code/Registry/VariableCalls.h"

bool InstanceNotFound = false;

namespace {

// The readers here give false and leave out unwritten; a caller must test the result before it
// uses the value.
bool NoObjectRead(ZQObjectBase*, int32_t, int32_t, RValue*, bool, bool) { return false; }
bool NoObjectWrite(ZQObjectBase*, int32_t, int32_t, const RValue*) { return false; }
bool NoGlobalRead(int32_t, int32_t, RValue*, bool, bool) { return false; }
void NoGlobalWrite(int32_t, int32_t, const RValue*) {}
// InstanceNotFound is not set here, so false alone does not mean a missing instance.
bool NoTargetRead(int32_t, int32_t, int32_t, RValue*, bool, bool) { return false; }
bool NoTargetWrite(int32_t, int32_t, int32_t, const RValue*) { return false; }
const char* NoTargetName(CInstance*, CInstance*, int32_t, int32_t) { return "<unknown_object>"; }
ZQObjectBase* NoInstanceOrObject(int32_t) { return nullptr; }
CInstance* NoLiveInRoom() { return nullptr; }
CInstance* NoLiveOfObject(int32_t) { return nullptr; }

} // namespace

constinit VariableCallTable g_VariableCalls{NoObjectRead, NoObjectWrite, NoGlobalRead, NoGlobalWrite,
                                            NoTargetRead, NoTargetWrite, NoTargetName, NoInstanceOrObject,
                                            NoLiveInRoom, NoLiveOfObject};
