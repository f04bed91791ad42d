#pragma once
// Calls of the getter and setter of property objects: the accessor pairs
// that "@@NewProperty@@" makes (object kind 2, internal slot 0 the getter's
// method object, slot 1 the setter's, each stored with kind accessor). A
// struct member holding such an object is an accessor property.
//
// A getter or setter runs with the object as self and other. Bytecode
// functions run through the interpreter; native built-ins directly; a method
// object without either may carry an engine routine in its member
// "[[Call_Cpp_Builtin]]" (a ptr value). Only routines the engine registered
// with NativeAccessor_Register are called that way: a script can store any
// pointer in a member, and calling an arbitrary address is never allowed.
// Compiled script functions are not called as getters or setters.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class ZQObjectBase;

// An engine routine reached through "[[Call_Cpp_Builtin]]": (object, index
// (always 0 here), value): a getter writes the value (which holds nothing),
// a setter reads it.
using NativeAccessorRoutine = void (*)(ZQObjectBase* object, int32_t index, RValue* value);

// Makes a routine callable through "[[Call_Cpp_Builtin]]" members. Repeated
// registrations are harmless.
void NativeAccessor_Register(NativeAccessorRoutine routine);
bool NativeAccessor_IsRegistered(const void* routine);

// Runs the getter of property (a struct value holding a property object) on
// object into result (which holds nothing on entry). A property value that
// is no property object does nothing; an unset getter slot makes result
// undefined; a getter slot holding no object does nothing.
void Accessor_CallGetter(ZQObjectBase* object, RValue* result, const RValue* property);
// Runs the setter with value as its one argument; a missing setter (unset
// slot) ignores the assignment. The setter's own result is dropped.
void Accessor_CallSetter(ZQObjectBase* object, const RValue* value, const RValue* property);

// The member found along object's prototype chain, with a property object's
// getter already run (a property whose getter slot is unset or undefined
// reads as undefined). result holds nothing on entry and afterwards holds a
// counted value the caller releases (unset when no object has the member).
void JS_GetPropertyValue(ZQObjectBase* object, RValue* result, const char* name);
