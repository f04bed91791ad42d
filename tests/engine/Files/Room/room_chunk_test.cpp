// The OBJT, TMLN and ROOM chunks through their writers and readers, and
// corrupt chunks that must fail with the chunk and offset named.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Layer_Build.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "tests/engine/Files/Room/room_test_support.h"

using namespace world_test;

namespace {

// Fixture for the tests that load a whole built image. It wraps the world fixture's set-up and
// tear-down, keeps ErrorSuppressed set while a test body runs, and offers Find so that a test can
// turn a chunk tag into an offset and patch the bytes before Load.
class RoomChunkTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        ErrorSuppressed = true;
    }
    void TearDown() override
    {
        // The base tear-down runs before the flag is cleared, so ErrorSuppressed is still set
        // while the world is taken down.
        LoadedWorldTest::TearDown();
        ErrorSuppressed = false;
    }

    // The payload place of a chunk of the last image loaded or built.
    static FormChunk Find(std::vector<uint8_t>& bytes, const char* tag)
    {
        FormIndex index;
        std::string error;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void. After a failed walk the lookup below still runs.
        EXPECT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk* chunk = index.Find(tag);
        // Returned by value, since the index that owns the chunk entry dies with this function. A
        // missing tag gives a default FormChunk, not an error, so callers must name a chunk that
        // the project really builds.
        return chunk != nullptr ? *chunk : FormChunk();
    }
};

// Makes an empty slot for the object, timeline and room lists. The slot still takes up an index,
// which lets the tests check that ids after or around a gap keep their numbers.
template <typename T>
T Absent()
{
    T record{};
    record.present = false;
    return record;
}

