// The header's last instance id the builder writes: never below an id the
// data places, so instances made at run time cannot take a placed id.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/InstanceIds.h"

namespace {

RoomChunkRoom RoomPlacing(std::vector<int32_t> ids, bool present = true)
{
    RoomChunkRoom room;
    room.present = present;
    room.name = "rm";
    for (int32_t id : ids) {
        RoomChunkInstance instance;
        instance.id = id;
        room.instances.push_back(instance);
    }
    return room;
}

// The GEN8 payload's last instance id, read back from the built bytes (the
// 32-bit field at payload offset 32, after the 8-byte form and chunk headers).
int32_t BuiltLastInstanceId(const GameDataProject& project)
{
    const std::vector<uint8_t> bytes = GameDataProject_Build(project);
    const size_t at = 16 + 32;
    EXPECT_GE(bytes.size(), at + 4);
    if (bytes.size() < at + 4) return 0;
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
}

struct Case {
    const char* name;
    int32_t given;
    std::vector<std::vector<int32_t>> rooms; // placed ids per room
    std::vector<int32_t> uiIds;              // nested under one layer
    bool lastRoomAbsent;
    int32_t expected;
};

class LastInstanceIdTest : public ::testing::TestWithParam<Case> {};

TEST_P(LastInstanceIdTest, IsTheGivenIdRaisedToTheHighestPlacedId)
{
    const Case& c = GetParam();
    GameDataProject project;
    project.general.lastInstanceId = c.given;
    if (!c.rooms.empty()) {
        project.rooms = std::vector<RoomChunkRoom>{};
        for (size_t i = 0; i < c.rooms.size(); ++i) {
            const bool absent = c.lastRoomAbsent && i + 1 == c.rooms.size();
            project.rooms->push_back(RoomPlacing(c.rooms[i], !absent));
        }
    }
    if (!c.uiIds.empty()) {
        UILayerChunkNode layer;
        layer.type = 0;
        layer.name = "ui";
        UILayerChunkNode panel;
        for (int32_t id : c.uiIds) {
            UILayerChunkNode element;
            element.type = 3;
            element.instanceId = id;
            panel.children.push_back(element);
        }
        layer.children.push_back(panel);
        project.uiLayers = std::vector<UILayerChunkNode>{layer};
    }
    EXPECT_EQ(GameDataProject_LastInstanceId(project), c.expected);
    EXPECT_EQ(BuiltLastInstanceId(project), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastInstanceIdTest,
    ::testing::Values(Case{"NothingPlaced", 100123, {}, {}, false, 100123},
                      Case{"DefaultBelowPlacedIds", 100000, {{100591, 100002}, {116316, 100700}}, {}, false, 116316},
                      Case{"GivenAboveEveryPlacedId", 200000, {{100591}}, {}, false, 200000},
                      Case{"UILayerInstancesCount", 100000, {{100010}}, {100020, 100015}, false, 100020},
                      Case{"AnEmptyRoomSlotPlacesNothing", 100000, {{100010}, {150000}}, {}, true, 100010}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
