// The sound chunks and audio-group files: what the builder writes the
// readers register with the audio library, malformed chunks and group files
// end in a clear error, and audio groups load from their files.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "tests/engine/Files/Sound/sound_test_support.h"

namespace {

using SoundDataTest = SoundTest;

// SoundProject has four sound slots, of which slot 1 is absent, and Load reads the built image
// through the same chunk readers as start-up, so the checks below compare the builder's input with
// what the library registered.
TEST_F(SoundDataTest, TheBuilderAndTheReadersAgreeOnSoundsAndGroups)
{
    std::string error;
    ASSERT_TRUE(Load(SoundProject(), &error)) << error;

    // The placeholder keeps the indices of the sounds after it.
    int32_t index = -1;
    EXPECT_EQ(ZQAL_AudioFind("snd_stream", &index), ZQAL_RESULT_OK);
    EXPECT_EQ(index, 3);
    const char* name = nullptr;
    ASSERT_EQ(ZQAL_AudioGetName(1, &name), ZQAL_RESULT_OK);
    EXPECT_STREQ(name, "unused");
    int32_t count = 0;
    // Three, not four: the count leaves out the empty slot 1 while the indices still run up to 3,
    // so the count is no upper bound for a sound index.
    EXPECT_EQ(ZQAL_AudioGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 3);

    const AudioAsset* blip = Audio_FindSound(0);
    ASSERT_NE(blip, nullptr);
    ASSERT_NE(blip->data, nullptr);
    uint32_t length = 0;
    // The registered data begins with a 4-byte length, followed by the WAV image itself. 400
    // frames at 8000 Hz last 0.05 s, which agrees with the duration checked below.
    std::memcpy(&length, blip->data, 4);
    EXPECT_EQ(length, SoundWav(400).size());
    EXPECT_FLOAT_EQ(blip->info.duration, 0.05f);
    const AudioAsset* grouped = Audio_FindSound(2);
    EXPECT_EQ(grouped->groupId, 1u);
    EXPECT_FLOAT_EQ(grouped->gain.GetCurrent(), 0.5f);
    EXPECT_EQ(grouped->data, nullptr); // its data comes with its group's file
    const AudioAsset* streamed = Audio_FindSound(3);
    EXPECT_TRUE(streamed->streamed);
    // The path is the file name joined to the bundle folder. This project carries no side files,
    // so the sound registers although no such file was written.
    EXPECT_STREQ(streamed->path.c_str(), areas_.bundle.File("snd_stream.wav").c_str());

    EXPECT_EQ(ZQAL_GroupGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ZQAL_GroupGetPath(1, &name), ZQAL_RESULT_OK);
    EXPECT_STREQ(name, "audiogroup1.dat");

    // Sound names answer asset lookups.
    int32_t type = -1;
    // The two values of 2 differ in meaning: the returned one is the sound's index, the one stored
    // in type is the asset type, which Asset_GetName below takes as its second argument.
    EXPECT_EQ(Asset_FindByName("snd_group", &type), 2);
    EXPECT_EQ(type, 2);
    EXPECT_STREQ(Asset_GetName(0, 2), "snd_blip");
    EXPECT_STREQ(Asset_GetName(99, 2), "<undefined>");
}

TEST_F(SoundDataTest, WithoutAudioTheChunksRegisterNothing)
{
    // This has to come after SetUp, which switches audio back on, and before Load, because it is
    // the chunk readers that must skip registration. The counts are checked before Audio_Init, so
    // they show the work of the readers alone.
    Runner_SetNoAudio(true);
    std::string error;
    ASSERT_TRUE(Load(SoundProject(), &error)) << error;
    int32_t count = -1;
    EXPECT_EQ(ZQAL_AudioGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ZQAL_GroupGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 0);
    Audio_Init();
    // Start expects state 1 after the same call. Here audio stays at 0, and loading a group
    // returns 0 without logging anything.
    EXPECT_EQ(Audio_GetState(), 0);
    EXPECT_FALSE(Call("audio_group_load", {Num(1)}).val != 0.0);
    EXPECT_EQ(RuntimeTest::Logged, "");
}

struct CorruptSound {
    const char* name;
    // Selects the chunk that is handed to corrupt. The expected text comes from corrupt itself,
    // since the offsets are known only once the image is built.
    const char* tag;
    // Damages the chunk's payload (offsets in the image) and returns the text
    // the error must hold.
    std::function<std::string(std::vector<uint8_t>&, const FormChunk&)> corrupt;
};

// For example, ("SOND", 1200) gives "SOND chunk at offset 1200:". The closing colon keeps offset
// 120 from matching a message about 1200.
std::string ChunkAt(const char* tag, uint64_t offset)
{
    return std::string(tag) + " chunk at offset " + std::to_string(offset) + ":";
}

// Load can't be used here, as the damage goes in between building and reading, so the loop repeats
// its steps by hand.
TEST_F(SoundDataTest, MalformedChunksNameTheChunkAndTheOffset)
{
    const CorruptSound cases[] = {
        {"sound count past the end", "SOND",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             // The payload starts with a 4-byte count, and the table of record offsets follows at
             // +4.
             DataFile_PutU32(b, c.offset, 1000000);
             return std::string("SOND chunk");
         }},
        {"sound record outside the chunk", "SOND",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             // The record would start inside the chunk, 8 bytes before its end, but run past it.
             // The error names the table slot holding the bad offset, not the record.
             DataFile_PutU32(b, c.offset + 4, static_cast<uint32_t>(c.offset + c.size - 8));
             return ChunkAt("SOND", c.offset + 4);
         }},
        {"sound name outside the image", "SOND",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = DataFile_U32(b, c.offset + 4);
             // The name's offset is the first field of the record, so the error points at the
             // record itself.
             DataFile_PutU32(b, record, 0xFFFFFFF0u);
             return ChunkAt("SOND", record);
         }},
        {"data entry length past the chunk", "AUDO",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t entry = DataFile_U32(b, c.offset + 4);
             // An entry starts with its length. The entry's own offset is still good, yet the
             // error names the table slot that leads to it.
             DataFile_PutU32(b, entry, 0x7FFFFFFF);
             return ChunkAt("AUDO", c.offset + 4);
         }},
        {"data entry before the chunk", "AUDO",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             // Offset 8 lies within the image but ahead of the chunk, so a test against the
             // image's end alone would let it through.
             DataFile_PutU32(b, c.offset + 4, 8);
             return ChunkAt("AUDO", c.offset + 4);
         }},
        {"group count past the end", "AGRP",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             DataFile_PutU32(b, c.offset, 0xFFFFFFFFu);
             return std::string("AGRP chunk");
         }},
        {"group file name outside the image", "AGRP",
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = DataFile_U32(b, c.offset + 4);
             // The file name's offset is the second 4-byte field of a group record.
             DataFile_PutU32(b, record + 4, 0xFFFFFFF0u);
             return ChunkAt("AGRP", record + 4);
         }},
    };
    for (const CorruptSound& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint8_t> bytes = GameDataProject_Build(SoundProject());
        FormIndex index;
        std::string error;
        // The walk runs on the intact image, since corrupt needs the chunk's true offset and size.
        ASSERT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const std::string expected = test.corrupt(bytes, *index.Find(test.tag));
        // GameData_SetImage gets a bare pointer, so the damaged bytes are put in the fixture's
        // member, which outlives this loop body's local vector.
        image_ = bytes;
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_RegisterRunnerReaders();
        Audio_RegisterChunkReaders();
        const bool loaded = Form_Open(&error) && ChunkTable_Read("GEN8", &error) && ChunkTable_ReadRemaining(&error);
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // TearDown runs once, after the last case, so what a partly read image registered is
        // dropped here before the next case begins.
        ZQAL_Quit();
        DataFile_ResetState();
    }
}

