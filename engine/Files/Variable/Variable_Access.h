#pragma once
// Variable access on numeric instance targets, and the instance-not-found
// flag that the readers leave for their callers' messages (the array-index
// error state is in ArrayIndexError.h).
//
// Instances are not created here yet, so no numeric target names one: every
// read on a target fails with the instance-not-found flag set.

#include <cstdint>

struct RValue;

// Set by the target readers when they found no instance.
extern bool InstanceNotFound;

// Reads variable slot of the instance a target names (-3 all, an object
// index, an instance id), with no messages. False when nothing was read.
bool GetVariableOnTarget(int32_t target, int32_t slot, int32_t index, RValue* out, bool nestedWrite, bool extra);
