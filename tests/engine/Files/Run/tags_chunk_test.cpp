// The asset-tag chunk: what the builder writes is what the reader and the
// tag built-ins give back, and corrupt chunks are refused with the chunk
// and the offset named.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Tags/Tag_Functions.h"
#include "engine/Files/Tags/Tags.h"
#include "engine/Files/Tags/Tags_Load.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Run/datafile_test_support.h"
#include "tests/support/FakeAssetTables.h"

namespace {

using fake_assets::Names;
using fake_assets::Table;

// Each entry holds a kind, an asset index and its tags. Object 0 has two entries that must merge,
// and object 5 lies past the three object names the fixture sets up, so its tag is in the file but
// must never reach a script.
GameDataProject TaggedProject()
{
    GameDataProject project = DataFile_FullProject();
    project.tags = std::vector<TagChunkEntry>{
        {AssetKind_Object, 0, {"type:ground", "col:round"}},
        {AssetKind_Object, 2, {"type:ground"}},
        {AssetKind_Room, 1, {"vertical_level", "insideflip"}},
        {AssetKind_Object, 0, {"triggers_power_bounce", "type:ground"}}, // a second entry, a repeated tag
        {AssetKind_Object, 5, {"type:ground"}},                           // an asset that does not exist
        {AssetKind_Object, 1, {"\xE0\xA4\x95\xE0\xA4\xBE"}},                // compared byte for byte
    };
    return project;
}

// Puts small name tables of its own under the tag built-ins, three objects and two rooms, so that
// names, indices and missing assets can be checked against known data.
class TagsChunkTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
        // With true the reader is also called for a file that has no TAGS chunk, as the dispatch
        // tests in form_test.cpp show.
        ChunkTable_Register("TAGS", TAGS_Load, true);
        // Made before Names and the registered tables change and released in TearDown, so its
        // lifetime spans every change to them.
        saved_ = std::make_unique<fake_assets::SavedTables>();
        Names[AssetKind_Object] = {"obj_a", "obj_b", "obj_c"};
        Names[AssetKind_Room] = {"rm_a", "rm_b"};
        Asset_RegisterTable(AssetKind_Object, Table<AssetKind_Object>());
        Asset_RegisterTable(AssetKind_Room, Table<AssetKind_Room>());
        TagFunctions_Register();
        ErrorSuppressed = false;
    }
    void TearDown() override
    {
        Tags_Clear();
        saved_.reset();
        result_.Free();
        DataFileTest::TearDown();
    }

    static RValue Str(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_MakeString(&v, text);
        return v;
    }
    // Packs the kind into the upper 32 bits and the index into the lower. For kind 3 and index 0
    // the value is 0x0100000300000000. Going through uint32_t keeps a negative index from
    // spreading its sign bits over the kind.
    static RValue AssetRef(int32_t kind, int32_t index)
    {
        RValue v = RuntimeTest::Undefined();
        v.kind = KIND_REF;
        v.v64 = static_cast<int64_t>(static_cast<uint64_t>(0x1000000 + kind) << 32 | static_cast<uint32_t>(index));
        return v;
    }
    // Finds a built-in by name and runs it. The arguments are taken over and freed here, so
    // callers must not free them. The returned reference is to result_, which the next Call
    // overwrites, so read it before calling again.
    RValue& Call(const char* name, std::vector<RValue> args)
    {
        int32_t id = -1;
        // The ASSERT_ macros work only in functions returning void, so a missing built-in is
        // recorded with EXPECT_ here.
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        // These point at the elements of args, so the vector must not grow or shrink until the
        // call is over.
        std::vector<RValue*> pointers;
        for (RValue& a : args) pointers.push_back(&a);
        // Freed also when the built-in throws its argument error.
        struct FreeArgs {
            std::vector<RValue>& args;
            ~FreeArgs()
            {
                for (RValue& a : args) a.Free();
            }
        } freeArgs{args};
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(args.size()), id, pointers.data());
        return result_;
    }
    // Even an empty answer has to be an array. The loop tests the kind again because EXPECT_EQ
    // does not stop the function, and pArray must not be followed for another kind.
    std::vector<std::string> Texts(std::vector<RValue> args)
    {
        std::vector<std::string> out;
        const RValue& r = Call("asset_get_tags", std::move(args));
        EXPECT_EQ(r.Kind(), KIND_ARRAY);
        for (int32_t i = 0; r.Kind() == KIND_ARRAY && i < r.pArray->length; ++i) {
            out.push_back(RValueString::Text(r.pArray->elements[i].pStr));
        }
        return out;
    }
    std::vector<int32_t> Ids(std::vector<RValue> args)
    {
        std::vector<int32_t> out;
        const RValue& r = Call("tag_get_asset_ids", std::move(args));
        EXPECT_EQ(r.Kind(), KIND_ARRAY);
        for (int32_t i = 0; r.Kind() == KIND_ARRAY && i < r.pArray->length; ++i) {
            EXPECT_EQ(r.pArray->elements[i].Kind(), KIND_REF);
            // The index is read from v32, matching the lower half that AssetRef fills. Only
            // KIND_REF is checked, not which asset kind the reference names.
            out.push_back(r.pArray->elements[i].v32);
        }
        return out;
    }

    std::unique_ptr<fake_assets::SavedTables> saved_;
    RValue result_ = RuntimeTest::Undefined();
};

