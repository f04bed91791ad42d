#pragma once
// The instance record: an object instance placed in a room, a collected
// object of kind 1. Only what the value conversions read exists so far (the
// instance id and the object index); the rest of the record joins with the
// instance system.

#include <cstdint>

#include "engine/Files/Code/GC.h"

class CInstance : public ZQObjectBase {
public:
    CInstance(int32_t id, int32_t objectIndex) : ZQObjectBase(ZQOBJECT_KIND_INSTANCE), m_ID(id), i_objectindex(objectIndex) {}

    int32_t m_ID;          // instance id (100000 and above)
    int32_t i_objectindex; // object index
};
