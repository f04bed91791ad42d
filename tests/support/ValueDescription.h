#pragma once
// A script value as text that tells apart everything a script could: kinds,
// the bits of reals (so -0 and NaNs show), string bytes (NULs and bytes
// that are no UTF-8 escaped), array elements and struct members in order.
// For tests that compare values made two ways.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"

inline std::string DescribeValue(const RValue& v)
{
    char buf[64];
    switch (v.Kind()) {
    case KIND_UNDEFINED:
        return "undefined";
    case KIND_NUMBER: {
        uint64_t bits = 0;
        std::memcpy(&bits, &v.val, sizeof bits);
        std::snprintf(buf, sizeof buf, "real %.17g (%016" PRIx64 ")", v.val, bits);
        return buf;
    }
    case KIND_BOOL:
        return v.val != 0 ? "bool true" : "bool false";
    case KIND_INT64:
        std::snprintf(buf, sizeof buf, "int64 %" PRId64, v.v64);
        return buf;
    case KIND_REF:
        std::snprintf(buf, sizeof buf, "ref %016" PRIx64, static_cast<uint64_t>(v.v64));
        return buf;
    case KIND_STRING: {
        const RValueString* body = v.pStr;
        std::string out = "string \"";
        const char* text = RValueString::Text(body);
        const size_t length = text != nullptr ? static_cast<size_t>(body->Length()) : 0;
        for (size_t i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c < 0x7F && c != '\\') {
                out += static_cast<char>(c);
            } else {
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            }
        }
        return out + "\"";
    }
    case KIND_ARRAY: {
        std::string out = "[";
        const RValueArray* array = v.pArray;
        for (int32_t i = 0; array != nullptr && i < array->length; ++i) out += DescribeValue(array->elements[i]) + ", ";
        return out + "]";
    }
    case KIND_STRUCT: {
        std::string out = "{";
        Struct_ForEachMember(v.pObj, [&](int32_t slot, const RValue& cell) {
            out += std::string(Code_Variable_GetName(slot)) + ": " + DescribeValue(cell) + ", ";
        });
        return out + "}";
    }
    default:
        std::snprintf(buf, sizeof buf, "kind %d", static_cast<int>(v.Kind()));
        return buf;
    }
}
