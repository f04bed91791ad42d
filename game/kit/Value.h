#pragma once
// The value game code computes with: an RValue that releases what it holds
// on every exit, a script error unwinding through C++ included. The script
// number rules live in the engine's operators (Code_Operators.h): every
// operator and comparison here is theirs, so equality and order within the
// comparison epsilon (0.00001 unless a script sets another), truth above 0.5
// and the kinds of results are decided in one place. Main thread only.
//
// Literals follow the script's forms: a C++ number is a real (script number
// literals are reals), integer(n) an int64 (enumeration members and other
// integer constants), "text"_s a constant string built once, an asset
// constant a ref (kit::Asset, AssetRef.h).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "game/kit/AssetRef.h"

// The calls a statement of game code is made of, kept inline wherever game
// code makes them: a statement then costs what the same statement written
// on the raw compiled-code interface costs (bench/kit_bench.cpp).
#define LH_KIT_INLINE [[gnu::always_inline]]

namespace kit {

class Var;
class Member;
class Element;

// A value where it lives: a member's cell, an array's element (Cells.h reads
// one in place).
using Cell = RValue;

// The instance target that names no instance.
inline constexpr double noone = -4;
// The built-in constant infinity: a real.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct UndefinedTag {};
inline constexpr UndefinedTag undefined{};

// A constant string: one value over the literal's own text, made on first
// use and never freed, so storing it is a reference-count increment.
class ConstString {
public:
    explicit ConstString(const char* literal);
    ConstString(const ConstString&) = delete;
    ConstString& operator=(const ConstString&) = delete;
    const RValue& Raw() const { return v_; }

private:
    RValue v_;
};

namespace detail {

// The text of a string literal as a template argument, so each literal text
// gets one ConstString of its own.
template <size_t N>
struct LiteralText {
    char text[N];
    constexpr LiteralText(const char (&s)[N])
    {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

} // namespace detail

class Value {
public:
    RValue v;

    LH_KIT_INLINE Value() { SetUndefined(); }
    LH_KIT_INLINE Value(UndefinedTag) { SetUndefined(); }
    LH_KIT_INLINE Value(double d)
    {
        v.flags = 0;
        v.InitReal(d);
    }
    LH_KIT_INLINE Value(float f) : Value(static_cast<double>(f)) {}
    // Script number literals are reals, whatever their C++ type.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    LH_KIT_INLINE Value(T n) : Value(static_cast<double>(n))
    {
    }
    LH_KIT_INLINE Value(bool b)
    {
        v.flags = 0;
        v.InitBool(b);
    }
    LH_KIT_INLINE Value(const ConstString& s) { v.InitFrom(s.Raw()); }
    // A bare C text would otherwise become the bool true: a literal is
    // written "text"_s, a text made at run time Value::String(text).
    Value(const char*) = delete;
    Value(std::nullptr_t) = delete;
    template <AssetKind K>
    LH_KIT_INLINE Value(Asset<K> asset)
    {
        v.flags = 0;
        v.kind = KIND_REF;
        v.v64 = asset.RefPayload();
    }

    LH_KIT_INLINE Value(const Value& other) { v.InitFrom(other.v); }
    LH_KIT_INLINE Value(Value&& other) noexcept : v(other.v) { other.SetUndefined(); }
    LH_KIT_INLINE Value& operator=(const Value& other)
    {
        v.AssignValue(other.v);
        return *this;
    }
    LH_KIT_INLINE Value& operator=(Value&& other) noexcept
    {
        if (this != &other) {
            v.Free();
            v = other.v;
            other.SetUndefined();
        }
        return *this;
    }
    LH_KIT_INLINE ~Value() { v.Free(); }

    // A counted copy of a raw value.
    LH_KIT_INLINE static Value Copy(const RValue& raw)
    {
        Value out(NoInit{});
        out.v.InitFrom(raw);
        return out;
    }
    // Takes over a raw value and what it holds.
    LH_KIT_INLINE static Value Adopt(const RValue& raw)
    {
        Value out(NoInit{});
        out.v = raw;
        return out;
    }
    // A string value holding a copy of the text.
    static Value String(std::string_view text);
    // A struct value holding an object (an instance, a struct); no write barrier.
    LH_KIT_INLINE static Value Object(ZQObjectBase* object)
    {
        Value out(NoInit{});
        out.v.flags = 0;
        out.v.InitObject(object);
        return out;
    }
    // Hands what the value holds to raw (which holds nothing); the value is
    // left undefined.
    LH_KIT_INLINE RValue Release()
    {
        const RValue out = v;
        SetUndefined();
        return out;
    }

