#include "engine/Files/Support/Json_Value.h"

#include <json-c/json.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Object/Struct_Json.h"
#include "engine/Files/Function/Asset_Names.h"

namespace {

constexpr size_t kMaxDepth = 128;

// The containers being converted, innermost last.
thread_local std::vector<const void*> t_Guard;

// Enters a container into the cycle guard for the scope; Entered() is false
// when it was there already or the nesting is too deep.
class GuardScope {
public:
    explicit GuardScope(const void* container)
    {
        if (t_Guard.size() >= kMaxDepth || std::find(t_Guard.begin(), t_Guard.end(), container) != t_Guard.end()) {
            return;
        }
        t_Guard.push_back(container);
        entered_ = true;
    }
    ~GuardScope()
    {
        if (entered_) t_Guard.pop_back();
    }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

    bool Entered() const { return entered_; }

private:
    bool entered_ = false;
};

// Puts a JSON value when the scope is left by an exception.
struct JsonGuard {
    json_object* json;
    ~JsonGuard() { json_object_put(json); }
    json_object* Release()
    {
        json_object* out = json;
        json = nullptr;
        return out;
    }
};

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
    for (int i = 0; i < 16; ++i) text[i] = "0123456789ABCDEF"[(bits >> (60 - 4 * i)) & 0xF];
    text[16] = '\0';
    return json_object_new_string(text);
}

json_object* FromRef(int64_t payload)
{
    const auto code = static_cast<int32_t>(static_cast<uint64_t>(payload) >> 32);
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(payload));
    std::string text = "@ref ";
    text += RefType_GetName(code);
    const uint32_t family = static_cast<uint32_t>(code) >> 24;
    if (family == 0x01) {
        const char* name = index >= 0 ? Asset_GetName(index, code & 0xFFFFFF) : nullptr;
        text += "(";
        text += name != nullptr ? name : "-1";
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

json_object* FromArray(const RValueArray* array)
{
    if (array == nullptr) return json_object_new_array();
    GuardScope guard(array);
    if (!guard.Entered()) return nullptr;
    JsonGuard json{json_object_new_array()};
    for (int32_t i = 0; i < array->length; ++i) {
        const std::string key = std::to_string(i);
        json_object_array_add(json.json, Json_FromRValue(key.c_str(), &array->elements[i]));
    }
    return json.Release();
}

} // namespace

json_object* Json_FromRValue(const char* /*key*/, const RValue* value)
{
    if (value == nullptr) return nullptr;
    switch (value->Kind()) {
    case KIND_NUMBER:
        return FromReal(value->val);
    case KIND_STRING:
        return json_object_new_string(value->pStr != nullptr && value->pStr->text != nullptr ? value->pStr->text : "");
    case KIND_ARRAY:
        return FromArray(value->pArray);
    case KIND_PTR:
        return FromPointer(value->ptr);
    case KIND_STRUCT: {
        if (value->pObj == nullptr) return nullptr;
        GuardScope guard(value->pObj);
        if (!guard.Entered()) return nullptr;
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