// Reads a word in the host's byte order; memcpy makes any alignment acceptable. The position
// counts from the start of the image, not of the chunk, and is not bounds checked, so at + 4 must
// not pass the end.
uint32_t U32At(const std::vector<uint8_t>& bytes, uint64_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The writing twin of U32At, with the same image-relative position and the same lack of a bounds
// check. It overwrites in place, so no other offset in the image moves.
void PutU32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Two objects (the second the first's child), a timeline and two rooms; the
// first room carries a layer of every type.
GameDataProject FullProject()
{
    GameDataProject p;
    p.general.version = 17;
    // The play order differs from the table order on purpose: room 1 comes first and room 0
    // second, so a reader that ignored this list would be noticed.
    p.general.roomOrder = {1, 0};
    p.code = std::vector<CodeChunkUnit>{};

    ObjectChunkObject parent;
    parent.name = "obj_parent";
    parent.sprite = 3;
    parent.depth = -20;
    parent.solid = true;
    parent.persistent = true;
    parent.usesPhysics = true;
    parent.shape = 2;
    parent.points = {0, 0, 16, 0, 8, 12};
    // Each entry is event kind, sub-event and code id. The -1 stands for an event that exists
    // without code, and {7, 4, 2} is one the child lacks and must inherit.
    parent.events = {{0, 0, 1}, {2, 3, -1}, {7, 4, 2}};
    ObjectChunkObject child;
    child.name = "obj_child";
    child.parent = 0;
    child.visible = false;
    child.managed = true;
    // The same event as the parent's first entry but with code 3 instead of 1, to show that an
    // object's own event wins over the inherited one.
    child.events = {{0, 0, 3}};
    // The absent third slot keeps index 2, so the internal object that the loader adds lands at
    // index 3.
    p.objects = std::vector<ObjectChunkObject>{parent, child, Absent<ObjectChunkObject>()};

    TimelineChunkTimeline timeline;
    timeline.name = "tl_walk";
    // Pairs of time and code id. Times must rise strictly, and the -1 gives a moment whose event
    // has no code.
    timeline.moments = {{0, 4}, {15, -1}, {30, 5}};
    p.timelines = std::vector<TimelineChunkTimeline>{Absent<TimelineChunkTimeline>(), timeline};

    RoomChunkRoom room;
    room.name = "rm_all";
    room.caption = "All layers";
    room.width = 1024;
    room.height = 768;
    room.speed = 60;
    room.flags = 0x1 | 0x4;
    room.creationCode = 6;
    RoomChunkView view;
    view.enabled = true;
    view.wview = 320;
    view.object = 1;
    room.views = {view, RoomChunkView{}};
    RoomChunkInstance a;
    a.x = 10;
    a.y = 20;
    a.objectIndex = 0;
    a.id = 100001;
    a.creationCode = 7;
    a.colour = 0x80FF0000u;
    // Copied from the first instance, so position, colour and the rest are shared and only the
    // fields set below differ.
    RoomChunkInstance b = a;
    b.objectIndex = 1;
    b.id = 100002;
    b.creationCode = -1;
    b.preCreationCode = 8;
    RoomChunkInstance none = a;
    // An instance of no object still loads as a record, which is why the test expects three
    // records. Neither the creation order nor the instance layer names it.
    none.objectIndex = -1;
    none.id = 100003;
    room.instances = {a, b, none};
    // The reverse of the record order, so the test can tell the stored order from one rebuilt out
    // of the records.
    room.creationOrder = {100002, 100001};
    room.physics = true;
    room.gravityX = 9.8f;
    room.gravityY = -3.5f;
    room.pixToMeters = 0.05f;

    RoomChunkLayer background;
    background.name = "Backdrop";
    background.id = 11;
    background.type = 1;
    background.depth = 100;
    background.background.sprite = 4;
    background.background.htiled = true;
    // The top byte is the alpha and the lower 24 bits the blend colour: 0x40 is 64, giving 64/255,
    // and 0x123456 is left as the blend.
    background.background.colour = 0x40123456u;
    RoomChunkLayer instances;
    instances.name = "Instances";
    instances.id = 12;
    instances.type = 2;
    instances.instances = {100001, 100002};
    RoomChunkLayer assets;
    assets.name = "Assets";
    assets.id = 13;
    assets.type = 3;
    assets.depth = -10;
    assets.tiles = {RoomChunkTile{5, 6, 2, 16, 32, 8, 8, 0, 9, 1.0f, 2.0f, 0xFF00FF00u}};
    RoomChunkSprite sprite;
    sprite.name = "spr_a";
    sprite.index = 7;
    sprite.frame = 2.5f;
    assets.sprites = {sprite, sprite};
    assets.sprites[1].name = "spr_b";
    // Sequences use the same record type as sprites, so this copy keeps index 7 and changes just
    // the name and the frame, which is read back as the head position.
    RoomChunkSprite sequence = sprite;
    sequence.name = "seq_a";
    sequence.frame = 12.0f;
    assets.sequences = {sequence};
    RoomChunkParticle particle;
    particle.name = "ps_a";
    particle.asset = 1;
    assets.particles = {particle};
    RoomChunkText text;
    text.name = "txt_a";
    text.text = "Hello";
    text.origin = 4;
    text.wrap = true;
    assets.texts = {text};
    RoomChunkLayer tilemap;
    tilemap.name = "Tiles";
    tilemap.id = 14;
    tilemap.type = 4;
    tilemap.tileSet = 0;
    tilemap.width = 20;
    tilemap.height = 10;
    // 150 equal cells followed by the values 150 to 199, so the data has both a long run and a
    // stretch in which no two neighbours match.
    for (int i = 0; i < 200; ++i) tilemap.cells.push_back(i < 150 ? 7u : static_cast<uint32_t>(i));
    RoomChunkLayer effect;
    effect.name = "Glow";
    effect.id = 15;
    effect.type = 6;
    effect.effectType = "_effect_glow";
    // Each entry is kind, name and value. The three g_Strength entries in a row become one
    // parameter with the values 1.5, 2 and 3, while g_Texture and the valueless g_Empty yield
    // none, so seven entries load as three parameters.
    effect.properties = {{0, "g_Strength", "1.5"}, {0, "g_Strength", "2"}, {0, "g_Strength", "3"},
                         {1, "g_Tint", "#FF000080"}, {2, "g_Texture", "glow.png"}, {2, "g_Mode", "soft"},
                         {0, "g_Empty", std::nullopt}};
    RoomChunkLayer odd;
    odd.name = "Five";
    // The highest layer id in the project. The id counter has to end up above it.
    odd.id = 57;
    odd.type = 5;
    room.layers = {background, instances, assets, tilemap, effect, odd};

    RoomChunkRoom old;
    old.name = "rm_old";
    old.version = 1;
    // Given to a version 1 room although such a room loads without a creation order; the test
    // expects a count of 0 for it.
    old.creationOrder = {5};
    p.rooms = std::vector<RoomChunkRoom>{room, old, Absent<RoomChunkRoom>()};
    return p;
}

// Counts from zero along the element list and returns null when the list is shorter than that. The
// layer itself must not be null.
CLayerElement* Nth(const CLayer* layer, int n)
{
    CLayerElement* e = layer->m_pFirst;
    for (int i = 0; i < n && e != nullptr; ++i) e = e->m_pNext;
    return e;
}

TEST_F(RoomChunkTest, ObjectsTimelinesAndRoomsRoundTrip)
{
    std::string error;
    ASSERT_TRUE(Load(GameDataProject_Build(FullProject()), &error)) << error;

    // Objects: fields, inherited events, the internal object after them.
    const CObject* parent = Object_Find(0);
    const CObject* child = Object_Find(1);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Object_Find(2), nullptr);
    EXPECT_STREQ(Object_GetName(3), "__ZQInternalObject__3");
    EXPECT_EQ(Object_InternalIndex(), 3);
    EXPECT_STREQ(parent->GetName(), "obj_parent");
    EXPECT_EQ(parent->m_spriteIndex, 3);
    EXPECT_EQ(parent->m_depth, -20.0f);
    // The project never sets visible on the parent, so this also checks that the record's default
    // is true.
    EXPECT_TRUE(parent->m_solid && parent->m_persistent && parent->m_visible);
    EXPECT_TRUE(parent->m_Physics.usesPhysics);
    EXPECT_EQ(parent->m_Physics.shape, 2);
    EXPECT_EQ(parent->m_Physics.points, (std::vector<float>{0, 0, 16, 0, 8, 12}));
    EXPECT_EQ(child->m_pParent, parent);
    EXPECT_FALSE(child->m_visible);
    EXPECT_TRUE(child->m_managed);
    EXPECT_EQ(child->m_Flags & ObjectFlag_Managed, ObjectFlag_Managed);
    EXPECT_EQ(child->GetEvent(0, 0)->m_pCode->index, 3);
    // The same pointer, not an equal copy: the child shares the parent's event, and the owner
    // index therefore still names object 0.
    EXPECT_EQ(child->GetEvent(7, 4), parent->GetEvent(7, 4));
    EXPECT_EQ(child->GetEvent(7, 4)->m_OwnerObjectIndex, 0);
    // An event without code is a real event with a null m_pCode. A null event here would mean that
    // it was dropped or not inherited.
    ASSERT_NE(child->GetEvent(2, 3), nullptr);
    EXPECT_EQ(child->GetEvent(2, 3)->m_pCode, nullptr);

    // Timelines: the empty slot is no timeline.
    EXPECT_FALSE(TimeLine_Exists(0));
    EXPECT_EQ(TimeLine_Find("tl_walk"), 1);
    const CTimeLine* timeline = TimeLine_Data(1);
    ASSERT_EQ(timeline->GetMomentCount(), 3);
    EXPECT_EQ(timeline->GetMomentTime(1), 15);
    EXPECT_EQ(reinterpret_cast<CEvent*>(timeline->GetEvent(2))->m_pCode->index, 5);
    EXPECT_EQ(reinterpret_cast<CEvent*>(timeline->GetEvent(1))->m_pCode, nullptr);

    // Rooms: the table, names and order.
    EXPECT_EQ(Room_Count(), 3);
    // The absent third room counts as a slot but not as an existing room, hence 3 against 2.
    EXPECT_EQ(Room_CountExisting(), 2);
    EXPECT_FALSE(Room_Exists(2));
    EXPECT_EQ(Room_FindByName("rm_old"), 1);
    // Room names are matched with regard to case.
    EXPECT_EQ(Room_FindByName("RM_OLD"), -1);
    // Follows roomOrder {1, 0}, not the table: 1 is first, 0 comes after it, and both ends answer
    // -1.
    EXPECT_EQ(Room_First(), 1);
    EXPECT_EQ(Room_Next(1), 0);
    EXPECT_EQ(Room_Next(0), -1);
    EXPECT_EQ(Room_Previous(1), -1);

    const CRoom* room = Room_Get(0);
    EXPECT_STREQ(room->m_Caption, "All layers");
    EXPECT_EQ(room->m_Width, 1024);
    EXPECT_EQ(room->m_Speed, 60);
    EXPECT_TRUE(room->m_EnableViews);
    EXPECT_FALSE(room->m_ClearViewportBackground);
    EXPECT_FALSE(room->m_ClearDisplayBuffer);
    ASSERT_NE(room->m_CreationCode, nullptr);
    EXPECT_EQ(room->m_CreationCode->index, 6);
    EXPECT_TRUE(room->m_Views[0]->visible);
    EXPECT_EQ(room->m_Views[0]->wview, 320.0f);
    EXPECT_EQ(room->m_Views[0]->object, 1);
    // Each view gets a camera made from its record.
    const CViewCamera* camera = CCameraSet::FindCamera(room->m_Views[0]->cameraID);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->m_ViewWidth, 320.0f);
    EXPECT_EQ(camera->m_Target, 1);
    // The record has two views, yet the third slot exists and is hidden, so the view array is not
    // cut down to the records in the file.
    EXPECT_FALSE(room->m_Views[2]->visible);
    EXPECT_TRUE(room->m_PhysicsWorld);
    // The fraction is dropped towards zero: 9.8 becomes 9 and -3.5 becomes -3, not -4.
    EXPECT_EQ(room->m_PhysicsGravityX, 9);
    EXPECT_EQ(room->m_PhysicsGravityY, -3);
    // The template's world carries the whole-number gravity.
    ASSERT_NE(room->m_pPhysicsWorld, nullptr);
    EXPECT_EQ(room->m_pPhysicsWorld->GetGravity().x, 9.0f);
    EXPECT_EQ(room->m_pPhysicsWorld->GetGravity().y, -3.0f);
    EXPECT_EQ(Room_Get(1)->m_pPhysicsWorld, nullptr);
    ASSERT_EQ(Room_InstanceRecordCount(room), 3);
    const InstanceRecord* recordA = room->m_pInstanceRecords->records[0];
    EXPECT_EQ(recordA->x, 10);
    EXPECT_EQ(recordA->colour, 0x80FF0000u);
    // Code ids became positions in the code table.
    EXPECT_EQ(Code_Get(recordA->creationCode)->index, 7);
    EXPECT_EQ(Code_Get(recordA->preCreationCode), nullptr);
    EXPECT_EQ(Code_Get(room->m_pInstanceRecords->records[1]->preCreationCode)->index, 8);
    ASSERT_EQ(room->m_CreationOrder.count, 2);
    EXPECT_EQ(room->m_CreationOrder.ids[0], 100002);

    // Layers in depth order, elements of one group in reverse data order.
    ASSERT_EQ(room->m_LayerCount, 6);
    CRoom* r = Room_Get(0);
    const CLayer* assets = Layer_FindById(r, 13);
    ASSERT_NE(assets, nullptr);
    // Depth -10 is the lowest of the six and comes first; the backdrop at 100 comes last.
    EXPECT_EQ(r->m_pFirstLayer, assets);
    EXPECT_EQ(Layer_FindById(r, 11), r->m_pLastLayer);
    // The kinds run opposite to the order in which the project filled them, which was tile,
    // sprites, sequence, particle system, text. The two sprites are reversed as well, so spr_b
    // stands at position 3 and spr_a at 4.
    const uint32_t assetKinds[] = {LayerElement_Text, LayerElement_ParticleSystem, LayerElement_Sequence,
                                   LayerElement_Sprite, LayerElement_Sprite, LayerElement_Tile};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Nth(assets, i)->m_Kind, assetKinds[i]) << i;
    EXPECT_STREQ(Nth(assets, 3)->m_pName, "spr_b");
    const auto* spriteElement = static_cast<const CLayerSpriteElement*>(Nth(assets, 4));
    EXPECT_EQ(spriteElement->m_SpriteIndex, 7);
    EXPECT_EQ(spriteElement->m_SequenceHeadPos, 2.5f);
    EXPECT_EQ(static_cast<const CLayerSequenceElement*>(Nth(assets, 2))->m_HeadPosition, 12.0f);
    const auto* text = static_cast<const CLayerTextElement*>(Nth(assets, 0));
    EXPECT_STREQ(text->m_pText, "Hello");
    EXPECT_EQ(text->m_Origin, 4);
    EXPECT_TRUE(text->m_Wrap);
    const auto* tile = static_cast<const CLayerTileElement*>(Nth(assets, 5));
    EXPECT_TRUE(tile->m_Visible);
    EXPECT_EQ(tile->m_Left, 16);
    // Colour 0xFF00FF00 splits the way the backdrop's does: the low 24 bits are the blend 0x00FF00
    // and the top byte 255 gives alpha 1.
    EXPECT_EQ(tile->m_Blend, 0x00FF00);
    EXPECT_EQ(tile->m_Alpha, 1.0f);

    const auto* back = static_cast<const CLayerBackgroundElement*>(Layer_FindById(r, 11)->m_pFirst);
    EXPECT_EQ(back->m_pSettings->spriteIndex, 4);
    EXPECT_TRUE(back->m_pSettings->htiled);
    EXPECT_EQ(back->m_pSettings->blend, 0x123456u);
    EXPECT_FLOAT_EQ(back->m_pSettings->alpha, 64.0f / 255.0f);

    const CLayer* instances = Layer_FindById(r, 12);
    EXPECT_EQ(static_cast<const CLayerInstanceElement*>(Nth(instances, 0))->m_InstanceID, 100002);
    EXPECT_EQ(static_cast<const CLayerInstanceElement*>(Nth(instances, 1))->m_InstanceID, 100001);

    const auto* tiles = static_cast<const CLayerTilemapElement*>(Layer_FindById(r, 14)->m_pFirst);
    // Must be an ASSERT, because the loop below reads 200 cells through a bare pointer.
    ASSERT_EQ(tiles->m_Width * tiles->m_Height, 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(tiles->m_pCells[i], i < 150 ? 7u : static_cast<uint32_t>(i)) << i;

    const LayerFxDescription* fx = Layer_FindById(r, 15)->m_pFxDescription;
    ASSERT_NE(fx, nullptr);
    EXPECT_STREQ(fx->type, "_effect_glow");
    EXPECT_FALSE(fx->affectsSingleLayerOnly);
    ASSERT_EQ(fx->parameterCount, 3); // the picture and the empty value are left out
    EXPECT_STREQ(fx->parameters[0].name, "g_Strength");
    EXPECT_EQ(fx->parameters[0].count, 3);
    EXPECT_EQ(static_cast<float*>(fx->parameters[0].values)[2], 3.0f);
    const auto* tint = static_cast<float*>(fx->parameters[1].values);
    EXPECT_EQ(fx->parameters[1].count, 4);
    // The text "#FF000080" comes out back to front: its last byte 0x80 is the first component,
    // 128/255, and its leading FF is the fourth, 1.0.
    EXPECT_FLOAT_EQ(tint[0], 128.0f / 255.0f);
    EXPECT_EQ(tint[1], 0.0f);
    EXPECT_EQ(tint[3], 1.0f);
    EXPECT_EQ(fx->parameters[2].type, LayerFxValue_Text);
    EXPECT_STREQ(static_cast<char**>(fx->parameters[2].values)[0], "soft");
    // A layer of type 5 is kept and can be found by id, but gets no elements.
    EXPECT_EQ(Layer_FindById(r, 57)->m_ElementCount, 0);

    // A version-1 room has no layers and no creation order.
    EXPECT_EQ(Room_Get(1)->m_LayerCount, 0);
    EXPECT_EQ(Room_Get(1)->m_CreationOrder.count, 0);
    // Ids above room data's highest.
    EXPECT_GT(Layer_NextLayerId(), 57);
}

