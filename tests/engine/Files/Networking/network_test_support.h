/*
 * Turns engine callbacks into plain records a test can query. Network_Poll and ProcessHTTPResults
 * drive each frame; async events reach RecordNetEvent, which copies the async_load map into the
 * shared NetEvents list, and EventsOfType filters that list. NetworkTest installs the recorder in
 * SetUp and removes it in TearDown, so events are recorded only between the two. NetPeer forks a
 * child joined by two pipes, and its waiting methods run the same two calls, because the engine's
 * sockets would otherwise stand still while the peer waits for them.
 */
#pragma once
// The network tests' fixture: the network and data-structure built-ins on a
// clean registry, frames of the network poll, networking events recorded
// with their buffers' bytes, and python peers run beside the engine.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Networking/Network_Frame.h"
#include "engine/Files/Networking/Network_Functions.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/support/BuiltinCalls.h"

// One networking event as a script sees it in async_load.
struct NetEvent {
    // Holds every value that is not a string, including the index of a data event's buffer.
    std::map<std::string, double> number;
    std::map<std::string, std::string> text;
    std::string bytes;  // the "buffer" contents of a data event
    double N(const std::string& key) const
    {
        auto it = number.find(key);
        // A missing key gives a value no test expects, so a comparison fails cleanly instead of
        // throwing. Use Has to tell whether the key is there.
        return it != number.end() ? it->second : -12345.0;
    }
    bool Has(const std::string& key) const { return number.count(key) != 0 || text.count(key) != 0; }
};

inline std::vector<NetEvent>& NetEvents()
{
    // A static inside an inline function is one list for the whole program, even when several
    // source files include this header.
    static std::vector<NetEvent> events;
    return events;
}

inline void RecordNetEvent(int32_t kind)
{
    if (kind != kNetworkEventSubkind) return;
    NetEvent seen;
    // Held until the function returns, so the map cannot change under the walk below.
    DsMutexGuard lock;
    CDS_Map* map = DsMap_Get(EventContext.async_load);
    if (map == nullptr) return;
    for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) {
        DsMapEntry* entry = map->Find(*key);
        if (entry == nullptr) continue;
        const std::string name = Arg_GetString(key, 0);
        if (entry->value.Kind() == KIND_STRING) {
            seen.text[name] = Arg_GetString(&entry->value, 0);
        } else if (name == "buffer") {
            // The bytes are copied while the event is being performed, so later checks do not
            // depend on the buffer still existing. Only the used size is copied, not the capacity.
            const int32_t index = Arg_GetRefIndex(&entry->value, 0, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, true);
            if (IBuffer* b = Buffer_GetByIndex(index))
                seen.bytes.assign(reinterpret_cast<const char*>(b->m_pData), b->m_UsedSize);
            seen.number[name] = index;
        } else {
            seen.number[name] = entry->value.val;
        }
    }
    NetEvents().push_back(seen);
}

// Useful only for comparing two counts: the result includes the "." and ".." entries and the
// descriptor opendir itself holds, so it is 3 above the real number.
inline int OpenDescriptors()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr) ++n;
        closedir(d);
    }
    return n;
}

class NetworkTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Function_Data_Structures_Register();
        Function_Network_Register();
    }
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        NetEvents().clear();
        // The performer that was installed before is kept and goes back in TearDown.
        previous_ = AsyncEvent_SetPerformer(RecordNetEvent);
        g_network_connect_timeout = 50000;
        g_network_async_connect = false;
        // The first poll opens the interface watch, which stays for the
        // process: descriptor counts start after it.
        Frame();
    }
    void TearDown() override
    {
        Socket_FreeAll();
        // Runs while the recorder is still installed, so events left over from the freed sockets
        // end in this test's list, which is then cleared, and not in the next test.
        ProcessHTTPResults();
        AsyncEvent_SetPerformer(previous_);
        NetEvents().clear();
        g_network_connect_timeout = 50000;
        g_network_async_connect = false;
        BuiltinCallTest::TearDown();
    }
    // One frame of the network and of the async events.
    static void Frame()
    {
        // Polling comes first, so that events it queues can be delivered in the same frame.
        Network_Poll();
        ProcessHTTPResults();
    }
    // Frames until the condition holds, with a deadline for a busy machine.
    template <class Condition>
    static bool FramesUntil(Condition condition, int seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The condition is checked before the clock: if it already holds no frame runs, and a
        // condition met by the last frame counts even when the deadline has just passed.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static std::vector<NetEvent> EventsOfType(double type)
    {
        // Returns copies, so a result stays valid while further frames add to the list. An event
        // without a type reads as -12345 and does not match.
        std::vector<NetEvent> out;
        for (const NetEvent& e : NetEvents())
            if (e.N("type") == type) out.push_back(e);
        return out;
    }
    // Does not check the id: it must belong to a live server. Tests create servers on port 0, so
    // this is how they learn the real port.
    static int32_t ServerPort(int32_t id) { return g_SocketSlots[id].server->listener->port; }

    AsyncEventPerformer previous_ = nullptr;
};

