#pragma once
// Engine entry points to lists by index, for engine code and extension
// libraries. A bad index raises the handle rule's errors.

#include <cstdint>

// A new list, as ds_list_create makes it; its index.
int32_t DsList_Create();
// Clears the list under "DsMutex" (destroying the containers it marks).
void DsList_Clear(int32_t index);
// Appends an int64 value.
void DsList_AddInt64(int32_t index, int64_t value);
// Appends the map index as a number marked as a nested map.
void DsList_AddMap(int32_t list, int32_t map);