TEST_F(RoomChunkTest, ATimelineWithoutANameLoadsAndIsFreed)
{
    GameDataProject project = FullProject();
    std::vector<uint8_t> bytes = GameDataProject_Build(project);
    const FormChunk tmln = Find(bytes, "TMLN");
    // The chunk starts with a count followed by one offset per slot, so slot 1's offset lies at
    // +8. It leads to the record, whose first word is the name's offset; zero there means no name.
    PutU32(bytes, U32At(bytes, tmln.offset + 8), 0); // timeline 1's name
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;
    EXPECT_STREQ(TimeLine_GetName(1), "");
    // Freed by hand so that releasing a timeline without a name is exercised inside the test
    // itself.
    TimeLine_Free();
    EXPECT_FALSE(TimeLine_Exists(1));
}

TEST_F(RoomChunkTest, PhysicsGravityNoIntCanHoldLoadsAsTheSmallestInt)
{
    GameDataProject project = FullProject();
    auto& rooms = *project.rooms;
    // Neither value can be turned into an int: one is far below the range and the other is not a
    // number. C++ leaves such a conversion undefined, so the loader needs a defined result, and
    // INT32_MIN is the one fixed here for both.
    rooms[0].gravityX = -1.0e34f;
    rooms[0].gravityY = std::numeric_limits<float>::quiet_NaN();
    std::vector<uint8_t> bytes = GameDataProject_Build(project);
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;
    EXPECT_EQ(Room_Get(0)->m_PhysicsGravityX, INT32_MIN);
    EXPECT_EQ(Room_Get(0)->m_PhysicsGravityY, INT32_MIN);
}

