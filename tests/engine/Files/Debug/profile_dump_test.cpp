// The profiler's reports: the dump file against golden text and against an
// independent Python reference of its quotients, when and where it is
// written, and the debugger's profile block byte by byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Debug/ProfileDump.h"
#include "engine/Files/Run/RunnerPaths.h"
#include "engine/Files/Support/Support_Various.h"
#include "profiler_fixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/PythonPeer.h"
#include "tests/support/TempFolders.h"

using namespace profiler_test;

namespace {

// Drives the profiler on the fixture's hand-set clock and compares its two outputs with exact
// expectations. The dump tests call DumpTo or Profiler::Init with a file name, run frames made of
// Timed sections, cause a dump, and then read the file back or search the captured console. The
// debugger tests collect a block through Send and decode it field by field in the order it was
// written. Everything goes through the global g_Profiler and the shared clock Now, so each section
// advances Now while it is open and Init is what separates one scenario from the next.
constexpr const char* GamePath = "/games/lanternhop/data.win";

// Exists only so that a name can be registered: the tests push the built-in's index on the
// profiler and never call the function itself.
void NoWork(RValue&, CInstance*, CInstance*, int, RValue*) {}

// A built-in registered once per process under the name; its index.
uint32_t BuiltinNamed(const char* name)
{
    // Looks the name up before adding it because the registry outlives a single test. Several
    // tests ask for "profile_test_builtin" and must share one index. Function_Add's result is not
    // used, so a second lookup fetches the new index.
    int32_t id = -1;
    if (!Function_Find(name, &id)) {
        Function_Add(name, &NoWork, 0, false);
        Function_Find(name, &id);
    }
    return static_cast<uint32_t>(id);
}

// Opens a section, lets the clock run and closes it. With the fixture's read cost of 0 the
// section's total is exactly `micros`, and the same time also counts towards every section still
// open around it.
void Timed(uint32_t kind, uint32_t index, int64_t micros)
{
    Profiler::Push(kind, index);
    Now += micros;
    Profiler::Pop();
}

class ProfileDumpTest : public ProfilerTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it installs the fake clock and sets the profiler up
        // without a dump file. A test that wants a file calls DumpTo afterwards, which replaces
        // that set-up.
        ProfilerTest::SetUp();
        // The dump prints this path on its first line, so the golden text and the Python reference
        // both depend on it.
        Runner_SetGameDataPath(GamePath);
    }
    // Sets the profiler up again with a dump file and the clock where it is.
    void DumpTo(const std::string& path, int32_t interval)
    {
        // No SetEnabled call is needed here, since passing a dump file already switches profiling
        // on.
        Profiler::Init(path.c_str(), interval);
    }
    static std::string ReadFile(const std::string& path)
    {
        // Binary mode keeps line ends as they are on disk, so the comparison is byte for byte. A
        // missing file reads as an empty string, which shows up as a failed expectation and not as
        // an exception.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
};

TEST_F(ProfileDumpTest, TheFileMatchesItsGoldenText)
{
    const std::string path = folder.File("prof.txt");
    DumpTo(path, 0);
    const uint32_t builtin = BuiltinNamed("profile_test_builtin");
    CCode walk(0, 0);
    // Section (Code, 0) is printed under this name, which is how the golden text shows that code
    // index 0 resolves to this object.
    walk.name = "qvl_Script_walk";

    Now = 1000;
    Profiler::BeginFrame();
    // [DrawRoom] stays open for 1000 us of its own and the 500 us built-in, 1500 us in all. Over
    // two frames that gives 0.750 ms per frame, and over its single call 1.500 ms per call.
    Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(ProfileStage::DrawRoom));
    Now += 1000;
    Timed(ProfilerKind_Builtin, builtin, 500);
    Profiler::Pop();
    Timed(ProfilerKind_Code, 0, 250);
    // Sets the clock outright instead of adding to it, so the first frame lasts 3000 - 1000 = 2000
    // us. The second lasts 4000 - 3000 = 1000 us, which makes the 3 ms total and the 1.50 average.
    Now = 3000;
    Profiler::EndFrame();
    Profiler::BeginFrame();
    // Brings the built-in to 500 + 100 = 600 us in 2 calls: 0.300 ms per frame, 0.300 per call and
    // 1.000 calls per frame. The dump has one line per kind and index, not one per tree node.
    Timed(ProfilerKind_Builtin, builtin, 100); // merged with the one under [DrawRoom]
    Timed(3, 1, 50);                            // a kind with no names
    Timed(ProfilerKind_Builtin, 99999, 10);     // no such built-in
    Now = 4000;
    Profiler::EndFrame();
    Profiler::DumpAtExit();

    // Lines run from the largest total to the smallest: 1500, 600, 250, 50 and 10 us. The two
    // unnamed sections both print as <?> but stay separate lines, because merging goes by key and
    // not by printed text. The step average is 0.00 as no step was opened.
    EXPECT_EQ(ReadFile(path), "/games/lanternhop/data.win (Win32)\n"
                              "\n"
                              "Frame Count:                   2\n"
                              "Frame total ms:                3\n"
                              "Average frame time(ms):        1.50\n"
                              "Average step time(ms):         0.00\n"
                              "\n"
                              "CALL                                               MS/FRAME     MS/CALL      CALLS/FRAME\n"
                              "[DrawRoom]                                         0.750        1.500        0.500\n"
                              "profile_test_builtin                               0.300        0.300        1.000\n"
                              "qvl_Script_walk                                    0.125        0.250        0.500\n"
                              "<?>                                                0.025        0.050        0.500\n"
                              "<?>                                                0.005        0.010        0.500\n");
}

