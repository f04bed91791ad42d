#pragma once
// Script errors and warnings.
//
// ReportRuntimeError is the one entry for script errors. It formats a short
// message and hands it to RaiseRuntimeError, which builds the full error text
// (where the error happened: event, object, code position) and then:
//   - on the main thread, once the game's variable names exist
//     (Code_Variable_Init has run), throws ZQQVLException carrying a script
//     struct with the message, the full text, the script, the line and the
//     stack trace (Exception.h); nothing is shown or logged then;
//   - otherwise (start-up before the names exist, or another thread) shows
//     the error at once (ShowErrorText) and returns to its caller, which goes
//     on until the main loop ends the game.
// While ErrorSuppressed is set it only sets ErrorSeenWhileSuppressed and
// returns, except that an error of a built-in called with errors suppressed
// ends that built-in (Builtin_Call.h). Tests that expect the throw call
// RunnerState_MarkMainThread() and Code_Variable_Init(0) first.
//
// Texts from game data or scripts are never formats: pass them through "%s"
// or use ReportRuntimeErrorText.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValue.h"

// ---- error state -------------------------------------------------------------

// While set, runtime errors are not reported (see above).
extern std::atomic<bool> ErrorSuppressed;
// Set when an error occurred while ErrorSuppressed was set; callers that
// suppress errors test and clear it.
extern std::atomic<bool> ErrorSeenWhileSuppressed;
// A fatal error has asked for the end of the game; later error texts are ignored.
extern std::atomic<bool> ErrorAbortPending;
// Warnings are turned into errors (debug_event "ErrorOnWarning").
extern std::atomic<bool> ErrorOnWarning;
// Set by every shown error (the built-in variable error_occurred).
extern std::atomic<bool> ErrorOccurred;

// The last shown error text (the built-in variable error_last): a string
// value, the empty text until the first error is shown. Errors may be shown
// from any thread, so the value is only reached through these two calls.
// Get stores a counted copy in out (which holds nothing); Set replaces the
// text with a counted copy of value (the old one is released).
void ErrorLast_Get(RValue* out);
void ErrorLast_Set(const RValue* value);

// ---- the native exception -------------------------------------------------------

// The native exception that carries a thrown script value to the nearest
// script catch or to HandleUncaughtException. It is exactly one RValue: a
// runtime error carries its ZQQVLException struct, a script `throw` whatever
// value was thrown. It owns no reference: the thrower keeps the value alive
// until the next throw (Exception_ThrowNative), so a catcher copies the value
// out before it throws again.
class ZQQVLException {
public:
    explicit ZQQVLException(const RValue& thrown) : value(thrown) {}

    // The reporter's message of a runtime error (the struct's "message"
    // member); the text of a thrown string; "" for any other value.
    const char* Message() const;

    RValue value;
};
static_assert(sizeof(ZQQVLException) == 16, "the native exception is one 16-byte value");
static_assert(std::is_trivially_copyable_v<ZQQVLException>, "the native exception is copied as raw bytes");

// ---- reporting -------------------------------------------------------------

// Size of the formatted message of an error or warning; longer texts are cut.
constexpr size_t RuntimeErrorMessageBytes = 1024;
// Bound of the location prefix of an error text.
constexpr size_t RuntimeErrorPrefixBytes = 32767;

void ReportRuntimeError(const char* format, ...) LH_PRINTF_FORMAT(1, 2);
// ReportRuntimeError with a ready text that is never read as a format.
void ReportRuntimeErrorText(const char* text);
// Writes "Warning! - <function>(<line>) : <text>\n" to the DebugConsole with
// the innermost compiled frame ("<unknown>" and 0 when none runs), or hands
// the text to ReportRuntimeError while ErrorOnWarning is set.
void ReportWarning(const char* format, ...) LH_PRINTF_FORMAT(1, 2);

