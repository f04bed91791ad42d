// The saved game: a room with every saved element kind, instances with
// variables, cameras with scripts, globals and virtual keys through
// game_save_buffer and game_load_buffer; the game-state block byte by byte;
// files and the load at the next frame; the load queue; rooms with physics;
// and damaged streams refused with the running game as it was.

#include <cstring>

#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Object/Game_Save.h"
#include "engine/Files/Object/Object_Functions.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"
#include "tests/support/RoomTable.h"
#include "tests/support/TempFolders.h"

using namespace world_test;

namespace {

std::string Text(const RValue& v)
{
    return v.Kind() == KIND_STRING ? RValueString::Text(v.pStr) : "<not a string>";
}

class SaveGameTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        TileWorldTest::SetUp();
        Function_Game_Register();
        MakeObject(0);
        MakeObject(1);
        FinishObjects();
        // The world's own room is replaced by the live rooms of a table.
        CurrentRoom = nullptr;
        room_->Clear();
        delete room_;
        room_ = nullptr;
        test_rooms::MakeEmptyRooms({0, 1});
        Room_Activate(0);
        Room_SetCurrent(0);
        IO_VirtualKeys_Create();
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        Variable_Global_SetDataCount(0);
        GameGlobals = BuiltinGameGlobals{};
        buffer_ = Buffer_Create(256, eBuffer_Grow, 1);
    }
    void TearDown() override
    {
        Buffer_Free(buffer_);
        delete GlobalObject;
        GlobalObject = nullptr;
        IO_VirtualKeys_Free();
        CurrentRoom = nullptr;
        TileWorldTest::TearDown();
        // Once the rooms and cameras that held it are gone.
        delete method_;
    }

    IBuffer* Buffer() { return Buffer_GetByIndex(buffer_); }

    // A room full of what a saved game keeps.
    void Populate()
    {
        CRoom* room = CurrentRoom;
        room->m_Width = 800;
        MemoryManager_Free(room->m_Caption);
        room->m_Caption = String_Duplicate("Meadow");
        CLayer* layer = Layer_Create(room, 10, "Things", LayerKind_Room);
        layer->m_XOffset = 3.5f;
        layer->m_HSpeed = 1.0f;
        RValue begin = Num(4);
        Layer_SetScriptBegin(layer, &begin);
        // Methods cannot be kept in a file: they come back as -1.
        method_ = Function_CreateNative(&Nothing, 0, false);
        RValue method = RuntimeTest::Undefined();
        method.InitObject(method_);
        Layer_SetScriptEnd(layer, &method);

        auto* background = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
        background->m_pSettings = new LayerBackgroundSettings();
        background->m_pSettings->spriteIndex = 2;
        background->m_pSettings->imageSpeed = 0.5f;
        Layer_AddElement(room, layer, background, false);
        CLayerTilemapElement* tilemap = Tilemap_Create(room, layer, 0, 8.0f, 16.0f, 3, 2);
        for (uint32_t i = 0; i < 6; ++i) tilemap->m_pCells[i] = 0x10000000u + i;
        tilemap->m_TileMask = 0x7FFF0;
        CLayerSpriteElement* sprite = Layer_NewSpriteElement();
        sprite->m_SpriteIndex = 1;
        sprite->m_X = 40.0f;
        sprite->m_Blend = 0x00FF00;
        Layer_AddElement(room, layer, sprite, false);
        auto* tile = static_cast<CLayerTileElement*>(LayerPool_TakeElement(LayerElement_Tile));
        tile->m_Visible = true;
        tile->m_Index = 3;
        tile->m_Width = 16;
        tile->m_Left = 32;
        Layer_AddElement(room, layer, tile, false);

        CInstance* a = room->CreateInstance(100.0f, 50.0f, 0);
        a->SetSlotReal(Code_Variable_FindOrAdd("hp"), 7.0, 0);
        RValue text = Str("sword");
        a->SetSlotValue(Code_Variable_FindOrAdd("item"), &text, 0);
        text.Free();
        a->SetAlarm(3, 12);
        a->EnsurePathState()->i_timelineindex = 2;
        CInstance* b = room->CreateInstance(200.0f, 60.0f, 1);
        b->Deactivate();
        room->ApplyActivation();
        idA_ = a->m_ID;
        idB_ = b->m_ID;

        CViewCamera* camera = CCameraSet::CreateCamera();
        camera->m_ViewX = 42.0f;
        RValue number = Num(9);
        camera->SetBeginScript(&number, "camera_set_begin_script");
        camera->SetEndScript(&method, "camera_set_end_script");
        cameraId_ = camera->m_ID;
        room->m_Views[0]->cameraID = cameraId_;

        GlobalObject->SetSlotReal(Code_Variable_FindOrAdd("coins"), 33.0, 0);
        GameGlobals.score = 1234;
        IO_AddVirtualKey(10, 20, 30, 40, 65);
    }

    // An instance of a user-interface layer, deactivated, in the
    // deactivated list.
    static CInstance* DeactivatedUserInterfaceInstance()
    {
        CInstance* ui = CurrentRoom->CreateInstance(5.0f, 5.0f, 0);
        ui->m_Instflags |= INSTANCE_FLAG_UI_LAYER;
        ui->Deactivate();
        CurrentRoom->ApplyActivation();
        return ui;
    }

    static void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) {}

    CScriptRef* method_ = nullptr;
    int32_t buffer_ = -1;
    int32_t idA_ = -1;
    int32_t idB_ = -1;
    int32_t cameraId_ = -1;
};

