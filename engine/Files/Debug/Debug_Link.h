#pragma once
// The link to the development environment's debugger: the server it
// connects to, the per-frame service, the pause loop, the keep-alive thread
// used while a modal dialog blocks the main thread, the message queue and
// the captured output. The commands the environment sends are in
// Debug_Commands.h.
//
// Nothing opens the server unless "-debuggerport <port>" is given (or a test
// opens one): without a server every service returns at once. The server
// listens on 127.0.0.1 only, because the link runs code sent to it.
//
// Main thread, except that the keep-alive thread polls the server while the
// main thread waits in a modal dialog.

#include <cstdint>

#include "engine/Files/Code/VM/DebuggerLink.h"

class IBuffer;
class zqSocket;

// ---- the reply channel ------------------------------------------------------------------

// Where the replies to one request go.
class DbgSocket {
public:
    virtual ~DbgSocket() = default;
    // Writes the bytes unchanged; the count sent.
    virtual int32_t Send(const void* bytes, int32_t count) = 0;
};

// A debugger connection accepted by the server (not owned).
class DbgTCPServer_Socket : public DbgSocket {
public:
    explicit DbgTCPServer_Socket(zqSocket* connection) : connection_(connection) {}
    int32_t Send(const void* bytes, int32_t count) override;

private:
    zqSocket* connection_;
};

// ---- the server ---------------------------------------------------------------------------

// Opens the debugger server on 127.0.0.1 at port (0: the kernel picks one).
// The port it listens on, or -1 when it could not be opened (or one is open
// already). "Debug Init Remote Interface" calls it with the command line's
// port; tests call it directly.
int32_t Debug_OpenServer(int32_t port);
// True while a debugger server exists.
bool Debug_HasServer();
// Destroys the server now (shutdown and tests); connections close without
// the disconnection steps.
void Debug_CloseServer();
// The start-up phase: opens the server when the command line gave a port.
void Debug_InitRemoteInterface();
// "-debuggerport <port>" sets it; -1 (the default) opens nothing.
void Debug_SetCommandLinePort(int32_t port);
int32_t Debug_GetCommandLinePort();

// ---- connection and pause -----------------------------------------------------------------

// The per-frame service: the main loop calls it after each frame and, while
// paused, in place of the frame; the interpreter calls it now and then.
void Debug_NetworkUpdate();
// True while the debugger holds the game paused (no frame runs then).
bool Debug_IsGamePaused();
// The server calls these when a debugger connection logs in (true) or closes
// (false); tests call them too.
bool Debug_IsConnected();
void Debug_SetConnected(bool connected);
// A closed debugger connection: every breakpoint cleared, the game resumed,
// then Debug_SetConnected(false).
void Debug_ConnectionClosed();
// Pause or resume: the profiler follows, the step position is forgotten
// (the step mode stays), and a resumed windowed game comes to the front.
void Debug_SetPaused(bool paused);
// The paused flag alone (a step resumes without the window coming forward).
void Debug_SetPausedFlag(bool paused);
// Holds the game paused, servicing the link, until it is resumed (false),
// a step is requested (true) or the game is quitting (false).
bool Debug_PauseLoop();
// A runtime error while connected: the error text is kept for the paused
// view while the pause loop runs. Returns 0 (the game is not aborted).
int Debug_PauseOnError(const char* errorText);
// The error text held while the game is paused on an error (null when none).
const char* Debug_PendingErrorText();
void Debug_ClearPendingErrorText();
// Stops pinging the environment (a debugger connection logged in).
void Debug_StopPing();
// A room switch: text is the "Room switch from ... to ..." line, queued for
// the environment; suspended breakpoints come back.
void Debug_OnRoomSwitch(const char* text);
// Command 20 asked the link to end: with no connection, the next service
// destroys the server.
void Debug_RequestQuit();
// Command 9 delivered the breakpoint list.
void Debug_SetBreakpointsReceived();
// The id of the instance last picked with the mouse while paused, -1 none.
int32_t Debug_GetPickedInstance();
// The picking step of the service and the pause loop.
void Debug_PickInstance();

// The stepping state (g_DebugStepState) is the interpreter's: Code/VM/DebuggerLink.h.

// ---- the keep-alive thread ----------------------------------------------------------------

// Serve the link from a thread of its own while a modal dialog blocks the
// main thread, and stop again (joined before it returns).
void Debug_StartThread();
void Debug_StopThread();
bool Debug_ThreadRunning();

// ---- messages, samples and output ---------------------------------------------------------

// Message types the environment shows apart.
constexpr int32_t DebugMessageType_Dialog = 1;
constexpr int32_t DebugMessageType_Game = 2;
constexpr int32_t DebugMessageType_Surface = 4;
constexpr int32_t Debug_MessageLimit = 4096;
constexpr int32_t Debug_MessageTextLimit = 511;
constexpr int32_t Debug_SampleCapacity = 128;
constexpr int32_t Debug_OutputLimit = 32766;

// Queues one message (cut to 511 bytes). Beyond 4096 queued messages the
// message is dropped and the overflow flag set.
void Debug_QueueMessage(int32_t type, const char* text);
// The same for a text of the given length, which need not end in a NUL.
void Debug_QueueMessage(int32_t type, const char* text, size_t length);
// Appends a console line to the captured output while capture is on; a
// line that would pass 32,766 characters is dropped.
void Debug_CaptureOutput(const char* line);
bool Debug_CaptureOutputOn();
void Debug_SetCaptureOutput(bool on);

// The update reply's pieces: each writes its part into the reply and empties
// what it wrote.
void Debug_WriteSamples(IBuffer* reply);
void Debug_WriteMessages(IBuffer* reply);
void Debug_WriteOutput(IBuffer* reply);
// The queue as it stands (tests).
int32_t Debug_QueuedMessageCount();
bool Debug_QueueOverflowed();

// Back to the state of process start (tests, and the end of the game).
void Debug_ResetLink();

// ---- pieces shared by the link's files ----------------------------------------------------

// One frame-rate sample; dropped while 128 are waiting.
void Debug_AddFrameRateSample(float rate);
int32_t Debug_SampleCount();
// Empties the samples, the queue and the output.
void Debug_ResetQueues();
// The primary mouse button's held state of this frame, and the first live
// instance of the current room under the mouse (-1 none).
bool Debug_PrimaryButtonHeld();
int32_t Debug_InstanceAtMouse();
