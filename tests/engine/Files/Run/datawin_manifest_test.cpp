// The readable project form: a JSON manifest and asset files become a
// data.win that the runner's readers load.

#include <unistd.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Run/Run_Instance.h"
#include "tests/engine/Files/Run/datafile_test_support.h"
#include "tests/support/VorbisFixture.h"
#include "tools/datawin/Manifest.h"

namespace {

// References name the instruction word, and the operand bound is the word after it: [0, 0] binds
// word 1 of unit_inline and the function's [0, 2] binds word 3. Reordering the code entries or
// their words therefore means changing refs too. The usage mask is a hex string because a JSON
// number read as a double has only 53 bits of precision and would lose its low bits.
const char* const kManifest = R"({
  "general": {
    "version": 17, "debug_disabled": true,
    "game_name": "Manifested", "display_name": "Manifested Game", "project_name": "manifested",
    "game_id": 9, "info_flags": 8192, "fps": 59.5,
    "last_instance_id": 100007, "last_tile_id": 10000003,
    "usage_mask": "0x8000000000000004", "room_order": [1, 0]
  },
  "options": {
    "flags": ["array_copy_on_write", "loose_number_parsing", 21],
    "values": {"@@DrawColour": "65280", "@@VersionMinor": "3"}
  },
  "extensions": [
    null,
    {"folder": "Zoquin", "name": "pkg", "version": "1.0.0", "files": [], "options": [{"name": "o", "value": "v"}]}
  ],
  "scripts": [{"name": "scr_one", "code": 0}, null, {"name": "scr_ctor", "code": 1, "constructor": true}],
  "global_init": [1],
  "game_end": [2, 0],
  "code": [
    {"name": "unit_inline", "locals": 1, "arguments": 2, "arg_flags": 1,
     "words": [1, "0xA0000000", 3, "0x00000000"]},
    {"name": "unit_file", "words_file": "unit_file.bin"},
    {"name": "unit_asm",
     "asm": "push.v self.lh_manifest_var\ncall.i lh_datafile_test_fn, 0\npush.s \"asm text\"\nexit.i"}
  ],
  "variables": {"global_count": 1, "instance_count": 4, "entries": [
    {"name": "lh_manifest_var", "instance_kind": -1, "id": 0, "refs": [[0, 0], [1, 0]]}
  ]},
  "functions": [{"name": "lh_datafile_test_fn", "refs": [[0, 2]]}],
  "strings": ["extra text"]
})";

// Gives each test an empty folder that holds just unit_file.bin, the file kManifest names. Tests
// write their own manifest.json, which TearDown removes; a test that adds other files has to
// delete them itself, or the folder is not empty and stays behind.
class ManifestTest : public DataFileTest {
protected:
    void SetUp() override
    {
        // The base class clears the loaders' state first; the function registered next is outside
        // that reset.
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
        // CTest runs each test in its own process at the same time: one folder
        // per process keeps them from removing each other's files.
        folder = ::testing::TempDir() + "/lh_manifest_test_" + std::to_string(::getpid());
        // A folder left by an earlier process with the same id would make mkdir fail. The files go
        // first because remove takes a directory only when it is empty, and results are ignored
        // since normally nothing is there.
        std::remove((folder + "/unit_file.bin").c_str());
        std::remove((folder + "/manifest.json").c_str());
        std::remove(folder.c_str());
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        // Two little-endian words: an instruction and its operand (flags 0xC).
        const uint8_t words[] = {7, 0, 0, 0, 0, 0, 0, 0xC0};
        WriteText(folder + "/unit_file.bin", std::string(reinterpret_cast<const char*>(words), sizeof words));
    }

