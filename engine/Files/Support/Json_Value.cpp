// Conversions between script values, data structures and json-c values.

#include "engine/Files/Support/Json_Value.h"

#include <json-c/json.h>

#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Json.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefLookup.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Reader.h"
#include "engine/Files/Support/Json_SurrogatePairs.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kJsonValueTag = "Files/Support/Json_Value";
constexpr uint64_t kLooseJsonOption = uint64_t{1} << 41;

// These five variables are the whole state of a running conversion, shared by every nested call.
// JsonStateScope swaps the two filters and the tag flag, but g_Depth is not part of it, so a
// conversion that a filter starts goes on counting from the depth of the one that called the
// filter.
const RValue* g_StringifyFilter = nullptr;
const RValue* g_ParseFilter = nullptr;
bool g_InhibitTags = false;
std::string g_LastParseError;
int g_Depth = 0;

// The nesting of the running conversion; beyond the limit values become null.
class DepthScope {
public:
    // The count rises in the constructor and falls in the destructor, so an exception thrown
    // through nested conversions leaves g_Depth balanced. With a limit of 128, the scope that
    // brings the count to 129 is the first one for which TooDeep is true.
    DepthScope() { ++g_Depth; }
    ~DepthScope() { --g_Depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    bool TooDeep() const { return g_Depth > JSON_MAX_DEPTH; }
};

// Puts a JSON value when the scope is left by an exception.
struct JsonGuard {
    json_object* json;
    ~JsonGuard() { json_object_put(json); }
    // Hands the value to the caller and leaves null behind, so the destructor that follows has
    // nothing to put. Without the exchange the returned object would lose its only reference on
    // the way out.
    json_object* Release() { return std::exchange(json, nullptr); }
};

// A filter that is set but is neither method nor function counts as no filter, so conversions go
// on without calling it.
bool Callable(const RValue* filter)
{
    return filter != nullptr && RValue_IsMethodOrFunction(filter);
}

// out (holding nothing) receives filter(key, value), called with the global
// struct as self.
void CallFilter(const RValue* filter, const char* key, const RValue& value, RValue* out)
{
    RValue args[2];
    RValue_MakeString(&args[0], key != nullptr ? key : "");
    args[1].CopyConstruct(value);
    // The two arguments are freed here, also when the filter throws out of Method_Invoke. That is
    // why the guard is set up before the call.
    struct Release {
        RValue* args;
        ~Release()
        {
            args[0].Free();
            args[1].Free();
        }
    } release{args};
    // The result is overwritten without being freed first, so out must not own anything. It is
    // undefined beforehand, so a filter that sets no result yields undefined.
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
    Method_Invoke(Object_AsInstance(GlobalObject), out, filter, 2, args);
}

// The container index a marked value names; -1 for a value that names none.
int32_t MarkedIndex(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // Casting a NaN, an infinity or a number beyond the int range to int32_t is undefined
        // behaviour in C++, so those give -1 before the cast. A fraction is cut towards zero: 3.7
        // names container 3.
        return std::isfinite(value.val) && std::fabs(value.val) < 2147483648.0 ? static_cast<int32_t>(value.val) : -1;
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
    case KIND_REF:
        // Just the low 32 bits are used, which for a reference is where MakeRef puts the index.
        // The type code in the upper half is not looked at.
        return static_cast<int32_t>(value.v64);
    default:
        return -1;
    }
}

// The text is copied into a std::string so that the buffer RValue_ToText handed out can be freed
// here, and callers have nothing to release.
std::string ValueText(const RValue& value)
{
    char* start = nullptr;
    char* pos = nullptr;
    int32_t capacity = 0;
    RValue_ToText(&value, &pos, &start, &capacity);
    std::string text = start != nullptr ? start : "";
    MemoryManager_Free(start);
    return text;
}

// JSON has no notation for NaN or the infinities, so they become the tagged strings that
// Json_StringToRValue turns back into reals. The spellings in both functions must stay the same.
json_object* FromReal(double d)
{
    if (std::isnan(d)) return json_object_new_string("@@nan$$");
    if (std::isinf(d)) return json_object_new_string(d > 0 ? "@@infinity$$" : "@@-infinity$$");
    return json_object_new_double(d);
}

