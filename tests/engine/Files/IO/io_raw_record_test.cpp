// The command-line recording: whole step states written each frame and read
// back in place of the window's messages.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "input_test_support.h"

namespace {

namespace fs = std::filesystem;

// Console text gathered by the hook that SetUp installs. The hook captures nothing, so it can
// reach only a variable outside the fixture. Calls are appended without a separator, which is why
// tests search for a phrase.
std::string Logged;

// Fixture that owns one recording path, its seed file and the console hook for the length of a
// test.
class RawRecordTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // The process id keeps test processes running side by side off each other's file. Tests
        // within one process share the path, so TearDown has to delete it.
        file_ = (fs::temp_directory_path() / ("lh_raw_input_" + std::to_string(getpid()) + ".rec")).string();
        Logged.clear();
        ConsoleOutputHook = [](const char* text) { Logged += text; };
    }
    void TearDown() override
    {
        // Both options go back to null before the base teardown. The hook is dropped only after
        // it, so text printed in between still reaches Logged.
        Runner_SetInputRecordFile(nullptr);
        Runner_SetInputPlaybackFile(nullptr);
        InputTest::TearDown();
        ConsoleOutputHook = nullptr;
        // Removing a file that does not exist is no error for fs::remove, so tests that never
        // recorded anything pass through here too.
        fs::remove(file_);
        fs::remove(IO_RawRecord_SeedFileName(file_.c_str()));
    }

    // Encodes the current step state into a fresh buffer of one frame. Tests compare these
    // buffers, which checks every encoded field at once instead of key by key.
    static std::vector<uint8_t> StepBytes()
    {
        std::vector<uint8_t> bytes(IO_RawFrameBytes);
        IO_EncodeRawFrame(IO_State().step, bytes.data());
        return bytes;
    }

    std::string file_;
};

TEST_F(RawRecordTest, AFrameRecordRoundTripsAtItsOffsets)
{
    IO_StepCopy& step = IO_State().step;
    step.keys.lastChar = 0x263A;
    // Fills the text to its limit: 1,024 characters cycling from A to Z, with the terminator in
    // the last element.
    for (int32_t i = 0; i < 1024; ++i) step.keys.text[i] = 0x41 + i % 26;
    step.keys.text[1024] = 0;
    step.keys.lastKey = 66;
    step.keys.key = 67;
    step.keys.down[255] = 1;
    step.keys.released[0] = 1;
    step.keys.pressed[128] = 1;
    step.mouseLastButton[9] = 5;
    step.mouseButton[3] = 2;
    step.buttonDown[49] = 1;
    step.buttonReleased[0] = 1;
    step.buttonPressed[7] = 1;
    step.wheelUp[4] = 1;
    step.wheelDown[9] = 1;
    step.cursorX = -17;
    step.cursorY = 1 << 20;

    // The offsets follow from the layout. The text starts at 4 and its 1,025 four-byte code points
    // end at 4104, where lastKey sits, so key is at 4108. Device 3's button is at 4920 + 3 * 4.
    // Cursor x is -17, or 0xFFFFFFEF, so its lowest byte, 0xEF, comes first.
    const std::vector<uint8_t> bytes = StepBytes();
    EXPECT_EQ(bytes[4108], 67) << "keyboard_key";
    EXPECT_EQ(bytes[4112 + 255], 1) << "key 255 down";
    EXPECT_EQ(bytes[4920 + 12], 2) << "mouse_button of device 3";
    EXPECT_EQ(bytes[5110 + 4], 1) << "wheel up of device 4";
    EXPECT_EQ(bytes[5130], 0xEF) << "cursor x, little-endian";

    // The copy starts zeroed, so a set field that decoding dropped would change the second
    // encoding.
    IO_StepCopy copy{};
    IO_DecodeRawFrame(bytes.data(), copy);
    std::vector<uint8_t> again(IO_RawFrameBytes);
    IO_EncodeRawFrame(copy, again.data());
    EXPECT_EQ(again, bytes);
}

