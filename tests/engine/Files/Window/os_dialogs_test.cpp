/*
 * Checks how locale names, machine facts and a graphics folder are read, how dialogs answer
 * without a window system, and that a crash leaves one report. The parsing tests bring their own
 * strings and a temporary folder tree, so those results do not depend on the machine. The dialog
 * tests run headless and capture standard output, where a dialog's text ends up. An asynchronous
 * dialog goes from a request with an id, through ProcessMessages, to a result handed out by
 * Dialog_TakeResult. The crash test forks, because the process that raises the signal has to die.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/Files/Run/Minidump.h"
#include "engine/Files/Window/OS_Info.h"
#include "host/os/CrashReport.h"
#include "tests/support/TempFolders.h"
#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(OsInfo, LocaleNamesGiveLanguageAndRegion)
{
    // Letter case is normalised both ways (EN_gb gives en and GB), '-' splits like '_', and what
    // follows '.' or '@' is dropped. A bare language keeps an empty region, while C, POSIX and a
    // language with a digit in it fall back to en and US as a pair. The language is cut at 15
    // characters, yet the region behind it is still found.
    const struct {
        const char* locale;
        const char* language;
        const char* region;
    } cases[] = {
        {"de_DE.UTF-8", "de", "DE"},
        {"zh_TW", "zh", "TW"},
        {"es_ES@euro", "es", "ES"},
        {"EN_gb.utf8", "en", "GB"},
        {"fr", "fr", ""},
        {"pt-br", "pt", "BR"},
        {"C", "en", "US"},
        {"C.UTF-8", "en", "US"},
        {"POSIX", "en", "US"},
        {"", "en", "US"},
        {"x1_YY", "en", "US"},
        {"abcdefghijklmnopqrstu_ZZ", "abcdefghijklmno", "ZZ"},
    };
    for (const auto& c : cases) {
        std::string language;
        std::string region;
        OS_ParseLocale(c.locale, &language, &region);
        EXPECT_EQ(language, c.language) << c.locale;
        EXPECT_EQ(region, c.region) << c.locale;
    }
}

TEST(OsInfo, TypeMachineIdAndNetwork)
{
    EXPECT_EQ(OS_GetType(), 0);
    const std::string id = OS_GetMachineId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id.find('\n'), std::string::npos);
    (void)OS_IsNetworkConnected(); // whatever the machine has; must not fail
}

// A DRM class folder as the kernel lays it out: connectors beside the cards,
// the card with the lowest number read, one without a device skipped.
TEST(OsInfo, TheVideoAdapterIsTheLowestNumberedCard)
{
    TempFolder drm;
    drm.Write("card0/dev", "226:0\n"); // a card without a PCI device
    // A connector has a vendor file too, so matching on the prefix card1 alone could return
    // 0x10de.
    drm.Write("card1-DP-1/device/vendor", "0x10de\n");
    const std::string card1 = "card1/device/";
    drm.Write(card1 + "vendor", "0x1002\n");
    drm.Write(card1 + "device", "0x163f\n");
    drm.Write(card1 + "subsystem_vendor", "0x1002\n");
    drm.Write(card1 + "subsystem_device", "0x0123\n");
    drm.Write(card1 + "revision", "0xae\n");
    drm.Write(card1 + "mem_info_vram_total", "1073741824\n");
    drm.Write(card1 + "mem_info_gtt_total", "not a number\n");
    drm.Write("card10/device/vendor", "0x8086\n");

    const OS_VideoAdapter adapter = OS_GetVideoAdapter(drm.Path().c_str());
    EXPECT_EQ(adapter.vendorId, 0x1002);
    EXPECT_EQ(adapter.deviceId, 0x163f);
    // The subsystem's device fills the upper 16 bits and its vendor the lower: 0x0123 << 16 |
    // 0x1002 = 0x01231002.
    EXPECT_EQ(adapter.subsysId, 0x01231002);
    EXPECT_EQ(adapter.revision, 0xae);
    EXPECT_EQ(adapter.dedicatedVideoMemory, 1073741824);
    EXPECT_EQ(adapter.sharedSystemMemory, 0) << "an unreadable size is unknown";

    // A folder that does not exist gives zeros, the same as an unknown adapter.
    const OS_VideoAdapter none = OS_GetVideoAdapter((drm.Path() + "/missing").c_str());
    EXPECT_EQ(none.vendorId, 0);
    EXPECT_EQ(none.dedicatedVideoMemory, 0);
}

// ---- dialogs without a window system -----------------------------------------------------

TEST_F(WindowTest, HeadlessDialogsAreLoggedAndAnswerNo)
{
    Runner_SetHeadless(true);
    ::testing::internal::CaptureStdout();
    // Used as a printf format, %s and %n would reach for arguments nobody passed, so the log must
    // show them unchanged.
    ShowMessage("hello %s %n");
    EXPECT_FALSE(Dialog_Question("Q", "Continue?"));
    std::string text = "kept";
    EXPECT_FALSE(Dialog_InputQuery("Name", "Your name", "default", &text));
    EXPECT_EQ(text, "kept") << "a cancelled input leaves the result";
    std::string path;
    EXPECT_FALSE(Dialog_GetOpenFileName("Text|*.txt", "a.txt", nullptr, nullptr, &path));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("hello %s %n\n"), std::string::npos) << "the text is never a format";
    EXPECT_NE(log.find("Continue?\n"), std::string::npos);
}

TEST_F(WindowTest, AsyncDialogsRunOneAtATimeFromThePump)
{
    Runner_SetHeadless(true);
    ::testing::internal::CaptureStdout();
    // Ids count up from 0 across the dialog kinds, which lets each result below be matched to its
    // request.
    EXPECT_EQ(Dialog_MessageAsync("c", "first"), 0);
    EXPECT_EQ(Dialog_QuestionAsync("c", "second?"), 1);
    EXPECT_EQ(Dialog_InputQueryAsync("c", "third", "dflt"), 2);
    DialogResult result;
    EXPECT_FALSE(Dialog_TakeResult(&result)) << "nothing runs before the pump";

    ProcessMessages();
    ASSERT_TRUE(Dialog_TakeResult(&result));
    EXPECT_EQ(result.id, 0);
    EXPECT_EQ(result.kind, DialogKind_Message);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(Dialog_TakeResult(&result)) << "one request per pump";

    // Two pumps before the next take show that finished results wait in a queue and come out in
    // request order.
    ProcessMessages();
    ProcessMessages();
    ASSERT_TRUE(Dialog_TakeResult(&result));
    EXPECT_EQ(result.id, 1);
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(Dialog_TakeResult(&result));
    EXPECT_EQ(result.id, 2);
    EXPECT_EQ(result.kind, DialogKind_Input);
    EXPECT_FALSE(result.ok);
    // A cancelled input reports no text; the default "dflt" does not come through.
    EXPECT_EQ(result.text, "");
    ::testing::internal::GetCapturedStdout();
}

// ---- crash reports from the command-line options ---------------------------------------

TEST(Minidump, OptionsInstallTheCrashReporterInTheFolder)
{
    Minidump_Reset();
    EXPECT_FALSE(Minidump_Install()) << "nothing asked for";

    // The process id keeps parallel runs apart, and clearing the folder first keeps old reports
    // out of the count.
    const fs::path dir = fs::temp_directory_path() / ("lh_minidump_" + std::to_string(getpid()));
    fs::remove_all(dir);
    Minidump_SetDirectory(dir.c_str());
    EXPECT_TRUE(Minidump_IsEnabled()) << "-minidumpdir alone asks for reports";

    // Only the child installs the reporter, so the signal handling of the test process stays as it
    // was.
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet, as a capture would make it; but the child dies by its
        // signal, and a capture's file would stay in the temporary folder.
        const int quiet = open("/dev/null", O_WRONLY);
        // Each exit code names the step that failed, and a normal exit of any kind fails the
        // WIFSIGNALED check below. _exit skips the exit handlers and buffered output the child
        // inherited from the fork.
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0) _exit(92);
        if (!Minidump_Install()) _exit(90);
        raise(SIGABRT);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The reporter has to let the signal end the process after writing, so the parent still sees
    // SIGABRT as the cause.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++reports;
        EXPECT_EQ(entry.path().extension(), ".txt");
    }
    EXPECT_EQ(reports, 1);
    fs::remove_all(dir);
    Minidump_Reset();
    EXPECT_FALSE(Minidump_IsEnabled());
}

} // namespace
