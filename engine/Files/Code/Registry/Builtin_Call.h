#pragma once
// Running a built-in. Every path that reaches a registered built-in (compiled
// code, the interpreter's call instruction, method values and the built-ins
// that call through them, calls by function id from the engine and from
// extension libraries) calls its routine through Builtin_Call, so what a call
// guarantees is made in one place:
//
//   - Missing arguments. A built-in given fewer values than its registered
//     count still gets that many: the given ones, then unset values. The count
//     it is told stays the one given, because registrations do not all count
//     alike (some count optional arguments, a few count arguments the built-in
//     never reads) and a built-in that looks at its count must see what the
//     caller passed. A built-in that reads past its count without looking now
//     reads an unset value instead of whatever lies after the arguments, and
//     the reading reports "<name>() - wrong number of arguments"
//     (Builtin_ReportIfMissing): the message built-ins that check their count
//     give. Variadic built-ins (registered count -1) are called as given.
//     Through a function value (method values, script_execute), a built-in
//     that declares arguments and is given none is refused with that message
//     before it runs (Function_CallScriptRef).
//   - The current built-in (CurrentBuiltin) is the record, so messages name it.
//   - A suppressed error ends the built-in. Called while errors are suppressed
//     (the debugger's watch evaluation and the like), a built-in returns at its
//     first error with the result it had set, just as a shown error would end
//     it by its throw: it does not go on with the zero or null the failed read
//     handed back. Code the built-in runs in turn (scripts, events, method
//     callbacks) and stretches it suppresses itself (ErrorSuppressionGuard)
//     keep the plain suppressed behaviour: the report returns.
//
// Main thread only.

#include "engine/Files/Code/Registry/Code_Function.h"

// Calls routine as the built-in of record (null: a native routine of no
// record, called as given with CurrentBuiltin left alone).
void Builtin_Call(RFunction* record, TRoutine routine, RValue& result, CInstance* self, CInstance* other, int argc,
                  RValue* args);

// When value is one of the unset values standing for a missing argument of a
// running built-in, reports "<name>() - wrong number of arguments" and gives
// true. Reports of unset and wrong-kind arguments ask this first.
bool Builtin_ReportIfMissing(const RValue* value);

// Reports "<name>() - wrong number of arguments" (null: "Unknown Function").
void Builtin_ReportWrongArgumentCount(const RFunction* record);

// Asked by the error reporter for a suppressed error: throws what ends the
// innermost built-in when the error is that built-in's own and it was called
// with errors suppressed (see above); otherwise returns.
void Builtin_EndAtSuppressedError();
