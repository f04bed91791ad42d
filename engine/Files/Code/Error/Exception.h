#pragma once
// Script exceptions: the struct a runtime error becomes, the native throw and
// catch of compiled code, the last stop of an exception nothing caught, and
// the value-throwing state of the bytecode interpreter.
//
// A runtime error on the main thread becomes a struct of class
// "ZQQVLException" with the members, in this order:
//   "message"     the reporter's short message
//   "longMessage" the full error text (location prefix, message, code position)
//   "script"      the innermost running script function ("unknown" when none)
//   "line"        the source line of the running bytecode (0 when none)
//   "stacktrace"  an array of one text per compiled frame, innermost first:
//                 "<name> (line <n>)", or the bare name for a negative line
// and travels as a native ZQQVLException (RuntimeError.h), which compiled
// `catch` blocks catch and HandleUncaughtException ends. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Error/RuntimeError.h"

class CInstance;
struct VMContext;

// ---- the exception struct -----------------------------------------------------

// result (holding nothing) becomes a struct value holding a new exception
// struct as described above. Its prototype is an object made for this
// exception alone (class "[[ZQQVLException]]", object kind 29, extensible, no
// prototype, a "toString" member (flags 6) running the struct text routine).
// stackTexts is emptied: its texts are moved into the array.
void MakeExceptionStruct(RValue* result, const char* message, const char* longMessage, const char* scriptName,
                         int32_t line, std::vector<std::string>& stackTexts);

// True when the value is a struct whose class name is "ZQQVLException".
bool Exception_IsExceptionStruct(const RValue& value);

// ---- native throw and catch ------------------------------------------------------

// Throws a counted copy of value as a native ZQQVLException. The copy is kept
// until the next throw replaces it (releasing it then), so the exception
// object, which owns nothing, stays valid until its catcher has copied it.
[[noreturn]] void Exception_ThrowNative(const RValue& value);

// The try of a compiled function. Made before the protected code runs, it
// records the collector's root-stack depth; Catch, called first thing in the
// catch block, brings the root stack back to that depth and copies the thrown
// value into the catch variable (whose old value is released):
//
//   CompiledTry attempt;
//   try { ...protected code... }
//   catch (const ZQQVLException& e) { attempt.Catch(e, &caught); ...catch block... }
//
// A `throw` statement is Exception_ThrowNative(value); a rethrow from the
// catch block is Exception_ThrowNative(caught).
class CompiledTry {
public:
    CompiledTry();
    CompiledTry(const CompiledTry&) = delete;
    CompiledTry& operator=(const CompiledTry&) = delete;

    void Catch(const ZQQVLException& exception, RValue* catchVariable) const;

private:
    int rootDepth_;
};

// ---- exceptions nothing caught ------------------------------------------------

// The callable set by exception_unhandled_handler, or undefined.
extern RValue UnhandledExceptionHandler;

// Forgets the handler (undefined again) when the game's objects are let go
// at its end: a method of a game that has ended must not be called for an
// error of the next game run in the same process, which may never set one.
void Exception_ForgetUnhandledHandler();

// The last stop of an exception that nothing caught; never returns. Calls the
// game's handler with the thrown value when one is set (exit code: its result
// as an integer, 1 when it gives none); else, with "-jsonErrors", writes
// "FATAL ERROR:\n" and the value as JSON to standard error; else shows the
// error text (for a ZQQVLException struct its long message and stack trace
// between lines of '#'). Exit code 1 in the last two cases. Then stores the
// exit code in ExitCode, runs ShutdownRunner (ignoring any exception it
// throws) and ends the process with the exit code.
[[noreturn]] void HandleUncaughtException(const ZQQVLException& exception);

// ---- throwing inside the interpreter -----------------------------------------

// The value being thrown inside the interpreter; kept until the next throw.
extern RValue CurrentException;
// A thrown value is in flight.
extern bool ExceptionPending;
// A handler has been chosen and the interpreter levels in between unwind to it.
extern bool ExceptionUnwinding;
// The interpreter context that holds the chosen try record.
extern VMContext* ExceptionHandlerContext;

// Throws a value inside the interpreter: CurrentException becomes a counted
// copy of it, ExceptionPending is set, the pending array-index error is
// cleared and Exception_Dispatch runs.
void Exception_ThrowValue(const RValue& value);

// Finds the handler of CurrentException. The try records of running bytecode
// are searched first (VM_DispatchException); with no handler there, a
// ZQQVLException struct is thrown natively as it is, and any other value
// becomes the runtime error "Unable to find a handler for exception <text>\n".
void Exception_Dispatch();

// Throws a ReferenceError struct (class "Error", members "message", "name" =
// "ReferenceError", "callstack" = "") inside the interpreter.
void JS_ThrowReferenceError(const char* message);

// ---- built-ins -----------------------------------------------------------------

// "@@try_hook@@" (catch target, finally target), "@@try_unhook@@": the try
// records of bytecode.
void F_TryHook(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_TryUnhook(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// "@@throw@@" (value)
void F_Throw(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// "@@finish_catch@@"
void F_FinishCatch(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// "@@finish_finally@@"
void F_FinishFinally(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// "exception_unhandled_handler" (handler): sets the handler for uncaught
// exceptions (undefined removes it); the result is the previous handler.
void F_ExceptionUnhandledHandler(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
