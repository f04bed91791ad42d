#include "engine/Files/Code/Error/RuntimeError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Builtin_Call.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/VM/DebuggerLink.h"
#include "engine/Files/Code/Error/ErrorContext.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Code/Error/ErrorDialog.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Error/ShaderErrorContext.h"

std::atomic<bool> ErrorSuppressed{false};
std::atomic<bool> ErrorSeenWhileSuppressed{false};
thread_local int32_t ErrorSuppressionGuardDepth = 0;
std::atomic<bool> ErrorAbortPending{false};
std::atomic<bool> ErrorOnWarning{false};
std::atomic<bool> ErrorOccurred{false};

VMStopContextFn VM_StopContextHook = &VM_StopContext;
RuntimeErrorCodePositionFn RuntimeError_CodePositionHook = &VM_CodePosition;

namespace {

const char* NoName() { return "<undefined>"; }
const char* NoIndexName(int32_t) { return "<undefined>"; }
const char* NoEventName(int32_t, int32_t) { return "<undefined>"; }
void NoAction() {}

} // namespace

constinit ErrorContextTable g_ErrorContext{NoName, NoIndexName, NoIndexName, NoEventName, NoAction, NoAction};

namespace {

// error_last: a string value whose null body reads as the empty text.
std::mutex ErrorLastLock;
RValue ErrorLastValue = {{0.0}, 0, KIND_STRING};

// Formats into a message buffer of RuntimeErrorMessageBytes; longer texts are
// cut and a null format gives the empty text.
void FormatMessage(char (&out)[RuntimeErrorMessageBytes], const char* format, va_list args)
{
    out[0] = '\0';
    if (format == nullptr) return;
    if (std::vsnprintf(out, sizeof out, format, args) < 0) out[0] = '\0';
}

// Appends a formatted piece to the location prefix, which never grows past
// RuntimeErrorPrefixBytes.
void AppendPrefix(std::string& prefix, const char* format, ...) LH_PRINTF_FORMAT(2, 3);
void AppendPrefix(std::string& prefix, const char* format, ...)
{
    if (prefix.size() >= RuntimeErrorPrefixBytes) return;
    const size_t room = RuntimeErrorPrefixBytes - prefix.size() + 1;
    std::vector<char> piece(room);
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(piece.data(), room, format, args);
    va_end(args);
    if (written < 0) return;
    prefix.append(piece.data());
}

// The trailing decimal digits of a name as a number (0 when it ends in no
// digit); more digits than an int holds wrap rather than overflow.
int32_t TrailingNumber(const char* name)
{
    const size_t length = std::strlen(name);
    size_t start = length;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    uint32_t number = 0;
    for (size_t i = start; i < length; ++i) number = number * 10u + static_cast<uint32_t>(name[i] - '0');
    return static_cast<int32_t>(number);
}

// Where the error happened, as the first part of the error text.
std::string LocationPrefix(const EventContextState& event, const char* message, int32_t actionNumber)
{
    std::string prefix;
    switch (event.event_type) {
    case EventType_RoomCreationCode:
        AppendPrefix(prefix, "FATAL ERROR in Room Creation Code for room %s\n\n\n%s\n",
                     g_ErrorContext.currentRoomName(), message);
        break;
    case EventType_ShaderCompile: {
        prefix = ShaderErrorContext.fragment ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                             : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
        const char* shaderName = ShaderErrorContext.shaderName;
        AppendPrefix(prefix, "%s\n\n\n%s\n", shaderName != nullptr ? shaderName : "", message);
        break;
    }
    case EventType_TimelineMoment:
        AppendPrefix(prefix, "ERROR in action number %d\nat time step%d of time line %s:\n%s", actionNumber,
                     event.event_number, g_ErrorContext.timelineName(event.event_object), message);
        break;
    default:
        AppendPrefix(prefix, "ERROR in action number %d\nof %s for object %s:\n%s", actionNumber,
                     g_ErrorContext.eventDescription(event.event_type, event.event_number),
                     g_ErrorContext.objectName(event.event_object), message);
        break;
    }
    return prefix;
}

// Rebuilding the text allocates; when such an allocation fails, its report
// comes back into RaiseRuntimeError on the same thread and is shown as it is
// instead of recursing.
thread_local bool Raising = false;

} // namespace