    void TearDown() override
    {
        std::remove((folder + "/unit_file.bin").c_str());
        std::remove((folder + "/manifest.json").c_str());
        std::remove(folder.c_str());
        // The base reset comes last and runs even when SetUp or the test body stopped at a failed
        // ASSERT.
        DataFileTest::TearDown();
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        // Binary mode and the explicit size keep zero bytes and line ends as they are, which the
        // word and sound files depend on. An existing file is replaced.
        FILE* f = std::fopen(path.c_str(), "wb");
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but
        // carries on.
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    std::string folder;
};

TEST_F(ManifestTest, ProjectFolderBuildsIntoDataTheReadersLoad)
{
    WriteText(folder + "/manifest.json", kManifest);
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Load(folder, &project, &error)) << error;
    const std::vector<uint8_t> bytes = GameDataProject_Build(project);
    GameDataProject again;
    // The first load was given the folder, this one the path of the manifest itself; both must
    // give the same project, and building must not depend on anything that varies between runs.
    ASSERT_TRUE(Manifest_Load(folder + "/manifest.json", &again, &error)) << error;
    EXPECT_EQ(bytes, GameDataProject_Build(again)) << "builds must be byte-identical";

    ASSERT_TRUE(Load(bytes, &error)) << error;
    const Gen8Header& h = GEN8_Get();
    EXPECT_EQ(h.flags, 1);
    EXPECT_EQ(h.displayName, "Manifested Game");
    // 59.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(h.fps, 59.5);
    EXPECT_EQ(h.usageMask, 0x8000000000000004ull);
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(GetSavePrePend()[0] != '\0', true);
    // Option flags can be given by name or by bit number, as the plain 21 in the manifest shows.
    // "loose_number_parsing" is checked through its opposite, the strict setting being off.
    EXPECT_TRUE(GameOptions_ArrayCopyOnWrite());
    EXPECT_FALSE(GameOptions_StrictNumberParsing());
    EXPECT_TRUE(GameOptions_AllErrorsFatal());
    EXPECT_STREQ(OPTN_FindValue("@@VersionMinor"), "3");
    EXPECT_EQ(VARI_Get().instanceVariableCount, 4);

    // The three chunks of other readers are there, in order, for them.
    const FormIndex& form = Form_Current();
    // The whole list is compared, so a missing, additional or moved chunk fails. Sections that the
    // manifest leaves out, such as sounds or tilesets, add no tag.
    std::vector<std::string> tags;
    for (const FormChunk& chunk : form.chunks) tags.emplace_back(chunk.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"GEN8", "OPTN", "EXTN", "SCPT", "GLOB", "CODE", "QVEN", "VARI", "FUNC",
                                              "STRG"}));
    EXPECT_EQ(GameEnd_Codes(), (std::vector<int32_t>{2, 0}));
    // DataFile_ResetState does not touch these codes, so they are emptied here to keep them from
    // reaching a later test in the same process.
    GameEnd_SetCodes({});

    CodeEntryInfo inlineUnit{};
    CodeEntryInfo fileUnit{};
    ASSERT_TRUE(Code_GetEntry(0, &inlineUnit));
    ASSERT_TRUE(Code_GetEntry(1, &fileUnit));
    EXPECT_EQ(inlineUnit.locals, 1);
    // The argument count sits in the low bits and arg_flags starts at bit 13: 2 arguments with
    // flags 1 give 2 + 8192 = 8194.
    EXPECT_EQ(inlineUnit.argField, 2 | 1 << 13);
    const auto slot = static_cast<uint32_t>(Code_Variable_Find("lh_manifest_var"));
    // Loading puts the variable's runtime slot into the operand and keeps the top bits from the
    // manifest, 0xA here and 0xC for the unit read from a file. A function operand, checked below,
    // is the plain id.
    EXPECT_EQ(inlineUnit.words[1], 0xA0000000u | slot);
    EXPECT_EQ(fileUnit.words[0], 7u);
    EXPECT_EQ(fileUnit.words[1], 0xC0000000u | slot);
    int32_t id = -1;
    ASSERT_TRUE(Function_Find(DataFile_TestFunction, &id));
    EXPECT_EQ(inlineUnit.words[3], static_cast<uint32_t>(id));

    // Assembled: the names and the text join the tables and are bound.
    CodeEntryInfo asmUnit{};
    ASSERT_TRUE(Code_GetEntry(2, &asmUnit));
    // Three instructions of two words and the one-word exit.i make 7 words, 28 bytes. The check is
    // fatal because words up to index 5 are read next.
    ASSERT_EQ(asmUnit.length, 28);
    EXPECT_EQ(asmUnit.words[1], 0xA0000000u | slot);
    EXPECT_EQ(asmUnit.words[3], static_cast<uint32_t>(id));
    // Word 5 is the operand of push.s, an index into the string table. The manifest lists only
    // "extra text", so the assembler has to add this string itself.
    EXPECT_STREQ(STRG_Get(static_cast<int32_t>(asmUnit.words[5])), "asm text");
}

