#pragma once
// The instance map: instance id -> instance. Instances are not created here
// yet, so no id names one.

#include <cstdint>

class CInstance;

// The instance with that id, or null.
CInstance* FindInstanceById(int32_t id);