// A damaged file may lay a room's layer list over its instance records,
// whose code ids the loader rewrites in place: the layers must still be the
// ones that were checked.
TEST_F(RoomChunkTest, LayersAreReadBeforeInstanceRecordsArePatched)
{
    GameDataProject project = FullProject();
    std::vector<uint8_t> bytes = GameDataProject_Build(project);
    const FormChunk room = Find(bytes, "ROOM");
    const uint32_t record = U32At(bytes, room.offset + 4);
    // Record word 92 leads to the layer list and word 48 to the instance list. Both lists begin
    // with a count, so +4 is the first entry.
    const uint32_t firstLayer = U32At(bytes, U32At(bytes, record + 92) + 4);
    const uint32_t instance = U32At(bytes, U32At(bytes, record + 48) + 4);
    // The list's count is the record's id field and its one entry the
    // creation code field, which then names the first layer record.
    PutU32(bytes, instance + 12, 1);
    PutU32(bytes, instance + 16, firstLayer);
    // The layer list now starts inside the first instance record and reads as count 1, then
    // firstLayer. If the code ids were patched first, that entry would be a code table position
    // instead of an offset.
    PutU32(bytes, record + 92, instance + 12);
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;
    CRoom* r = Room_Get(0);
    // One layer, the backdrop with id 11, shows that the list was read from the bytes as they
    // stood before patching.
    ASSERT_EQ(r->m_LayerCount, 1);
    EXPECT_NE(Layer_FindById(r, 11), nullptr);
}

