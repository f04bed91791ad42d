/*
 * Connects the script-visible input variables to the input state. Each getter fills the result
 * from an IO_Get call, each setter converts the script's value and hands it to the matching IO_Set
 * call, and both return true even when a value is ignored. Nothing is kept here, and the pairs are
 * found by name only once IO_BindBuiltinVariables has registered them.
 */
#include "engine/Files/IO/IO_Variables.h"

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "host/os/TextConvert.h"

namespace {

using BuiltinSupport::Real;
using BuiltinSupport::RoundToInt32;

bool GetKey(CInstance*, int32_t, RValue* out)
{
    out->InitReal(IO_GetKey());
    return true;
}

bool SetKey(CInstance*, int32_t, const RValue* value)
{
    IO_SetKey(RoundToInt32(Real(value)));
    return true;
}

bool GetLastKey(CInstance*, int32_t, RValue* out)
{
    out->InitReal(IO_GetLastKey());
    return true;
}

bool SetLastKey(CInstance*, int32_t, const RValue* value)
{
    IO_SetLastKey(RoundToInt32(Real(value)));
    return true;
}

// One character as UTF-8; a value a setter narrowed to a signed byte reads
// as that byte.
bool GetLastChar(CInstance*, int32_t, RValue* out)
{
    const int32_t value = IO_GetLastChar();
    // A stored -23 gives 0xE9, which is encoded as the two bytes of U+00E9; without the mask it
    // would become 0xFFFFFFE9, which is no code point.
    const uint32_t cp = value < 0 ? static_cast<uint32_t>(value) & 0xFFu : static_cast<uint32_t>(value);
    // Four bytes are the longest UTF-8 sequence, plus a terminator; code 0 leaves the text empty.
    char text[5] = {};
    if (cp != 0) HostText_EncodeUtf8(static_cast<char32_t>(cp), text);
    RValue_MakeString(out, text);
    return true;
}

bool SetLastChar(CInstance*, int32_t, const RValue* value)
{
    if (value->Kind() != KIND_STRING) return true;
    const char* text = RValueString::Text(value->pStr);
    // Only the first byte counts: "AB" stores 65 and an empty text 0. The unsigned cast keeps
    // bytes from 128 up positive.
    IO_SetLastChar(text != nullptr ? static_cast<unsigned char>(text[0]) : 0);
    return true;
}

bool GetInputString(CInstance*, int32_t, RValue* out)
{
    RValue_MakeString(out, IO_GetInputString());
    return true;
}

bool SetInputString(CInstance*, int32_t, const RValue* value)
{
    // A value that is not a string is passed on as null, whereas SetLastChar ignores it.
    const char* text = value->Kind() == KIND_STRING ? RValueString::Text(value->pStr) : nullptr;
    IO_SetInputString(text);
    return true;
}

bool GetMouseButton(CInstance*, int32_t, RValue* out)
{
    out->InitReal(IO_GetMouseButton(0));
    return true;
}

bool SetMouseButton(CInstance*, int32_t, const RValue* value)
{
    IO_SetMouseButton(0, RoundToInt32(Real(value)));
    return true;
}

bool GetLastMouseButton(CInstance*, int32_t, RValue* out)
{
    out->InitReal(IO_GetLastMouseButton(0));
    return true;
}

bool SetLastMouseButton(CInstance*, int32_t, const RValue* value)
{
    IO_SetLastMouseButton(0, RoundToInt32(Real(value)));
    return true;
}

} // namespace

void IO_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("keyboard_key", GetKey, SetKey);
    Variable_BuiltIn_Bind("keyboard_lastkey", GetLastKey, SetLastKey);
    Variable_BuiltIn_Bind("keyboard_lastchar", GetLastChar, SetLastChar);
    Variable_BuiltIn_Bind("keyboard_string", GetInputString, SetInputString);
    Variable_BuiltIn_Bind("mouse_button", GetMouseButton, SetMouseButton);
    Variable_BuiltIn_Bind("mouse_lastbutton", GetLastMouseButton, SetLastMouseButton);
}