TEST_F(ProfileDumpTest, QuotientsMatchASinglePrecisionReference)
{
    const std::string path = folder.File("prof.txt");
    DumpTo(path, 0);
    const uint32_t builtin = BuiltinNamed("profile_test_builtin");
    const uint32_t other = BuiltinNamed("profile_test_other");

    // Seven frames of awkward lengths; the built-in runs under two stages.
    for (int frame = 0; frame < 7; ++frame) {
        Profiler::BeginFrame();
        Profiler::BeginStep();
        Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(ProfileStage::HandleStep));
        // Seven calls add up to 7 * 1237 + 31 * 21 = 9310 us. With the 7 * 77 = 539 us under
        // [DrawRoom] the built-in's merged line has 9849 us in 14 calls.
        Timed(ProfilerKind_Builtin, builtin, 1237 + frame * 31);
        Profiler::Pop();
        Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(ProfileStage::DrawRoom));
        Timed(ProfilerKind_Builtin, builtin, 77);
        // Runs in frames 0, 3 and 6 only, so this line has 3 calls in 7 frames, a quotient that
        // does not come out even.
        if (frame % 3 == 0) Timed(ProfilerKind_Builtin, other, 3);
        Profiler::Pop();
        Profiler::EndStep();
        // Added after EndStep, so this time belongs to the frame but not to the step, and the two
        // averages differ.
        Now += 16333 + frame;
        Profiler::EndFrame();
    }
    Profiler::DumpAtExit();

    // Totals from the tree itself: the reference checks the arithmetic and
    // the layout, not the clock.
    auto total = [](uint32_t kind, uint32_t index) {
        uint64_t sum = 0, calls = 0;
        // Starts at 1 because node 0 is the root and not a section. A key may occur under several
        // parents, so the sums run over all matching nodes, as the dump's merged lines do.
        for (int32_t i = 1; i < g_Profiler.nodes.count; ++i) {
            if (g_Profiler.nodes.nodes[i].key != ProfileKey(kind, index)) continue;
            sum += g_Profiler.nodes.nodes[i].total;
            calls += g_Profiler.nodes.nodes[i].calls;
        }
        // Completes a JSON entry whose opening bracket and quoted name come from the caller,
        // giving for example ["[DrawRoom]",7,548].
        return "," + std::to_string(calls) + "," + std::to_string(sum) + "]";
    };
    const std::string spec =
        std::string("{\"path\":\"") + GamePath + "\",\"platform\":\"Win32\",\"frames\":7,\"frame_total\":" +
        std::to_string(g_Profiler.frameTimeTotal) + ",\"step_total\":" + std::to_string(g_Profiler.stepTimeTotal) +
        ",\"lines\":[[\"[DoAStep]\"" + total(6, 21) + ",[\"[HandleStep]\"" + total(6, 4) +
        ",[\"profile_test_builtin\"" + total(0, builtin) + ",[\"[DrawRoom]\"" + total(6, 12) +
        ",[\"profile_test_other\"" + total(0, other) + "]}";
    // The script's source is read here and handed to the interpreter as text, with the JSON
    // description as its one argument. Its output must equal the dump file exactly.
    std::ifstream script(LH_PROFILE_DUMP_REFERENCE);
    std::stringstream text;
    text << script.rdbuf();
    EXPECT_EQ(ReadFile(path), PythonPeer::Run(text.str(), {spec}));
}