// Needs no loaded world, so it is a plain TEST that feeds the encoder's output straight to the
// length check and the decoder.
TEST(CellStream, RunsAndLiteralsEncodeAndDecode)
{
    const std::vector<std::vector<uint32_t>> cases = {
        {},
        {5},
        {1, 2, 3},
        std::vector<uint32_t>(300, 9),
        {1, 1, 2, 3, 3, 3, 4},
    };
    for (const std::vector<uint32_t>& cells : cases) {
        const std::vector<uint8_t> stream = CellStream_Encode(cells);
        EXPECT_EQ(Layer_CellStreamLength(stream.data(), stream.size(), static_cast<int64_t>(cells.size())),
                  static_cast<int64_t>(stream.size()));
        // Filled with 0xDEAD, a value found in none of the cases, so a cell the decoder skipped
        // would show up in the comparison.
        std::vector<uint32_t> decoded(cells.size(), 0xDEAD);
        EXPECT_EQ(Layer_DecodeCells(stream.data(), stream.size(), decoded.data(), static_cast<int64_t>(cells.size())),
                  static_cast<int64_t>(cells.size()));
        EXPECT_EQ(decoded, cells);
    }
    // One run packet 0x83 and the value 7: four cells of 7.
    const uint8_t run[] = {0x83, 7, 0, 0, 0};
    // The high bit of 0x83 marks a run and the remaining bits hold the length less one: 3 + 1 = 4
    // cells. The value follows as four bytes, low byte first.
    uint32_t four[4] = {};
    EXPECT_EQ(Layer_DecodeCells(run, sizeof run, four, 4), 4);
    for (uint32_t cell : four) EXPECT_EQ(cell, 7u);
    // A stream longer than the cells: the extra cells are not stored.
    uint32_t two[3] = {0, 0, 0xAB};
    // The return value counts the cells the stream describes, 4, not the 2 that fit. The third
    // entry is a guard that must stay untouched.
    EXPECT_EQ(Layer_DecodeCells(run, sizeof run, two, 2), 4);
    EXPECT_EQ(two[2], 0xABu);
    // Cut short: the length is refused.
    EXPECT_EQ(Layer_CellStreamLength(run, 3, 4), -1);
}

