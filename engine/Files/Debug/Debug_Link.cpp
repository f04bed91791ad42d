// The debugger link's process-wide state, the server and its connection life
// cycle, the per-frame service, the pause loop and the keep-alive thread.

#include "engine/Files/Debug/Debug_Link.h"

#include <cerrno>
#include <poll.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Watch.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Run/GameHeader.h"

namespace {

// The datagram the link sends to an environment that waits for the game.
constexpr char kPingText[] = "QVS:Ping";
constexpr int64_t kPingInterval = 500000;
// The pause loop waits this long for the environment before it looks at the
// window again: a paused game should not keep a core busy.
constexpr int32_t kPauseWaitMs = 10;
constexpr int32_t kThreadPollMs = 16;
// In microseconds, so 30 seconds for one whole reply.
constexpr int64_t kSendDeadline = 30000000;

// The default values are the state of process start: Debug_ResetLink assigns a fresh LinkState to
// get back to it.
struct LinkState {
    zqServer* server = nullptr;
    bool connected = false;
    bool quitRequested = false;
    bool paused = false;
    bool waitForDebugger = false;
    bool ping = false;
    char pingAddress[64] = "";
    int32_t pingPort = 0;
    int32_t pingSocket = -1;
    int64_t lastPing = 0;
    int64_t lastService = 0;
    int32_t pickedInstance = -1;
    // The held state seen by the last pick step, kept so that only a change from released to held
    // picks.
    bool previousButton = false;
    bool breakpointsReceived = false;
    // Borrowed from the caller of Debug_PauseOnError, which sets it back to null before returning,
    // so the text need only outlive that call.
    const char* pendingError = nullptr;
    int32_t commandLinePort = -1;
};

LinkState Link;

// The keep-alive thread: its stop flag is guarded by "TermMutex".
struct KeepAlive {
    std::thread thread;
    std::mutex termMutex;
    bool stop = false;
};
// Null while no thread runs. Debug_StartThread allocates it, and Debug_StopThread deletes it after
// the join.
KeepAlive* Thread = nullptr;

void PollServer()
{
    if (Link.server != nullptr) Link.server->Process();
}

void DestroyServer()
{
    delete Link.server;
    Link.server = nullptr;
}

// Polls once at the start and then after every sleep. The stop flag is read between a poll and the
// next sleep, so a stop request can take one more sleep of 16 ms and one more poll to be noticed.
// The lock is not held while sleeping or polling.
void ThreadMain(KeepAlive* keepAlive)
{
    pthread_setname_np(pthread_self(), "Debugger Thread");
    PollServer();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(keepAlive->termMutex);
            if (keepAlive->stop) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kThreadPollMs));
        PollServer();
    }
}

bool Quitting()
{
    return MainLoop_StopRequested() || Runner_QuitRequested();
}

} // namespace

// ---- the reply channel ----------------------------------------------------------------------

int32_t DbgTCPServer_Socket::Send(const void* bytes, int32_t count)
{
    if (connection_ == nullptr || connection_->osSocket == hostnet::kNoSocket || count <= 0) return 0;
    // The connection does not block, and a large reply (the game info, a
    // batch) fills the kernel's buffer: a reply cut short would leave the
    // environment reading the next reply from its middle. The rest is sent
    // as the buffer drains, within a generous limit.
    const auto* p = static_cast<const uint8_t*>(bytes);
    int32_t sent = 0;
    const int64_t deadline = Timing_GetMicroseconds() + kSendDeadline;
    while (sent < count) {
        const int32_t n = connection_->Send(p + sent, count - sent);
        if (n > 0) {
            sent += n;
            continue;
        }
        // A result of 0 or an error other than a full buffer ends the reply, and the caller sees
        // the short count. The deadline is set once for the whole call and is not moved by
        // progress, but it is looked at only when a send got nothing through. errno is read before
        // the clock call, which could change it.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || Timing_GetMicroseconds() > deadline) break;
        pollfd wait{static_cast<int>(connection_->osSocket), POLLOUT, 0};
        // The result is not needed: writable or timed out after 50 ms, the loop tries the send
        // again, and that decides.
        poll(&wait, 1, 50);
    }
    return sent;
}

// ---- the server -------------------------------------------------------------------------------

int32_t Debug_OpenServer(int32_t port)
{
    if (Link.server != nullptr || port < 0 || port > 65535) return -1;
    auto* server = new zqServer(false);
    // Link.server is set only after this succeeds, so a server that failed to open is deleted here
    // and never seen by the service.
    if (server->Open(0, port, 1, true, true) != 0 || server->listener == nullptr) {
        delete server;
        DebugConsole.Output("Debugger server could not listen on port %d\n", port);
        return -1;
    }
    Link.server = server;
    DebugConsole.Output("Debugger server listening on 127.0.0.1:%d\n", server->listener->port);
    return server->listener->port;
}

