#pragma once
// The "Arguments" object a bytecode function may ask for: a struct of class
// "Arguments" whose member "length" is the number of arguments given, whose
// internal slot 1 holds the elements object (slot i = argument i, further
// slots up to the function's declared parameter count reading undefined) and
// whose member "callee" is the function itself. Digit-only member names
// address the elements. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class ZQObjectBase;

// result (holding nothing) becomes the new Arguments object for a call of
// method with argc values at args (counted copies are kept). noCallee leaves
// out the member "callee".
void Arguments_Create(RValue* result, ZQObjectBase* method, int argc, const RValue* args, bool noCallee);
// Member-get hook of Arguments objects: an element index below the element
// count gives a borrowed view of that element; other names the own member.
void Arguments_GetMember(ZQObjectBase* object, RValue* result, const char* name);
// Assignment: a digit-only name writes the element of that index (a counted
// copy); other names are defined with flags 0.
void Arguments_SetMember(ZQObjectBase* object, const RValue* value, const char* name);