TEST_F(ProfileDumpTest, AnEmptyTreeBeforeAnyFrameWritesZeroAverages)
{
    const std::string path = folder.File("prof.txt");
    DumpTo(path, 0);
    // Dumps with a frame count of 0, where a plain division for the averages would have no valid
    // result. The file must show 0.00 and end right after the column heading.
    Profiler::Dump();
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("Average frame time(ms):        0.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Average step time(ms):         0.00\n"), std::string::npos) << text;
    const std::string heading = "CALL                                               MS/FRAME     MS/CALL      CALLS/FRAME\n";
    // Guards the subtraction below: with a text shorter than the heading the unsigned difference
    // would wrap round and substr would throw.
    ASSERT_GE(text.size(), heading.size());
    EXPECT_EQ(text.substr(text.size() - heading.size()), heading) << "no section line follows the heading";
}

TEST_F(ProfileDumpTest, NamesArePrintedAsTextAndLongLinesAreCut)
{
    const std::string path = folder.File("prof.txt");
    DumpTo(path, 0);
    // The percent sequences would be acted on if the name were ever used as a printf format; they
    // must come out literally. The 2006 characters also exceed what one line may hold.
    const std::string longName = "%n%s%d" + std::string(2000, 'x');
    const uint32_t builtin = BuiltinNamed(longName.c_str());
    Profiler::BeginFrame();
    Timed(ProfilerKind_Builtin, builtin, 5);
    Profiler::EndFrame();
    Profiler::Dump();

    const std::string text = ReadFile(path);
    const size_t at = text.find("%n%s%dxxx");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    // The cut line keeps 1021 characters and still ends in a newline. The next check shows that
    // nothing spills over after it.
    EXPECT_EQ(end - at, 1021u);
    EXPECT_EQ(end + 1, text.size());
}

TEST_F(ProfileDumpTest, PeriodicDumpsComeStrictlyAfterTheInterval)
{
    ConsoleCapture console;
    const std::string path = folder.File("prof.txt");
    DumpTo(path, 5);
    // Only the end time matters for the interval; a frame begins wherever the previous one left
    // the clock.
    auto frameEndingAt = [](int64_t end) {
        Profiler::BeginFrame();
        Now = end;
        Profiler::EndFrame();
    };
    auto dumps = [] {
        size_t count = 0;
        // Counts dumps by their console message. The `++at` moves past the match just found;
        // without it the search would return the same position for ever.
        for (size_t at = 0; (at = ConsoleCapture::Text().find("Dumping profile data to", at)) != std::string::npos; ++at) {
            ++count;
        }
        return count;
    };
    frameEndingAt(2000000); // the first reference
    frameEndingAt(7000000); // exactly the interval: not yet
    EXPECT_EQ(dumps(), 0u);
    // 7000001 - 2000000 is one microsecond more than 5 seconds, so this frame dumps. The file
    // already says 3 frames, so the frame that triggers a dump is counted before it is written.
    frameEndingAt(7000001);
    EXPECT_EQ(dumps(), 1u);
    EXPECT_NE(ReadFile(path).find("Frame Count:                   3\n"), std::string::npos);
    // The interval now runs from the last dump: 12000001 - 7000001 is exactly 5 seconds and writes
    // nothing, while one microsecond later does.
    frameEndingAt(12000001);
    EXPECT_EQ(dumps(), 1u);
    frameEndingAt(12000002);
    EXPECT_EQ(dumps(), 2u);
    EXPECT_EQ(g_Profiler.frameCount, 5) << "a dump keeps the statistics";

    // Setting up again clears the statistics, which is why the last file reports 2 frames and not
    // 7. The console capture carries on, so its count of 2 dumps still stands.
    Profiler::Init(path.c_str(), 0);
    Profiler::SetEnabled(true);
    frameEndingAt(90000000);
    frameEndingAt(190000000);
    EXPECT_EQ(dumps(), 2u) << "interval 0 writes only at the end";
    Profiler::DumpAtExit();
    EXPECT_EQ(dumps(), 3u);
    EXPECT_NE(ReadFile(path).find("Frame Count:                   2\n"), std::string::npos);
}