TEST_F(SoundDataTest, GroupFilesAreCheckedWhole)
{
    const std::vector<uint8_t> good = AudioGroupFile_Build({SoundWav(80), std::nullopt});
    uint32_t tag = 0, size = 0;
    std::string why;
    // The undamaged file, which includes an absent second entry, has to pass first; otherwise the
    // failures below would prove nothing.
    EXPECT_TRUE(AudioGroupFile_Check(good.data(), good.size(), &tag, &size, &why)) << why;

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The damaged offsets follow the file's layout: chunk tag at 8, chunk size at 12, count at 16,
    // first entry offset at 20. Cutting to 18 bytes splits the count. A count of 0x40000000 times
    // 4 bytes per offset is 2^32, which wraps to 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"shorter than its header", [](std::vector<uint8_t>& f) { f.resize(18); }},
        {"shorter than the tag", [](std::vector<uint8_t>& f) { f.resize(6); }},
        {"another first chunk", [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 8, "SOND", 4); }},
        {"chunk size 0", [](std::vector<uint8_t>& f) { DataFile_PutU32(f, 12, 0); }},
        {"a count past the end", [](std::vector<uint8_t>& f) { DataFile_PutU32(f, 16, 0x40000000); }},
        {"an offset past the end", [](std::vector<uint8_t>& f) { DataFile_PutU32(f, 20, 0xFFFFFFF0u); }},
        {"an entry length past the end", [](std::vector<uint8_t>& f) { DataFile_PutU32(f, DataFile_U32(f, 20), 1u << 30); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        c.damage(file);
        EXPECT_FALSE(AudioGroupFile_Check(file.data(), file.size(), &tag, &size, &why)) << c.name;
    }
}

