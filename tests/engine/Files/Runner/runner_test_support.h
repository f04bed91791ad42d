#pragma once
// Shared helpers of the runner tests: a temporary folder, a child-process run
// of the game executable, and small game-data files made with the builder's
// chunk writers.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/TempFolders.h"
#include "tools/datafile/FormWriter.h"
#include "tools/datafile/GeneralChunkWriter.h"
#include "tools/datafile/OptionsChunkWriter.h"
#include "tools/datafile/RoomChunkWriter.h"
#include "tools/datafile/ScriptChunkWriter.h"
#include "tools/datafile/StringChunkWriter.h"

extern char** environ;

namespace runner_test {

using TempFolder = ::TempFolder;

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ProcessResult {
    int exitCode = -1; // -1: did not exit normally
    std::string output; // standard output and standard error together
};

// Runs the program with the arguments (argument 0 is the program itself),
// its output gathered in a file of the folder, and the per-user data folders
// pointed into the folder so that nothing outside it is touched. It runs in
// the folder: a game resolves its bundle files from the current folder when
// that lies inside the bundle folder, as the test's own folder under a build
// folder does. Each entry
// of changes is "NAME=value" (set) or "NAME" (removed from the environment).
// A run that takes longer than a minute is killed. whileRunning, when given,
// is called with the process id once the program has started, and the minute
// counts from its return: a test that watches the running program (and ends
// it when it has seen what it waits for) does so there.
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const TempFolder& folder, const std::vector<std::string>& changes = {},
                                const std::function<void(pid_t)>& whileRunning = {})
{
    ProcessResult result;
    const std::string outputPath = folder.File("process_output.txt");

    std::vector<std::string> environment;
    std::vector<std::string> changed = changes;
    changed.push_back("XDG_DATA_HOME=" + folder.File("xdg_data"));
    changed.push_back("XDG_CONFIG_HOME=" + folder.File("xdg_config"));
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const bool replaced = std::any_of(changed.begin(), changed.end(),
                                          [&](const std::string& c) { return nameOf(c) == nameOf(text); });
        if (!replaced) environment.push_back(text);
    }
    for (const std::string& entry : changed) {
        if (entry.find('=') != std::string::npos) environment.push_back(entry);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    if (whileRunning) whileRunning(pid);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << program << " did not end within a minute";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.output = ReadText(outputPath);
    return result;
}

// A game-data file of a game with no rooms and one script file whose body
// (compiled record 0 of the sample game) runs as global initialisation.
struct MinimalGame {
    std::string gameName = "lh_runner_test";
    std::vector<int32_t> globalInit = {0};
};

inline std::vector<uint8_t> BuildGameData(const MinimalGame& game = MinimalGame())
{
    FormWriter form;
    StringTable strings;
    GeneralChunkInfo header;
    header.gameName = game.gameName;
    header.displayName = "Runner Test";
    GeneralChunk_Write(form.Begin("GEN8"), header, strings);
    OptionsChunk_Write(form.Begin("OPTN"), OptionsChunkInfo{}, strings);
    ScriptChunk_Write(form.Begin("SCPT"), {ScriptChunk_Script("scr_main", 0)}, strings);
    GlobalInitChunk_Write(form.Begin("GLOB"), game.globalInit);
    StringChunk_Write(form.Begin("STRG"), strings);
    return form.Finish();
}

// The offset of a chunk's tag in a game-data file, or npos.
inline size_t ChunkHeaderAt(const std::vector<uint8_t>& bytes, const char* tag)
{
    for (size_t at = 8; at + 8 <= bytes.size();) {
        if (std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at))) return at;
        const uint32_t size = static_cast<uint32_t>(bytes[at + 4]) | static_cast<uint32_t>(bytes[at + 5]) << 8 |
                              static_cast<uint32_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
        at += 8 + size;
    }
    return std::string::npos;
}

inline void StoreU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace runner_test