TEST_F(ManifestTest, MistakesAreNamedWithTheirPlace)
{
    const struct {
        const char* manifest;
        const char* expected;
    } cases[] = {
        {"{", "manifest line 1:"},
        {"{\n\"general\": {},\n}", "manifest line 3:"},
        {"{}", "general: missing"},
        {R"({"general": {}, "extra": 1})", "extra: unknown key"},
        {R"({"general": {"versoin": 17}})", "general.versoin: unknown key"},
        {R"({"general": {"version": 300}})", "general.version: 300 is outside 1 .. 255"},
        {R"({"general": {"game_name": 5}})", "general.game_name: expected a string"},
        {R"({"general": {"usage_mask": "0xZZ"}})", "general.usage_mask: \"0xZZ\" is not hexadecimal"},
        {R"({"general": {"room_order": [0, "x"]}})", "general.room_order[1]: expected a number or a \"0x\""},
        {R"({"general": {}, "options": {"flags": ["fast"]}})", "options.flags[0]: unknown option \"fast\""},
        {R"({"general": {}, "options": {"flags": [64]}})", "options.flags[0]: 64 is outside 0 .. 63"},
        {R"({"general": {}, "code": [{"words_file": "missing.bin"}]})", "code[0].words_file: cannot open"},
        {R"({"general": {}, "code": [{"words": [1], "words_file": "x"}]})",
         "code[0]: give one of words, words_file, asm and asm_file"},
        {R"({"general": {}, "code": [{"name": "u", "asm": "exit.i\npush.i.e"}]})",
         "code[0].asm: line 2, column 9: expected a word or number"},
        {R"({"general": {}, "code": [{"name": "u", "asm": ".code other\nexit.i"}]})",
         "code[0].asm: the text of a code entry is that one unit"},
        {R"({"general": {"version": 14}, "code": [{"name": "u", "asm": "push.v self.x\nexit.i"}]})",
         "code[0].asm: bytecode below format version 15 cannot name variables"},
        {R"({"general": {}, "code": [{"words": [4294967296]}]})", "code[0].words[0]: 4294967296 is outside"},
        {R"({"general": {}, "variables": {"entries": [{"refs": [[0]]}]}})",
         "variables.entries[0].refs[0]: expected [code unit, word index]"},
        {R"({"general": {}, "scripts": [{"name": "s", "code": 1, "source": "x"}]})",
         "scripts[0]: a script has either a code index or a source text"},
        {R"({"general": {}, "functions": [{"refs": []}]})", "functions[0].name: a function needs a name"},
        {R"({"general": {}, "tilesets": [{"tile_count": 2, "frames_per_tile": 2, "frames": [0]}]})",
         "tilesets[0].frames: expected tile_count x frames_per_tile entries"},
        {R"({"general": {}, "tilesets": [{"tile_count": -1}]})", "tilesets[0].tile_count: -1 is outside"},
        {R"({"general": {}, "effects": [{"description": {}}]})", "effects[0].name: an effect needs a name"},
        {R"({"general": {}, "effects": [{"name": "_e"}]})", "effects[0].description: missing"},
        {R"({"general": {}, "effects": [{"name": "_e", "description": 5}]})",
         "effects[0].description: expected a string"},
    };
    for (const auto& c : cases) {
        // All cases share the checks below, so the trace is what tells which manifest failed.
        SCOPED_TRACE(c.manifest);
        GameDataProject project;
        std::string error;
        EXPECT_FALSE(Manifest_Parse(c.manifest, folder, &project, &error));
        // Searching for a part of the message lets it carry further detail, such as the allowed
        // range, after the expected text.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A description given as an object is written compactly with its keys in the order of the
// manifest, not sorted: "type" stays ahead of "parameters". One given as a string is kept
// character for character, including the spaces after its colons.
TEST_F(ManifestTest, EffectDescriptionsAreWrittenAsTheirJsonText)
{
    const char* manifest = R"({"general": {}, "effects": [
        {"name": "_filter_invert", "description": {"name": "_filter_invert", "type": "filter",
                                                   "parameters": [{"name": "g_Amount", "type": "float"}]}},
        {"name": "_effect_rain", "description": "{\"type\": \"effect\", \"scriptname\": \"rain\"}"}
    ]})";
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Parse(manifest, folder, &project, &error)) << error;
    // Dereferencing an empty optional is undefined, so the test must stop here if the section was
    // not filled in.
    ASSERT_TRUE(project.effects.has_value());
    ASSERT_EQ(project.effects->size(), 2u);
    EXPECT_EQ((*project.effects)[0].name, "_filter_invert");
    EXPECT_EQ((*project.effects)[0].description,
              R"({"name":"_filter_invert","type":"filter","parameters":[{"name":"g_Amount","type":"float"}]})");
    EXPECT_EQ((*project.effects)[1].description, R"({"type": "effect", "scriptname": "rain"})");
}