// A python peer (net_peer.py) running beside the engine: the test keeps
// running frames while the peer talks, and reads the peer's lines.
class NetPeer {
public:
    // `script` is another peer taking the same command line (the WebSocket
    // server peer, for one).
    NetPeer(const std::string& mode, int port, std::vector<std::string> extra = {}, const char* script = LH_NET_PEER)
    {
        // The parent writes to in[1] and the child reads in[0]; out runs the other way.
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // The originals must go after dup2: a child still holding in[1] would keep its own
            // stdin open and never see the end of input.
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::vector<std::string> args = {LH_PYTHON3, script, LH_NET_PROTOCOL, mode, std::to_string(port)};
            for (auto& e : extra) args.push_back(e);
            // The pointers refer into args, so they are taken only after the last push_back, which
            // could move the strings.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and stream buffers
            // inherited from the test process, and the 127 makes Finish report a failure.
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        // Non-blocking, so Read returns when there is nothing to read and the frames go on.
        fcntl(stdout_, F_SETFL, fcntl(stdout_, F_GETFL) | O_NONBLOCK);
    }
    ~NetPeer()
    {
        if (stdin_ >= 0) close(stdin_);
        if (stdout_ >= 0) close(stdout_);
        // Once Finish has reaped the child its pid may belong to another process, so it must not
        // be signalled. Otherwise waitpid after the kill keeps a zombie from staying behind.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    void Say(const std::string& line)
    {
        const std::string text = line + "\n";
        EXPECT_EQ(write(stdin_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Runs frames until the peer printed a line starting with prefix; the line.
    std::string Await(const std::string& prefix)
    {
        // Takes the first matching line out and leaves the others: with "a 1", "b", "a 2" waiting,
        // Await("a") returns "a 1" and a second call "a 2". On a timeout the test is marked failed
        // and the result is empty.
        std::string found;
        const bool ok = NetworkTest_Frames([&] {
            Read();
            for (size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].rfind(prefix, 0) == 0) {
                    found = lines_[i];
                    lines_.erase(lines_.begin() + static_cast<long>(i));
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(ok) << "the peer never printed " << prefix << "; output so far: " << Joined();
        return found;
    }
    // Runs frames until the peer exits; its whole remaining output.
    std::string Finish()
    {
        // Closing its stdin gives the peer end of input; the -1 keeps the destructor from closing
        // the number again.
        if (stdin_ >= 0) close(stdin_), stdin_ = -1;
        int status = 0;
        const bool ok = NetworkTest_Frames([&] {
            Read();
            // WNOHANG returns 0 while the peer still runs. The assignment both records the exit
            // and ends the wait.
            if (waitpid(pid_, &status, WNOHANG) == pid_) return exited_ = true;
            return false;
        });
        // Picks up what the peer wrote between the last Read and its exit.
        Read();
        EXPECT_TRUE(ok && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer failed: " << Joined();
        return Joined();
    }

private:
    // NetPeer does not derive from NetworkTest, whose FramesUntil is protected, so it has its own
    // loop, with a deadline of 60 seconds.
    template <class C>
    static bool NetworkTest_Frames(C condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Network_Poll();
            ProcessHTTPResults();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void Read()
    {
        char chunk[4096];
        ssize_t n;
        while ((n = read(stdout_, chunk, sizeof chunk)) > 0) partial_.append(chunk, static_cast<size_t>(n));
        size_t at;
        // Only complete lines move to lines_: after "ab\ncd" the line "ab" is stored and "cd"
        // waits in partial_ for its newline.
        while ((at = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, at));
            partial_.erase(0, at + 1);
        }
    }
    std::string Joined() const
    {
        std::string all;
        for (const auto& l : lines_) all += l + "\n";
        return all + partial_;
    }

    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    bool exited_ = false;
    std::string partial_;
    std::vector<std::string> lines_;
};
