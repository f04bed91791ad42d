#pragma once
// JSON text of a script value, in the form json_stringify gives it: numbers
// as JSON doubles ("%.17g", integral values with ".0"), the special reals as
// the strings "@@nan$$", "@@infinity$$" and "@@-infinity$$", 32-bit integers
// as JSON ints, 64-bit integers as ints, doubles or "@i64@<hex>$i64$" as they
// fit, bools, undefined as null, arrays, and structs with their members in
// member-map order. Pretty text is indented by two spaces per level.
//
// Values JSON cannot hold otherwise (pointers, vectors, methods, refs) are
// written as null. Structs nested deeper than 128 levels (or that contain
// themselves) are cut off there as null. Main thread only.

#include <string>

struct RValue;

std::string Json_Stringify(const RValue* value, bool pretty);