TEST_F(ManifestTest, FaultsTheBuilderFindsAreErrorsNotBadFiles)
{
    // Parses, but a reference names a word without an operand after it.
    const char* manifest = R"({"general": {}, "code": [{"words": [1]}],
        "variables": {"entries": [{"name": "v", "refs": [[0, 0]]}]}})";
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Parse(manifest, folder, &project, &error)) << error;
    // The unit has the single word 0, so the operand of reference [0, 0] would be word 1, past its
    // end. Parsing accepts this; only the build compares references with the code.
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);

    // A tile set's texture-page entry must exist.
    ASSERT_TRUE(Manifest_Parse(R"({"general": {}, "tilesets": [{"texture_entry": 3}]})", folder, &project, &error))
        << error;
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
}

TEST_F(ManifestTest, TileSetsWithoutAFrameTableShowEachTileInEveryFrame)
{
    const char* manifest = R"({"general": {}, "tilesets": [
        {"name": "ts", "tile_width": 8, "tile_height": 4, "tile_count": 3, "frames_per_tile": 2, "sprite": 5},
        {"name": "old", "version": 1}]})";
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Parse(manifest, folder, &project, &error)) << error;
    ASSERT_TRUE(project.tileSets.has_value());
    ASSERT_EQ(project.tileSets->size(), 2u);
    const BackgroundChunkTileSet& ts = (*project.tileSets)[0];
    // Each tile fills frames_per_tile entries in a row with its own index: 3 tiles of 2 frames
    // give 6 entries, entry 4 being 4 / 2 = tile 2.
    EXPECT_EQ(ts.frames, (std::vector<uint32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(ts.sprite, 5);
    EXPECT_EQ(ts.tileHeight, 4);
    // A tile set carries its own version, separate from the one in "general".
    EXPECT_EQ((*project.tileSets)[1].version, 1);
}

} // namespace