// An error raised by the interpreter itself. Sets ErrorSeenWhileSuppressed;
// while ErrorSuppressed is set it stops the context's bytecode
// (VM_StopContextHook) and returns. Otherwise it raises the message like
// ReportRuntimeError; when the error is shown rather than thrown, the process
// ends at once with exit code -1.
struct VMContext;
void VM_Error(VMContext* context, const char* format, ...) LH_PRINTF_FORMAT(2, 3);

// The interpreter's stop of a context (VM_StopContext): moves the context's
// program counter to the end of its code and pops its nested frames (with
// their locals and try records). Tests may replace it.
using VMStopContextFn = void (*)(VMContext* context);
extern VMStopContextFn VM_StopContextHook;

// Builds the full text from a message (null = empty) and throws it or shows
// it, as described above. Callers pass fatal = true, noThrow = false.
void RaiseRuntimeError(const char* message, bool fatal, bool noThrow);

// The show path on its own: does nothing once ErrorAbortPending is set; unless
// headless and when dialogs are on, shows the error dialog (a non-fatal error
// becomes fatal when the user chooses Abort); clears the input state; sets
// error_last and error_occurred; logs "ERROR!!! :: %s\n" to the OutputConsole
// (unless errors are suppressed); and, when fatal (or when the game options
// make every error fatal), requests the end of the game.
void ShowErrorText(const char* text, bool fatal);

// Lays the text out for the error dialog, stores it in ErrorDialogRequest and
// shows the dialog. True when the user chose Abort.
bool ShowErrorDialog(const char* text, bool allowIgnore);

// The dialog layout: "\r\n", 43 underscores, "\r\n", then the text line by
// line with "\r\n" line ends, where "\r\n", "\n\r" and also "\n\n" count as
// one line break and a tab becomes seven spaces.
std::string ErrorDialog_LayoutText(const char* text);

// ---- where bytecode stands -------------------------------------------------------

// What an error text needs of the running bytecode.
struct RuntimeErrorCodePosition {
    const char* codeName = nullptr;   // name of the running code object
    bool hasDebugInfo = false;        // the code has debug information
    int32_t line = 0;                 // source line; -1 when the position has no debug entry
    const char* sourceFile = nullptr; // the "#line" file name of the source, or null
    const char* lineText = nullptr;   // text of that source line, or null
};

// The interpreter's position (VM_CodePosition): fills the position of the
// current interpreter context and returns true, or returns false while no
// bytecode runs. Tests may replace it.
using RuntimeErrorCodePositionFn = bool (*)(RuntimeErrorCodePosition* out);
extern RuntimeErrorCodePositionFn RuntimeError_CodePositionHook;

// ---- error suppression ---------------------------------------------------------

// ErrorSuppressionGuards open on this thread now. A built-in called with
// errors suppressed ends at its own first error (Builtin_Call.h), but not at
// one inside a stretch it suppresses itself, which this count tells apart.
extern thread_local int32_t ErrorSuppressionGuardDepth;

// Runs a stretch of code with errors suppressed: saves both flags, sets
// ErrorSuppressed and clears ErrorSeenWhileSuppressed; ErrorSeen() tells
// whether an error was reported meanwhile. Both flags are restored on exit,
// also when the stretch is left by an exception.
class ErrorSuppressionGuard {
public:
    ErrorSuppressionGuard()
        : savedSuppressed_(ErrorSuppressed.load()), savedSeen_(ErrorSeenWhileSuppressed.load())
    {
        ErrorSuppressed = true;
        ErrorSeenWhileSuppressed = false;
        ++ErrorSuppressionGuardDepth;
    }
    ~ErrorSuppressionGuard()
    {
        --ErrorSuppressionGuardDepth;
        ErrorSuppressed = savedSuppressed_;
        ErrorSeenWhileSuppressed = savedSeen_;
    }
    ErrorSuppressionGuard(const ErrorSuppressionGuard&) = delete;
    ErrorSuppressionGuard& operator=(const ErrorSuppressionGuard&) = delete;

    bool ErrorSeen() const { return ErrorSeenWhileSuppressed.load(); }

private:
    bool savedSuppressed_;
    bool savedSeen_;
};
