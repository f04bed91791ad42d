// The input recorder: recordings of the step state saved as zlib streams in
// the save area and replayed frame by frame, with the random generator.

#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/IO_InputRecorder.h"
#include "input_test_support.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempFolders.h"

namespace {

// Checks the input recorder from both ends: the bytes it saves and the state it brings back. A
// test starts a recording, feeds input, runs frames and saves; Inflate, Le32 and PutLe32 then open
// the stream to inspect or damage it. After a load and a start, Frame replays the steps, which are
// compared with copies taken while recording. Async events are counted instead of performed, so
// TakeEvents can tell whether a playback announced its end. Recorder and waiting events outlive a
// test, so TearDown clears both.
uint32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// Overwrites four bytes in place, low byte first: 5000 is 0x1388 and becomes 88 13 00 00. The
// string must already reach at + 4.
void PutLe32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Unpacks up to 1 MiB; the largest stream here, with all flags set, is 11921 bytes. A failure
// comes back as the text "<bad>", which a test can compare against.
std::string Inflate(const std::string& packed)
{
    std::string out(1 << 20, '\0');
    uLongf length = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK) {
        return "<bad>";
    }
    out.resize(length);
    return out;
}

std::string Deflate(const std::string& plain)
{
    // compressBound gives the worst case for this length, so the output cannot run out of room.
    std::string out(compressBound(plain.size()), '\0');
    uLongf length = out.size();
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
             plain.size());
    out.resize(length);
    return out;
}

// The flags word fills bytes 84 to 87 and the empty name is its terminator at 88, which makes 89.
constexpr size_t kHeaderBytes = 89; // fixed fields and an empty name
constexpr size_t kDeviceBlock = 84;
// The character count sits at offset 12 of the block, and each typed character adds 4 bytes after
// it.
constexpr size_t kKeyboardBlock = 3100; // without its characters

// Async events the request list delivered, counted in place of the object
// events.
int g_Performed = 0;
void CountEvent(int32_t)
{
    ++g_Performed;
}

// Delivers the waiting async events; how many there were.
int TakeEvents()
{
    ProcessHTTPResults();
    // Reading the count also sets it back to zero, so a bare TakeEvents() discards whatever was
    // waiting.
    return std::exchange(g_Performed, 0);
}

class InputRecorderTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        previous_ = AsyncEvent_SetPerformer(CountEvent);
        TakeEvents();
    }
    void TearDown() override
    {
        IO_ResetRecorder();
        // Has to run while CountEvent is still installed, so that events left waiting by the test
        // end here and do not reach the performer restored next.
        TakeEvents();
        AsyncEvent_SetPerformer(previous_);
        Buffer_FreeAll();
        InputTest::TearDown();
    }

    // Three frames of varied input: keys with typed text, the mouse's
    // buttons and wheel, and a touch on device 3.
    static void Input(int32_t frame)
    {
        switch (frame) {
        case 0:
            KeyDown(65);
            Type('a');
            Type('b');
            ButtonDown(1, 10, 20);
            MoveMouse(10, 20);
            break;
        case 1:
            KeyUp(65);
            // A backspace, which takes back the 'b' of frame 0. After the last frame the text is
            // 'a' followed by U+263A.
            Type(8);
            ButtonDown(2, 30, 40);
            IO_OnWheelUp(nullptr);
            IO_SetDevicePointer(3, 300, 200, 1);
            break;
        default:
            ButtonUp(1, 31, 41);
            ButtonUp(2, 31, 41);
            Type(0x263A);
            IO_SetDevicePointer(3, 310, 210, 0);
            break;
        }
    }

    static void ExpectDevice(const IO_StepCopy& want, const IO_StepCopy& got, int32_t d, int32_t frame)
    {
        SCOPED_TRACE("device " + std::to_string(d) + ", frame " + std::to_string(frame));
        EXPECT_EQ(got.x[d], want.x[d]);
        EXPECT_EQ(got.y[d], want.y[d]);
        EXPECT_EQ(got.mouseButton[d], want.mouseButton[d]);
        EXPECT_EQ(got.mouseLastButton[d], want.mouseLastButton[d]);
        // Buttons count from 1; IO_ButtonSlot turns device and button into one index for the flat
        // arrays.
        for (int32_t b = 1; b <= IO_ButtonCount; ++b) {
            const int32_t i = IO_ButtonSlot(d, b);
            EXPECT_EQ(got.buttonDown[i], want.buttonDown[i]) << "button " << b;
            EXPECT_EQ(got.buttonPressed[i], want.buttonPressed[i]) << "button " << b;
            EXPECT_EQ(got.buttonReleased[i], want.buttonReleased[i]) << "button " << b;
        }
        EXPECT_EQ(got.wheelUp[d], want.wheelUp[d]);
        EXPECT_EQ(got.wheelDown[d], want.wheelDown[d]);
    }

    // Leaves out the typed text, which reaches the step a frame later than the keys and is checked
    // after the frame loop.
    static void ExpectKeyboard(const IO_StepCopy& want, const IO_StepCopy& got, int32_t frame)
    {
        SCOPED_TRACE("keyboard, frame " + std::to_string(frame));
        EXPECT_EQ(got.keys.key, want.keys.key);
        EXPECT_EQ(got.keys.lastKey, want.keys.lastKey);
        EXPECT_EQ(got.keys.lastChar, want.keys.lastChar);
        EXPECT_EQ(0, std::memcmp(got.keys.down, want.keys.down, sizeof(got.keys.down)));
        EXPECT_EQ(0, std::memcmp(got.keys.pressed, want.keys.pressed, sizeof(got.keys.pressed)));
        EXPECT_EQ(0, std::memcmp(got.keys.released, want.keys.released, sizeof(got.keys.released)));
    }

    AreaFolders areas_;
    AsyncEventPerformer previous_ = nullptr;
};