TEST_F(ProfileDumpTest, WhereTheFileGoes)
{
    AreaFolders areas;
    {
        SCOPED_TRACE("a bare name lands in the save area");
        // Each block calls Init itself, so no dump name or frame count carries over from the block
        // before.
        Profiler::Init("prof.txt", 0);
        EXPECT_TRUE(g_Profiler.enabled) << "a dump file switches profiling on";
        Profiler::BeginFrame();
        Profiler::EndFrame();
        Profiler::DumpAtExit();
        EXPECT_NE(areas.save.Read("prof.txt").find("Frame Count:                   1\n"), std::string::npos);
    }
    {
        SCOPED_TRACE("a name too long for a path is refused, not cut");
        ConsoleCapture console;
        const std::string name(3000, 'p');
        Profiler::Init(name.c_str(), 0);
        Profiler::DumpAtExit();
        // The message must hold all 3000 characters: a shortened name could open a different file
        // without anyone noticing.
        EXPECT_TRUE(ConsoleCapture::Contains("Dumping profile data to " + name + "\n...FAILED to open file\n"))
            << ConsoleCapture::Text();
    }
    {
        SCOPED_TRACE("a file that cannot be opened keeps the statistics");
        ConsoleCapture console;
        const std::string path = folder.File("no/such/folder/prof.txt");
        Profiler::Init(path.c_str(), 1);
        Profiler::BeginFrame();
        Now += 10;
        Profiler::EndFrame();
        Profiler::BeginFrame();
        // The first frame end sets the reference and the second comes 2000000 us later, past the 1
        // second interval. That makes EndFrame try a periodic dump, which fails because the
        // folders do not exist.
        Now += 2000000;
        Profiler::EndFrame();
        EXPECT_TRUE(ConsoleCapture::Contains("Dumping profile data to " + path + "\n...FAILED to open file\n"))
            << ConsoleCapture::Text();
        EXPECT_EQ(g_Profiler.frameCount, 2);
        // Just the root: these frames opened no sections.
        EXPECT_EQ(g_Profiler.nodes.count, 1);
    }
    {
        SCOPED_TRACE("without a dump file nothing is written at the end");
        ConsoleCapture console;
        Profiler::Init(nullptr, 0);
        EXPECT_FALSE(g_Profiler.enabled);
        Profiler::DumpAtExit();
        EXPECT_FALSE(ConsoleCapture::Contains("Dumping"));
    }
}

// ---- the debugger's block --------------------------------------------------------

class DebuggerBlockTest : public ProfilerTest {
protected:
    BlockReader Send()
    {
        // The reader returned below points straight into this buffer, so the fixture keeps it
        // alive. Another Send replaces the buffer, and an earlier reader must not be used after
        // that.
        reply_ = std::make_unique<Buffer_Standard>(16, eBuffer_Grow, 1);
        Profiler::SendToDebugger(reply_.get());
        return BlockReader(reply_->m_pData, reply_->m_UsedSize);
    }

private:
    std::unique_ptr<Buffer_Standard> reply_;
};

TEST_F(DebuggerBlockTest, TheBlockCarriesTheTreeThenStartsAfresh)
{
    // An empty first frame gives the second a profiled predecessor. Wall time is measured from
    // frame start to frame start, here 1100 - 1000 = 100 us.
    Now = 1000;
    Profiler::BeginFrame();
    Profiler::EndFrame();
    Now = 1100;
    Profiler::BeginFrame(); // wall time 100
    Profiler::BeginStep();
    Profiler::Push(ProfilerKind_Stage, 20);
    Timed(ProfilerKind_Builtin, 5, 1500);
    Profiler::Pop();
    Timed(ProfilerKind_Code, 7, 250);
    Profiler::EndStep();
    Now += 250;
    Profiler::EndFrame();

    BlockReader block = Send();
    EXPECT_EQ(block.S32(), 2);                 // frames
    // The times are totals, not averages: 2000 us over 2 frames is sent as 2.0 ms and not 1.0.
    EXPECT_FLOAT_EQ(block.F32(), 2.0f);        // frame ms: 0 + 2000 us
    EXPECT_FLOAT_EQ(block.F32(), 1.75f);       // step ms
    EXPECT_FLOAT_EQ(block.F32(), 0.1f);        // wall ms
    ASSERT_EQ(block.S32(), 5);
    // Fields stand in the order they are read from the block. `child` and `sibling` are positions
    // in the record list, with -1 for none.
    struct Record {
        uint32_t id, calls, total;
        int32_t child, sibling;
    };
    // An id is kind * 100000 + index, so stage 21 of kind 6 becomes 600021 and code 7 of kind 1
    // becomes 100007. The step section holds 1500 + 250 = 1750 us, and its second child, code 7,
    // is reached through the sibling link of record 2.
    const Record expected[] = {
        {0, 0, 0, 1, -1},           // root
        {600021, 1, 1750, 2, -1},   // [DoAStep]
        {600020, 1, 1500, 3, 4},    // [RoomSpeedSync]
        {5, 1, 1500, -1, -1},       // built-in 5
        {100007, 1, 250, -1, -1},   // code 7
    };
    for (const Record& r : expected) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(block.U32(), r.id);
        EXPECT_EQ(block.U32(), r.calls);
        EXPECT_EQ(block.U32(), r.total);
        EXPECT_EQ(block.S32(), r.child);
        EXPECT_EQ(block.S32(), r.sibling);
    }
    EXPECT_EQ(block.U32(), 0u);
    EXPECT_EQ(block.Remaining(), 0u);

    // Sending hands the data over: the counters return to zero and only the root node remains, so
    // the next request has nothing to report.
    EXPECT_EQ(g_Profiler.frameCount, 0);
    EXPECT_EQ(g_Profiler.nodes.count, 1);
    EXPECT_EQ(g_Profiler.wallTimeTotal, 0u);

    BlockReader again = Send();
    EXPECT_EQ(again.S32(), 0) << "nothing ran since the block with data";
    EXPECT_EQ(again.Remaining(), 0u);
}

