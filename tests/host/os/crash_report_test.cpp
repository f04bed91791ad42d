/*
 * Tests the crash handler from outside: each crash happens in a forked child, and the parent then
 * examines the wait status and the report the child left behind. CrashChild installs the handler
 * and makes the child die, and Report reads the result back from the fixture's folder. The fixture
 * clears that folder but doesn't create it, so for the crash tests it has to come into being on
 * the handler's side. A test that crashes more than one child must empty the folder in between,
 * because Report expects exactly one file.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/os/CrashReport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a child that installs the handler into dir and dies of sig; returns
// the child's wait status.
int CrashChild(const fs::path& dir, int sig)
{
    const pid_t pid = fork();
    // The child ends by a signal or by _exit, so it never returns into the test runner it was
    // forked from and doesn't flush stdio buffers copied from the parent. Code 90 means the
    // install failed, 91 that the raised signal didn't kill.
    if (pid == 0) {
        if (!HostCrashReport_Install(dir.c_str(), "crash_report_test")) _exit(90);
        if (sig == 0) {
            // A real fault at address 0: a call through a null function pointer.
            void (*volatile nowhere)() = nullptr;
            nowhere();
        }
        raise(sig);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("lh_crash_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The single report in the folder.
    std::string Report()
    {
        std::string text;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            ++files;
            EXPECT_EQ(entry.path().extension(), ".txt");
            // 32 hex digits and 4 hyphens make 36.
            EXPECT_EQ(entry.path().stem().string().size(), 36u) << "a UUID names the report";
            text = ReadFile(entry.path());
        }
        EXPECT_EQ(files, 1);
        return text;
    }

    fs::path dir_;
};

TEST_F(CrashReportTest, FaultWritesReportWithBacktraceAndDiesOfTheSignal)
{
    const int status = CrashChild(dir_, 0); // 0: fault by calling address 0
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const std::string text = Report();
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // check.
    EXPECT_EQ(text.rfind("Lanternhop crash report\nProgram: crash_report_test\nSignal: 11 (SIGSEGV)\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("Fault address: 0x0000000000000000\n"), std::string::npos) << text;
    const size_t backtrace = text.find("Backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << text;
    // At least the handler's own frame and the crashing one follow.
    const std::string frames = text.substr(backtrace + 11);
    EXPECT_GE(std::count(frames.begin(), frames.end(), '\n'), 2) << text;
}

TEST_F(CrashReportTest, EachFatalSignalIsReportedByName)
{
    const std::pair<int, const char*> cases[] = {
        {SIGSEGV, "(SIGSEGV)"}, {SIGABRT, "(SIGABRT)"}, {SIGFPE, "(SIGFPE)"}, {SIGILL, "(SIGILL)"}, {SIGBUS, "(SIGBUS)"}};
    for (const auto& [sig, name] : cases) {
        fs::remove_all(dir_);
        const int status = CrashChild(dir_, sig);
        ASSERT_TRUE(WIFSIGNALED(status)) << name;
        EXPECT_EQ(WTERMSIG(status), sig) << name;
        const std::string text = Report();
        EXPECT_NE(text.find(name), std::string::npos) << text;
        // A raised signal has a sending process, so that is looked for here, where the null call
        // above is checked for its fault address.
        EXPECT_NE(text.find("Sent by process: "), std::string::npos) << text;
        EXPECT_NE(text.find("Backtrace:\n"), std::string::npos) << text;
    }
}

TEST_F(CrashReportTest, UnusableFolderIsRefusedWithAReason)
{
    fs::create_directories(dir_);
    const fs::path file = dir_ / "plain";
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_FALSE(HostCrashReport_Install(file.c_str(), "t", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    EXPECT_FALSE(HostCrashReport_Install((file / "deeper").c_str(), "t", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