TEST_F(RawRecordTest, WhatAFileHoldsIsMadeSafeToUse)
{
    std::vector<uint8_t> bytes(IO_RawFrameBytes, 0);
    // A text with no terminator, one code point past Unicode.
    for (int32_t i = 0; i < 1025; ++i) std::memcpy(&bytes[4 + i * 4], "a\0\0\0", 4);
    const uint32_t outside = 0x110000;
    // Replaces the character at index 2, which is byte 12 of the frame.
    std::memcpy(&bytes[4 + 2 * 4], &outside, 4);
    const int32_t badKey = 5000;
    std::memcpy(&bytes[4108], &badKey, 4);
    const int32_t badButton = -3;
    std::memcpy(&bytes[4920], &badButton, 4);
    bytes[4112 + 65] = 7;

    IO_DecodeRawFrame(bytes.data(), IO_State().step);
    const std::string text = IO_GetInputString();
    // The 1,025 unterminated characters are cut to 1,024. Of these, 1,023 take one byte in UTF-8
    // and U+FFFD takes three, giving 1,026.
    EXPECT_EQ(text.size(), 1023u + 3u) << "1,024 characters, one of them U+FFFD";
    EXPECT_EQ(text.substr(0, 5), "aa\xEF\xBF\xBD");
    // Key 5000 and button -3 are replaced by 0 on decoding, and the flag byte 7 becomes 1.
    EXPECT_EQ(IO_GetKey(), 0);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    EXPECT_EQ(IO_State().step.keys.down[65], 1);
}

TEST_F(RawRecordTest, RecordedFramesPlayBackInPlaceOfMessages)
{
    Runner_SetInputRecordFile(file_.c_str());
    ResetInputState();
    std::vector<std::vector<uint8_t>> recorded;
    Frame();
    recorded.push_back(StepBytes());
    KeyDown('A');
    Type('x');
    MoveMouse(10, 20);
    Frame();
    recorded.push_back(StepBytes());
    ButtonDown(2, 10, 20);
    KeyUp('A');
    Frame();
    recorded.push_back(StepBytes());
    Frame();
    recorded.push_back(StepBytes());
    IO_Shutdown();
    // The file is whole frames with no header. It is measured after IO_Shutdown, which ends the
    // recording.
    ASSERT_EQ(fs::file_size(file_), 4u * IO_RawFrameBytes);

    Runner_SetInputRecordFile(nullptr);
    Runner_SetInputPlaybackFile(file_.c_str());
    ResetInputState();
    for (const std::vector<uint8_t>& frame : recorded) {
        KeyDown('Z'); // the window's messages are not read
        Frame();
        EXPECT_EQ(StepBytes(), frame);
    }
    EXPECT_FALSE(IO_KeyDown('Z'));
    // At the end the last frame stays, without its one-frame flags.
    Frame();
    // Button 2 went down in the third recorded frame and never came up, so it is still held after
    // the recording runs out.
    EXPECT_TRUE(IO_ButtonDown(2, 0));
    EXPECT_STREQ(IO_GetInputString(), "x");
    EXPECT_TRUE(Logged.empty()) << Logged;
}

TEST_F(RawRecordTest, AFileCutInsideAFrameStopsPlaybackWithoutTakingIt)
{
    Runner_SetInputRecordFile(file_.c_str());
    ResetInputState();
    Frame();
    KeyDown('A');
    Frame();
    KeyUp('A');
    KeyDown('B');
    Frame();
    IO_Shutdown();
    // Keeps two whole frames and 100 bytes of the third, the one in which A is released and B
    // pressed.
    fs::resize_file(file_, 2 * IO_RawFrameBytes + 100);

    Runner_SetInputRecordFile(nullptr);
    Runner_SetInputPlaybackFile(file_.c_str());
    ResetInputState();
    Frame();
    Frame();
    EXPECT_TRUE(IO_KeyDown('A'));
    Frame();
    EXPECT_TRUE(IO_KeyDown('A')) << "nothing of the cut frame was taken";
    EXPECT_FALSE(IO_KeyDown('B'));
    // A was pressed in the second frame. The cut frame keeps it down but drops the press flag, as
    // an ordinary frame without news would.
    EXPECT_FALSE(IO_KeyPressed('A'));
    EXPECT_NE(Logged.find("ends inside a frame (100 of 5138 bytes)"), std::string::npos) << Logged;
    Frame();
    EXPECT_TRUE(IO_KeyDown('A'));
}