TEST_F(SaveGameTest, EverySavedKindSurvivesABufferRoundTrip)
{
    Populate();
    ASSERT_TRUE(Game_SaveBuffer(buffer_));

    // The running game changes; the load puts it back.
    GameGlobals.score = 0;
    GlobalObject->SetSlotReal(Code_Variable_FindOrAdd("coins"), 0.0, 0);
    IO_DeleteAllVirtualKeys();
    CCameraSet::DestroyCamera(cameraId_);
    ASSERT_TRUE(Game_LoadBuffer(buffer_));
    Game_LoadPending();

    EXPECT_EQ(GameGlobals.score, 1234);
    EXPECT_EQ(GlobalObject->FindSlot(Code_Variable_FindOrAdd("coins"))->val, 33.0);
    ASSERT_NE(CurrentRoom, nullptr);
    EXPECT_EQ(CurrentRoom->m_Width, 800);
    EXPECT_STREQ(CurrentRoom->m_Caption, "Meadow");

    CLayer* layer = Layer_FindByName(CurrentRoom, "Things");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->m_XOffset, 3.5f);
    EXPECT_EQ(layer->m_BeginScript.val, 4.0);
    EXPECT_EQ(layer->m_EndScript.val, -1.0);
    int kinds[10] = {};
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) ++kinds[e->Kind()];
    EXPECT_EQ(kinds[LayerElement_Background], 1);
    EXPECT_EQ(kinds[LayerElement_Tilemap], 1);
    EXPECT_EQ(kinds[LayerElement_Sprite], 1);
    EXPECT_EQ(kinds[LayerElement_Tile], 1);
    CLayerTilemapElement* tilemap = Tilemap_OfLayer(layer);
    ASSERT_NE(tilemap, nullptr);
    EXPECT_EQ(tilemap->m_Width, 3);
    EXPECT_EQ(tilemap->m_pCells[5], 0x10000005u);
    EXPECT_EQ(tilemap->m_TileMask, 0x7FFF0u);
    EXPECT_EQ(tilemap->m_X, 8.0f);

    CInstance* a = FindInstanceById(idA_);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->i_x, 100.0f);
    EXPECT_EQ(a->GetAlarm(3), 12);
    EXPECT_EQ(a->FindSlot(Code_Variable_FindOrAdd("hp"))->val, 7.0);
    EXPECT_EQ(Text(*a->FindSlot(Code_Variable_FindOrAdd("item"))), "sword");
    ASSERT_NE(a->pPath, nullptr);
    EXPECT_EQ(a->pPath->i_timelineindex, 2);
    EXPECT_EQ(CurrentRoom->m_Active.count, 1);
    EXPECT_EQ(CurrentRoom->m_Deactivated.count, 1);
    EXPECT_EQ(CurrentRoom->m_Deactivated.First()->m_ID, idB_);

    const CViewCamera* camera = CCameraSet::FindCamera(cameraId_);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->m_ViewX, 42.0f);
    EXPECT_EQ(camera->m_BeginScript.val, 9.0);
    EXPECT_EQ(camera->m_EndScript.val, -1.0);
    EXPECT_EQ(CurrentRoom->m_Views[0]->cameraID, cameraId_);
    ASSERT_NE(IO_GetVirtualKey(0), nullptr);
    EXPECT_EQ(IO_GetVirtualKey(0)->keyCode, 65);
    EXPECT_EQ(IO_GetVirtualKey(0)->right, 40);
}