bool Debug_HasServer() { return Link.server != nullptr; }

void Debug_CloseServer()
{
    // The thread polls through Link.server, so it has to be joined before the server is deleted.
    Debug_StopThread();
    DestroyServer();
    Link.connected = false;
}

void Debug_InitRemoteInterface()
{
    if (Link.commandLinePort >= 0) Debug_OpenServer(Link.commandLinePort);
}

void Debug_SetCommandLinePort(int32_t port) { Link.commandLinePort = port; }
int32_t Debug_GetCommandLinePort() { return Link.commandLinePort; }

// ---- the service ----------------------------------------------------------------------------

void Debug_NetworkUpdate()
{
    if (Link.server == nullptr) return;
    Link.lastService = Timing_GetMicroseconds();

    // The poll runs between the removal and the insertion, so a command it handles works while the
    // breakpoints are out. Keep the three calls in this order.
    Debug_RemoveBreakpoints();
    PollServer();
    Debug_InsertBreakpoints();
    if (Link.server == nullptr) return;

    if (Link.waitForDebugger && !Link.paused) {
        Link.waitForDebugger = false;
        Link.paused = false;
    }

    if (Link.ping && Link.lastService - Link.lastPing > kPingInterval) {
        Link.lastPing = Link.lastService;
        DebugConsole.Output("PingIP %s Port:%d\n", Link.pingAddress, Link.pingPort);
        SocketMutexGuard lock;
        const int32_t index = Link.pingSocket;
        if (index >= 0 && index < kSocketSlots && g_SocketSlots[index].inUse != 0 &&
            g_SocketSlots[index].socket != nullptr) {
            const int32_t sent = g_SocketSlots[index].socket->SendDatagram(Link.pingAddress, Link.pingPort, kPingText,
                                                                          8, true);
            DebugConsole.Output("---sent= %d\n", sent);
        }
    }

    // Picking belongs to the paused state and frame-rate samples to the running one, so a long
    // pause does not fill the sample list with frames that never ran.
    if (Link.paused) Debug_PickInstance();
    if (!Link.paused) Debug_AddFrameRateSample(DebugOverlay_FrameRate);

    // A quit request stays pending while a debugger is connected. The server is destroyed here,
    // after the poll has returned, and not from inside its own processing.
    if (!Link.connected && Link.quitRequested) {
        DebugConsole.Output("Killing debug server\n");
        Link.quitRequested = false;
        DestroyServer();
    }
}

bool Debug_IsGamePaused() { return Link.paused; }
bool Debug_IsConnected() { return Link.connected; }

// Disconnecting also sets the frame limiter to 1 and turns the profiler off, so neither setting
// outlasts the debugger that changed it.
void Debug_SetConnected(bool connected)
{
    Link.connected = connected;
    if (connected) {
        DebugConsole.Output("Debugger connected\n");
        return;
    }
    DebugConsole.Output("Debugger disconnected\n");
    Timing_FrameLimiter.store(1);
    Profiler::SetEnabled(false);
}

// The breakpoints are taken out before their list is cleared, and conditions are freed last, once
// no breakpoint should need them. When the close is noticed by the poll inside Debug_PauseLoop,
// clearing the paused flag here is what lets that loop end.
void Debug_ConnectionClosed()
{
    Debug_RemoveBreakpoints();
    Debug_ClearBreakpoints();
    Debug_FreeUnusedConditions();
    Debug_SetPaused(false);
    Debug_SetConnected(false);
}

void Debug_SetPaused(bool paused)
{
    Profiler::SetPaused(paused);
    Link.paused = paused;
    g_DebugStepState.line = -1;
    g_DebugStepState.code = nullptr;
    g_DebugStepState.text = nullptr;
    g_DebugStepState.self = nullptr;
    if (!paused && !Window_GetFullscreen()) Window_BringToFront();
}

// Unlike Debug_SetPaused, this leaves the profiler and the remembered step position alone.
void Debug_SetPausedFlag(bool paused) { Link.paused = paused; }

