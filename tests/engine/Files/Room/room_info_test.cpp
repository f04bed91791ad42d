// Room and tile-set descriptions: tileset_get_info's members read from a
// loaded tile set, and room_get_info's members by flag, the placed
// instances in creation order, and the stored design against a running copy.

#include <set>
#include <string>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Room_Info.h"
#include "tests/engine/Files/Room/layer_builtin_test_support.h"

using namespace world_test;

namespace {

// A member of a struct value, or null.
const RValue* Member(const RValue& value, const char* name)
{
    // Any value that is not a struct gives null, so a lookup inside a missing or wrongly typed
    // value ends in a failed expectation. FindOrAdd registers an unseen name as a variable, so an
    // absent member shows only as a null from FindSlot.
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return nullptr;
    return value.pObj->FindSlot(Code_Variable_FindOrAdd(name));
}

// A missing member fails the test without stopping it, and the -12345.0 returned matches no value
// expected in these tests. The number is read straight from val with no kind check, so use this
// only for numeric members; strings go through Arg_GetString.
double MemberReal(const RValue& value, const char* name)
{
    const RValue* m = Member(value, name);
    EXPECT_NE(m, nullptr) << name;
    return m != nullptr ? m->val : -12345.0;
}

// Neither the kind nor the bounds are checked: the value must be an array and i an index within
// it. The reference points into that array and lasts no longer than it does.
const RValue& Element(const RValue& array, int32_t i)
{
    return *array.pArray->At(i);
}

// SetUp only registers the functions. Each test calls LoadRoom itself, inside
// ASSERT_NO_FATAL_FAILURE, because a fatal assertion in a helper returns from the helper alone and
// the test body would otherwise run on without a room.
class RoomInfoTest : public LayerBuiltinTest {
protected:
    void SetUp() override
    {
        LayerBuiltinTest::SetUp();
        Function_RoomInfo_Register();
    }

    // Room 0: two views, three instances placed in one order and created in
    // another, a tilemap layer and an instance layer.
    void LoadRoom()
    {
        GameDataProject project;
        BackgroundChunkTileSet set;
        set.name = "ts_rock";
        // Width and height, the two separators and the two borders each get unequal values, so a
        // pair read back the wrong way round fails the test.
        set.tileWidth = 16;
        set.tileHeight = 8;
        set.horizontalSeparator = 1;
        set.verticalSeparator = 2;
        set.borderX = 3;
        set.borderY = 4;
        set.columns = 5;
        set.framesPerTile = 2;
        set.tileCount = 3;
        set.sprite = 7;
        // Comes back as frame_length_ms 250, a thousandth of the stored number.
        set.frameLength = 250000;
        // One entry per tile and frame, tile by tile: 3 tiles of 2 frames make 6 entries, the rows
        // {0, 1}, {2, 0} and {4, 5}. Keep the length equal to tileCount * framesPerTile when
        // changing either.
        set.frames = {0, 1, 2, 0, 4, 5};
        project.tileSets = std::vector<BackgroundChunkTileSet>{set};
        std::vector<ObjectChunkObject> objects(3);
        // These names matter: room_get_info reports an instance's object by name, so the design
        // test expects "obj2" and not 2.
        for (size_t i = 0; i < objects.size(); ++i) objects[i].name = "obj" + std::to_string(i);
        project.objects = objects;

        RoomChunkRoom room;
        room.name = "rm_info";
        room.caption = "Caves";
        room.width = 1200;
        room.height = 700;
        room.speed = 60;
        RoomChunkView view;
        view.enabled = true;
        view.xview = 40;
        view.wview = 320;
        view.object = 1;
        // Only two views are stored, the second left at its defaults, while the design test
        // expects eight in the result.
        room.views = {view, RoomChunkView{}};
        for (int32_t i = 0; i < 3; ++i) {
            RoomChunkInstance instance;
            // Position, object and id all follow i, so a value shows which instance it came from:
            // i = 2 gives x 30, y 60, obj2 and id 100003.
            instance.x = 10 * (i + 1);
            instance.y = 20 * (i + 1);
            instance.objectIndex = i;
            instance.id = 100001 + i;
            instance.xscale = 2.0f;
            instance.angle = 45.0f;
            // The top bit is set, so a colour passed through a signed 32-bit integer would come
            // back negative and fail the comparison.
            instance.colour = 0x80112233u;
            room.instances.push_back(instance);
        }
        // Differs from the placing order on purpose: a list in placing order would start with
        // 100001, not 100003.
        room.creationOrder = {100003, 100001, 100002};
        RoomChunkLayer tiles;
        tiles.name = "Tiles";
        tiles.id = 7;
        tiles.type = 4;
        tiles.depth = -100;
        tiles.tileSet = 0;
        tiles.width = 3;
        tiles.height = 2;
        // Six words for 3 by 2 cells. The second has bit 28 set beside the low 2, which shows that
        // whole cell words are reported and not just their low part.
        tiles.cells = {1, 0x10000002, 0, 0, 2, 1};
        RoomChunkLayer instances;
        instances.name = "Instances";
        instances.id = 8;
        instances.type = 2;
        instances.instances = {100001, 100002, 100003};
        room.layers = {tiles, instances};
        project.rooms = std::vector<RoomChunkRoom>{room};
        LoadTiles(project);
        ASSERT_TRUE(Room_Exists(0));
    }