json_object* FromInt64(int64_t i)
{
    if (i >= -2147483647 && i <= 2147483646) return json_object_new_int(static_cast<int32_t>(i));
    const double d = static_cast<double>(i);
    // The range test comes before the cast back, because the largest int64 rounds up to 2^63 as a
    // double and casting that back would be undefined. 3000000000 survives the round trip and is
    // written as a double; 9007199254740993 (2^53 + 1) comes back as 9007199254740992, so it is
    // written as the tag "@i64@20000000000001$i64$".
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && static_cast<int64_t>(d) == i) {
        return json_object_new_double(d);
    }
    char text[64];
    std::snprintf(text, sizeof text, "@i64@%" PRIx64 "$i64$", static_cast<uint64_t>(i));
    return json_object_new_string(text);
}

json_object* FromPointer(const void* p)
{
    if (p == nullptr) return nullptr;
    char text[17];
    const auto bits = reinterpret_cast<uintptr_t>(p);
    // Takes four bits at a time from the top, so the text has 16 digits with leading zeros: the
    // address 0x1F becomes "000000000000001F".
    for (int i = 0; i < 16; ++i) text[i] = "0123456789ABCDEF"[(bits >> (60 - 4 * i)) & 0xF];
    text[16] = '\0';
    return json_object_new_string(text);
}

json_object* FromRef(int64_t payload)
{
    // Undoes the packing of MakeRef: the type code is the upper half and the index the lower. The
    // shift is done unsigned so that the sign of the payload does not smear into the code.
    const auto code = static_cast<int32_t>(static_cast<uint64_t>(payload) >> 32);
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(payload));
    std::string text = "@ref ";
    text += RefType_GetName(code);
    const uint32_t family = static_cast<uint32_t>(code) >> 24;
    // The top byte of the code picks the form. Family 0x01 is written by asset name, with "-1" for
    // an asset that has none, and the three numbered families by index. Any other family gets no
    // parenthesis, and Json_ParseRef reads such a text back as undefined.
    if (family == 0x01) {
        const char* name = index >= 0 ? Asset_GetName(index, code & 0xFFFFFF) : nullptr;
        const bool named = name != nullptr && std::strcmp(name, "<undefined>") != 0;
        text += "(";
        text += named ? name : "-1";
        text += ")";
    } else if (family == 0x02 || family == 0x04 || family == 0x08) {
        // Appended piece by piece: g++ 12 takes `"(" + std::to_string(...)`
        // at -O3 for an overlapping copy and warns (-Wrestrict).
        text += '(';
        text += std::to_string(index);
        text += ')';
    }
    return json_object_new_string(text.c_str());
}

// A null array is written as an empty JSON array, while one that is already being converted
// further up gives null. The visit lasts until the function returns, so the same array may still
// appear twice side by side.
json_object* FromArray(RValueArray* array)
{
    if (array == nullptr) return json_object_new_array();
    if (TextConversion_IsVisited(array)) return nullptr;
    TextConversionVisit visit(array);
    JsonGuard json{json_object_new_array()};
    // A filter may change the array as it goes: its length and elements are
    // read again for every element, and each element is copied first.
    for (int32_t i = 0; i < array->length; ++i) {
        ScopedRValue element;
        element.v.CopyConstruct(array->elements[i]);
        const std::string key = std::to_string(i);
        // json_object_array_add takes over the reference to the new element, so only the outer
        // array needs a guard. A null element is stored as JSON null and keeps its place, so later
        // indices do not shift.
        json_object_array_add(json.json, Json_FromRValue(key.c_str(), &element.v));
    }
    return json.Release();
}

json_object* FromMarkedList(int32_t index)
{
    std::vector<RValue> values;
    struct Release {
        std::vector<RValue>& values;
        ~Release()
        {
            for (RValue& v : values) v.Free();
        }
    } release{values};
    const void* container = nullptr;
    {
        // The lock covers the lookup and the copying but not the conversion below, so no filter
        // runs while it is held.
        DsMutexGuard lock;
        auto* list = static_cast<CDS_List*>(DsTable_At(DS_KIND_LIST, index));
        if (list == nullptr || TextConversion_IsVisited(list)) return nullptr;
        // After the lock is released this pointer serves only as the identity for the cycle guard.
        // The list behind it is not read again, since a filter may have destroyed it.
        container = list;
        // A copy of the values: a filter may destroy the list meanwhile.
        values.reserve(static_cast<size_t>(list->Size()));
        for (int32_t i = 0; i < list->Size(); ++i) {
            RValue copy;
            copy.CopyConstruct(*list->Get(i));
            values.push_back(copy);
        }
    }
    TextConversionVisit visit(container);
    JsonGuard json{json_object_new_array()};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = std::to_string(i);
        json_object_array_add(json.json, Json_FromRValue(key.c_str(), &values[i]));
    }
    return json.Release();
}

