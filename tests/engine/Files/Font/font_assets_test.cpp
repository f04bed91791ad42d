// Fonts as assets: the fonts of a data file the builder makes are found by
// name like every other asset, and a font reference keeps its name through
// its text form and through JSON, also for fonts made at run time and for a
// game-data font that comes back after it was deleted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Font/Font_Functions.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Function/String_Functions.h"
#include "engine/Files/Function/Type_Functions.h"
#include "tests/engine/Files/Run/datafile_test_support.h"
#include "tests/support/CallByName.h"

namespace {

// Upper 32 bits of a font reference's 64-bit value. FontIndexOf compares them so that another kind
// of asset with the same index is not taken for a font.
constexpr uint64_t FontRefType = 0x1000006;

RValue AssetText(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

RValue FontRef(int32_t index)
{
    RValue v{};
    Asset_MakeRef(v, AssetKind_Font, index);
    return v;
}

// Smallest font these tests need: one 4x4 glyph 'A' with shift 5. Both fonts get the same
// fontName, so a lookup that matched the face instead of the asset name could not tell index 0
// from index 2.
FontChunkFont NamedFont(const char* name)
{
    FontChunkFont f;
    f.name = name;
    f.fontName = "Face";
    f.glyphs.resize(1);
    f.glyphs[0].ch = 'A';
    f.glyphs[0].w = f.glyphs[0].h = 4;
    f.glyphs[0].shift = 5;
    return f;
}

// Fonts "fnt_title", an empty slot, "fnt_body".
GameDataProject AssetFontsProject()
{
    GameDataProject p;
    p.general.version = 17;
    TextureChunkPage page;
    page.width = page.height = 16;
    // One page and one entry of the same size, because a font record whose page entry offset names
    // no entry is refused on load.
    p.textures = std::vector<TextureChunkPage>{page};
    TexturePageRecord entry;
    entry.width = entry.height = entry.cropWidth = entry.cropHeight = 16;
    entry.untrimmedWidth = entry.untrimmedHeight = 16;
    p.texturePageEntries = std::vector<TexturePageRecord>{entry};
    // The empty slot still counts, so "fnt_body" has index 2 and not 1.
    p.fonts = std::vector<std::optional<FontChunkFont>>{NamedFont("fnt_title"), std::nullopt, NamedFont("fnt_body")};
    return p;
}

class FontAssetsTest : public DataFileTest {
protected:
    // The FONT reader has to be registered before Load, or the chunk would not reach the font
    // table. The function table is emptied first and then filled with just the groups these tests
    // call by name.
    void SetUp() override
    {
        DataFileTest::SetUp();
        ErrorSuppressed = false;
        Font_Init();
        Font_RegisterReader();
        std::string error;
        // A failed load returns from SetUp here; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(Load(GameDataProject_Build(AssetFontsProject()), &error)) << error;
        Function_FreeAll();
        AssetFunctions_Register();
        Font_RegisterBuiltins();
        StringFunctions_Register();
        TypeFunctions_Register();
        Json_RegisterBuiltins();
    }
    void TearDown() override
    {
        Function_FreeAll();
        Font_Shutdown();
        DataFileTest::TearDown();
    }

    // The call's result; a raised error fails the test.
    RValue Result(const char* name, std::vector<RValue> args)
    {
        RValue out{};
        // An empty string means no error was raised. EXPECT is used because gtest's ASSERT macros
        // cannot return from a function that has a result.
        EXPECT_EQ(CallCatchingError(name, std::move(args), &out), "") << name;
        return out;
    }
    std::string TextOf(const char* name, std::vector<RValue> args)
    {
        RValue r = Result(name, std::move(args));
        // The text is copied into a std::string before Free, so it does not depend on the value
        // any more. A result of another kind becomes a marker that shows up readably in the failed
        // comparison.
        std::string text = r.Kind() == KIND_STRING ? RValueString::Text(r.pStr) : "<not a string>";
        r.Free();
        return text;
    }
    // The font index a reference names; -1 for anything else.
    int32_t FontIndexOf(const RValue& v)
    {
        // For font 2 the value is 0x0100000600000002: shifted down by 32 it equals FontRefType,
        // and v32 gives 2.
        if (v.Kind() != KIND_REF || (static_cast<uint64_t>(v.v64) >> 32) != FontRefType) return -1;
        return v.v32;
    }
    // An unknown name makes asset_get_index return a plain -1 and not a reference, which
    // FontIndexOf also turns into -1.
    int32_t Find(const char* name) { return FontIndexOf(Result("asset_get_index", {AssetText(name)})); }
};

TEST_F(FontAssetsTest, EveryFontOfTheDataFileIsFoundByName)
{
    EXPECT_EQ(Find("fnt_title"), 0);
    EXPECT_EQ(Find("fnt_body"), 2);
    EXPECT_EQ(Result("asset_get_type", {AssetText("fnt_body")}).val, AssetKind_Font);
    EXPECT_EQ(Result("asset_get_index", {AssetText("fnt_missing")}).val, -1.0);
    EXPECT_EQ(TextOf("font_get_name", {FontRef(2)}), "fnt_body");
    // A reference to the empty slot raises no error; it gets the placeholder name.
    EXPECT_EQ(TextOf("font_get_name", {FontRef(1)}), "<undefined>");

    RValue kind{};
    kind.InitReal(AssetKind_Font);
    // The ids come back as references in index order, with the gap left out: 0, then 2.
    RValue fonts = Result("asset_get_ids", {kind});
    ASSERT_EQ(fonts.Kind(), KIND_ARRAY);
    ASSERT_EQ(fonts.pArray->Length(), 2) << "the empty slot has no font";
    EXPECT_EQ(FontIndexOf(*fonts.pArray->At(0)), 0);
    EXPECT_EQ(FontIndexOf(*fonts.pArray->At(1)), 2);
    fonts.Free();
}

TEST_F(FontAssetsTest, AFontReferenceKeepsItsNameThroughTextAndJson)
{
    EXPECT_EQ(TextOf("string", {FontRef(2)}), "ref font fnt_body");
    EXPECT_EQ(FontIndexOf(Result("handle_parse", {AssetText("ref font fnt_body")})), 2);

    const std::string json = TextOf("json_stringify", {FontRef(2)});
    EXPECT_EQ(json, "\"@ref font(fnt_body)\"");
    // The JSON text goes back in whole, with its quotes, since the reference is written as a JSON
    // string.
    EXPECT_EQ(FontIndexOf(Result("json_parse", {AssetText(json.c_str())})), 2);
    // Unlike asset_get_index, parsing an unknown name still gives a reference, with index -1.
    // FontIndexOf returns -1 in both cases, so the kind is checked on its own.
    RValue missing = Result("json_parse", {AssetText("\"@ref font(fnt_missing)\"")});
    EXPECT_EQ(missing.Kind(), KIND_REF);
    EXPECT_EQ(missing.v32, -1) << "a name no font has";
}

TEST_F(FontAssetsTest, RunTimeAndRestoredFontsAreFoundByTheirNames)
{
    const int32_t added = Font_AddEmpty(nullptr);
    // The new font goes after the three slots of the data file; the empty slot 1 is not filled.
    // With no name given, its name is built from the index, "__newfont3".
    ASSERT_EQ(added, 3);
    EXPECT_EQ(Find("__newfont3"), 3);
    EXPECT_EQ(TextOf("string", {FontRef(3)}), "ref font __newfont3");

    // A texture group given back restores the game data's font in its slot.
    ASSERT_TRUE(Font_Delete(0));
    EXPECT_EQ(Find("fnt_title"), -1);
    // Restoring has to bring back the name lookup as well as the font, under the same index, so
    // that references made before the deletion name it again.
    ASSERT_TRUE(Font_RestoreOriginal(0));
    EXPECT_EQ(TextOf("font_get_name", {FontRef(0)}), "fnt_title");
    EXPECT_EQ(Find("fnt_title"), 0);
    EXPECT_EQ(TextOf("json_stringify", {FontRef(0)}), "\"@ref font(fnt_title)\"");
}

// The data file the builder makes from the game's content: each of its fonts
// is found under its name.
TEST_F(FontAssetsTest, EveryFontOfTheSampleGameIsFoundByName)
{
    // SetUp has already loaded the small three-slot project. The state is reset and the font table
    // started again before the sample game is loaded; the functions registered in SetUp stay in
    // use.
    DataFile_ResetState();
    Font_Init();
    std::string error;
    ASSERT_TRUE(GameData_LoadFile(LH_MEADOW_DATA, &error)) << error;
    ASSERT_TRUE(Form_Open(&error)) << error;
    ChunkTable_Clear();
    ChunkTable_RegisterRunnerReaders();
    // Registered after ChunkTable_Clear, which would otherwise drop it. Only the FONT chunk is
    // then read.
    Font_RegisterReader();
    ASSERT_TRUE(ChunkTable_Read("FONT", &error)) << error;
    // Without a live font the loop below would pass without checking anything.
    ASSERT_GT(Font_CountLive(), 0) << "the content names fonts";
    for (int32_t i = 0; i < Font_Count(); ++i) {
        if (!Font_Exists(i)) continue;
        // This also requires the live fonts to have different names: a lookup gives one index, so
        // the second of two equal names would fail.
        EXPECT_EQ(Find(Font_GetName(i)), i) << Font_GetName(i);
    }
    EXPECT_EQ(Find("fnt_title"), Font_Find("fnt_title"));
}

} // namespace
