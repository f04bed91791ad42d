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