TEST_F(DebuggerBlockTest, OnlyAZeroBeforeAnyFrameInsideAFrameAndWithoutASetUp)
{
    {
        SCOPED_TRACE("no profiled frame yet");
        BlockReader block = Send();
        EXPECT_EQ(block.S32(), 0);
        EXPECT_EQ(block.Remaining(), 0u);
    }
    {
        SCOPED_TRACE("inside a frame: nothing is reset");
        Profiler::BeginFrame();
        Profiler::EndFrame();
        Profiler::BeginFrame();
        Timed(ProfilerKind_Builtin, 1, 10);
        // Sent while a section's node is already in the tree. The reply is a lone zero, and the
        // completed frame and both nodes must survive for a later request.
        BlockReader block = Send();
        EXPECT_EQ(block.S32(), 0);
        EXPECT_EQ(block.Remaining(), 0u);
        EXPECT_EQ(g_Profiler.frameCount, 1);
        EXPECT_EQ(g_Profiler.nodes.count, 2);
        Profiler::EndFrame();
    }
    {
        SCOPED_TRACE("a single root node carries no records");
        Profiler::Init(nullptr, 0);
        Profiler::SetEnabled(true);
        Profiler::BeginFrame();
        Profiler::EndFrame();
        BlockReader block = Send();
        // The header and the node count of 1 are still sent, but the closing zero follows at once:
        // the root gets a record only when there are other nodes.
        EXPECT_EQ(block.S32(), 1);
        block.F32();
        block.F32();
        block.F32();
        EXPECT_EQ(block.S32(), 1);
        EXPECT_EQ(block.U32(), 0u);
        EXPECT_EQ(block.Remaining(), 0u);
    }
    {
        SCOPED_TRACE("a profiler never set up");
        // TearDown shuts the profiler down once more after this, so a repeated Shutdown has to be
        // harmless.
        Profiler::Shutdown();
        BlockReader block = Send();
        EXPECT_EQ(block.S32(), 0);
    }
}

} // namespace

TEST(ProfileCompareByTime, SortsLargerTotalsFirst)
{
    // The second total needs 40 bits. A comparison that returned the difference cut to 32 bits
    // would see 0xFFFFFFFFFF - 50 as -51 and sort the largest total on the wrong side.
    ProfileDumpLine lines[] = {
        {0, 1, 1, 50}, {0, 2, 1, 0xFFFFFFFFFFull}, {0, 3, 1, 7}, {0, 4, 1, 50},
    };
    std::qsort(lines, 4, sizeof lines[0], Profile_CompareByTime);
    EXPECT_EQ(lines[0].index, 2u);
    // The two equal totals may come out in either order, since qsort does not keep ties in place.
    // Only their totals are checked, and the comparison must return 0 for them.
    EXPECT_EQ(lines[1].total, 50u);
    EXPECT_EQ(lines[2].total, 50u);
    EXPECT_EQ(lines[3].index, 3u);
    EXPECT_EQ(Profile_CompareByTime(&lines[1], &lines[2]), 0);
    EXPECT_FALSE(Stub_ReturnFalse());
}