// A save made in a step between instance_activate and the lists' next
// update holds the instance in the deactivated list with its flag saying
// active (and one just deactivated the other way round). The load must give
// the game the instances it had, each in the list its flag names. Left in
// the other list, nothing would ever move it, and one on a user-interface
// layer (carried through a load) would be freed with the room it was read
// into while the next load still carried it.
TEST_F(SaveGameTest, AnInstanceActivatedOrDeactivatedBeforeTheListsCaughtUpComesBackSo)
{
    Populate();
    CInstance* ui = DeactivatedUserInterfaceInstance();
    const int32_t uiId = ui->m_ID;
    FindInstanceById(idB_)->Activate();
    ui->Activate();
    FindInstanceById(idA_)->Deactivate();
    ASSERT_EQ(CurrentRoom->m_Deactivated.count, 2);
    ASSERT_TRUE(Game_SaveBuffer(buffer_));

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "second load");
        ASSERT_TRUE(Game_LoadBuffer(buffer_));
        Game_LoadPending();
        ASSERT_NE(CurrentRoom, nullptr);
        ASSERT_EQ(CurrentRoom->m_Deactivated.count, 1);
        EXPECT_EQ(CurrentRoom->m_Deactivated.First()->m_ID, idA_);
        EXPECT_NE(FindInstanceById(idA_)->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE, 0u);
        for (const int32_t id : {idB_, uiId}) {
            CInstance* instance = FindInstanceById(id);
            ASSERT_NE(instance, nullptr) << id;
            EXPECT_EQ(instance->m_SystemLinks[0].list, &CurrentRoom->m_Active) << id;
            EXPECT_EQ(instance->m_Instflags & (INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_KEEP_ACTIVE), 0u) << id;
        }
    }
}

// An instance on a user-interface layer outlives a load, and a deactivated
// one is placed in the deactivated list. Added to the active list instead,
// the next load, which looks for it in the list its flag names, would leave
// it in the room it was placed in and free it with that room while still
// carrying it.
TEST_F(SaveGameTest, ADeactivatedUserInterfaceInstanceOutlivesLoadAfterLoad)
{
    Populate();
    CInstance* ui = DeactivatedUserInterfaceInstance();
    const int32_t uiId = ui->m_ID;
    ASSERT_TRUE(Game_SaveBuffer(buffer_));

    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(Game_LoadBuffer(buffer_));
        Game_LoadPending();
        ASSERT_NE(CurrentRoom, nullptr);
        CInstance* kept = FindInstanceById(uiId);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->m_SystemLinks[0].list, &CurrentRoom->m_Deactivated);
        EXPECT_NE(kept->m_Instflags & INSTANCE_FLAG_DEACTIVATED, 0u);
    }
}

