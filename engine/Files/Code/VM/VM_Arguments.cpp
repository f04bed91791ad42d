/*
 * Holds the current argument pair, initially null and zero.
 */
#include "engine/Files/Code/VM/VM_Arguments.h"

RValue* VM_CurrentArgs = nullptr;
int32_t VM_CurrentArgCount = 0;