TEST_F(SoundDataTest, GroupsLoadFromTheirFilesAndReportWhenLoaded)
{
    Start();
    // Group 0 loads with the game data; its load is reported like any other.
    EXPECT_EQ(Call("audio_group_is_loaded", {Num(0)}).val, 1.0);
    EXPECT_EQ(Call("audio_group_load_progress", {Num(0)}).val, 100.0);
    // Both calls return 0 and log nothing: group 0 is already loaded, and group 2 doesn't exist,
    // as the project has groups 0 and 1 only.
    EXPECT_EQ(Call("audio_group_load", {Num(0)}).val, 0.0);
    EXPECT_EQ(Call("audio_group_load", {Num(2)}).val, 0.0);
    EXPECT_EQ(RuntimeTest::Logged.find("audio_group_load()"), std::string::npos);
    EXPECT_EQ(Text(Call("audio_group_name", {Num(1)})), "audiogroup_fx");
    Call("audio_group_get_assets", {Num(1)});
    ASSERT_EQ(result_.Kind(), KIND_ARRAY);

    // A sound of an unloaded group does not play.
    EXPECT_EQ(Call("audio_play_sound", {Sound(2), Num(0), Num(0)}).val, -1.0);

    ASSERT_EQ(Call("audio_group_load", {Num(1)}).val, 1.0);
    // No frame runs between the two calls, so the group is still loading and the second request is
    // refused with a log line.
    EXPECT_EQ(Call("audio_group_load", {Num(1)}).val, 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("audio_group_load() -> Group 'audiogroup_fx' is currently loading"),
              std::string::npos)
        << RuntimeTest::Logged;
    ASSERT_TRUE(Frames([&] {
        // Matching on the kind alone could stop at the report for group 0. The id is compared as
        // text because RecordSoundEvent stores each value as a string.
        for (const SoundEvent& e : SoundEvents())
            if (e.kind == 72 && e.entries.at("group_id") == "1") return true;
        return false;
    }));
    // FindEvent returns the first event of this kind, which may belong to either group; the type
    // checked is the same for both.
    const SoundEvent* loaded = FindEvent(72);
    EXPECT_EQ(loaded->entries.at("type"), "audiogroup_load");
    EXPECT_EQ(Call("audio_group_is_loaded", {Num(1)}).val, 1.0);
    EXPECT_GE(Call("audio_play_sound", {Sound(2), Num(0), Num(0)}).val, 400001.0);

    // Unloading, then loading again reads the file again.
    EXPECT_EQ(Call("audio_group_unload", {Num(1)}).val, 1.0);
    // Unloading finishes over later frames, so the test waits for state 0 before it asks for the
    // group again.
    ASSERT_TRUE(Frames([&] {
        int32_t state = -1;
        return ZQAL_GroupGetState(1, &state) == ZQAL_RESULT_OK && state == 0;
    }));
    EXPECT_EQ(Call("audio_group_load", {Num(1)}).val, 1.0);
}