TEST_F(RawRecordTest, AFileThatCannotBeOpenedLeavesTheMessagesInCharge)
{
    Runner_SetInputPlaybackFile((file_ + ".missing").c_str());
    ResetInputState();
    EXPECT_NE(Logged.find("Unable to open input playback file"), std::string::npos);
    Frame();
    KeyDown('A');
    Frame();
    EXPECT_TRUE(IO_KeyDown('A'));
}

// The seed file beside a recording: record writes the generator's seed,
// playback seeds the generator from it, and both step the game clock from 0
// with the recorded seed as its seed count until the file is closed, so a
// recording and its playbacks read the same times.
TEST_F(RawRecordTest, PlaybackStartsFromTheRecordedSeedAndStepsTheClockUntilClosed)
{
    // Seeded before the input reset, because the recording takes up the seed the generator has at
    // that point.
    Random_Seed(77);
    Runner_SetInputRecordFile(file_.c_str());
    ResetInputState();
    EXPECT_TRUE(GameClock_IsStepped()) << "a recording sees the clock its playbacks see";
    EXPECT_EQ(GameClock_Now(), 0);
    EXPECT_EQ(GameClock_SeedCount(), 77);
    Frame();
    IO_Shutdown();
    EXPECT_FALSE(GameClock_IsStepped());
    std::ifstream written(IO_RawRecord_SeedFileName(file_.c_str()));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()), "77\n");

    // One playback: the seed file's text, the seed it must give, and whether the fallback to seed
    // 0 is reported.
    struct Case {
        const char* seedFile; // null: none
        uint32_t seed;
        bool logged;
    };
    // The second text is the largest 32-bit seed and has no newline. A missing file, digits
    // followed by letters and an empty file all fall back to 0.
    const Case cases[] = {{"4242\n", 4242, false}, {"4294967295", 4294967295u, false}, {nullptr, 0, true},
                          {"12ab\n", 0, true},      {"", 0, true}};
    Runner_SetInputRecordFile(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seedFile != nullptr ? c.seedFile : "(no seed file)");
        fs::remove(IO_RawRecord_SeedFileName(file_.c_str()));
        if (c.seedFile != nullptr) std::ofstream(IO_RawRecord_SeedFileName(file_.c_str())) << c.seedFile;
        // No case expects seed 1, so a playback that left the generator alone would fail.
        Random_Seed(1);
        Logged.clear();
        Runner_SetInputPlaybackFile(file_.c_str());
        ResetInputState();
        RandomState state;
        // The state is saved before the generator is seeded again below to build the expected
        // words.
        Random_SaveState(state);
        EXPECT_EQ(state.seed, c.seed);
        RandomState expected;
        Random_Seed(c.seed);
        Random_SaveState(expected);
        EXPECT_EQ(std::memcmp(state.words, expected.words, sizeof state.words), 0);
        EXPECT_EQ(Logged.find("playing back from seed 0") != std::string::npos, c.logged) << Logged;
        EXPECT_TRUE(GameClock_IsStepped());
        EXPECT_EQ(GameClock_Now(), 0);
        EXPECT_EQ(GameClock_SeedCount(), static_cast<int64_t>(c.seed));
        IO_Shutdown();
        EXPECT_FALSE(GameClock_IsStepped());
    }
}

} // namespace