    uint32_t Kind() const { return v.Kind(); }
    bool IsUndefined() const { return v.Kind() == KIND_UNDEFINED; }
    bool IsString() const { return v.Kind() == KIND_STRING; }
    bool IsStruct() const { return v.Kind() == KIND_STRUCT && v.pObj != nullptr; }
    bool IsArray() const { return v.Kind() == KIND_ARRAY; }
    // A real (a double), not an integer or bool: is_real's test.
    bool IsReal() const { return v.Kind() == KIND_NUMBER; }
    bool IsNullPointer() const { return v.Kind() == KIND_PTR && v.ptr == nullptr; }
    // A struct value that is not an instance: is_struct's test.
    bool IsStructNotInstance() const;
    // The length of the array the value holds; 0 for any other value
    // (array_length's answer). Inline: loops over a list test it each turn.
    LH_KIT_INLINE int32_t ArrayLength() const
    {
        return v.Kind() == KIND_ARRAY && v.pArray != nullptr ? v.pArray->length : 0;
    }

    // The double of a value IsReal says holds a real, read as it lies.
    LH_KIT_INLINE double Number() const { return v.val; }
    // Stores a number over the one a real value holds, its flags kept (as
    // a sum stored over it keeps them).
    LH_KIT_INLINE void SetNumber(double d) { v.val = d; }
    // What tells the array or struct this value holds from every other one
    // alive (two values of one container give the same); null for a value
    // of another kind.
    const void* Container() const
    {
        if (v.Kind() == KIND_ARRAY) return v.pArray;
        if (v.Kind() == KIND_STRUCT) return v.pObj;
        return nullptr;
    }
    // Conversions by the script's rules; a value of a kind that does not
    // convert raises the conversion's runtime error.
    LH_KIT_INLINE double Real() const { return RValue_AsReal(v); }
    LH_KIT_INLINE int32_t Int() const { return RValue_AsInt32(v); }
    int64_t Int64() const { return RValue_AsInt64(v); }
    LH_KIT_INLINE bool Truth() const { return RValue_AsBool(v); }
    LH_KIT_INLINE explicit operator bool() const { return Truth(); }
    // A variable of the struct or instance this value holds (or names).
    Member operator[](const Var& member) const;
    // An element of the array this value holds.
    Element operator[](const Value& index) const;
    // The same by a C++ index (a loop counter), without making a real of it.
    template <std::same_as<int32_t> I>
    Element operator[](I index) const;
    // Calls the method or function this value holds (Calls.h).
    template <class... A>
    Value operator()(const A&... arguments) const;
    bool operator!() const { return !Truth(); }
    // The text of a string value ("" for any other kind or an absent body).
    const char* Text() const { return TextOf(v); }
    // The same of a value where it lives (a member's cell), without a copy.
    static const char* TextOf(const RValue& raw);
    // Whether this is a string whose text is well-formed UTF-8.
    bool IsWellFormedUtf8() const;

