// JSON text to and from script values and data structures, and CSV files
// read into grids.

#include "engine/Files/Function/Function_Json.h"

#include <json-c/json.h>

#include <string>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RefLookup.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Csv.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Ref_Exists.h"
#include "engine/Files/Support/Json_Value.h"

namespace {

// Converts between script values or ds maps and JSON text, and loads CSV files into grids.
// json_stringify and json_parse handle whole script values, with filters put in place through
// JsonStateScope, and report bad input as runtime errors. json_encode and json_decode work on ds
// maps and answer input they cannot use with "" or a wrapped value. json-c objects are reference
// counted, so the built-ins hold them in JsonPut, which gives one reference back at scope end, on
// early returns too.
struct JsonPut {
    json_object* json;
    ~JsonPut() { json_object_put(json); }
};

void SetText(RValue& result, const std::string& text)
{
    // RValue_MakeString writes over result without releasing what it held, so the old value goes
    // first. Callers may therefore set a text twice, as F_JsonEncode does.
    result.FreeCounted();
    result.flags = 0;
    RValue_MakeString(&result, text.c_str());
}

// Callers pass index -1 first, so that a failure further on leaves a handle of the right kind that
// names no structure.
void SetHandle(RValue& result, DsKind kind, int32_t index)
{
    result.FreeCounted();
    result = DsHandle_Make(kind, index);
}

// An optional filter argument: absent or undefined means none.
const RValue* FilterArg(int argc, RValue* args, int i, CInstance* self, CInstance* other)
{
    if (argc <= i || args[i].Kind() == KIND_UNDEFINED) return nullptr;
    return Arg_GetMethod(args, i, self, other);
}

void F_JsonStringify(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc < 1) {
        ReportRuntimeError("json_stringify expects a parameter");
        return;
    }
    const bool pretty = argc > 1 && Arg_GetBool(args, 1);
    const RValue* filter = FilterArg(argc, args, 2, self, other);
    // Replaces the stringify filter and passes the current parse filter and tag setting through as
    // they are, so a stringify run from inside a parse filter does not disturb that parse.
    JsonStateScope state(filter, Json_ParseFilter(), Json_InhibitTags());
    JsonPut json{Json_FromRValue(nullptr, &args[0])};
    SetText(result, Json_ToText(json.json, pretty));
}

void F_JsonParse(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc < 1 || args[0].Kind() != KIND_STRING) {
        ReportRuntimeError("json_parse : expects a string argument");
        return;
    }
    const RValue* filter = FilterArg(argc, args, 1, self, other);
    const bool inhibit = argc > 2 && Arg_GetBool(args, 2);
    const char* text = RValueString::Text(args[0].pStr);
    if (text == nullptr) return;
    ScopedRValue value;
    {
        // The mirror of F_JsonStringify: the stringify filter is passed through and the parse side
        // is replaced. The inner block ends this state before the result is written.
        JsonStateScope state(Json_StringifyFilter(), filter, inhibit);
        if (!Json_ParseToRValue(&value.v, text)) {
            ReportRuntimeError("JSON parse error : %s", Json_LastParseError());
            return;
        }
    }
    // A JSON null leaves the result as it was.
    if (value.v.Kind() == KIND_UNDEFINED) return;
    result.FreeCounted();
    // A move by hand: the bits go to result, and marking the source undefined keeps ScopedRValue
    // from releasing what result now owns.
    result = value.v;
    value.v.kind = KIND_UNDEFINED;
}

// The map index of a handle or number; -1 for anything else (never raises).
int32_t QuietMapIndex(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_REF:
        // A reference carries its type tag in the upper 32 bits and the index in the lower 32. A
        // handle of another kind, such as a grid, gives -1 even when its index matches a live map.
        return static_cast<int32_t>(value.v64 >> 32) == DS_TAG_MAP ? static_cast<int32_t>(value.v64) : -1;
    case KIND_NUMBER:
    case KIND_BOOL:
        // The range test comes before the cast because converting a double that does not fit an
        // int32 is undefined. 3.7 gives 3, while -1, 2147483648 and NaN fail the test and give -1.
        return value.val >= 0 && value.val < 2147483648.0 ? static_cast<int32_t>(value.val) : -1;
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    default:
        return -1;
    }
}

void F_JsonEncode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before any check, so a missing argument or an unknown map returns "" and not an error.
    SetText(result, "");
    if (argc < 1) return;
    const bool pretty = argc > 1 && Arg_GetBool(args, 1);
    CDS_Map* map = nullptr;
    {
        DsMutexGuard lock;
        map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, QuietMapIndex(args[0])));
    }
    if (map == nullptr) return;
    JsonPut json{Json_FromDsMap(map)};
    SetText(result, Json_ToText(json.json, pretty));
}

// Reads a number without raising: json_decode uses it for arguments that are not strings, and a
// kind with no numeric reading, such as undefined, counts as 0.
double QuietReal(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value.val;
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<double>(value.v64);
    default:
        return 0.0;
    }
}

// Never raises: text that is no JSON object is wrapped as {"default": ...}.
void F_JsonDecode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetHandle(result, DS_KIND_MAP, -1);
    if (argc < 1) return;
    json_object* value = nullptr;
    if (args[0].Kind() == KIND_STRING) {
        const char* text = RValueString::Text(args[0].pStr);
        if (text == nullptr) text = "";
        std::string error;
        value = Json_ParseText(text, false, &error);
        // Text that does not parse is kept as a plain JSON string, so hello ends up as {"default":
        // "hello"}.
        if (value == nullptr) value = json_object_new_string(text);
    } else {
        value = json_object_new_double(QuietReal(args[0]));
    }
    JsonPut json{value};
    // An object becomes the map directly. Anything else takes the wrapper below: [1,2] gives a map
    // whose one key, default, holds the list.
    if (json_object_get_type(value) == json_type_object) {
        SetHandle(result, DS_KIND_MAP, Json_ToDsMap(value));
        return;
    }
    JsonPut wrapper{json_object_new_object()};
    // json_object_object_add takes over the reference it is given, so json_object_get makes an
    // extra one for the wrapper. Without it, wrapper and json would both release the same
    // reference.
    if (json_object_object_add(wrapper.json, "default", json_object_get(value)) != 0) return;
    SetHandle(result, DS_KIND_MAP, Json_ToDsMap(wrapper.json));
}

void F_LoadCsv(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetHandle(result, DS_KIND_GRID, -1);
    if (argc < 1 || args[0].Kind() != KIND_STRING) {
        ReportRuntimeError("load_csv - parameter should be a filename");
        return;
    }
    const char* name = RValueString::Text(args[0].pStr);
    SetHandle(result, DS_KIND_GRID, Csv_LoadToGrid(name != nullptr ? name : ""));
}

} // namespace

void Json_RegisterBuiltins()
{
    // These handlers test argc before they read args[0], and treat the later arguments as
    // optional.
    Function_Add("json_encode", F_JsonEncode, -1, true);
    Function_Add("json_decode", F_JsonDecode, 1, true);
    Function_Add("json_stringify", F_JsonStringify, -1, true);
    Function_Add("json_parse", F_JsonParse, 1, true);
}

void Csv_RegisterBuiltins()
{
    Function_Add("load_csv", F_LoadCsv, 1, true);
}

namespace {

// JSON text in the core checks the references it reads back through its own
// table; every program with the JSON built-ins links this file, so its start
// fills the table here.
const bool RefLookupTableFilled = (g_RefLookup = {Ref_Exists}, true);

} // namespace