TEST_F(TagsChunkTest, TagsRoundTripThroughTheBuilderAndTheBuiltins)
{
    std::string error;
    ASSERT_TRUE(Load(GameDataProject_Build(TaggedProject()), &error)) << error;

    using Strings = std::vector<std::string>;
    // Both entries of object 0 are merged in file order, and the repeated "type:ground" is kept
    // once.
    EXPECT_EQ(Texts({Str("obj_a")}), (Strings{"type:ground", "col:round", "triggers_power_bounce"}));
    // A bare number does not say what it indexes, so the kind follows it. A name or a reference
    // does without.
    EXPECT_EQ(Texts({RuntimeTest::Real(1), RuntimeTest::Real(AssetKind_Room)}), (Strings{"vertical_level", "insideflip"}));
    EXPECT_EQ(Texts({AssetRef(AssetKind_Room, 0)}), Strings{});
    EXPECT_EQ(Texts({Str("obj_b")}), Strings{"\xE0\xA4\x95\xE0\xA4\xBE"});
    // An unknown name gives an empty array and raises no error.
    EXPECT_EQ(Texts({Str("no_such_asset")}), Strings{});

    // Object 5 carries the tag in the file too, but has no name in the table and is left out.
    EXPECT_EQ(Ids({Str("type:ground"), RuntimeTest::Real(AssetKind_Object)}), (std::vector<int32_t>{0, 2}));
    // Tags are compared with regard to case.
    EXPECT_EQ(Ids({Str("TYPE:GROUND"), RuntimeTest::Real(AssetKind_Object)}), std::vector<int32_t>{});
    EXPECT_EQ(Ids({Str("type:ground"), RuntimeTest::Real(AssetKind_Room)}), std::vector<int32_t>{});
    {
        // An array of tags lists each asset once.
        RValue tags = RuntimeTest::Undefined();
        // Object 0 has both tags and would be listed twice if the matches for each tag were simply
        // joined.
        RValueArray* array = ArrayValue_New(&tags, 2);
        RValue_MakeString(&array->elements[0], "col:round");
        RValue_MakeString(&array->elements[1], "type:ground");
        EXPECT_EQ(Ids({tags, RuntimeTest::Real(AssetKind_Object)}), (std::vector<int32_t>{0, 2}));
    }

    // The answer must be of the boolean kind, whose value is held as a number in val.
    auto has = [&](std::vector<RValue> args) {
        const RValue& r = Call("asset_has_tags", std::move(args));
        EXPECT_EQ(r.Kind(), KIND_BOOL);
        return r.val != 0.0;
    };
    EXPECT_TRUE(has({AssetRef(AssetKind_Object, 0), Str("col:round")}));
    EXPECT_FALSE(has({AssetRef(AssetKind_Object, 2), Str("col:round")}));
    EXPECT_TRUE(has({RuntimeTest::Real(1), Str("insideflip"), RuntimeTest::Real(AssetKind_Room)}));
    // The tag is in the chunk, but the asset does not exist, so the answer is false.
    EXPECT_FALSE(has({RuntimeTest::Real(5), Str("type:ground"), RuntimeTest::Real(AssetKind_Object)}));

    // The asset goes away: its tags are no longer handed out.
    Names[AssetKind_Object][2] = "";
    // Nothing is loaded again after the name is blanked, so the built-in has to check the name
    // table at each query and not only when the chunk is read.
    EXPECT_EQ(Ids({Str("type:ground"), RuntimeTest::Real(AssetKind_Object)}), std::vector<int32_t>{0});
}