// One way to spoil an image. edit serves faults that the builder will write out, damage those that
// need the finished bytes changed; either may be empty. tag is the chunk the error must name, and
// reason a piece of text it must contain.
struct CorruptCase {
    const char* name;
    const char* tag;
    // Changes the project (before building) and then the bytes.
    std::function<void(GameDataProject&)> edit;
    std::function<void(std::vector<uint8_t>&, const FormChunk&)> damage;
    const char* reason;
};

TEST_F(RoomChunkTest, CorruptChunksFailNamingChunkAndOffset)
{
    // The parent cases build on the child already naming object 0: giving object 0 the parent 1
    // closes the loop 0, 1, 0. Parent 2 is the absent slot, and 7 lies past the table.
    const CorruptCase cases[] = {
        {"room count lies", "ROOM", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) { PutU32(b, c.offset, 100000); }, "room count"},
        {"room record past the chunk", "ROOM", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) { PutU32(b, c.offset + 4, c.offset + c.size - 8); },
         "room record offset"},
        {"nine views", "ROOM",
         [](GameDataProject& p) { (*p.rooms)[0].views.resize(8); },
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = U32At(b, c.offset + 4);
             // The view list really holds eight records, so just its count is wrong, by one.
             PutU32(b, U32At(b, record + 44), 9);
         },
         "9 views"},
        {"an unknown object", "ROOM", [](GameDataProject& p) { (*p.rooms)[0].instances[0].objectIndex = 9; }, nullptr,
         "object 9, which does not exist"},
        {"a cut cell stream", "ROOM",
         [](GameDataProject& p) {
             // The tilemap last of all, then claim more rows than follow.
             auto& layers = (*p.rooms)[0].layers;
             // Moves the tilemap from index 3 to the end, giving it index 5. Dropping the other
             // rooms leaves less data behind it, and the room order must then name room 0 alone.
             std::rotate(layers.begin() + 3, layers.begin() + 4, layers.end());
             p.rooms->resize(1);
             p.general.roomOrder = {0};
         },
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = U32At(b, c.offset + 4);
             const uint32_t layers = U32At(b, record + 92);
             // Skips the list's count and five offsets to reach the sixth, the tilemap moved there
             // by the edit.
             const uint32_t tilemap = U32At(b, layers + 4 + 5 * 4);
             // At 20 cells a row, 100000 rows ask for 2000000 cells, while the stream describes
             // 200.
             PutU32(b, tilemap + 0x30 + 8, 100000);
         },
         "cut off"},
        {"a layer count lies", "ROOM", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = U32At(b, c.offset + 4);
             // A count whose size in four-byte entries is exactly 2 to the 32nd. Worked out in 32
             // bits it would wrap to 0 and seem to fit.
             PutU32(b, U32At(b, record + 92), 0x40000000);
         },
         "layer list count"},
        {"a sequence list count lies", "ROOM", [](GameDataProject& p) { (*p.rooms)[0].sequences = {0}; },
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = U32At(b, c.offset + 4);
             PutU32(b, U32At(b, record + 96), 0x40000000);
         },
         "sequence list count"},
        {"a parent cycle", "OBJT",
         [](GameDataProject& p) {
             (*p.objects)[0].parent = 1;
         },
         nullptr, "parent chain loops"},
        {"a parent that is no object", "OBJT", [](GameDataProject& p) { (*p.objects)[1].parent = 2; }, nullptr,
         "names parent 2"},
        {"a chain that reaches a parent that is no object", "OBJT",
         [](GameDataProject& p) {
             (*p.objects)[0].parent = 1;
             (*p.objects)[1].parent = 7;
         },
         nullptr, "names parent 7"},
        {"an event kind out of range", "OBJT", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             const uint32_t record = U32At(b, c.offset + 4);
             const uint32_t points = U32At(b, record + 60);
             // The points vary in number and take eight bytes each, so the word after them must be
             // worked out. The parent's six floats are three points: 68 + 3 * 8 = 92.
             PutU32(b, record + 68 + points * 8, 15);
         },
         "is no event"},
        {"an object count lies", "OBJT", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) { PutU32(b, c.offset, 0x10000000); }, "object count"},
        {"moments out of order", "TMLN",
         [](GameDataProject& p) { (*p.timelines)[1].moments[2].time = 10; }, nullptr, "does not come after"},
        {"a moment count lies", "TMLN", nullptr,
         [](std::vector<uint8_t>& b, const FormChunk& c) {
             // Offset +8 is slot 1, as slot 0 of the timelines is absent and has no record to
             // damage.
             const uint32_t record = U32At(b, c.offset + 8);
             PutU32(b, record + 4, 0x20000000);
         },
         "moment count"},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each case, so that one edit cannot leak into the next.
        GameDataProject project = FullProject();
        if (c.edit) c.edit(project);
        std::vector<uint8_t> bytes = GameDataProject_Build(project);
        // Looked up after the build, because an edit can change the chunk's place and size, and
        // before the damage, which needs the offsets.
        const FormChunk chunk = Find(bytes, c.tag);
        if (c.damage) c.damage(bytes, chunk);
        std::string error;
        // EXPECT, so that a case which wrongly loads still reaches the clean-up below and the
        // remaining cases run.
        EXPECT_FALSE(Load(bytes, &error));
        // rfind with position 0 can match at the start only, which makes this a prefix test. The
        // offset's number itself is not compared.
        EXPECT_EQ(error.rfind(std::string(c.tag) + " chunk at offset ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // SetUp and TearDown run once for the whole test, not once per case, so the loop clears
        // the room, timeline and object tables itself.
        Room_ResetTable();
        TimeLine_Free();
        Object_DeleteAll();
    }
}

} // namespace
