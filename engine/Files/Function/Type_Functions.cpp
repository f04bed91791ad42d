// Value kinds, class names and conversions.
//
// typeof and instanceof here are the script built-ins; "@@typeof@@" and
// "@@instanceof@@" are the compiler's own forms with other answers and live
// with the compiled-code interface.

#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Function/Type_Functions.h"

#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Function_Callback.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

// Both prefixes are arrays rather than pointers, so sizeof gives their length at compile time; the
// - 1 where they are used leaves out the closing NUL.
constexpr char kScriptPrefix[] = "qvl_Script_";
constexpr char kAnonymousPrefix[] = "___struct___";

// Returns a pointer into the given text, not a copy, so the result lives only as long as the name
// does. "qvl_Script_Vec2" gives "Vec2".
const char* WithoutScriptPrefix(const char* name)
{
    if (std::strncmp(name, kScriptPrefix, sizeof kScriptPrefix - 1) == 0) return name + sizeof kScriptPrefix - 1;
    return name;
}

// The class name scripts see for an object: the constructor's name, "struct"
// for a struct literal, "global", or the engine object's word.
const char* ClassNameOf(const ZQObjectBase* object)
{
    // Compared by address before the kind is looked at, so the global object gets its own word
    // whatever its kind and class name are.
    if (object == GlobalObject) return "global";
    switch (object->m_Kind) {
    case ZQOBJECT_KIND_INSTANCE:
        return "instance";
    case ZQOBJECT_KIND_PROPERTY_PAIR:
    case ZQOBJECT_KIND_ACCESSOR:
        return "accessor";
    case ZQOBJECT_KIND_METHOD:
        return "function";
    case ZQOBJECT_KIND_WEAK_REF:
        return "weakref";
    default:
        break;
    }
    // Only kinds without a fixed word get here. A null or empty name is caught before the string
    // comparisons, which need a real text.
    const char* name = object->m_ClassName;
    if (name == nullptr || name[0] == '\0') return "<unknown>";
    if (std::strcmp(name, "Object") == 0 || std::strncmp(name, kAnonymousPrefix, sizeof kAnonymousPrefix - 1) == 0) {
        return "struct";
    }
    return WithoutScriptPrefix(name);
}

// ---- kinds ----------------------------------------------------------------------------

void F_Typeof(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // An unset value is an error here, while an undefined one is passed on to RValue_KindName like
    // the other kinds.
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (args[0].Kind() == KIND_UNSET) {
        ReportRuntimeError("typeof : argument is unset");
        return;
    }
    RValue_MakeString(&result, RValue_KindName(&args[0]));
}

void F_Instanceof(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 1) {
        ReportRuntimeError("too many arguments to instanceof");
        return;
    }
    // The count is tested before args[0] is read, as the function is registered without a fixed
    // count. A missing argument or a value that is not a struct is no error: the result is left as
    // it came in.
    if (argc < 1 || args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr) return;
    RValue_MakeString(&result, ClassNameOf(args[0].pObj));
}

// The name a constructor argument stands for: a method value's function, a
// script or a built-in number; null when it names none.
const char* ConstructorName(const RValue& v)
{
    if (CScriptRef* ref = Method_FromValue(&v)) {
        if (ref->m_Name != nullptr) return WithoutScriptPrefix(ref->m_Name);
        if (ref->m_Script != nullptr) {
            // Finds the script's index by comparing addresses, for a method that carries a script
            // but no name. The search runs downwards, so the highest index wins if a script is
            // listed twice.
            for (int32_t i = Script_Count() - 1; i >= 0; --i) {
                if (Script_Get(i) == ref->m_Script) return Script_GetName(i);
            }
        }
        return nullptr;
    }
    if (!RValue_IsMethodOrFunction(&v)) return nullptr;
    const int32_t id = v.Kind() == KIND_REF ? v.v32 : RValue_AsInt32(v);
    // Function ids share one number range: those from FunctionId_FirstScript on are scripts, those
    // below are indexes into the built-in table. Each side is checked for existence before its
    // name is fetched.
    if (id >= FunctionId_FirstScript) return Script_Exists(id) ? Script_GetName(id) : nullptr;
    return id >= 0 && id < Function_Count() ? Function_Get(id)->name : nullptr;
}

