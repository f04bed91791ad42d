#pragma once
// Function values and calls through them: the one place where a method
// object (CScriptRef, object kind 3) is called with its kind of code.
//
// A method object runs the first code it has, in this order: bytecode (its
// script has a code object, run by the interpreter), a compiled script
// function (its script's compiled record, or its own compiled function), a
// native built-in, an extension function; with none of these the call does
// nothing. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class CScriptRef;
class ZQObjectBase;

// Runs the method's code with self, other and argc contiguous values (the
// caller keeps them); result holds nothing to release. A native routine runs
// through Builtin_Call, as the built-in it was taken from when it was; such
// a built-in that declares arguments, given none, is reported with the wrong
// count and not run.
// Returns 2 when an exception is unwinding after the call, else 0.
int32_t Function_CallScriptRef(CInstance* self, CInstance* other, RValue* result, CScriptRef* method, int argc,
                               RValue* args);

// True for a function id naming a registered built-in, an existing script or
// an extension function (id 500000 itself names none).
bool Function_IdIsCallable(int32_t id);

// out (holding nothing) becomes an unbound method value for a function id:
// the one the "method" built-in makes from (undefined, id) when that built-in
// is registered, else a method object of its own for the id's built-in,
// script or extension function. False, with out untouched, for an id that
// names none.
bool Method_MakeForFunctionId(RValue* out, int32_t id, CInstance* self, CInstance* other);

// out (holding nothing) becomes a new unbound method object of its own for
// the id's built-in, script or extension function, whatever the "method"
// built-in does; false, with out untouched, for an id that names none.
bool Method_NewForFunctionId(RValue* out, int32_t id);

// The method object of a method value (a struct value whose object is a
// CScriptRef), or null.
CScriptRef* Method_FromValue(const RValue* value);

// The declared parameter count of a function: its "length" member read
// through the member-get hook chain (then along the prototype chain) as a
// number; 0 when it has none or it is not a number, and at most
// FunctionDeclaredLength_Max.
constexpr int32_t FunctionDeclaredLength_Max = 0xFFFF;
int32_t Function_DeclaredLength(ZQObjectBase* method);

// The argument array a bytecode function runs with: the given values as they
// are (no references taken) when they cover the declared parameter count,
// else a new array of declared values holding the given ones followed by
// undefined. Freed with the object.
class PaddedArguments {
public:
    PaddedArguments(ZQObjectBase* method, int argc, RValue* args);
    ~PaddedArguments();
    PaddedArguments(const PaddedArguments&) = delete;
    PaddedArguments& operator=(const PaddedArguments&) = delete;

    int Count() const { return count_; }
    RValue* Values() const { return values_; }
    bool Padded() const { return padded_; }

private:
    int count_;
    RValue* values_;
    bool padded_ = false;
};

// A new native function object: class "Function", the function prototype
// (when the game has made it) as prototype, extensible, the ordinary member
// hooks, the routine, Function_HasInstance as has-instance hook, a construct
// hook making plain empty structs when isConstructor (and the constructor
// flag), and member "length" (flags 0).
CScriptRef* Function_CreateNative(TRoutine routine, int32_t length, bool isConstructor);

// instanceof for native function objects: 1 when the value is a struct whose
// prototype chain (from its prototype on) contains the object in the
// function's internal slot 0, 0 when not (or the value is no struct), 2 when
// that slot holds no struct.
int32_t Function_HasInstance(ZQObjectBase* function, const RValue* value);

// False for the primitive kinds and unset; for a struct, whether its object
// is a method object. Every other kind is reported ("unhandled type for
// JS_IsCallable %d") and answers false.
bool JS_IsCallable(const RValue* value);

// Whether the object is a method object (object kind 3).
bool Method_IsFunctionObject(const ZQObjectBase* object);