TEST_F(TagsChunkTest, TagBuiltinsReportTheirArgumentErrors)
{
    std::string error;
    ASSERT_TRUE(Load(GameDataProject_Build(TaggedProject()), &error)) << error;
    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"asset_get_tags", [&] { Call("asset_get_tags", {}); }, "asset_get_tags() - wrong number of arguments"},
        {"asset_get_tags", [&] { Call("asset_get_tags", {RuntimeTest::Real(0)}); },
         "asset_get_tags() - asset type argument is required for numeric asset indexes"},
        {"asset_get_tags", [&] { Call("asset_get_tags", {Str("obj_a"), RuntimeTest::Real(AssetKind_Room)}); },
         "asset_get_tags() - asset type 3 does not match the type of asset obj_a"},
        {"asset_has_tags", [&] { Call("asset_has_tags", {Str("obj_a")}); },
         "asset_has_tags() - wrong number of arguments"},
        {"tag_get_asset_ids", [&] { Call("tag_get_asset_ids", {Str("x")}); },
         "tag_get_asset_ids() - wrong number of arguments"},
    };
    // ErrorOf runs the call and hands back its error text, compared here as a whole. The mismatch
    // row names type 3 because it passes AssetKind_Room with the name of an object.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(RuntimeTest::ErrorOf(row.call), row.message);
    }
}

TEST_F(TagsChunkTest, CorruptChunksAreRefusedWithTheirOffset)
{
    const std::vector<uint8_t> good = GameDataProject_Build(TaggedProject());
    struct Row {
        const char* what;
        std::function<void(std::vector<uint8_t>&, const FormChunk&)> corrupt;
        const char* expected;
    };
    // The rows rely on the chunk's layout: the entry count at payload offset 0, then the first
    // entry's kind at 4, index at 8, tag count at 12 and first text offset at 16. Index 0x80000000
    // is one past the largest signed 32-bit value and is reported unsigned, as 2147483648.
    const Row rows[] = {
        {"lying entry count", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset, 1000); },
         "entries do not fit"},
        {"kind 14", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 4, 14); }, "asset kind 14"},
        {"kind 12", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 4, 12); }, "asset kind 12"},
        {"index 2^31", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 8, 0x80000000u); },
         "asset index 2147483648"},
        {"lying tag count", [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 12, 0x40000000u); },
         "tags in"},
        {"text offset past the end",
         [](auto& b, const FormChunk& c) { DataFile_PutU32(b, c.offset + 16, static_cast<uint32_t>(b.size() + 8)); },
         "tag offset"},
        {"truncated", [](auto&, const FormChunk&) {}, "no entry count"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DataFile_ResetState();
        // Registered after the reset, so a row does not depend on a registration surviving it.
        ChunkTable_Register("TAGS", TAGS_Load, true);
        std::vector<uint8_t> bytes = good;
        FormIndex index;
        std::string error;
        // The walk runs on the intact bytes to find the chunk; the damage comes after it.
        ASSERT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk tags = *index.Find("TAGS");
        row.corrupt(bytes, tags);
        if (std::string(row.what) == "truncated") {
            // A cut chunk would cut the file's walk too: the reader gets it alone.
            FormChunk cut = tags;
            cut.payload = bytes.data() + tags.offset;
            // Three bytes cannot hold the 4-byte entry count.
            cut.size = 3;
            EXPECT_FALSE(TAGS_Load(cut, &error));
        } else {
            EXPECT_FALSE(Load(bytes, &error));
        }
        // This wording is the reader's own. Form_Walk writes the tag in quotes after the word
        // "chunk", so a failure in the walk would not pass for one in the reader.
        EXPECT_NE(error.find("TAGS chunk at offset"), std::string::npos) << error;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        EXPECT_EQ(Tags_Of(AssetKind_Object, 0), nullptr) << "nothing of a refused chunk stays";
    }
}

} // namespace