// is_instanceof(value, constructor): whether the constructor's name is the
// class name of the value or of one of its prototypes; an instance compares
// its object's name.
void F_IsInstanceof(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // False is stored before the second argument is resolved, so a constructor that names nothing
    // gives false and not an error.
    result.InitBool(false);
    const char* wanted = ConstructorName(args[1]);
    if (wanted == nullptr || args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr) return;
    ZQObjectBase* object = args[0].pObj;
    // Instances are settled here and never reach the prototype walk, where ClassNameOf would give
    // "instance" for them whatever their object is. Only the instance's own object name is
    // compared, not that of a parent object.
    if (object->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        const int32_t index = static_cast<CInstance*>(object)->i_objectindex;
        result.InitBool(Object_Find(index) != nullptr && std::strcmp(Object_GetName(index), wanted) == 0);
        return;
    }
    // A bounded walk: prototype chains are short, and a cycle must not hang.
    int steps = 0;
    for (const ZQObjectBase* link = object; link != nullptr && steps < 1024; link = link->m_Prototype, ++steps) {
        // The match is by name and not by identity, so two constructors whose names are equal
        // after the prefix is removed count as the same. The value itself is the first link
        // tested, then its prototypes in order.
        if (std::strcmp(ClassNameOf(link), wanted) == 0) {
            result.InitBool(true);
            return;
        }
    }
}

// The test is a template argument, so each is_ built-in becomes a function of its own with the
// signature Function_Add expects. A new test needs only a bool function and a line in the
// registration.
template <bool (*Test)(const RValue&)>
void KindTest(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitBool(Test(args[0]));
}

bool IsArray(const RValue& v) { return v.Kind() == KIND_ARRAY; }
bool IsBool(const RValue& v) { return v.Kind() == KIND_BOOL; }
bool IsCallableValue(const RValue& v) { return Function_ValueIsCallable(v); }
bool IsHandle(const RValue& v) { return v.Kind() == KIND_REF; }
bool IsInt32(const RValue& v) { return v.Kind() == KIND_INT32; }
bool IsInt64(const RValue& v) { return v.Kind() == KIND_INT64; }
bool IsMethod(const RValue& v) { return Method_FromValue(&v) != nullptr; }
bool IsPtr(const RValue& v) { return v.Kind() == KIND_PTR; }
bool IsReal(const RValue& v) { return v.Kind() == KIND_NUMBER; }
bool IsString(const RValue& v) { return v.Kind() == KIND_STRING; }
bool IsUndefined(const RValue& v) { return v.Kind() == KIND_UNDEFINED; }
// Wider than is_real: booleans and references count as numeric too. Pointers do not, nor do
// strings that hold digits.
bool IsNumeric(const RValue& v)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
    case KIND_REF:
        return true;
    default:
        return false;
    }
}
// Method values count as structs; instances do not.
bool IsStruct(const RValue& v)
{
    // The null test must stand before m_Kind is read, as a struct value may carry no object; such
    // a value is not a struct to scripts.
    return v.Kind() == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind != ZQOBJECT_KIND_INSTANCE;
}

// ---- conversions ------------------------------------------------------------------------

void F_Real(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(RValue_ToReal(&args[0]));
}

