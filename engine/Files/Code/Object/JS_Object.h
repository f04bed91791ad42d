#pragma once
// The member model of script-language structs: attribute flags on members,
// the ordinary member hooks, and the get, has, put, define and delete
// operations built on them, close to ECMAScript 5 property descriptors.
//
// Hooks: an operation that needs a hook takes it from the object itself or,
// when it has none, from the nearest object on its prototype chain, and calls
// it with the object the operation started from. The ordinary hooks are
// Object_GetOwnMember, JS_DeleteProperty and JS_DefineOwnProperty, which
// g_ObjectStandardHooks (ObjectBase.h) holds from the start.
//
// Member reads (the get hooks, JS_GetOwnProperty, JS_GetProperty) give a
// borrowed 16-byte view of the member: the caller must not release it and
// must copy it (counted) before anything may change the member. A result of
// kind unset means "no such member".
//
// Array-like objects (class name exactly "Array" or "Arguments") keep their
// elements in another object held in their internal slot 1: element i is
// that object's slot i, and the element count is its declared slot count.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValue.h"

// Member attribute flags (the flags word of a member cell).
constexpr uint32_t MEMBER_ENUMERABLE = 1;
constexpr uint32_t MEMBER_CONFIGURABLE = 2;
constexpr uint32_t MEMBER_WRITABLE = 4;
// Ordinary members, and the members the runtime adds to its own objects
// ("length", "callee", "toString": not enumerable).
constexpr uint32_t MEMBER_FLAGS_ORDINARY = 7;
constexpr uint32_t MEMBER_FLAGS_RUNTIME = 6;

// The slot id of the interpreter's static-initialisation marker: text forms,
// member lists and JSON conversion skip it.
constexpr int32_t MemberSlot_Hidden = 99999;

// Puts the ordinary hooks back in g_ObjectStandardHooks (they are there from
// the start; calling it changes nothing unless something replaced them).
void MemberModel_InstallHooks();

// ---- hooks and reads -------------------------------------------------------

// Ordinary member-get hook: a borrowed view of the own member's cell, unset
// when absent. The name gets a variable slot when it has none yet.
void Object_GetOwnMember(ZQObjectBase* object, RValue* result, const char* name);
// The own member through the first get hook on the chain; unset when no
// object on the chain has a hook.
void JS_GetOwnProperty(ZQObjectBase* object, RValue* result, const char* name);
// The member found along the prototype chain; unset when none has it.
void JS_GetProperty(ZQObjectBase* object, RValue* result, const char* name);
bool JS_HasProperty(ZQObjectBase* object, const char* name);
// Element or member access by a key value: false unless the value is a
// struct. "Array" objects: a key read as an int32 inside the elements gives a
// counted copy of that element, any other key undefined (both true). Other
// objects: a string key naming an own member gives a counted copy of it
// (true), anything else false. result holds nothing on entry.
bool JS_GetIndexedMember(const RValue* objectValue, const RValue* key, RValue* result);

// ---- writes --------------------------------------------------------------------

// Deletes a live member cell: it becomes unset, as a deleted member reads,
// and its value is released and noted as a dropped reference for the
// collector.
void ObjectCell_Delete(RValue* cell);

// Whether an assignment to the member may change it.
bool JS_CanPut(ZQObjectBase* object, const char* name);
// Assignment: refused silently when JS_CanPut says no ("NoMessage" is
// reported in strict mode); an accessor property found along the chain gets
// its setter called; otherwise the member is defined on the object.
void JS_PutProperty(ZQObjectBase* object, const RValue* value, const char* name, bool strict);
// Defines (creates or redefines) an own member with value and the flags in
// value->flags. Returns 1 when done; when refused, 2 if throwOnRefusal was
// set, else 0, and nothing changes. The stored member is a counted copy.
int32_t JS_DefineOwnProperty(ZQObjectBase* object, const char* name, RValue* value, bool throwOnRefusal);
// Deletes an own member (or an element of an array-like object); result
// becomes a bool (it holds nothing to release on entry). A member that may
// not be deleted answers false, and in strict mode is reported.
void JS_DeleteProperty(ZQObjectBase* object, RValue* result, const char* name, bool strict);
// Assignment to an "Array" object: element names store nothing (elements are
// written by the array routines); other names are defined with the value's
// flags, refusals ignored.
void Array_SetMember(ZQObjectBase* object, const RValue* value, const char* name);

// Whether a redefinition stores nothing new: same kind, and equal numbers
// (NaN never, 0 and -0 do), equal integers or refs (compared exactly), equal
// texts, undefined or null, or the same object. Bools, arrays, pointers,
// vectors, accessors and iterators never.
bool JS_SameValue(const RValue* stored, const RValue* value);

// ---- helpers shared by the member model -----------------------------------------

// A struct value whose object is a property object (object kind 2: a getter
// and setter pair).
bool JS_IsAccessorProperty(const RValue* value);
// The nearest hooks along the prototype chain (null when no object has one).
ObjectGetHook JS_FindGetHook(const ZQObjectBase* object);
ObjectDeleteHook JS_FindDeleteHook(const ZQObjectBase* object);
ObjectDefineHook JS_FindDefineHook(const ZQObjectBase* object);
// Defines through the first define hook on the chain, or JS_DefineOwnProperty
// when no object has one.
int32_t JS_DefineThroughHooks(ZQObjectBase* object, const char* name, RValue* value, bool throwOnRefusal);

// True when the object's class name is exactly the given one.
bool Object_HasClassName(const ZQObjectBase* object, const char* className);
// The elements object of an array-like object (its internal slot 1 holding a
// struct), or null.
ZQObjectBase* ArrayLike_GetElements(const ZQObjectBase* object);
// The element count of an elements object: its declared slot count.
int64_t ArrayLike_ElementCount(const ZQObjectBase* elements);
// A name made only of decimal digits (the empty name counts).
bool Name_IsDigits(const char* name);
// A name made only of decimal digits, read as an element index. The empty
// name counts as index 0 when allowEmpty is set. False for other names and
// for digit runs beyond the int32 range.
bool Name_ToElementIndex(const char* name, bool allowEmpty, int32_t* index);