void ErrorLast_Get(RValue* out)
{
    std::lock_guard<std::mutex> lock(ErrorLastLock);
    out->flags = 0;
    out->CopyConstruct(ErrorLastValue);
}

void ErrorLast_Set(const RValue* value)
{
    if (value == nullptr) return;
    std::lock_guard<std::mutex> lock(ErrorLastLock);
    ErrorLastValue.AssignValue(*value);
}

void ReportRuntimeError(const char* format, ...)
{
    if (ErrorSuppressed.load(std::memory_order_relaxed)) {
        ErrorSeenWhileSuppressed = true;
        Builtin_EndAtSuppressedError();
        return;
    }
    char message[RuntimeErrorMessageBytes];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);
    RaiseRuntimeError(message, true, false);
}

void ReportRuntimeErrorText(const char* text)
{
    ReportRuntimeError("%s", text != nullptr ? text : "");
}

void ReportWarning(const char* format, ...)
{
    char message[RuntimeErrorMessageBytes];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);

    if (ErrorOnWarning.load(std::memory_order_relaxed)) {
        ReportRuntimeError("%s", message);
        return;
    }
    // The compiled frames are the main thread's; another thread has none.
    const StackTraceFrame* frame = IsMainThread() ? StackTraceHead : nullptr;
    const char* name = "<unknown>";
    int line = 0;
    if (frame != nullptr) {
        if (frame->name != nullptr) name = frame->name;
        // Wrapping keeps a frame holding INT32_MAX from overflowing.
        line = static_cast<int>(static_cast<uint32_t>(frame->line) + 1u);
    }
    DebugConsole.Output("Warning! - %s(%d) : %s\n", name, line, message);
}

void VM_Error(VMContext* context, const char* format, ...)
{
    ErrorSeenWhileSuppressed = true;
    if (ErrorSuppressed.load(std::memory_order_relaxed)) {
        // The handler that called goes on with a meaningless result, so the
        // bytecode must not run on after it.
        if (context != nullptr && VM_StopContextHook != nullptr) VM_StopContextHook(context);
        return;
    }
    char message[RuntimeErrorMessageBytes];
    va_list args;
    va_start(args, format);
    FormatMessage(message, format, args);
    va_end(args);
    RaiseRuntimeError(message, true, false);
    // Shown, not thrown: the interpreter cannot go on from here.
    std::fflush(nullptr);
    std::_Exit(-1);
}