// A text as an int64: a number beyond the int64 range gives the nearest
// limit (the integer reader would wrap it), an integer within it is read
// exactly, any other number is cut toward zero.
bool TextToInt64(const char* text, int64_t* out)
{
    double d = 0.0;
    // The text is read as a real first, only to learn whether it is a number and how large. The
    // double is no substitute for the integer reader: "9007199254740993" would come out of it as
    // 9007199254740992.
    const bool isNumber = String_ParseReal(text, &d);
    // The comparison is negated so that a NaN also takes the saturating path and does not reach
    // the integer reader.
    if (isNumber && !(d > -9223372036854775808.0 && d < 9223372036854775808.0)) {
        *out = Real_ToInt64Saturated(d);
        return true;
    }
    // Tried before the double is used, which keeps all digits of large integers. Only text that
    // this reader refuses, but that is a number, falls through to the conversion from d.
    if (String_ParseInt64(text, out)) return true;
    if (!isNumber) return false;
    *out = Real_ToInt64Saturated(d);
    return true;
}

void F_Int64(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& v = args[0];
    int64_t value = 0;
    switch (v.Kind()) {
    // Booleans keep their value in the same double field as reals, so one conversion serves both.
    case KIND_NUMBER:
    case KIND_BOOL:
        value = Real_ToInt64Saturated(v.val);
        break;
    case KIND_INT32:
    // For a reference only the lower 32 bits are taken, which gives its index without its type.
    case KIND_REF:
        value = v.v32;
        break;
    case KIND_INT64:
    case KIND_PTR:
        value = v.v64;
        break;
    case KIND_STRING: {
        // A string value without a text is read as an empty one, so that the parser and the error
        // message below never get a null pointer.
        const char* text = v.pStr != nullptr && v.pStr->text != nullptr ? v.pStr->text : "";
        if (!TextToInt64(text, &value)) {
            ReportRuntimeError("unable to convert string \"%s\" to int64", text);
            return;
        }
        break;
    }
    case KIND_UNDEFINED:
        ReportRuntimeError("I64 argument is undefined");
        return;
    case KIND_UNSET:
        ReportRuntimeError("I64 argument is unset");
        return;
    default:
        value = RValue_ToInt64(&v);
        break;
    }
    result.InitInt64(value);
}

// Leading hexadecimal digits (after an optional "0x"); more than 64 bits of
// them give all ones rather than wrapping.
uint64_t HexToBits(const char* text)
{
    // The second character is read only when the first is '0', so an empty text is never read past
    // its end.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    uint64_t bits = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // The first character that is not a hexadecimal digit ends the number without an error:
        // "12zz" gives 0x12, and a text without leading digits gives 0.
        if (digit < 0) break;
        // Another digit shifts the value left by four bits, so it fits only while the top four are
        // clear. Sixteen digits fit; a seventeenth does not, unless enough leading zeros came
        // before it.
        if (bits >> 60 != 0) return UINT64_MAX;
        bits = bits << 4 | static_cast<uint64_t>(digit);
    }
    return bits;
}

void F_Ptr(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const RValue& v = args[0];
    uint64_t bits = 0;
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // Negative numbers keep their two's complement bits: -1 becomes a pointer with all 64 bits
        // set.
        bits = static_cast<uint64_t>(Real_ToInt64Saturated(v.val));
        break;
    case KIND_INT32:
    case KIND_REF:
        bits = static_cast<uint64_t>(static_cast<int64_t>(v.v32));
        break;
    case KIND_INT64:
    case KIND_PTR:
    // Arrays and structs give their 64-bit payload as it stands, without a conversion.
    case KIND_ARRAY:
    case KIND_STRUCT:
        bits = static_cast<uint64_t>(v.v64);
        break;
    case KIND_STRING:
        bits = HexToBits(v.pStr != nullptr && v.pStr->text != nullptr ? v.pStr->text : "");
        break;
    case KIND_UNDEFINED:
        ReportRuntimeError("PTR argument is undefined");
        break;
    case KIND_UNSET:
        ReportRuntimeError("PTR argument is unset");
        break;
    default:
        ReportRuntimeError("PTR argument incorrect type %d", static_cast<int>(v.Kind()));
        break;
    }
    result.kind = KIND_PTR;
    result.v64 = static_cast<int64_t>(bits);
}

