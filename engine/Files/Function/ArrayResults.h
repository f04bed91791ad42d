#pragma once
// Array results of built-ins (the graphics group's helpers, in the form
// built so far).

#include <cstdint>

class ZQObjectBase;
struct RValue;

// Makes result (its old payload released) a new array of the n reals, each
// element a real number; n = 0 gives an empty array. Undefined when memory
// for the array ran out.
void CreateArrayOfReals(RValue* result, int32_t n, const double* reals);

// As CreateArrayOfReals, each element an int32 value.
void CreateArrayOfInt32s(RValue* result, int32_t n, const int32_t* values);

// As CreateArrayOfReals, each element a reference of the type (-1 names nothing).
void CreateArrayOfRefs(RValue* result, int32_t n, int32_t type, const int32_t* indices);

// As CreateArrayOfReals, each element a struct value of the object, or
// undefined where the object is null.
void CreateArrayOfObjects(RValue* result, int32_t n, ZQObjectBase* const* objects);

struct RValueArray;

// One element of CreateArrayOfRealsAndStrings: a copy of the text when it is
// not null, else the real.
struct RealOrText {
    double real;
    const char* text;
};
void CreateArrayOfRealsAndStrings(RValue* result, int32_t n, const RealOrText* items);

// Appends a copy of the value to the array (the array kept on the collector's
// root stack meanwhile).
void RValueArray_Push(RValueArray* array, const RValue* value);
// As RValueArray_Push on the array a value holds; nothing for a value that
// holds no array.
void ArrayValue_Push(RValue* arrayValue, const RValue* value);
// The length of the array a value holds, -1 when it holds none.
int32_t ArrayValue_Length(const RValue* value);
