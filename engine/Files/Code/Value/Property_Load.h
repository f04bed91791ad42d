#pragma once
// A read through an accessor object (Property_Create): member reads that
// found an accessor call it directly rather than going through the element
// access.

#include <cstdint>

struct RValue;
class ZQObjectBase;

// Runs the accessor's getter with the index (ARRAY_INDEX_WHOLE_VALUE for
// none) on its store, or on self when it has none; the result goes to dest.
void Property_Load(RValue* dest, ZQObjectBase* accessor, ZQObjectBase* self, int32_t index);
