// Constant strings, string values, instance references and the current scope.

#include "game/kit/Value.h"

#include <string>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "game/kit/Scope.h"
#include "host/os/TextConvert.h"

namespace kit {

Scope Current;

ConstString::ConstString(const char* literal)
{
    v_.flags = 0;
    RValue_InitConstString(&v_, literal);
}

Value Value::String(std::string_view text)
{
    const std::string copy(text);
    Value out;
    RValue_MakeString(&out.v, copy.c_str());
    return out;
}

const char* Value::TextOf(const RValue& raw)
{
    if (raw.Kind() != KIND_STRING || raw.pStr == nullptr || raw.pStr->text == nullptr) return "";
    return raw.pStr->text;
}

bool Value::IsWellFormedUtf8() const
{
    if (v.Kind() != KIND_STRING) return false;
    // The converter turns every ill-formed part into U+FFFD and keeps
    // well-formed text as it is: only well-formed text comes back unchanged.
    const std::string_view text = Text();
    return HostText_Utf16ToUtf8(HostText_Utf8ToUtf16(text)) == text;
}

bool Value::IsStructNotInstance() const
{
    return v.Kind() == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind != ZQOBJECT_KIND_INSTANCE;
}

Value instance_ref(int32_t id)
{
    // An instance reference: the instance type tag over the id.
    constexpr uint64_t kInstanceTag = 0x4000001;
    RValue raw;
    raw.flags = 0;
    raw.kind = KIND_REF;
    raw.v64 = static_cast<int64_t>(kInstanceTag << 32 | static_cast<uint32_t>(id));
    return Value::Adopt(raw);
}

} // namespace kit