namespace {

// A RIFF/WAVE header and data of `bytes` bytes at a byte rate of 16,000.
std::string WavFile(uint32_t bytes)
{
    std::string f = "RIFF____WAVEfmt ";
    // Values are appended in the byte order of the machine, which has to be little-endian for a
    // valid WAVE file.
    auto u32 = [&](uint32_t v) { f.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.append(reinterpret_cast<const char*>(&v), 2); };
    // The format block is 16 bytes of plain PCM: one channel, 8000 samples a second, 2 bytes a
    // sample of 16 bits. The byte rate follows as 8000 x 2 = 16000 and must change with them.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    f += "data";
    u32(bytes);
    f.append(bytes, '\0');
    return f;
}

// Half a second of Ogg Vorbis at 8000 Hz (the builder decodes every Ogg
// sound, so the file is a real one): its last page ends at sample 4000.
std::string OggFile()
{
    const std::vector<uint8_t> bytes = VorbisFixture_Encode(VorbisFixture_Sine(4000, 1, 8000), 1, 8000);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// Covers where sound data ends up: in the main data, in a file beside it, or in the file of an
// audio group. Without a "kind", a.wav gets 101 and b.ogg gets 102.
TEST_F(ManifestTest, SoundsAreMeasuredAndTheirDataPlacedByGroup)
{
    WriteText(folder + "/a.wav", WavFile(8000));
    WriteText(folder + "/b.ogg", OggFile());
    WriteText(folder + "/manifest.json", R"({
      "general": {"version": 17},
      "audio_groups": [{"name": "audiogroup_default"}, {"name": "fx", "file": "fx.dat"}],
      "sounds": [
        {"name": "in_memory", "file": "a.wav", "gain": 0.5},
        null,
        {"name": "streamed", "file": "a.wav", "kind": 100},
        {"name": "grouped", "file": "b.ogg", "group": 1},
        {"name": "nothing", "kind": 104}
      ]})");
    GameDataProject project;
    std::string error;
    const bool loaded = Manifest_Load(folder, &project, &error);
    // TearDown does not know these two files, so they go before the first ASSERT that could end
    // the test. The checks below need only what the project already holds.
    std::remove((folder + "/a.wav").c_str());
    std::remove((folder + "/b.ogg").c_str());
    ASSERT_TRUE(loaded) << error;
    const std::vector<SoundChunkSound>& s = *project.sounds;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].kind, 101u);
    // 8000 data bytes at 16000 bytes a second last 0.5 seconds.
    EXPECT_FLOAT_EQ(s[0].duration, 0.5f);
    EXPECT_EQ(s[0].dataIndex, 0);
    EXPECT_FALSE(s[1].present);
    EXPECT_EQ(s[2].fileName, "a.wav");
    // The streamed sound stays a separate file, found by name, and so has no index into the audio
    // data.
    EXPECT_EQ(s[2].dataIndex, -1);
    EXPECT_EQ(s[3].kind, 102u);
    EXPECT_FLOAT_EQ(s[3].duration, 0.5f);
    // Indexes count from zero within each group, so this sound and "in_memory" both have 0 without
    // sharing data.
    EXPECT_EQ(s[3].dataIndex, 0);
    // Only "in_memory" lands here; "grouped" goes into fx.dat, and "nothing" names no file.
    ASSERT_EQ(project.audioData->size(), 1u);
    ASSERT_EQ(project.sideFiles.size(), 2u);
    EXPECT_EQ(project.sideFiles[0].first, "a.wav");
    EXPECT_EQ(project.sideFiles[1].first, "fx.dat");
    // The first eight bytes of the group file come before its chunk tag, which fills bytes 8 to
    // 11.
    EXPECT_EQ(std::string(project.sideFiles[1].second.begin() + 8, project.sideFiles[1].second.begin() + 12), "AUDO");

    // Group files are plain names beside the game data.
    WriteText(folder + "/manifest.json",
              R"({"general": {"version": 17}, "audio_groups": [{"name": "a"}, {"name": "b", "file": "../b.dat"}]})");
    // The "../" makes the name a path, which is refused with the index of the group at fault.
    EXPECT_FALSE(Manifest_Load(folder, &project, &error));
    EXPECT_NE(error.find("audio_groups[1].file: a group file is a plain file name"), std::string::npos) << error;
}
