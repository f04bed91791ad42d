// A room's sequence list from the data-file builder through the ROOM and
// SEQN readers: the template gets a "Sequence" layer with one element per
// loaded sequence it names, and the room, once started, plays them.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "tests/engine/Files/Room/room_test_support.h"

using namespace world_test;

namespace {

class RoomSequenceListTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        CSequenceManager::Clear();
    }
    void TearDown() override
    {
        LoadedWorldTest::TearDown();
        CSequenceManager::Clear();
    }

    // The rooms' readers and the sequence table's, in file order.
    std::string LoadWithSequences(std::vector<uint8_t> bytes)
    {
        image_ = std::move(bytes);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("OBJT", OBJT_Load, true);
        ChunkTable_Register("ROOM", ROOM_Load);
        ChunkTable_Register("SEQN", Sequence_LoadChunk);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }

    // Sequence 0 plays one frame a step over 60 frames; slot 1 is empty.
    // Room 0 names sequence 0, the empty slot, one past the table and -1;
    // room 1, of record version 2, carries no sequence list.
    static GameDataProject Project()
    {
        GameDataProject p;
        p.general.roomOrder = {0, 1};
        SequenceChunkSequence glow;
        glow.name = "seq_glow";
        glow.length = 60;
        glow.playbackSpeed = 1;
        glow.playbackSpeedType = 1;
        p.sequences = std::vector<std::optional<SequenceChunkSequence>>{glow, std::nullopt};
        RoomChunkRoom show;
        show.name = "rm_show";
        show.version = 3;
        show.sequences = {0, 1, 2, -1};
        RoomChunkRoom old;
        old.name = "rm_old";
        old.version = 2;
        p.rooms = std::vector<RoomChunkRoom>{show, old};
        return p;
    }

    static const CLayerSequenceElement* OnlySequenceElement(CRoom* room)
    {
        const CLayer* layer = Layer_FindByName(room, "Sequence");
        if (layer == nullptr || layer->m_ElementCount != 1 || layer->m_pFirst->Kind() != LayerElement_Sequence) {
            return nullptr;
        }
        return static_cast<const CLayerSequenceElement*>(layer->m_pFirst);
    }

    static uint32_t U32At(const std::vector<uint8_t>& bytes, uint64_t at)
    {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    static void PutU32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value)
    {
        std::memcpy(bytes.data() + at, &value, 4);
    }
    // The image offset of room i's record.
    static uint32_t RoomRecord(std::vector<uint8_t>& bytes, uint32_t i)
    {
        FormIndex index;
        std::string error;
        EXPECT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk* chunk = index.Find("ROOM");
        return chunk != nullptr ? U32At(bytes, chunk->offset + 4 + uint64_t{i} * 4) : 0;
    }
};

TEST_F(RoomSequenceListTest, ARoomPlaysItsSequencesFromRoomLoad)
{
    ASSERT_EQ(LoadWithSequences(GameDataProject_Build(Project())), "");

    const CLayerSequenceElement* placed = OnlySequenceElement(Room_Get(0));
    ASSERT_NE(placed, nullptr) << "one element, for the one loaded sequence named";
    EXPECT_EQ(Layer_FindByName(Room_Get(0), "Sequence")->m_Depth, 0);
    EXPECT_EQ(placed->m_SequenceIndex, 0);
    EXPECT_EQ(placed->m_InstanceID, -1) << "a template plays nothing";
    EXPECT_EQ(Layer_FindByName(Room_Get(1), "Sequence"), nullptr);

    // The room's start gives its copy of the element a sequence instance,
    // and each step moves the head a frame.
    Room_Activate(0);
    Layers_RoomStart(CurrentRoom);
    const CLayerSequenceElement* playing = OnlySequenceElement(CurrentRoom);
    ASSERT_NE(playing, nullptr);
    CSequenceInstance* instance = CSequenceManager::GetInstance(playing->m_InstanceID);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sequence, 0);
    for (int step = 1; step <= 3; ++step) {
        CSequenceManager::UpdateRoom(CurrentRoom);
        EXPECT_EQ(instance->headPosition, static_cast<float>(step));
    }
}

// A list is read from record version 3 on: an older record's offset 96 is
// not a list, whatever it holds.
TEST_F(RoomSequenceListTest, AnOlderRecordsWordIsNoList)
{
    std::vector<uint8_t> bytes = GameDataProject_Build(Project());
    PutU32(bytes, RoomRecord(bytes, 1) + 96, U32At(bytes, RoomRecord(bytes, 0) + 96));
    ASSERT_EQ(LoadWithSequences(bytes), "");
    EXPECT_NE(OnlySequenceElement(Room_Get(0)), nullptr);
    EXPECT_EQ(Layer_FindByName(Room_Get(1), "Sequence"), nullptr);
}

} // namespace
