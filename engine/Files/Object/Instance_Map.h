#pragma once
// The instance map: instance id -> instance, a chained hash table (bucket =
// id AND mask; buckets {head, tail}; nodes {previous, next, id, instance})
// that doubles its buckets as it fills.
// Instance creation enters each new instance here; an instance leaves it when
// it is released (Instance_Forget). Main thread only.

#include <cstdint>

class CInstance;

// The instance with that id, or null (always null for negative ids).
CInstance* FindInstanceById(int32_t id);

// Enters the instance under its id (an instance already listed under that id
// is replaced). Null is ignored.
void InstanceMap_Add(CInstance* instance);

// Removes the entry of the id when it names that instance (null: whatever
// instance it names).
void InstanceMap_Remove(int32_t id, const CInstance* instance = nullptr);

// Number of listed instances.
int32_t InstanceMap_Count();

// Game end: destroys every listed instance and empties the map. Destroying an
// instance may change the map (its release forgets it there); the walk only
// ever holds nodes it has already taken out.
void InstanceMap_DeleteAll();

// Removes a dying instance from every global instance index: the instance
// map (only an entry naming this very instance), the lists its links are on
// (its room's list and the with-iteration list among them), the pending
// object, depth and activation changes.
void Instance_Forget(CInstance* instance);
