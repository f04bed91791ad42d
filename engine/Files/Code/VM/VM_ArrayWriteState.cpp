#include "engine/Files/Code/VM/VM_ArrayWriteState.h"

uint32_t VM_ReferenceCounter = 0;
ZQObjectBase* VM_ArrayWriteContainer = nullptr;