json_object* FromMarkedMap(int32_t index)
{
    CDS_Map* map = nullptr;
    {
        DsMutexGuard lock;
        map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
        if (map == nullptr || TextConversion_IsVisited(map)) return nullptr;
    }
    return Json_FromDsMap(map);
}

// ---- JSON to values -----------------------------------------------------------------------------

RValue MakeRef(int32_t code, int32_t index)
{
    RValue v{};
    v.kind = KIND_REF;
    // The index goes through uint32_t before it is widened. Otherwise a negative one would be
    // sign-extended and overwrite the type code: code 0x01000002 with index -1 must give
    // 0x01000002FFFFFFFF.
    v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(code)) << 32) |
                                 static_cast<uint32_t>(index));
    return v;
}

// Overwrites without freeing, so it is for values that hold nothing or whose content has just been
// handed to another value.
void SetUndefined(RValue* out)
{
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
}

bool EndsWith(const char* text, size_t length, const char* tail)
{
    // The length test must come first: for a text shorter than the tail, the start of the
    // comparison would lie before the text.
    const size_t n = std::strlen(tail);
    return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

// "@i64@<1 to 16 hex digits>$i64$": anything else is no such tag (more than
// 16 digits would not fit the 64 bits).
bool ParseInt64Tag(const char* text, size_t length, int64_t* value)
{
    // Prefix and suffix take five characters each, so a length of 10 or less leaves no room for a
    // digit. The test also keeps the two from overlapping.
    if (length <= 10 || std::strncmp(text, "@i64@", 5) != 0 || !EndsWith(text, length, "$i64$")) return false;
    const size_t digits = length - 10;
    if (digits > 16) return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[5 + i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Each digit shifts the earlier ones up by four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        // The bits are gathered unsigned, so all 16 digits fit and a leading digit of 8 or more
        // gives a negative number.
        bits = bits * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                                      ? c - '0'
                                                      : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    *value = static_cast<int64_t>(bits);
    return true;
}

// A string's value: the tags decoded unless inhibit.
void FromString(json_object* json, bool inhibit, RValue* out)
{
    const char* text = json_object_get_string(json);
    const size_t length = static_cast<size_t>(json_object_get_string_len(json));
    Json_StringToRValue(text != nullptr ? text : "", length, inhibit, out);
}

void FromInt(json_object* json, RValue* out)
{
    Json_IntToRValue(json_object_get_int64(json), out);
}

// ---- data structures ------------------------------------------------------------------------

void FillDsMap(CDS_Map* map, json_object* object);
// Declared ahead because filling is recursive: ToDsElement builds nested containers through
// Json_ToDsMap and Json_ToDsList, which call the two fill functions again.
void FillDsList(CDS_List* list, json_object* array);

// The value a member or element takes in a map or list.
void ToDsElement(json_object* json, RValue* out)
{
    SetUndefined(out);
    switch (json_object_get_type(json)) {
    case json_type_null:
        return;
    case json_type_object:
        out->InitReal(Json_ToDsMap(json));
        // The mark is added to the kind that InitReal has just set, so the value stays a real
        // holding the index. On the way back Json_FromRValue tests the mark first and converts the
        // container instead of writing a number.
        out->kind |= RVALUE_MARK_NESTED_MAP;
        return;
    case json_type_array:
        out->InitReal(Json_ToDsList(json));
        out->kind |= RVALUE_MARK_NESTED_LIST;
        return;
    default:
        Json_ToDsValue(json, out);
        return;
    }
}

void FillDsMap(CDS_Map* map, json_object* object)
{
    json_object_object_foreach(object, name, member)
    {
        RValue key{};
        RValue_MakeString(&key, name);
        ScopedRValue value;
        struct Release {
            RValue& v;
            ~Release() { v.Free(); }
        } release{key};
        ToDsElement(member, &value.v);
        // The key and the value are released at the end of each round, so this relies on the map
        // keeping copies of its own.
        map->Add(key, value.v);
    }
}

void FillDsList(CDS_List* list, json_object* array)
{
    const size_t count = json_object_array_length(array);
    for (size_t i = 0; i < count; ++i) {
        ScopedRValue value;
        ToDsElement(json_object_array_get_idx(array, i), &value.v);
        list->Add(value.v);
    }
}

} // namespace

// ---- conversion state -------------------------------------------------------------------------

JsonStateScope::JsonStateScope(const RValue* stringifyFilter, const RValue* parseFilter, bool inhibitTags)
    : savedStringify_(g_StringifyFilter), savedParse_(g_ParseFilter), savedInhibit_(g_InhibitTags)
{
    g_StringifyFilter = stringifyFilter;
    g_ParseFilter = parseFilter;
    g_InhibitTags = inhibitTags;
}

// Puts back what was saved, not null, so scopes must end in the reverse order of their creation.
// As local variables they do.
JsonStateScope::~JsonStateScope()
{
    g_StringifyFilter = savedStringify_;
    g_ParseFilter = savedParse_;
    g_InhibitTags = savedInhibit_;
}

const RValue* Json_StringifyFilter()
{
    return g_StringifyFilter;
}

const RValue* Json_ParseFilter()
{
    return g_ParseFilter;
}

bool Json_InhibitTags()
{
    return g_InhibitTags;
}

// ---- values to JSON -------------------------------------------------------------------------------

json_object* Json_FromRValue(const char* key, const RValue* value)
{
    if (value == nullptr) return nullptr;
    ScopedRValue filtered;
    if (Callable(g_StringifyFilter)) {
        CallFilter(g_StringifyFilter, key, *value, &filtered.v);
        // From here on value points into filtered, which therefore has to live until the
        // conversion below is done. The marks and the kind are those of the filter's result, so a
        // filter may turn a scalar into a container or the reverse.
        value = &filtered.v;
    }
    DepthScope depth;
    if (depth.TooDeep()) return nullptr;
    // The marks are tested before the kind, because a marked value is otherwise an ordinary number
    // and would be written as its index.
    if ((value->kind & RVALUE_MARK_NESTED_MAP) != 0) return FromMarkedMap(MarkedIndex(*value));
    if ((value->kind & RVALUE_MARK_NESTED_LIST) != 0) return FromMarkedList(MarkedIndex(*value));
    switch (value->Kind()) {
    case KIND_NUMBER:
        return FromReal(value->val);
    case KIND_STRING: {
        const char* text = RValueString::Text(value->pStr);
        return json_object_new_string(text != nullptr ? text : "");
    }
    case KIND_ARRAY:
        return FromArray(value->pArray);
    case KIND_PTR:
        return FromPointer(value->ptr);
    case KIND_STRUCT: {
        // Structs share the visit guard with the other containers, so a loop that runs through a
        // struct, an array and back is also cut off with null.
        if (value->pObj == nullptr || TextConversion_IsVisited(value->pObj)) return nullptr;
        TextConversionVisit visit(value->pObj);
        return Struct_ToJsonObject(value->pObj);
    }
    case KIND_INT32:
        return json_object_new_int(value->v32);
    case KIND_INT64:
        return FromInt64(value->v64);
    case KIND_BOOL:
        return json_object_new_boolean(value->val != 0.0);
    case KIND_REF:
        return FromRef(value->v64);
    default:
        return nullptr; // undefined, vectors, accessor, null, iterator, unset
    }
}

json_object* Json_FromDsMap(CDS_Map* map)
{
    if (map == nullptr) return nullptr;
    // Keys as texts and copies of the values, taken under the lock: a filter
    // may change or destroy the map while its entries are converted.
    std::vector<std::pair<std::string, RValue>> entries;
    struct Release {
        std::vector<std::pair<std::string, RValue>>& entries;
        ~Release()
        {
            for (auto& e : entries) e.second.Free();
        }
    } release{entries};
    {
        DsMutexGuard lock;
        if (TextConversion_IsVisited(map)) return nullptr;
        entries.reserve(static_cast<size_t>(map->Size()));
        const ChainedHash& table = map->m_Table;
        // The mask is one less than the number of buckets, hence the <=. Entries come out bucket
        // by bucket and, within a bucket, along its chain.
        for (int32_t b = 0; b <= table.mask; ++b) {
            for (ChainedHashNode* node = table.buckets[b].first; node != nullptr; node = node->next) {
                const RValue& key = node->entry.key;
                std::string name;
                if (key.Kind() == KIND_STRING) {
                    const char* text = RValueString::Text(key.pStr);
                    name = text != nullptr ? text : "";
                } else {
                    name = ValueText(key);
                }
                RValue copy;
                copy.CopyConstruct(node->entry.value);
                // The value's bits are copied into the vector and the local copy is not freed, so
                // ownership passes to entries and its Release frees it once.
                entries.emplace_back(std::move(name), copy);
            }
        }
    }
    TextConversionVisit visit(map);
    JsonGuard json{json_object_new_object()};
    // Keys of different kinds may have the same text. json_object_object_add replaces a member
    // that already exists, so the entry converted last wins.
    for (auto& [name, value] : entries) json_object_object_add(json.json, name.c_str(), Json_FromRValue(name.c_str(), &value));
    return json.Release();
}

bool Json_EncodeDsMap(int32_t index, char** out)
{
    *out = nullptr;
    CDS_Map* map = nullptr;
    {
        DsMutexGuard lock;
        map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
    }
    if (map == nullptr) return false;
    JsonGuard json{Json_FromDsMap(map)};
    const std::string text = Json_ToText(json.json, false);
    *out = static_cast<char*>(MemoryManager_Alloc(text.size() + 1, kJsonValueTag, __LINE__, false));
    // The terminating NUL is copied too, which is why one byte more than the text size is
    // allocated.
    std::memcpy(*out, text.c_str(), text.size() + 1);
    return true;
}

std::string Json_ToText(json_object* json, bool pretty)
{
    // json-c represents JSON null as a null pointer, so this case is a valid value and not a
    // failure.
    if (json == nullptr) return "null";
    const char* text = json_object_to_json_string_ext(json, pretty ? JSON_C_TO_STRING_PRETTY : JSON_C_TO_STRING_PLAIN);
    // The text belongs to the JSON object and goes away with it, so it is copied into the result
    // before a caller's guard puts the object.
    return text != nullptr ? text : "";
}

std::string Json_Stringify(const RValue* value, bool pretty)
{
    JsonGuard json{Json_FromRValue(nullptr, value)};
    return Json_ToText(json.json, pretty);
}

// ---- JSON to values ---------------------------------------------------------------------------------

bool Json_StrictParsing()
{
    return (GameOptions_Get() & kLooseJsonOption) == 0;
}

json_object* Json_ParseText(const char* text, bool strict, std::string* error)
{
    error->clear();
    if (text == nullptr) return nullptr;
    std::string expanded;
    // text then points into expanded, which has to live until the check for trailing characters.
    // The parse end below is an offset into this rewritten text, not into the caller's.
    if (Json_ExpandSurrogatePairs(text, &expanded)) text = expanded.c_str();
    json_tokener* tokener = json_tokener_new_ex(JSON_MAX_DEPTH);
    if (tokener == nullptr) return nullptr;
    json_object* json = json_tokener_parse_ex(tokener, text, -1);
    const json_tokener_error failure = json_tokener_get_error(tokener);
    // Both the error and the end position are kept by the tokener, so they are read before it is
    // freed.
    size_t used = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    if (json == nullptr || failure != json_tokener_success) {
        json_object_put(json);
        // A null value without a tokener error is a parsed JSON null. Leaving the error empty is
        // how callers tell it from refused text.
        if (failure != json_tokener_success) *error = json_tokener_error_desc(failure);
        return nullptr;
    }
    if (strict) {
        const size_t length = std::strlen(text);
        // Keeps the scan from starting beyond the terminating NUL, whatever position the tokener
        // reports.
        if (used > length) used = length;
        while (text[used] != '\0' && std::isspace(static_cast<unsigned char>(text[used])) != 0) ++used;
        if (text[used] != '\0') {
            json_object_put(json);
            *error = "extra characters at the end of JSON";
            return nullptr;
        }
    }
    return json;
}

namespace {

// With take, each member and element of json is released once its value
// is made, so that the tree read from a large file shrinks while the
// values grow rather than both standing whole at once.
void ToRValue(const char* key, json_object* json, RValue* out, bool take)
{
    // The value starts as undefined, so JSON null and a failed allocation both leave by break with
    // a valid result and still reach the parse filter.
    SetUndefined(out);
    DepthScope depth;
    switch (json_object_get_type(json)) {
    case json_type_null:
        break;
    case json_type_boolean:
        out->InitBool(json_object_get_boolean(json) != 0);
        break;
    case json_type_double:
        out->InitReal(json_object_get_double(json));
        break;
    case json_type_int:
        FromInt(json, out);
        break;
    case json_type_object: {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (object == nullptr) break;
        out->InitObject(object);
        ZQObjectBase_InitAsStruct(out);
        // Converting the members can run script through the parse filter while the struct is only
        // half filled. The guard holds it as a root of the collector for that time.
        GCRootsGuard root(object);
        json_object_object_foreach(json, name, member)
        {
            ScopedRValue child;
            ToRValue(name, member, &child.v, take);
            object->AddValue(name, &child.v, 0);
            // Replacing a member's value keeps its key and the walk's place.
            if (take) json_object_object_add(json, name, nullptr);
        }
        break;
    }
    case json_type_array: {
        const auto count = static_cast<int32_t>(json_object_array_length(json));
        RValueArray* array = Array_Create();
        if (array == nullptr) break;
        out->kind = KIND_ARRAY;
        out->pArray = array;
        GCRootsGuard root(array->holder);
        // Last element first: the array is sized once, and filters see the
        // elements in that order.
        for (int32_t i = count - 1; i >= 0; --i) {
            ScopedRValue child;
            const std::string index = std::to_string(i);
            ToRValue(index.c_str(), json_object_array_get_idx(json, static_cast<size_t>(i)), &child.v, take);
            RValue_SetIndexed(out, &child.v, nullptr, i);
            if (take) json_object_array_put_idx(json, static_cast<size_t>(i), nullptr);
        }
        break;
    }
    case json_type_string:
        FromString(json, g_InhibitTags, out);
        break;
    }
    // This stands after the switch, so the children have already been through the filter when
    // their container gets there. Inside an array the key is the element's index as text.
    if (Callable(g_ParseFilter)) {
        ScopedRValue replaced;
        CallFilter(g_ParseFilter, key, *out, &replaced.v);
        out->Free();
        *out = replaced.v;
        // The result's bits now belong to out. Clearing the temporary keeps its scope from
        // releasing the same content a second time.
        SetUndefined(&replaced.v);
    }
}

} // namespace

void Json_ToRValue(const char* key, json_object* json, RValue* out)
{
    ToRValue(key, json, out, false);
}

void Json_TakeToRValue(json_object* json, RValue* out)
{
    ToRValue("", json, out, true);
}

bool Json_ParseToRValue(RValue* out, const char* text)
{
    SetUndefined(out);
    if (text == nullptr) {
        g_LastParseError = "no JSON value";
        return false;
    }
    // Plain JSON is read straight into values; json-c reads (or refuses)
    // what the direct reader declines.
    g_LastParseError.clear();
    // The direct reader comes first, and a success there skips the tree altogether. If it returns
    // false, the whole text is parsed again from the start by json-c.
    if (Json_ReadToRValue(text, out)) return true;
    json_object* json = Json_ParseText(text, Json_StrictParsing(), &g_LastParseError);
    // json-c hands out JSON null as a null pointer: without an error the
    // text was read, and its value is undefined.
    if (json == nullptr) return g_LastParseError.empty();
    JsonGuard guard{json};
    Json_TakeToRValue(json, out);
    return true;
}

const char* Json_LastParseError()
{
    // The pointer leads into the shared error string, so it is good only until the next
    // Json_ParseToRValue changes that string. Copy the text to keep it.
    return g_LastParseError.c_str();
}

void Json_StringToRValue(const char* text, size_t length, bool inhibit, RValue* out)
{
    if (!inhibit && text[0] == '@') {
        int64_t i64 = 0;
        if (std::strncmp(text, "@ref ", 5) == 0) {
            Json_ParseRef(out, text + 5);
            return;
        }
        if (std::strcmp(text, "@@nan$$") == 0) {
            out->InitReal(std::nan(""));
            return;
        }
        if (std::strcmp(text, "@@infinity$$") == 0) {
            out->InitReal(HUGE_VAL);
            return;
        }
        if (std::strcmp(text, "@@-infinity$$") == 0) {
            out->InitReal(-HUGE_VAL);
            return;
        }
        if (ParseInt64Tag(text, length, &i64)) {
            out->InitInt64(i64);
            return;
        }
    }
    // A string that starts with '@' but matches no tag lands here as well and stays an ordinary
    // string, for example "@i64@xyz$i64$", whose x is no hex digit.
    RValue_MakeString(out, text);
}

void Json_IntToRValue(int64_t i, RValue* out)
{
    // A real holds each integer in this range exactly. -2147483648 and 3000000000 fall outside it
    // and stay 64-bit integers.
    if (i >= -2147483647 && i <= 2147483647) {
        out->InitReal(static_cast<double>(i));
    } else {
        out->InitInt64(i);
    }
}

void Json_ParseRef(RValue* out, const char* text)
{
    SetUndefined(out);
    const char* open = std::strchr(text, '(');
    if (open == nullptr) return;
    // For "name(12)" the type is what stands before the first '(' and the index text is "12". If
    // the ')' is missing, the rest of the text is taken as the index.
    const std::string typeName(text, static_cast<size_t>(open - text));
    const char* close = std::strchr(open + 1, ')');
    const std::string indexText =
        close != nullptr ? std::string(open + 1, static_cast<size_t>(close - open - 1)) : std::string(open + 1);
    const int32_t code = RefType_FromName(typeName.c_str());
    if (code == -1) return;
    const uint32_t family = static_cast<uint32_t>(code) >> 24;
    if (family == 0x01) {
        int32_t type = -1;
        const int32_t index = Asset_FindByName(indexText.c_str(), &type);
        // The name has to belong to an asset of the very type the tag gives, so an asset of
        // another type with the same name does not match. The reference keeps its type in either
        // case, with index -1 when nothing fits.
        const bool found = index >= 0 && type == (code & 0xFFFFFF) && g_RefLookup.exists(code, index);
        *out = MakeRef(code, found ? index : -1);
        return;
    }
    if (family == 0x02 || family == 0x04 || family == 0x08) {
        // The index text comes from a file: only a whole decimal number in
        // the 32-bit range counts.
        const int32_t missing = code == REFTYPE_INSTANCE ? -4 : -1;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old value would
        // make a good number look bad. "12" passes, while "12x" fails because end stops at the x.
        errno = 0;
        const long long parsed = std::strtoll(indexText.c_str(), &end, 10);
        const bool number = !indexText.empty() && end != nullptr && *end == '\0' && errno == 0 &&
                            parsed >= INT32_MIN && parsed <= INT32_MAX;
        const auto index = static_cast<int32_t>(number ? parsed : missing);
        *out = MakeRef(code, number && g_RefLookup.exists(code, index) ? index : missing);
    }
}

// ---- JSON to data structures ----------------------------------------------------------------------

void Json_ToDsValue(json_object* json, RValue* out)
{
    SetUndefined(out);
    switch (json_object_get_type(json)) {
    case json_type_boolean:
        out->InitReal(json_object_get_boolean(json) != 0 ? 1.0 : 0.0);
        break;
    case json_type_double:
        out->InitReal(json_object_get_double(json));
        break;
    case json_type_int:
        FromInt(json, out);
        break;
    case json_type_string:
        FromString(json, false, out);
        break;
    // Null, objects and arrays leave out undefined. ToDsElement deals with those three itself and
    // passes on only scalars.
    default:
        break;
    }
}

int32_t Json_ToDsMap(json_object* object)
{
    // Nested containers are built while this lock is held and take it again, so this relies on the
    // same thread being able to enter it repeatedly. Other users of the lock wait until the whole
    // tree is built.
    DsMutexGuard lock;
    auto* map = new CDS_Map();
    const int32_t index = DsTable_Add(DS_KIND_MAP, map);
    // Without a slot in the table nothing else refers to the new map, so it is deleted here. Once
    // it is added, the table holds it and it is reached by index.
    if (index < 0) {
        delete map;
        return -1;
    }
    FillDsMap(map, object);
    return index;
}

int32_t Json_ToDsList(json_object* array)
{
    DsMutexGuard lock;
    auto* list = new CDS_List();
    const int32_t index = DsTable_Add(DS_KIND_LIST, list);
    if (index < 0) {
        delete list;
        return -1;
    }
    FillDsList(list, array);
    return index;
}

int32_t Json_DecodeToDsMap(const char* text, int32_t index)
{
    std::string error;
    // Parsing is not strict here, so text after the first JSON value is ignored. The guard puts
    // the tree on each way out, since the containers hold values of their own.
    JsonGuard json{Json_ParseText(text, false, &error)};
    if (json.json == nullptr || json_object_get_type(json.json) != json_type_object) return -1;
    if (index < 0) return Json_ToDsMap(json.json);
    DsMutexGuard lock;
    if (auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index))) FillDsMap(map, json.json);
    return -1;
}