TEST_F(SaveGameTest, TheGameStateBlockIsWrittenByteForByte)
{
    GameGlobals.score = 0x01020304;
    GameGlobals.lives = 3;
    GameGlobals.showScore = true;
    GameGlobals.health = 0.5;
    NewRoomCode.store(1);
    Run_FrameCounter = 77;
    ASSERT_TRUE(Game_SaveBuffer(buffer_));
    NewRoomCode.store(NewRoomCode_None);

    std::vector<uint8_t> expected;
    const auto s32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    const auto text = [&](const char* t) {
        expected.insert(expected.end(), t, t + std::strlen(t) + 1);
    };
    s32(854);
    s32(GameHeader_GetGameId());
    s32(0);          // room
    s32(1);          // pending room change
    s32(0);          // transition kind
    s32(0x01020304); // score
    s32(1);          // show score
    s32(0);          // show score set
    text("Score: ");
    s32(3);
    s32(0);
    text("Lives: ");
    const double half = 0.5;
    uint64_t bits = 0;
    std::memcpy(&bits, &half, 8);
    for (int i = 0; i < 8; ++i) expected.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    s32(0);
    text("Health: ");
    s32(-1); // cursor sprite
    s32(77);
    s32(1); // draw events enabled
    const uint8_t* data = Buffer()->m_pData;
    ASSERT_GE(Buffer()->m_Position, expected.size());
    EXPECT_EQ(std::vector<uint8_t>(data, data + expected.size()), expected);

    // The pending change comes back with the load.
    ASSERT_TRUE(Game_ReadState(Buffer(), false));
    EXPECT_EQ(NewRoomCode.load(), 1);
    NewRoomCode.store(NewRoomCode_None);
}

TEST_F(SaveGameTest, AFileLoadWaitsForTheNextFrameAndASecondOneIsIgnored)
{
    AreaFolders areas;
    Populate();
    ASSERT_TRUE(Game_Save("slot1.sav"));
    EXPECT_NE(areas.save.Read("slot1.sav"), "<missing>");
    GameGlobals.score = 5;

    ASSERT_TRUE(Game_Load("slot1.sav"));
    EXPECT_FALSE(Game_Load("slot1.sav"));
    EXPECT_NE(RuntimeTest::Logged.find("WARNING: Load game being ignored due to load game already queued"),
              std::string::npos);
    EXPECT_FALSE(Game_LoadBuffer(buffer_));
    EXPECT_EQ(GameGlobals.score, 5);
    EXPECT_TRUE(Game_LoadQueued());
    Game_LoadPending();
    EXPECT_EQ(GameGlobals.score, 1234);
    EXPECT_FALSE(Game_LoadQueued());

    EXPECT_FALSE(Game_Load("missing.sav"));
    EXPECT_NE(RuntimeTest::Logged.find("WARNING: Game load failed, missing.sav not found"), std::string::npos);
    EXPECT_FALSE(Game_Load(""));
    EXPECT_NE(RuntimeTest::Logged.find("WARNING: Game load failed, null filename passed"), std::string::npos);
}

TEST_F(SaveGameTest, ABufferDeletedBeforeTheFrameIsNotRead)
{
    ASSERT_TRUE(Game_SaveBuffer(buffer_));
    const int32_t other = Buffer_Create(16, eBuffer_Grow, 1);
    ASSERT_TRUE(Game_LoadBuffer(other));
    Buffer_Free(other);
    Game_LoadPending();
    EXPECT_NE(RuntimeTest::Logged.find("WARNING: No buffer available for"), std::string::npos);
    EXPECT_FALSE(Game_LoadBuffer(-5));
}

TEST_F(SaveGameTest, ARoomWithPhysicsCannotBeSaved)
{
    CurrentRoom->m_PhysicsWorld = true;
    EXPECT_EQ(Error("game_save_buffer", {Num(buffer_)}), "ERROR: game_save unavailable for rooms using physics");
    CurrentRoom->m_PhysicsWorld = false;
}