TEST_F(InputRecorderTest, EveryFlagCombinationReplaysTheRecordedFramesAndRandomNumbers)
{
    // Bit 1 records device 0, bit 2 all ten devices and bit 4 the keyboard. With 0 the file is a
    // bare header, which still carries the random generator.
    for (int32_t flags = 0; flags <= 7; ++flags) {
        SCOPED_TRACE("flags " + std::to_string(flags));
        ResetInputState();
        IO_ResetRecorder();
        Frame();
        Random_Seed(1234 + flags);
        IO_StartRecording(flags);
        uint32_t drawn[4];
        // Drawn after the recording began, so playback has to bring the generator back to where it
        // stood at the start.
        for (uint32_t& d : drawn) d = Random_Next();
        std::vector<IO_StepCopy> recorded;
        for (int32_t frame = 0; frame < 3; ++frame) {
            Input(frame);
            Frame();
            recorded.push_back(IO_State().step);
        }
        const std::string typed = IO_GetInputString();
        const std::string file = "rec" + std::to_string(flags) + ".bin";
        IO_SaveRecording(file.c_str());

        // The file inflates to the stream: header, then the frames.
        const std::string stream = Inflate(areas_.save.Read(file));
        ASSERT_NE(stream, "<bad>");
        EXPECT_EQ(Le32(stream, 0), 20833u);
        EXPECT_EQ(Le32(stream, 80), 3u);                          // frame count
        EXPECT_EQ(Le32(stream, 84), static_cast<uint32_t>(flags)); // flags
        EXPECT_EQ(stream[88], '\0');                              // no name
        // Bit 2 wins over bit 1: flags 3 record ten devices, not eleven.
        const size_t devices = (flags & 2) != 0 ? 10 : (flags & 1) != 0 ? 1 : 0;
        // Characters: 2 typed in frame 0, none in frame 1 (a backspace), 1 in frame 2.
        const size_t keyboard = (flags & 4) != 0 ? 3 * kKeyboardBlock + 3 * 4 : 0;
        // Flags 1 give 89 + 3 * 84 = 341 bytes, flags 4 give 89 + 3 * 3100 + 3 * 4 = 9401.
        EXPECT_EQ(stream.size(), kHeaderBytes + 3 * devices * kDeviceBlock + keyboard);

        // Another state and another seed; playback brings both back.
        ResetInputState();
        Random_Seed(99);
        IO_LoadInputPlayback(IO_Recorder(), file.c_str());
        IO_StartPlayback();
        // Compared before any Frame: the generator is restored by loading or starting, not by
        // replaying a frame.
        for (uint32_t d : drawn) EXPECT_EQ(Random_Next(), d);
        for (int32_t frame = 0; frame < 3; ++frame) {
            Frame();
            const IO_StepCopy& got = IO_State().step;
            for (size_t d = 0; d < devices; ++d) ExpectDevice(recorded[frame], got, static_cast<int32_t>(d), frame);
            if ((flags & 4) != 0) ExpectKeyboard(recorded[frame], got, frame);
        }
        // Replayed text reaches the step at the next frame, as typed text does.
        Frame();
        EXPECT_EQ(IO_GetInputString(), (flags & 4) != 0 ? typed : std::string());
        EXPECT_FALSE(IO_Recorder().playing);
        EXPECT_EQ(TakeEvents(), 1) << "the stopped event";
        TakeEvents();
    }
}

TEST_F(InputRecorderTest, MisuseIsLoggedAndChangesNothing)
{
    ConsoleCapture log;
    IO_RecordFrame();
    EXPECT_TRUE(log.Contains("Not recording, can't record frame\n"));
    IO_SaveRecording("none.bin");
    EXPECT_TRUE(log.Contains("Unable to find RecordBuffer, can't save recording\n"));
    EXPECT_EQ(areas_.save.Read("none.bin"), "<missing>");

    IO_StartRecording(4);
    IO_StartRecording(4);
    EXPECT_TRUE(log.Contains("Input already recording, can't record\n"));
    IO_StartPlayback();
    EXPECT_TRUE(log.Contains("Input already recording, can't playback\n"));
    EXPECT_FALSE(IO_Recorder().playing);

    // Ends the recording, which would otherwise have the playback below refused again.
    IO_ResetRecorder();
    IO_LoadInputPlayback(IO_Recorder(), "missing.bin");
    EXPECT_TRUE(log.Contains("Unable to load file unable to playback input missing.bin\n"));
    IO_StartPlayback();
    // Starting does not depend on loaded data: playing is set, and the first frame reports the
    // missing buffer. It is still set after that frame, which is why the recording below is
    // refused.
    EXPECT_TRUE(IO_Recorder().playing);
    Frame();
    EXPECT_TRUE(log.Contains("Unable to find PlayBuffer, can't playback frame\n"));
    IO_StartRecording(0);
    EXPECT_TRUE(log.Contains("Input already playing back, can't record\n"));
}