void RaiseRuntimeError(const char* message, bool fatal, bool noThrow)
{
    if (message == nullptr) message = "";

    if (Raising) {
        ShowErrorText(message, fatal);
        return;
    }
    Raising = true;
    struct Reset {
        ~Reset() { Raising = false; }
    } reset;

    // The event, the compiled frames and the interpreter belong to the main
    // thread, which goes on changing them while another thread reports: an
    // error from another thread reads as raised outside any event and script.
    const bool onMainThread = IsMainThread();
    const EventContextState event = onMainThread ? EventContext : EventContextState{};

    // The action number and the code position of the running bytecode.
    int32_t actionNumber = static_cast<int32_t>(static_cast<uint32_t>(event.event_action) + 1u);
    int32_t line = 0;
    RuntimeErrorCodePosition position;
    const bool inBytecode =
        onMainThread && RuntimeError_CodePositionHook != nullptr && RuntimeError_CodePositionHook(&position);
    if (inBytecode && position.hasDebugInfo) {
        line = position.line;
        const char* file = position.sourceFile;
        if (file != nullptr && std::strncmp(file, "qvl_Object_", 10) == 0) actionNumber = TrailingNumber(file);
    }
    const char* codeName = inBytecode && position.codeName != nullptr ? position.codeName : nullptr;

    // The compiled frames, innermost first.
    const char* scriptName = nullptr;
    std::vector<std::string> stackTexts;
    const StackTraceFrame* innermost = onMainThread ? StackTraceHead : nullptr;
    for (const StackTraceFrame* frame = innermost; frame != nullptr; frame = frame->previous) {
        const char* name = frame->name != nullptr ? frame->name : "";
        if (scriptName == nullptr) scriptName = name;
        if (frame->line < 0) {
            stackTexts.emplace_back(name);
        } else {
            char text[RuntimeErrorMessageBytes];
            std::snprintf(text, sizeof text, "%s (line %d)", name, frame->line);
            stackTexts.emplace_back(text);
        }
    }

    // The long message.
    const std::string prefix = LocationPrefix(event, message, actionNumber);
    TErrStreamConsole collector;
    collector.Output("%s\n", prefix.c_str());
    if (inBytecode) {
        const char* where = scriptName != nullptr ? scriptName : (codeName != nullptr ? codeName : "");
        if (position.hasDebugInfo) {
            collector.Output(" at %s (line %d) - %s\n", where, line,
                             position.lineText != nullptr ? position.lineText : "");
        } else {
            collector.Output("at %s\n", codeName != nullptr ? codeName : "");
        }
    }
    const char* longMessage = collector.Text() != nullptr ? collector.Text() : message;

    // Thrown as a script exception.
    if (!noThrow && Code_Variable_HasNameTable() && onMainThread) {
        if (scriptName == nullptr) scriptName = codeName != nullptr ? codeName : "unknown";
        RValue thrown;
        thrown.flags = 0;
        MakeExceptionStruct(&thrown, message, longMessage, scriptName, line, stackTexts);
        Exception_ThrowNative(thrown);
    }

    // Shown.
    ShowErrorText(longMessage, fatal);
}

void ShowErrorText(const char* text, bool fatal)
{
    if (ErrorAbortPending.load()) return;
    if (text == nullptr) text = "";
    fatal = fatal || GameOptions_AllErrorsFatal();

    if (!Runner_IsHeadless() && Runner_ErrorDialogsEnabled()) {
        if (fatal) {
            ShowErrorDialog(text, false);
        } else {
            fatal = ShowErrorDialog(text, true);
        }
    }
    g_ErrorContext.clearInput();

    RValue last;
    last.flags = 0;
    RValue_MakeString(&last, text);
    ErrorLast_Set(&last);
    last.Free();

    if (!ErrorSuppressed.load(std::memory_order_relaxed)) {
        OutputConsole.Output("ERROR!!! :: %s\n", text);
    }
    ErrorOccurred = true;
    if (fatal) {
        ErrorAbortPending = true;
        NewRoomCode = NewRoomCode_Abort;
        Runner_RequestQuit();
    }
}

std::string ErrorDialog_LayoutText(const char* text)
{
    std::string out = "\r\n";
    out.append(43, '_');
    out += "\r\n";
    if (text == nullptr) return out;

    // A growing text: a tab widens to seven characters, so the length of the
    // laid-out text has no fixed bound relative to the input.
    std::string line;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += line;
            out += "\r\n";
            line.clear();
            if (text[i + 1] == '\r' || text[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            line.append(7, ' ');
        } else {
            line += c;
        }
    }
    out += line;
    return out;
}

bool ShowErrorDialog(const char* text, bool allowIgnore)
{
    // Errors shown from two threads at once take turns with the one request.
    static std::mutex DialogLock;
    std::lock_guard<std::mutex> lock(DialogLock);
    // A connected debugger shows the error itself and holds the game paused
    // on it; the game goes on once it is resumed.
    if (g_DebuggerLink.isConnected()) return g_DebuggerLink.pauseOnError(text) != 0;
    ErrorDialogRequest.text = ErrorDialog_LayoutText(text);
    ErrorDialogRequest.allowIgnore = allowIgnore;
    return ErrorDialog_Show() == 1;
}