    LH_KIT_INLINE Value& operator+=(const Value& r)
    {
        RValue_AddAssign(v, r.v);
        return *this;
    }
    LH_KIT_INLINE Value& operator-=(const Value& r)
    {
        RValue_SubAssign(v, r.v);
        return *this;
    }
    LH_KIT_INLINE Value& operator*=(const Value& r)
    {
        RValue_MulAssign(v, r.v);
        return *this;
    }
    LH_KIT_INLINE Value& operator/=(const Value& r)
    {
        RValue_DivAssign(v, r.v);
        return *this;
    }
    Value& operator%=(const Value& r)
    {
        RValue_ModAssign(v, r.v);
        return *this;
    }
    Value& operator++()
    {
        RValue_Increment(v);
        return *this;
    }
    Value& operator--()
    {
        RValue_Decrement(v);
        return *this;
    }
    Value operator++(int)
    {
        Value old;
        RValue_PostIncrement(old.v, v);
        return old;
    }
    Value operator--(int)
    {
        Value old;
        RValue_PostDecrement(old.v, v);
        return old;
    }

private:
    struct NoInit {};
    LH_KIT_INLINE explicit Value(NoInit) {}
    LH_KIT_INLINE void SetUndefined()
    {
        v.flags = 0;
        v.kind = KIND_UNDEFINED;
        v.v64 = 0;
    }
};

// An integer constant: an int64 value.
inline Value integer(int64_t n)
{
    RValue raw;
    raw.flags = 0;
    raw.InitInt64(n);
    return Value::Adopt(raw);
}

// A reference to the placed or created instance with that id.
Value instance_ref(int32_t id);

// Whether a value counts as not set for the script's a ?? b: undefined or
// the null pointer.
inline bool is_nullish(const Value& a)
{
    return a.Kind() == KIND_UNDEFINED || (a.Kind() == KIND_PTR && a.v.ptr == nullptr);
}
// The script's a ?? b: b when a is not set, else a. Both are evaluated; a b
// that may only be read when a is not set is written with is_nullish.
inline Value nullish(const Value& a, const Value& b)
{
    return is_nullish(a) ? b : a;
}

template <detail::LiteralText L>
const ConstString& operator""_s()
{
    static const ConstString constant(L.text);
    return constant;
}

// ---- operators: the engine's, on both sides values ------------------------------

LH_KIT_INLINE inline Value operator+(const Value& a, const Value& b)
{
    Value r;
    RValue_Add(r.v, a.v, b.v);
    return r;
}
LH_KIT_INLINE inline Value operator-(const Value& a, const Value& b)
{
    Value r;
    RValue_Sub(r.v, a.v, b.v);
    return r;
}
LH_KIT_INLINE inline Value operator*(const Value& a, const Value& b)
{
    Value r;
    RValue_Mul(r.v, a.v, b.v);
    return r;
}
LH_KIT_INLINE inline Value operator/(const Value& a, const Value& b)
{
    Value r;
    RValue_Div(r.v, a.v, b.v);
    return r;
}
inline Value operator%(const Value& a, const Value& b)
{
    Value r;
    RValue_Mod(r.v, a.v, b.v);
    return r;
}
// Negation keeps an integer kind: the value times the int32 -1.
inline Value operator-(const Value& a)
{
    Value r;
    RValue_MulInt(r.v, a.v, -1);
    return r;
}
// A constant string joined to a value: the constant is read where it is.
inline Value operator+(const ConstString& a, const Value& b)
{
    Value r;
    RValue_Add(r.v, a.Raw(), b.v);
    return r;
}
inline Value operator+(const Value& a, const ConstString& b)
{
    Value r;
    RValue_Add(r.v, a.v, b.Raw());
    return r;
}
// The script's div: the quotient of whole numbers.
inline Value div(const Value& a, const Value& b)
{
    Value r;
    RValue_IntDiv(r.v, a.v, b.v);
    return r;
}

// Two numbers are compared in registers after one test of both kinds; two
// 64-bit integers (an enum field against its constant: state == integer(ALIVE))
// are equal when their bits are, as the engine's comparison finds them, without
// its call; every other pair takes the engine's comparison.
namespace detail {
LH_KIT_INLINE inline bool Equal(const RValue& a, const RValue& b)
{
    if (RValue_BothNumbers(a, b)) [[likely]] {
        return RValue_CompareNumbers(a.val, b.val, g_CompareEpsilon) == RVALUE_COMPARE_EQUAL;
    }
    if (a.Kind() == KIND_INT64 && b.Kind() == KIND_INT64) return a.v64 == b.v64;
    return RValue_CompareSlow(a, b, g_CompareEpsilon, false) == RVALUE_COMPARE_EQUAL;
}
LH_KIT_INLINE inline bool NotEqual(const RValue& a, const RValue& b) { return !Equal(a, b); }
} // namespace detail

LH_KIT_INLINE inline bool operator==(const Value& a, const Value& b) { return detail::Equal(a.v, b.v); }
LH_KIT_INLINE inline bool operator!=(const Value& a, const Value& b) { return detail::NotEqual(a.v, b.v); }
LH_KIT_INLINE inline bool operator<(const Value& a, const Value& b) { return RValue_Less(a.v, b.v); }
LH_KIT_INLINE inline bool operator<=(const Value& a, const Value& b) { return RValue_LessEqual(a.v, b.v); }
LH_KIT_INLINE inline bool operator>(const Value& a, const Value& b) { return RValue_Greater(a.v, b.v); }
LH_KIT_INLINE inline bool operator>=(const Value& a, const Value& b) { return RValue_GreaterEqual(a.v, b.v); }

} // namespace kit