TEST_F(SaveGameTest, DamagedStreamsLeaveTheRunningGameAsItWas)
{
    Populate();
    ASSERT_TRUE(Game_SaveBuffer(buffer_));
    const uint32_t size = Buffer()->m_Position;
    const std::vector<uint8_t> good(Buffer()->m_pData, Buffer()->m_pData + size);
    // Where the last block starts: its marker is the last 854 before the
    // 128 key records.
    const uint32_t keysAt = size - 8 - 128 * 44;
    int32_t marker = 0;
    std::memcpy(&marker, &good[keysAt], 4);
    ASSERT_EQ(marker, 854);

    GameGlobals.score = 99;
    CRoom* running = CurrentRoom;
    const int32_t activeBefore = running->m_Active.count;
    const struct {
        const char* what;
        uint32_t at;      // where a value is written, or the length kept when value is 0
        int32_t value;
    } cases[] = {
        {"bad opening marker", 0, 853},
        {"bad key marker", keysAt, 855},
        {"more keys than slots", keysAt + 4, 129},
        {"cut in the game state", 10, 0},
        {"cut in the rooms", size / 2, 0},
        {"cut in the last key", size - 2, 0},
        // The room the game was in: one the game has not, and one whose
        // slot the stream leaves empty.
        {"no room", 8, -1},
        {"a room past the table", 8, Room_Count()},
        {"a room the stream does not hold", 8, 1},
    };
    for (const auto& c : cases) {
        IBuffer* buffer = Buffer();
        std::memcpy(buffer->m_pData, good.data(), size);
        buffer->m_Size = size;
        if (c.value != 0) {
            std::memcpy(buffer->m_pData + c.at, &c.value, 4);
        } else {
            buffer->m_Size = c.at;
        }
        EXPECT_FALSE(Game_ReadState(buffer, false)) << c.what;
        EXPECT_EQ(GameGlobals.score, 99) << c.what;
        EXPECT_EQ(CurrentRoom, running) << c.what;
        EXPECT_EQ(running->m_Active.count, activeBefore) << c.what;
        EXPECT_NE(CCameraSet::FindCamera(cameraId_), nullptr) << c.what;
    }
}

TEST_F(SaveGameTest, LyingCountsAreRefused)
{
    Populate();
    ASSERT_TRUE(Game_SaveBuffer(buffer_));
    const uint32_t size = Buffer()->m_Position;
    const std::vector<uint8_t> good(Buffer()->m_pData, Buffer()->m_pData + size);
    // The rooms block opens with the room count and the two id counters.
    const int32_t opening[3] = {Room_Count(), Room_GetLastInstanceId(), Room_GetLastTileId()};
    uint32_t roomsAt = 0;
    for (uint32_t at = 0; at + 12 <= size; ++at) {
        if (std::memcmp(&good[at], opening, 12) == 0) {
            roomsAt = at;
            break;
        }
    }
    ASSERT_NE(roomsAt, 0u);
    // Room 0's block: present flag, caption, four words, the creation-code
    // marker, the views flag and eight 68-byte views, then the layer count.
    const uint32_t layerCountAt = roomsAt + 12 + 4 + 7 + 16 + 1 + 4 + 8 * 68;
    int32_t layers = 0;
    std::memcpy(&layers, &good[layerCountAt], 4);
    ASSERT_GE(layers, 1);
    // The first layer's record: id, name, depth, four floats, six words,
    // then its background count.
    const uint32_t nameAt = layerCountAt + 8;
    const uint32_t backgroundsAt =
        nameAt + static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(&good[nameAt]))) + 1 + 4 + 16 + 24;

    GameGlobals.score = 99;
    const struct {
        const char* what;
        uint32_t at;
        int32_t value;
    } cases[] = {
        {"a huge room count", roomsAt, 0x7FFFFFFF},
        {"more rooms than the game has", roomsAt, Room_Count() + 1},
        {"a negative room count", roomsAt, -1},
        {"a huge layer count", layerCountAt, 0x10000000},
        {"a huge background count", backgroundsAt, 0x7FFFFFF0},
    };
    for (const auto& c : cases) {
        IBuffer* buffer = Buffer();
        std::memcpy(buffer->m_pData, good.data(), size);
        buffer->m_Size = size;
        std::memcpy(buffer->m_pData + c.at, &c.value, 4);
        EXPECT_FALSE(Game_ReadState(buffer, false)) << c.what;
        EXPECT_EQ(GameGlobals.score, 99) << c.what;
        EXPECT_NE(FindInstanceById(idA_), nullptr) << c.what;
    }
}

} // namespace