TEST_F(InputRecorderTest, ASecondRecordingCountsOnlyItsOwnFrames)
{
    IO_StartRecording(1);
    for (int i = 0; i < 5; ++i) Frame();
    IO_SaveRecording("first.bin");
    // Accepted only because saving ended the first recording. A frame count carried over would
    // read 7 instead of 2.
    IO_StartRecording(1);
    for (int i = 0; i < 2; ++i) Frame();
    IO_SaveRecording("second.bin");
    EXPECT_EQ(Le32(Inflate(areas_.save.Read("first.bin")), 80), 5u);
    EXPECT_EQ(Le32(Inflate(areas_.save.Read("second.bin")), 80), 2u);
}

// A recording damaged in any of these ways is refused with a line in the
// debug output, its playback ends with the stopped event, and nothing of it
// reaches the state.
TEST_F(InputRecorderTest, DamagedRecordingsAreRefusedAndEndTheirPlayback)
{
    // A good recording of two keyboard frames to damage.
    IO_StartRecording(4);
    Type('x');
    Frame();
    Frame();
    IO_SaveRecording("good.bin");
    const std::string good = Inflate(areas_.save.Read("good.bin"));
    // 89 + 2 * 3100 + 4 = 6293 bytes: the 'x' of the first frame is the only character.
    ASSERT_EQ(good.size(), kHeaderBytes + 2 * kKeyboardBlock + 4);

    struct Case {
        const char* what;
        std::string file;
        const char* logged;
    };
    std::string wrongVersion = good;
    PutLe32(wrongVersion, 0, 20832);
    std::string hugeCount = good;
    PutLe32(hugeCount, kHeaderBytes + 12, 5000); // the first frame's character count
    std::string beyondData = good;
    // 900 characters need 3600 bytes, but only 6293 - 89 - 3100 = 3104 follow the first block.
    PutLe32(beyondData, kHeaderBytes + 12, 900);
    // The truncated stream keeps 3293 bytes, the first frame whole and 100 of the second frame's
    // 3100, so its damage shows only at frame 2 and the first frame still plays.
    const Case cases[] = {
        {"wrong version", Deflate(wrongVersion), "Version mismatch in input playback 20832 to 20833 \n"},
        {"bad zlib data", std::string("\x78\x9c garbage that does not inflate", 33),
         "Unable to decompress input playback"},
        {"a truncated frame", Deflate(good.substr(0, kHeaderBytes + kKeyboardBlock + 4 + 100)),
         "Ending playback as frame 2 of the recording is damaged"},
        {"a character count beyond the text", Deflate(hugeCount), "Ending playback as frame 1"},
        {"a character count beyond the data", Deflate(beyondData), "Ending playback as frame 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetInputState();
        IO_ResetRecorder();
        // Drops what earlier cases left waiting, so the count below belongs to this playback
        // alone.
        TakeEvents();
        ConsoleCapture log;
        areas_.save.Write("damaged.bin", c.file);
        IO_LoadInputPlayback(IO_Recorder(), "damaged.bin");
        IO_StartPlayback();
        // The limit of four frames turns a playback that does not stop into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 4 && IO_Recorder().playing; ++i) Frame();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_FALSE(IO_Recorder().playing);
        EXPECT_EQ(TakeEvents(), 1);
        // Replayed text arrives one frame late, so one more frame has to pass before the length
        // means anything.
        Frame();
        EXPECT_LE(IO_State().textLength, 1) << "at most the good first frame's character";
    }
}

TEST_F(InputRecorderTest, ABackspaceRecordsANegativeCountThatShortensTheReplayedText)
{
    IO_SetInputString("hello");
    IO_StartRecording(4);
    Type(8);
    Frame();
    IO_SaveRecording("bs.bin");
    const std::string stream = Inflate(areas_.save.Read("bs.bin"));
    // The count is the change in the text's length: "hello" losing its last letter is 4 - 5 = -1,
    // stored as 0xFFFFFFFF.
    EXPECT_EQ(static_cast<int32_t>(Le32(stream, kHeaderBytes + 12)), -1);

    IO_SetInputString("abc");
    IO_LoadInputPlayback(IO_Recorder(), "bs.bin");
    IO_StartPlayback();
    // The first frame replays the backspace and the second shows it in the text. Starting from
    // "abc" proves that the recording holds the change and not its result, which would have been
    // "hell".
    Frame();
    Frame();
    EXPECT_STREQ(IO_GetInputString(), "ab");
}

} // namespace