// Each turn picks, handles window messages, waits briefly for the network and polls. The loop
// never clears the paused flag itself: a handler run during the turn has to do that, or set a step
// mode. On quitting it returns false with the flag still set.
bool Debug_PauseLoop()
{
    // Nothing could ever resume a game held without a server.
    if (Link.server == nullptr) return false;
    g_DebugStepState.pauseRequested = false;
    Link.paused = true;
    while (Link.paused && !Quitting() && Link.server != nullptr) {
        Debug_PickInstance();
        Link.lastService = Timing_GetMicroseconds();
        if (g_FrameStages.processMessages != nullptr) g_FrameStages.processMessages();
        Link.server->Wait(kPauseWaitMs);
        PollServer();
        // Tested right after the poll and before the loop condition: a step may clear the paused
        // flag as well, and the condition alone would then end the loop with false instead of
        // true.
        if (g_DebugStepState.mode >= 0) return true;
    }
    return false;
}

int Debug_PauseOnError(const char* errorText)
{
    Link.pendingError = errorText;
    // A step mode of 0 or more left from earlier would make the pause loop return after a single
    // turn; -1 makes it hold on the error.
    if (errorText != nullptr) g_DebugStepState.mode = -1;
    Debug_PauseLoop();
    Link.pendingError = nullptr;
    return 0;
}

const char* Debug_PendingErrorText() { return Link.pendingError; }
void Debug_ClearPendingErrorText() { Link.pendingError = nullptr; }

void Debug_StopPing()
{
    if (Link.pingSocket >= 0) {
        DebugConsole.Output("DebuggerDestroyIPSocket %d\n", Link.pingSocket);
        Socket_DestroyAt(Link.pingSocket);
        Link.pingSocket = -1;
    }
    Link.ping = false;
}

void Debug_OnRoomSwitch(const char* text)
{
    if (text != nullptr && (GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0) Debug_QueueMessage(DebugMessageType_Game, text);
    // Suspended breakpoints come back even when text is null or the header flag keeps the message
    // from being queued.
    if (Link.server != nullptr && Debug_BreakpointsSuspended()) {
        Debug_SetBreakpointsSuspended(false);
        Debug_InsertBreakpoints();
    }
}

void Debug_RequestQuit() { Link.quitRequested = true; }
void Debug_SetBreakpointsReceived() { Link.breakpointsReceived = true; }
int32_t Debug_GetPickedInstance() { return Link.pickedInstance; }

// Acts on the press only: held states of false, true, true, false over four calls pick once, at
// the second. A press over no instance stores -1 and so drops the earlier pick.
void Debug_PickInstance()
{
    // Picking needs the mouse state of a window; without one the held state
    // never changes and nothing is picked.
    const bool held = Debug_PrimaryButtonHeld();
    if (held == Link.previousButton) return;
    Link.previousButton = held;
    if (!held) return;
    Link.pickedInstance = Debug_InstanceAtMouse();
}

// ---- the keep-alive thread --------------------------------------------------------------------

void Debug_StartThread()
{
    Profiler::SetPaused(true);
    // Starts do not nest: a second one changes nothing but the profiler's pause, and a single stop
    // ends the thread.
    if (Thread != nullptr) return;
    g_DebugStepState.pauseRequested = false;
    Thread = new KeepAlive();
    Thread->thread = std::thread(ThreadMain, Thread);
}

// Resumes the profiler even when no thread runs. It must not be called on the keep-alive thread,
// which cannot join itself.
void Debug_StopThread()
{
    Profiler::SetPaused(false);
    if (Thread == nullptr) return;
    {
        // The lock is released before the join, because the thread takes the same mutex to read
        // the flag and would otherwise never finish.
        std::lock_guard<std::mutex> lock(Thread->termMutex);
        Thread->stop = true;
    }
    Thread->thread.join();
    // Only after the join, since the thread uses the mutex and the flag inside this object until
    // it returns.
    delete Thread;
    Thread = nullptr;
}

bool Debug_ThreadRunning() { return Thread != nullptr; }

// ---- reset ----------------------------------------------------------------------------------

void Debug_ResetLink()
{
    // This comes before Link is overwritten, which would lose the only pointer to the server and
    // leave the thread running. The command line's port is carried over, so a later
    // Debug_InitRemoteInterface can open the server again.
    Debug_CloseServer();
    const int32_t port = Link.commandLinePort;
    Link = LinkState{};
    Link.commandLinePort = port;
    g_DebugStepState = DebugStepState{};
    Debug_ResetQueues();
}

namespace {

// The core calls the link only through its own table; the program's start
// fills it with the link's functions.
const bool DebuggerLinkTableFilled =
    (g_DebuggerLink = {Debug_IsConnected, Debug_HasServer, Debug_NetworkUpdate, Debug_PauseLoop, Debug_PauseOnError,
                       Debug_ConditionTaken, Debug_CaptureOutputOn, Debug_CaptureOutput},
     true);

} // namespace