    // room_get_info(0, flags...) with the result kept past the next call.
    void Info(std::vector<RValue> args, RValue* out)
    {
        // The room index goes in front here, so callers pass the flags alone, and an empty list
        // means a call with the room only.
        args.insert(args.begin(), Num(0));
        const RValue& r = Call("room_get_info", std::move(args));
        // Fatal assertions work only in functions returning void, which is why the result goes out
        // through a pointer.
        ASSERT_EQ(r.Kind(), uint32_t{KIND_STRUCT});
        *out = r;
        // With result_ reset, the struct is left to the caller, and the tests using Info release
        // it with info.Free().
        result_ = RuntimeTest::Undefined();
    }
};

TEST_F(RoomInfoTest, TileSetInfoHoldsEveryMetricOfTheSet)
{
    ASSERT_NO_FATAL_FAILURE(LoadRoom());
    const RValue& info = Call("tileset_get_info", {Num(0)});
    ASSERT_EQ(info.Kind(), uint32_t{KIND_STRUCT});
    const std::pair<const char*, double> expected[] = {
        {"tile_width", 16},           {"tile_height", 8},       {"tile_horizontal_separator", 1},
        {"tile_vertical_separator", 2}, {"tile_border_x", 3},   {"tile_border_y", 4},
        {"tile_columns", 5},          {"tile_count", 3},        {"frame_count", 2},
        {"frame_length_ms", 250},     {"sprite_index", 7},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(MemberReal(info, name), value) << name;
    // LoadRoom gives these three no values, so only their presence is checked.
    for (const char* name : {"width", "height", "texture"}) EXPECT_NE(Member(info, name), nullptr) << name;

    const RValue* frames = Member(info, "frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->Kind(), uint32_t{KIND_ARRAY});
    ASSERT_EQ(frames->pArray->Length(), 3);
    std::vector<double> flat;
    // Flattening the rows gives back the stored order, with tile t, frame f at position t * 2 + f:
    // tile 1, frame 1 is entry 3, a 0.
    for (int32_t t = 0; t < 3; ++t) {
        const RValue& row = Element(*frames, t);
        ASSERT_EQ(row.pArray->Length(), 2);
        for (int32_t f = 0; f < 2; ++f) flat.push_back(Element(row, f).val);
    }
    EXPECT_EQ(flat, (std::vector<double>{0, 1, 2, 0, 4, 5}));
}

TEST_F(RoomInfoTest, ValuesThatNameNothingGiveUndefinedAndCountsAreChecked)
{
    ASSERT_NO_FATAL_FAILURE(LoadRoom());
    for (const char* name : {"tileset_get_info", "room_get_info"}) {
        // The project holds one tile set and one room, so 5 lies past the end and -1 before the
        // start. Both give undefined, whereas a wrong argument count raises an error.
        EXPECT_EQ(Call(name, {Num(5)}).Kind(), uint32_t{KIND_UNDEFINED}) << name;
        EXPECT_EQ(Call(name, {Num(-1)}).Kind(), uint32_t{KIND_UNDEFINED}) << name;
        EXPECT_NE(Error(name, {}), "") << name;
    }
    EXPECT_NE(Error("tileset_get_info", {Num(0), Num(0)}), "");
    // Eight arguments are one more than the fullest call in these tests, the room and six flags.
    // They go to Error directly, so the room index is counted among them.
    std::vector<RValue> eight(8, Num(1));
    EXPECT_NE(Error("room_get_info", std::move(eight)), "");
}

TEST_F(RoomInfoTest, EachFlagAddsItsMembersOnly)
{
    ASSERT_NO_FATAL_FAILURE(LoadRoom());
    struct Case {
        std::vector<int> flags; // views, instances, layers, elements, tile data
        bool views, instances, layers, elements, tiles;
    };
    // The first two rows agree because an omitted flag counts as set. The fifth and sixth show the
    // nesting: without layers there are no elements, and without elements no tile data, even when
    // those flags are 1.
    const Case cases[] = {
        {{}, true, true, true, true, true},
        {{1, 1, 1, 1, 1}, true, true, true, true, true},
        {{0, 1, 1, 1, 1}, false, true, true, true, true},
        {{1, 0, 1, 1, 1}, true, false, true, true, true},
        {{1, 1, 0, 1, 1}, true, true, false, false, false},
        {{1, 1, 1, 0, 1}, true, true, true, false, false},
        {{1, 1, 1, 1, 0}, true, true, true, true, false},
        {{0, 0, 0, 0, 0}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args;
        for (int f : c.flags) args.push_back(Num(f));
        RValue info;
        Info(std::move(args), &info);
        const std::string label = ::testing::PrintToString(c.flags);
        // Size and speed belong to no flag and must be there in every row, the one with all flags
        // off included.
        EXPECT_EQ(MemberReal(info, "width"), 1200) << label;
        EXPECT_EQ(MemberReal(info, "height"), 700) << label;
        EXPECT_EQ(MemberReal(info, "speed"), 60) << label;
        EXPECT_EQ(Member(info, "views") != nullptr, c.views) << label;
        EXPECT_EQ(Member(info, "instances") != nullptr, c.instances) << label;
        const RValue* layers = Member(info, "layers");
        EXPECT_EQ(layers != nullptr, c.layers) << label;
        // Members further down are looked at only where their parent exists; elsewhere the false
        // columns just follow from the nesting.
        if (layers != nullptr) {
            ASSERT_EQ(layers->pArray->Length(), 2) << label;
            const RValue& tiles = Element(*layers, 0);
            const RValue* elements = Member(tiles, "elements");
            EXPECT_EQ(elements != nullptr, c.elements) << label;
            if (elements != nullptr) {
                ASSERT_EQ(elements->pArray->Length(), 1) << label;
                EXPECT_EQ(Member(Element(*elements, 0), "tiles") != nullptr, c.tiles) << label;
            }
        }
        info.Free();
    }
}

TEST_F(RoomInfoTest, TheDesignListsViewsInstancesInCreationOrderLayersAndCells)
{
    ASSERT_NO_FATAL_FAILURE(LoadRoom());
    RValue info;
    Info({}, &info);
    EXPECT_STREQ(Arg_GetString(Member(info, "caption"), 0), "Caves");

    const RValue* views = Member(info, "views");
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(views->pArray->Length(), 8);
    const RValue& first = Element(*views, 0);
    EXPECT_EQ(MemberReal(first, "visible"), 1.0);
    EXPECT_EQ(MemberReal(first, "xview"), 40);
    EXPECT_EQ(MemberReal(first, "wview"), 320);
    EXPECT_EQ(MemberReal(first, "object"), 1);
    EXPECT_EQ(MemberReal(Element(*views, 1), "visible"), 0.0);

    const RValue* instances = Member(info, "instances");
    ASSERT_NE(instances, nullptr);
    ASSERT_EQ(instances->pArray->Length(), 3);
    std::vector<double> ids;
    std::vector<std::string> objects;
    for (int32_t i = 0; i < 3; ++i) {
        const RValue& entry = Element(*instances, i);
        ids.push_back(MemberReal(entry, "id"));
        // object_index holds the object's name as a string, hence the string read.
        objects.push_back(Arg_GetString(Member(entry, "object_index"), 0));
        for (const char* name : {"creation_code", "pre_creation_code", "yscale", "image_speed", "image_index"}) {
            EXPECT_NE(Member(entry, name), nullptr) << name;
        }
    }
    EXPECT_EQ(ids, (std::vector<double>{100003, 100001, 100002}));
    EXPECT_EQ(objects, (std::vector<std::string>{"obj2", "obj0", "obj1"}));
    // Named for its place in the room: the instance placed third is created first and so stands at
    // index 0.
    const RValue& third = Element(*instances, 0);
    EXPECT_EQ(MemberReal(third, "x"), 30);
    EXPECT_EQ(MemberReal(third, "y"), 60);
    EXPECT_EQ(MemberReal(third, "xscale"), 2.0);
    EXPECT_EQ(MemberReal(third, "angle"), 45.0);
    EXPECT_EQ(MemberReal(third, "colour"), double(0x80112233u));

    const RValue* layers = Member(info, "layers");
    ASSERT_NE(layers, nullptr);
    const RValue& tileLayer = Element(*layers, 0);
    EXPECT_STREQ(Arg_GetString(Member(tileLayer, "name"), 0), "Tiles");
    EXPECT_EQ(MemberReal(tileLayer, "id"), 7);
    EXPECT_EQ(MemberReal(tileLayer, "depth"), -100);
    const RValue& map = Element(*Member(tileLayer, "elements"), 0);
    EXPECT_EQ(MemberReal(map, "type"), LayerElement_Tilemap);
    EXPECT_EQ(MemberReal(map, "tileset_index"), 0);
    EXPECT_EQ(MemberReal(map, "width"), 3);
    EXPECT_EQ(MemberReal(map, "height"), 2);
    const RValue* cells = Member(map, "tiles");
    ASSERT_NE(cells, nullptr);
    std::vector<double> words;
    for (int32_t i = 0; i < cells->pArray->Length(); ++i) words.push_back(Element(*cells, i).val);
    EXPECT_EQ(words, (std::vector<double>{1, double(0x10000002), 0, 0, 2, 1}));

    const RValue& instanceLayer = Element(*layers, 1);
    const RValue* placed = Member(instanceLayer, "elements");
    ASSERT_NE(placed, nullptr);
    // A set leaves open the order in which the layer lists its instances; only which ids are on it
    // is compared.
    std::set<double> onLayer;
    for (int32_t i = 0; i < placed->pArray->Length(); ++i) {
        EXPECT_EQ(MemberReal(Element(*placed, i), "type"), LayerElement_Instance);
        onLayer.insert(MemberReal(Element(*placed, i), "inst_id"));
    }
    EXPECT_EQ(onLayer, (std::set<double>{100001, 100002, 100003}));
    info.Free();
}

TEST_F(RoomInfoTest, TheRunningStateReadsTheLiveCopyAndOtherwiseTheDesign)
{
    ASSERT_NO_FATAL_FAILURE(LoadRoom());
    auto* live = new CRoom();
    // The copy is taken before anything is changed. All edits below go to the copy, so the stored
    // room still has width 1200, x 20, xscale 2 and first cell 1 to report.
    live->CopyFrom(Room_Get(0), false, true);
    Room_ReplaceLive(0, live);
    CInstance* moved = FindInstanceById(100002);
    ASSERT_NE(moved, nullptr);
    moved->i_x = 500.0f;
    moved->i_imagescalex = 3.0f;
    CLayerTilemapElement* map = nullptr;
    // The tilemap is searched for on the first layer, which relies on Tiles being listed first in
    // LoadRoom. The cast is valid only after the kind check.
    for (CLayerElement* e = live->m_pFirstLayer->m_pFirst; e != nullptr; e = e->m_pNext) {
        if (e->Kind() == LayerElement_Tilemap) map = static_cast<CLayerTilemapElement*>(e);
    }
    ASSERT_NE(map, nullptr);
    map->m_pCells[0] = 2;
    live->m_Width = 900;

    struct Case {
        bool running;
        double width, x, xscale, cell;
    };
    // Both rows run against the same state, and each expected number differs between them, so
    // reading any of the four from the wrong room fails.
    for (const Case& c : {Case{false, 1200, 20, 2, 1}, Case{true, 900, 500, 3, 2}}) {
        RValue info;
        // The first five flags ask for everything; the sixth chooses between the running copy and
        // the design.
        Info({Num(1), Num(1), Num(1), Num(1), Num(1), Num(c.running)}, &info);
        EXPECT_EQ(MemberReal(info, "width"), c.width) << c.running;
        // A running copy lists its instances in the order it made them.
        const RValue& instances = *Member(info, "instances");
        ASSERT_EQ(instances.pArray->Length(), 3);
        // The design lists 100003, 100001, 100002, which puts 100002 at index 2; the running copy
        // has it at index 1. The id check comes first to show that the values after it belong to
        // the right instance.
        const RValue& second = Element(instances, c.running ? 1 : 2);
        EXPECT_EQ(MemberReal(second, "id"), 100002) << c.running;
        EXPECT_EQ(MemberReal(second, "x"), c.x) << c.running;
        EXPECT_EQ(MemberReal(second, "xscale"), c.xscale) << c.running;
        const RValue& tileLayer = Element(*Member(info, "layers"), 0);
        const RValue& element = Element(*Member(tileLayer, "elements"), 0);
        EXPECT_EQ(Element(*Member(element, "tiles"), 0).val, c.cell) << c.running;
        info.Free();
    }
}

} // namespace
