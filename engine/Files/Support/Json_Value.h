#pragma once
// Script values as JSON values of the JSON library (json-c), one value at a
// time (json_stringify, struct members, data-structure contents).
//
// This is the part the runtime core needs today: the stringify filter
// function and the nested data-structure marks come with the data-structure
// built-ins.

struct json_object;
struct RValue;

// A new JSON value for value (null pointer = JSON null), key being the
// member name or element index it is stored under (null for none):
//   number      a double; NaN, +inf, -inf as "@@nan$$", "@@infinity$$",
//               "@@-infinity$$"
//   string      a string ("" for no text)
//   array       an array of the elements
//   ptr         null for a null pointer, else its 16 upper-case hex digits
//   undefined   null
//   struct      an object (Struct_ToJsonObject); null for a null object
//   int32       an int
//   int64       an int within -2147483647 .. 2147483646, else a double when
//               it converts back unchanged, else "@i64@<hex>$i64$"
//   bool        a boolean
//   ref         "@ref <type name>", then "(<asset name or -1>)" for assets and
//               "(<index>)" for data-structure, instance and handle refs
//   other kinds null
// A container that is already being converted (it contains itself), or one
// nested deeper than 128 levels, becomes null.
json_object* Json_FromRValue(const char* key, const RValue* value);