// handle_parse("ref <type> <index>"): the reference that text form stands
// for; undefined, without an error, for any other text.
void F_HandleParse(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (args[0].Kind() != KIND_STRING) return;
    const char* text = Arg_GetString(args, 0);
    if (std::strncmp(text, "ref ", 4) != 0) return;
    const char* type = text + 4;
    const char* space = std::strchr(type, ' ');
    // Refuses a text without an index part, such as "ref sprite", and one with two spaces after
    // "ref", where the type would be empty.
    if (space == nullptr || space == type) return;
    char typeName[64];
    const size_t typeLength = static_cast<size_t>(space - type);
    // The type name is copied because RefType_FromName needs a terminated text. The buffer holds
    // 63 characters and the NUL, so a longer name is refused and not cut, which might turn it into
    // a valid one.
    if (typeLength >= sizeof typeName) return;
    std::memcpy(typeName, type, typeLength);
    typeName[typeLength] = '\0';
    const int32_t code = RefType_FromName(typeName);
    if (code < 0) return;
    int32_t index = 0;
    // A number is tried first, so an asset name is looked up only when the rest of the text does
    // not parse as an integer.
    if (!String_ParseInt32(space + 1, &index)) {
        // An asset written by its name ("ref sprite spr_player"), which the
        // text form of asset references gives.
        int32_t kind = -1;
        // Type codes whose top byte is 1 stand for assets, and their lower 24 bits are the asset
        // kind.
        index = (static_cast<uint32_t>(code) >> 24) == 0x01 ? Asset_FindByName(space + 1, &kind) : -1;
        // The asset found must be of the kind the text names, so a sound's name after "sprite" is
        // refused. For types that are not assets, kind is still -1, which the masked code can
        // never equal, so these return here too.
        if (kind != (code & 0xFFFFFF)) return;
    }
    // Covers a negative number written in the text, which parses well but is no index.
    if (index < 0) return;
    result.kind = KIND_REF;
    // Both halves pass through uint32_t to stop sign extension from the index into the type. Code
    // 0x01000005 with index 7 gives 0x0100000500000007.
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(code)) << 32 |
                                      static_cast<uint32_t>(index));
}

} // namespace

// instanceof is registered with -1 because it does its own count checks and has its own message
// for too many arguments; the other built-ins take a fixed count.
void TypeFunctions_Register()
{
    Function_Add("typeof", F_Typeof, 1, true);
    Function_Add("instanceof", F_Instanceof, -1, true);
    Function_Add("is_instanceof", F_IsInstanceof, 2, true);
    Function_Add("is_array", KindTest<IsArray>, 1, true);
    Function_Add("is_bool", KindTest<IsBool>, 1, true);
    Function_Add("is_callable", KindTest<IsCallableValue>, 1, true);
    Function_Add("is_handle", KindTest<IsHandle>, 1, true);
    Function_Add("is_int32", KindTest<IsInt32>, 1, true);
    Function_Add("is_int64", KindTest<IsInt64>, 1, true);
    Function_Add("is_method", KindTest<IsMethod>, 1, true);
    Function_Add("is_numeric", KindTest<IsNumeric>, 1, true);
    Function_Add("is_ptr", KindTest<IsPtr>, 1, true);
    Function_Add("is_real", KindTest<IsReal>, 1, true);
    Function_Add("is_string", KindTest<IsString>, 1, true);
    Function_Add("is_struct", KindTest<IsStruct>, 1, true);
    Function_Add("is_undefined", KindTest<IsUndefined>, 1, true);
    Function_Add("real", F_Real, 1, true);
    Function_Add("int64", F_Int64, 1, true);
    Function_Add("ptr", F_Ptr, 1, true);
    Function_Add("handle_parse", F_HandleParse, 1, true);
}
