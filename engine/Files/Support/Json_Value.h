#pragma once
// Script values and data structures as JSON values of the JSON library
// (json-c), both ways: json_stringify / json_parse work on values,
// json_encode / json_decode on ds_maps and ds_lists, and other engine code
// (the secure map records, error reports) uses the same conversions.
//
// Values JSON cannot hold travel as tagged strings: "@@nan$$",
// "@@infinity$$", "@@-infinity$$", "@i64@<hex>$i64$" for 64-bit integers a
// real cannot carry, and "@ref <type>(<asset name or index>)" for typed
// references.
//
// Containers (arrays, structs, maps, lists) share the text conversion's
// cycle guard: a container met again inside itself becomes null. Nesting
// beyond JSON_MAX_DEPTH levels becomes null too, so a deep chain of
// containers never exhausts the native stack; the parsers refuse text
// nested deeper than that. Main thread, except that the data-structure
// conversions hold "DsMutex" while they read or build maps and lists.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/RValue.h"

struct json_object;
class CDS_Map;

constexpr int JSON_MAX_DEPTH = 128;

// ---- conversion state -------------------------------------------------------------------

// The filters and the inhibit-tags flag of a running conversion, set for a
// scope and put back when it ends (also by a script error), so nested calls
// see their own.
class JsonStateScope {
public:
    // Null filters: none. The filter values are borrowed for the scope.
    JsonStateScope(const RValue* stringifyFilter, const RValue* parseFilter, bool inhibitTags);
    ~JsonStateScope();
    JsonStateScope(const JsonStateScope&) = delete;
    JsonStateScope& operator=(const JsonStateScope&) = delete;

private:
    const RValue* savedStringify_;
    const RValue* savedParse_;
    bool savedInhibit_;
};

// The state as it stands, for scopes that change only part of it.
const RValue* Json_StringifyFilter();
const RValue* Json_ParseFilter();
bool Json_InhibitTags();

// ---- values to JSON -------------------------------------------------------------------------

// A new JSON value (null pointer = JSON null) for value, stored under key
// (a member name or an element index; null for none). The stringify filter,
// when set, is called first with (key, value) and its result converted
// instead. Values marked as nested maps or lists convert their container.
json_object* Json_FromRValue(const char* key, const RValue* value);
// A JSON object of the map's entries in the map's order; a key that is no
// string is written as its text form.
json_object* Json_FromDsMap(CDS_Map* map);
// The JSON text of map index (a new memory-manager text in *out); false,
// with *out null, when there is no such map.
bool Json_EncodeDsMap(int32_t index, char** out);
// The JSON text of a value, plain or pretty (two spaces a level).
std::string Json_Stringify(const RValue* value, bool pretty);
// The text of a JSON value as json_stringify writes it.
std::string Json_ToText(json_object* json, bool pretty);

// ---- JSON to values ---------------------------------------------------------------------------

// Parses text with nesting up to JSON_MAX_DEPTH; strict refuses anything but
// white space after the value. Null with *error set ("extra characters at the
// end of JSON" or json-c's description) when the text is refused; null with
// an empty *error for the JSON null (or a null text).
json_object* Json_ParseText(const char* text, bool strict, std::string* error);
// out (holding nothing) becomes the script value of json; tags are decoded
// unless inhibited; the parse filter sees every value after its children.
void Json_ToRValue(const char* key, json_object* json, RValue* out);
// The same for a whole parsed document (key ""), releasing each member and
// element of json as its value is made: json is left holding only nulls,
// for its owner to put.
void Json_TakeToRValue(json_object* json, RValue* out);
// Parses text into out (holding nothing), as json_parse does: plain JSON
// through the direct reader (Json_Reader.h), anything else through json-c's
// tree. False, with out undefined, when the text is refused;
// Json_LastParseError then says why.
bool Json_ParseToRValue(RValue* out, const char* text);
const char* Json_LastParseError();
// out (holding nothing) becomes the reference a "@ref " tag names (text is
// what follows the prefix), or undefined.
void Json_ParseRef(RValue* out, const char* text);
// The strict-parsing setting: on unless the game options turn it off.
bool Json_StrictParsing();
// out (holding nothing) becomes the value of a JSON string of length bytes
// (text ends with a NUL after them, and may hold NULs before), its tags
// decoded unless inhibit.
void Json_StringToRValue(const char* text, size_t length, bool inhibit, RValue* out);
// out (holding nothing) becomes the value of a JSON int: a real when it
// fits 32 bits (less the lowest), else a 64-bit integer.
void Json_IntToRValue(int64_t i, RValue* out);

// ---- JSON to data structures ------------------------------------------------------------------

// New containers under "DsMutex": objects become maps, arrays lists, both
// stored by index with their nested mark. The new index, -1 on failure.
int32_t Json_ToDsMap(json_object* object);
int32_t Json_ToDsList(json_object* array);
// A scalar's value in a container: as Json_ToRValue, with booleans as 1 and
// 0 and the tags always decoded.
void Json_ToDsValue(json_object* json, RValue* out);
// Decodes text as json_decode does into a new map (its index); with index 0
// or more, fills that existing map instead and gives -1. -1 when the text is
// no JSON object.
int32_t Json_DecodeToDsMap(const char* text, int32_t index);
