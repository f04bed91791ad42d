#pragma once
// A struct as a JSON object of the JSON library (json-c).
//
// json-c 0.16 has no allocator hooks, so its values live on the C heap
// rather than in the engine's memory manager.

struct json_object;
class ZQObjectBase;

// A new JSON object (the caller puts it) with the struct's set members: for
// the object and then each object along its prototype chain, members not yet
// present by name are converted with Json_FromRValue (accessor members read
// through their getters on the object). Plain structs and instances (object
// kinds 0 and 1) contribute only their own members. The hidden slot is
// skipped. A null object gives an empty JSON object.
json_object* Struct_ToJsonObject(ZQObjectBase* object);
