/*
 * Checks how assets are found by name, named by index, listed, tested for existence and turned
 * into references and back. The fixture registers tables and fills Names, the shared strings those
 * tables are expected to reflect, and then announces the change. The tests query that state either
 * directly through the Asset functions or through built-ins run by name with Call. A position in a
 * Names list is the asset's index, and an empty string there stands for an index with no asset.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Function/Function_String.h"
#include "engine/Files/Function/Ref_Exists.h"
#include "engine/Files/Function/Type_Functions.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/FakeAssetTables.h"

namespace {

using RuntimeTest::Real;

using fake_assets::Names;
using fake_assets::Table;

// Registered only so that its names exist as built-ins; the tests look those names up and never
// run it.
void F_Nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}

class AssetFunctionsTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        AssetFunctions_Register();
        StringFunctions_RegisterForTest();
        TypeFunctions_Register();
        // Asset_FindByName is expected to report this name as missing although the function is
        // registered.
        Function_Add("@@hidden_builtin@@", F_Nothing, 0, true);
        // Shares its name with sprite 2, so a lookup has to choose between the two; the sprite is
        // expected to win.
        Function_Add("spr_builtin_clash", F_Nothing, 0, true);
    }
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        // Must come before the registrations below, which replace the tables that were there.
        saved_ = std::make_unique<fake_assets::SavedTables>();
        Asset_RegisterTable(AssetKind_Object, Table<AssetKind_Object>());
        Asset_RegisterTable(AssetKind_Sprite, Table<AssetKind_Sprite>());
        Asset_RegisterTable(AssetKind_Room, Table<AssetKind_Room>());
        Asset_RegisterTable(AssetKind_Script, Table<AssetKind_Script>());
        Asset_RegisterTable(AssetKind_TileSet, Table<AssetKind_TileSet>());
        // A default table, so sounds have no names and asset_get_ids must give an empty array for
        // them.
        Asset_RegisterTable(AssetKind_Sound, AssetTable{});
        // The lists overlap on purpose: obj_shared is object 2, sprite 1 and room 1, and scr_move
        // is script 0 and room 2. Changing an entry or its position changes the expected results
        // in several tests.
        Names[AssetKind_Object] = {"obj_player", "", "obj_shared"};
        Names[AssetKind_Sprite] = {"spr_a", "obj_shared", "spr_builtin_clash"};
        Names[AssetKind_Room] = {"rm_start", "obj_shared", "scr_move"};
        Names[AssetKind_Script] = {"scr_move", ""};
        Names[AssetKind_TileSet] = {"ts_ground"};
        // Names was written directly, so the registry has to be told before the first lookup.
        Asset_NamesChanged();
    }
    void TearDown() override
    {
        saved_.reset();
        BuiltinCallTest::TearDown();
    }
    static void StringFunctions_RegisterForTest() { Function_Add("string", F_String, -1, true); }

    static RValue Str(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_MakeString(&v, text);
        return v;
    }
    // Packs a reference: the type code in the upper 32 bits, the index in the lower 32. Code 1
    // with index 2 gives 0x0000000100000002. The index passes through uint32_t because a negative
    // one would otherwise extend its sign over the code.
    static RValue Ref(int32_t code, int32_t index)
    {
        RValue v = RuntimeTest::Undefined();
        v.kind = KIND_REF;
        v.v64 = static_cast<int64_t>(static_cast<uint64_t>(code) << 32 | static_cast<uint32_t>(index));
        return v;
    }
    // The bits expected of an asset reference. Unlike Ref, it takes the bare asset kind and adds
    // REFTYPE_ASSET_BASE itself, so passing a full type code here would add the base twice.
    static int64_t RefBits(int32_t kind, int32_t index)
    {
        return static_cast<int64_t>(static_cast<uint64_t>(REFTYPE_ASSET_BASE + kind) << 32 |
                                    static_cast<uint32_t>(index));
    }

    std::unique_ptr<fake_assets::SavedTables> saved_;
};

TEST_F(AssetFunctionsTest, NamesAreFoundInTheFixedKindOrder)
{
    // A kind of -1 means the name must not be found. An index of -2 is a marker for the function
    // id looked up below.
    struct Row {
        const char* name;
        int32_t kind;
        int32_t index;
    };
    int32_t builtin = -1;
    // Without this built-in the clash row would pass with nothing to clash with.
    ASSERT_TRUE(Function_Find("spr_builtin_clash", &builtin));
    const Row rows[] = {
        {"obj_player", AssetKind_Object, 0},
        {"obj_shared", AssetKind_Object, 2},   // an object before a sprite or room of that name
        {"ts_ground", AssetKind_TileSet, 0},
        {"scr_move", AssetKind_Script, 100000}, // a script before a room, as its function id
        {"spr_builtin_clash", AssetKind_Sprite, 2},
        {"asset_get_index", AssetKind_Script, -2}, // a built-in, found as a script (index below)
        {"rm_start", AssetKind_Room, 0},
        {"@@hidden_builtin@@", -1, -1},
        {"", -1, -1},
        {"nothing", -1, -1},
    };
    // The id of a built-in is known only once it is registered, so it is asked for rather than
    // written into the table.
    int32_t getIndex = -1;
    ASSERT_TRUE(Function_Find("asset_get_index", &getIndex));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at a value no row expects, so a failed lookup has to write -1 itself to pass.
        int32_t kind = 99;
        const int32_t index = Asset_FindByName(row.name, &kind);
        EXPECT_EQ(kind, row.kind);
        EXPECT_EQ(index, row.index == -2 ? getIndex : row.index);

        const RValue& r = Call("asset_get_index", {Str(row.name)});
        // A missing name gives the plain number -1, while a found one gives a reference holding
        // both kind and index.
        if (row.kind < 0) {
            EXPECT_EQ(r.Kind(), KIND_NUMBER);
            EXPECT_EQ(r.val, -1.0);
        } else {
            ASSERT_EQ(r.Kind(), KIND_REF);
            EXPECT_EQ(r.v64, RefBits(row.kind, index));
            EXPECT_EQ(Call("asset_get_type", {Str(row.name)}).val, row.kind);
        }
    }
}

TEST_F(AssetFunctionsTest, TheIndexFollowsTablesThatChangeBehindIt)
{
    // Looks the name up once before any edit, so that an answer remembered from here would show up
    // as wrong below.
    EXPECT_EQ(Asset_FindByName("obj_player", nullptr), 0);
    Names[AssetKind_Object][0] = ""; // destroyed
    int32_t kind = 99;
    EXPECT_EQ(Asset_FindByName("obj_player", &kind), -1);
    // Sprites had three entries, so the new one gets index 3. No Asset_NamesChanged is called for
    // this edit or for the emptied entries.
    Names[AssetKind_Sprite].push_back("spr_new"); // made at run time
    EXPECT_EQ(Asset_FindByName("spr_new", &kind), 3);
    EXPECT_EQ(kind, AssetKind_Sprite);
    Names[AssetKind_Object][2] = ""; // the first holder of a shared name goes: the next one answers
    EXPECT_EQ(Asset_FindByName("obj_shared", &kind), 1);
    EXPECT_EQ(kind, AssetKind_Sprite);
    Names[AssetKind_Sprite][0] = "spr_renamed"; // reused index: the owner says so
    Asset_NamesChanged();
    EXPECT_EQ(Asset_FindByName("spr_renamed", nullptr), 0);
    // The old name must be gone as well, not just the new one found.
    EXPECT_EQ(Asset_FindByName("spr_a", nullptr), -1);
}

TEST_F(AssetFunctionsTest, NamesOfIndicesAndReferences)
{
    struct Row {
        const char* function;
        RValue arg;
        const char* name;
    };
    const Row rows[] = {
        {"object_get_name", Real(0), "obj_player"},
        {"object_get_name", Real(1), "<undefined>"},  // an empty index
        {"object_get_name", Real(-1), "<undefined>"},
        {"object_get_name", Real(99), "<undefined>"},
        {"object_get_name", Ref(REFTYPE_ASSET_BASE + AssetKind_Object, 2), "obj_shared"},
        {"object_get_name", Ref(REFTYPE_ASSET_BASE + AssetKind_Sprite, 0), "<undefined>"}, // another kind
        {"sprite_get_name", Real(1), "obj_shared"},
        {"room_get_name", Ref(REFTYPE_ASSET_BASE + AssetKind_Room, 0), "rm_start"},
        {"path_get_name", Real(0), "<undefined>"}, // no path table
        {"timeline_get_name", RuntimeTest::Undefined(), "<undefined>"},
        {"sprite_get_name", Str("2"), "spr_builtin_clash"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.function);
        EXPECT_EQ(Text(Call(row.function, {row.arg})), row.name);
    }
    RValue result = RuntimeTest::Undefined();
    RValue arg = Real(0);
    // Called directly rather than by name, so this test owns the result and frees it below.
    F_TilesetGetName(result, nullptr, nullptr, 1, &arg);
    EXPECT_EQ(Text(result), "ts_ground");
    result.Free();

    // Script ids start at 100000: 100000 is entry 0 of the script list, and 100001 is the empty
    // entry 1.
    EXPECT_EQ(Asset_GetName(100000, AssetKind_Script), std::string("scr_move"));
    EXPECT_EQ(Asset_GetName(100001, AssetKind_Script), std::string("<undefined>"));
    EXPECT_EQ(Asset_GetName(0, 14), std::string("<undefined>"));
    // The text "2" was accepted above as index 2, but text that is no number must raise an error.
    EXPECT_EQ(Error("sprite_get_name", {Str("spr_a")}).find("expecting a Number") != std::string::npos, true);
}

TEST_F(AssetFunctionsTest, ExistenceAndIdsOfAKind)
{
    struct Row {
        const char* function;
        RValue arg;
        bool exists;
    };
    const Row rows[] = {
        {"object_exists", Real(0), true},
        {"object_exists", Real(1), false},
        {"object_exists", Real(-1), false},
        {"room_exists", Ref(REFTYPE_ASSET_BASE + AssetKind_Room, 2), true},
        {"room_exists", Ref(REFTYPE_ASSET_BASE + AssetKind_Object, 0), false},
        {"sprite_exists", RuntimeTest::Undefined(), false},
        {"sprite_exists", Str("1"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.function);
        const RValue& r = Call(row.function, {row.arg});
        ASSERT_EQ(r.Kind(), KIND_BOOL);
        EXPECT_EQ(r.val != 0.0, row.exists);
    }

    // Collects the bits of the references asset_get_ids returns. Even a kind without assets must
    // yield an array, so an empty result here means an array of length 0, not undefined.
    auto ids = [&](int32_t kind) {
        std::vector<int64_t> bits;
        const RValue& r = Call("asset_get_ids", {Real(kind)});
        EXPECT_EQ(r.Kind(), KIND_ARRAY);
        if (r.Kind() == KIND_ARRAY && r.pArray != nullptr) {
            for (int32_t i = 0; i < r.pArray->length; ++i) bits.push_back(r.pArray->elements[i].v64);
        }
        return bits;
    };
    // Object 1 has an empty name and is skipped; the others keep their own indices and come in
    // ascending order.
    EXPECT_EQ(ids(AssetKind_Object), (std::vector<int64_t>{RefBits(0, 0), RefBits(0, 2)}));
    EXPECT_EQ(ids(AssetKind_Script), (std::vector<int64_t>{RefBits(AssetKind_Script, 100000)}));
    EXPECT_TRUE(ids(AssetKind_Sound).empty());
    EXPECT_TRUE(ids(AssetKind_Tilemap).empty());
    EXPECT_TRUE(ids(-1).empty());
    EXPECT_TRUE(ids(14).empty());
}

TEST_F(AssetFunctionsTest, ReferencesGivenInPlaceOfNames)
{
    // The reverse of a lookup by name: a reference goes in and its bare index comes out as a
    // number.
    const RValue& index = Call("asset_get_index", {Ref(REFTYPE_ASSET_BASE + AssetKind_Room, 2)});
    ASSERT_EQ(index.Kind(), KIND_NUMBER);
    EXPECT_EQ(index.val, 2.0);
    // An instance reference names no asset, so both its index and its type are -1.
    EXPECT_EQ(Call("asset_get_index", {Ref(REFTYPE_INSTANCE, 100001)}).val, -1.0);
    EXPECT_EQ(Call("asset_get_type", {Ref(REFTYPE_ASSET_BASE + AssetKind_TileSet, 0)}).val, 13.0);
    EXPECT_EQ(Call("asset_get_type", {Ref(REFTYPE_INSTANCE, 100001)}).val, -1.0);
    EXPECT_EQ(Call("asset_get_type", {Str("missing")}).val, -1.0);
}

TEST_F(AssetFunctionsTest, ReferenceTextsAndExistenceReadTheRegistry)
{
    EXPECT_EQ(Text(Call("string", {Ref(REFTYPE_ASSET_BASE + AssetKind_Object, 0)})), "ref object obj_player");
    // Object 1 has no name, so the text falls back to the index.
    EXPECT_EQ(Text(Call("string", {Ref(REFTYPE_ASSET_BASE + AssetKind_Object, 1)})), "ref object 1");
    EXPECT_TRUE(Ref_Exists(REFTYPE_ASSET_BASE + AssetKind_Sprite, 2));
    EXPECT_FALSE(Ref_Exists(REFTYPE_ASSET_BASE + AssetKind_Object, 1));
    EXPECT_TRUE(Ref_Exists(REFTYPE_ASSET_BASE + AssetKind_Script, 100000));

    // handle_parse reads back what the text form writes, by name too.
    const RValue& parsed = Call("handle_parse", {Str("ref object obj_player")});
    ASSERT_EQ(parsed.Kind(), KIND_REF);
    EXPECT_EQ(parsed.v64, RefBits(AssetKind_Object, 0));
    EXPECT_EQ(Call("handle_parse", {Str("ref room rm_start")}).v64, RefBits(AssetKind_Room, 0));
    EXPECT_EQ(Call("handle_parse", {Str("ref object spr_a")}).Kind(), KIND_UNDEFINED); // a sprite's name
    // The name belongs to an object, but the word before it does not say so, and the text is not
    // resolved.
    EXPECT_EQ(Call("handle_parse", {Str("ref instance obj_player")}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Call("handle_parse", {Str("ref object missing")}).Kind(), KIND_UNDEFINED);
}

} // namespace
