#pragma once
// The debugger link's tests: a python debugger (debugger_client.py) run
// beside the game, a fixture that opens the link's server on a port the
// kernel picks, and the packets the tests send.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_ReplyRecords.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"
#include "tools/vmasm/VMAssembler.h"


inline std::string& ConsoleText()
{
    static std::string text;
    return text;
}

// The python debugger, run beside the game: the test keeps servicing the
// link while the client talks, and reads the client's lines.
class DebuggerClient {
public:
    explicit DebuggerClient(int port)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            std::vector<std::string> args = {LH_PYTHON3, LH_DEBUGGER_CLIENT, LH_NET_PROTOCOL, std::to_string(port)};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        fcntl(stdout_, F_SETFL, fcntl(stdout_, F_GETFL) | O_NONBLOCK);
    }
    ~DebuggerClient()
    {
        if (stdin_ >= 0) close(stdin_);
        if (stdout_ >= 0) close(stdout_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    DebuggerClient(const DebuggerClient&) = delete;
    DebuggerClient& operator=(const DebuggerClient&) = delete;

    void Say(const std::string& line)
    {
        const std::string text = line + "\n";
        EXPECT_EQ(write(stdin_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Services the link until the client printed a line; that line.
    std::string Next(bool service = true)
    {
        std::string found;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (lines_.empty()) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the client printed nothing; partial output: " << partial_;
                return "";
            }
            if (service) Debug_NetworkUpdate();
            Read();
            if (lines_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        found = lines_.front();
        lines_.erase(lines_.begin());
        return found;
    }
    // Says the request and returns the client's line for it.
    std::string Ask(const std::string& line)
    {
        Say(line);
        return Next();
    }
    // A request that expects a reply: the "sent" line, then the reply line.
    std::string Request(int command, const std::string& payloadHex = "", const std::string& read = "reply")
    {
        const std::string sent = Ask("cmd " + std::to_string(command) + " " + payloadHex);
        EXPECT_EQ(sent.rfind("sent", 0), 0u) << sent;
        return Ask(read);
    }

private:
    void Read()
    {
        char chunk[65536];
        ssize_t n;
        while ((n = read(stdout_, chunk, sizeof chunk)) > 0) partial_.append(chunk, static_cast<size_t>(n));
        size_t at;
        while ((at = partial_.find('\n')) != std::string::npos) {
            lines_.push_back(partial_.substr(0, at));
            partial_.erase(0, at + 1);
        }
    }

    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
};

// Little-endian hex of words, as the client's payloads are written.
inline std::string Hex(std::initializer_list<uint32_t> words)
{
    std::string out;
    char piece[9];
    for (uint32_t w : words) {
        for (int b = 0; b < 4; ++b) {
            std::snprintf(piece, sizeof piece, "%02x", (w >> (8 * b)) & 0xFF);
            out += piece;
        }
    }
    return out;
}

class DebugLinkTest : public vmtest::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        Debug_ResetLink();
        ConsoleText().clear();
        ConsoleOutputHook = [](const char* text) { ConsoleText() += text; };
        port_ = Debug_OpenServer(0);
        ASSERT_GT(port_, 0);
    }
    void TearDown() override
    {
        Debug_ResetLink();
        Debug_ClearBreakpoints();
        VMTest::TearDown();
    }
    bool Logged(const std::string& text) const { return ConsoleText().find(text) != std::string::npos; }

    // A logged-in client.
    std::unique_ptr<DebuggerClient> Connect()
    {
        auto client = std::make_unique<DebuggerClient>(port_);
        client->Say("login");
        EXPECT_EQ(client->Next(), "greeting ok");
        EXPECT_EQ(client->Next(), "login ok");
        return client;
    }

    int port_ = 0;
};

// An expression packet as the debugger sends it: an ignored text, the
// assembled words, the variable and function relocations, no texts and no
// constant fix-ups. A watch names a function's operand word itself, a
// condition the instruction before it.
inline std::string ExpressionHex(const std::string& text, bool watch)
{
    VMAsmProgram program;
    std::string error;
    EXPECT_TRUE(VMAsm_Assemble(text, &program, &error, "expression")) << error;
    std::vector<uint32_t> packet = {0};
    const std::vector<uint32_t>& words = program.units.at(0).code.words;
    packet.push_back(static_cast<uint32_t>(words.size() * 4));
    packet.insert(packet.end(), words.begin(), words.end());
    std::vector<uint8_t> bytes;
    auto word = [&](uint32_t w) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(w >> (8 * b)));
    };
    auto text_ = [&](const std::string& t) {
        word(static_cast<uint32_t>(t.size() + 1));
        for (char c : t) bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    };
    for (uint32_t w : packet) word(w);
    word(static_cast<uint32_t>(program.variables.size()));
    for (const VMAsmReference& ref : program.variables) {
        text_(ref.name);
        word(1);
        word(0);
        word(ref.word * 4);
    }
    word(static_cast<uint32_t>(program.functions.size()));
    for (const VMAsmReference& ref : program.functions) {
        text_(ref.name);
        word(1);
        word(watch ? (ref.word + 1) * 4 : ref.word * 4);
    }
    word(0);
    word(0);
    std::string out;
    char piece[3];
    for (uint8_t b : bytes) {
        std::snprintf(piece, sizeof piece, "%02x", b);
        out += piece;
    }
    return out;
}