TEST_F(SoundDataTest, GroupFilesThatCannotBeUsedLeaveTheGroupUnloaded)
{
    Start();
    struct Case {
        const char* name;
        std::string contents; // empty: no file
        std::string line;
    };
    std::vector<uint8_t> wrong = AudioGroupFile_Build({SoundWav(80)});
    std::memcpy(wrong.data() + 8, "SOND", 4);
    std::vector<uint8_t> empty = AudioGroupFile_Build({SoundWav(80)});
    DataFile_PutU32(empty, 12, 0);
    // The id in the message is the tag read as a little-endian number: "SOND" is 53 4f 4e 44 in
    // bytes, hence 444e4f53. The truncated file needs its explicit length of 12, because the
    // literal contains zero bytes; it ends before the size field, which is reported as 0.
    const Case cases[] = {
        {"missing", "", "Failed to load audiogroup1.dat\n"},
        {"another chunk", std::string(wrong.begin(), wrong.end()),
         "Format error loading audiogroup1.dat, id=444e4f53, size=" },
        {"size 0", std::string(empty.begin(), empty.end()), "Format error loading audiogroup1.dat, id=4f445541, size=00000000\n"},
        {"truncated", std::string("FORM\0\0\0\0AUDO", 12), "Format error loading audiogroup1.dat, id=4f445541, size=00000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file written by Start or by the previous case, so that the "missing" case
        // really finds none.
        std::filesystem::remove(areas_.bundle.File("audiogroup1.dat"));
        if (!c.contents.empty()) areas_.bundle.Write("audiogroup1.dat", c.contents);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        // Capturing is restarted just before the call and again after reading it, so out holds
        // this case's output only and the next round has a capture to end.
        const bool started = Call("audio_group_load", {Num(1)}).val != 0.0;
        const std::string out = ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        // A file with bad contents still counts as started; only a missing file makes the call
        // return 0.
        EXPECT_EQ(started, !c.contents.empty());
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // Later cases load the same group again, so a failed load must also leave it able to
        // start.
        EXPECT_FALSE(Audio_GroupIsLoaded(1));
        Audio_Tick();
    }
}

} // namespace

namespace {

TEST_F(SoundDataTest, TheGameOptionsTurnThrowOnErrorOffAndLyingIndicesPlayNothing)
{
    GameDataProject project = SoundProject();
    // Bit 33 lies beyond 32 bits, so the shift needs a 64-bit operand.
    project.options = OptionsChunkInfo{uint64_t{1} << 33, {}};
    // A group and a data index that name nothing.
    project.sounds->push_back({true, "snd_lost", 101, "", 1.0f, 0x7FFFFFF0, 999999, 0.1f});
    std::string error;
    // The added sound takes index 4. Its data index 999999 is far beyond the single data entry,
    // yet reading the chunks must succeed.
    ASSERT_TRUE(Load(project, &error)) << error;
    EXPECT_FALSE(Audio_GetThrowOnError());
    Audio_Init();
    RuntimeTest::Logged.clear();
    // With throwing off, the same error goes to the log instead, which was cleared after start-up.
    EXPECT_EQ(Error("audio_emitter_free", {Num(5)}), "<not thrown>");
    EXPECT_NE(RuntimeTest::Logged.find("Error: Index did not map to an existing audio emitter"), std::string::npos);
    EXPECT_EQ(Call("audio_play_sound", {Sound(4), Num(0), Num(0)}).val, -1.0);
    // The group number comes back as it was stored, even though no such group exists.
    EXPECT_EQ(Call("audio_sound_get_audio_group", {Num(4)}).v32, 0x7FFFFFF0);

    // Resetting the options brings back the default, which is to throw.
    OPTN_Reset();
    EXPECT_TRUE(Audio_GetThrowOnError());
}

} // namespace
