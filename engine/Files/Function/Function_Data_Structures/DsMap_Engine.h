#pragma once
// How engine code hands structured results to scripts as maps (async
// events, JSON, platform hooks) and reaches maps by index, also from other
// threads: every entry here that touches the map table holds "DsMutex".

#include <cstdarg>
#include <cstdint>

// A new default map in the lowest free map slot; its index. The map is
// filled from n triples of arguments (key text, double number, value text or
// null): the value is the text when one is given, else the number. A key
// that repeats keeps its first value.
int CreateDsMap(int n, ...);
int CreateDsMapV(int n, va_list args);

// Destroys the map at index, as ds_map_destroy does. When there is none,
// unless quiet, "DestroyDsMap Attempting to destroy map that has already
// been destroyed %d\n" goes to the debug output.
void DestroyDsMap(int index, bool quiet);

// The body of ds_map_destroy once its argument is resolved: under
// "DsMutex", destroys the map at index and empties its slot; an emptied
// slot gives the warning "ds_map_destroy::Attempting to destroy a dsmap
// that is already null at index %d\n" instead.
void DsMap_Destroy(int32_t index);

// Add a string key with a bool or number value. False for a null key, an
// index outside the table's capacity or an empty slot; otherwise true, also
// when the key was already there and nothing changed.
bool DsMap_AddBool(int32_t index, const char* key, bool value);
bool DsMap_TryAddReal(int32_t index, const char* key, double value);

struct RValue;

// The entry points other engine code, compiled game code and extension
// libraries fill maps through, all under "DsMutex". Each gives what the
// map's add gives: false when the key was already there. An index that
// names no live map raises "Data structure with index %d, does not exist"
// and gives false: extension libraries pass indexes they were handed, and
// a stale one must not reach a freed map.
bool DsMap_AddValue(int32_t index, const RValue* key, const RValue* value);
bool DsMap_AddString(int32_t index, const char* key, const char* value);
bool DsMap_AddReal(int32_t index, const char* key, double value);
bool DsMap_AddInt64(int32_t index, const char* key, int64_t value);
// A string key and a copy of value.
void DsMap_AddRValue(int32_t index, const char* key, const RValue* value);
// The list index added under key, marked as a nested list (ds_map_add_list).
void DsMap_AddList(int32_t index, const char* key, int32_t list);
// Clears the map (destroying the containers it marks).
void DsMap_Clear(int32_t index);

// ds_map_find_value for native game code that looks up keys by the
// thousand: only the case where the built-in succeeds without a word, handle
// being a map handle (a ds_map ref) of a live map. result (a value the
// caller holds) becomes what the built-in gives: a copy of the entry's value
// without its nested marks, or undefined for a missing key; true. Anything
// else gives false with nothing changed, and the caller goes through the
// built-in, which raises as it always does. Under "DsMutex", as the
// built-in.
bool DsMap_HandleFind(const RValue& handle, const RValue& key, RValue* result);
// ds_map_exists in the same way: *exists becomes whether the live map the
// handle names holds key; true. Anything else gives false with nothing
// changed.
bool DsMap_HandleExists(const RValue& handle, const RValue& key, bool* exists);
