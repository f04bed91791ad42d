// The builder's room records as the manifest describes them: the creation
// order a room gets when the manifest gives none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

std::string RoomProject(const std::string& roomExtra)
{
    return R"({"general": {"room_order": [0]},
      "objects": [{"name": "obj_a"}],
      "rooms": [{"name": "rm_a", "instances": [
        {"x": 0, "y": 0, "object": "obj_a", "id": 100005},
        {"x": 8, "y": 0, "object": "obj_a", "id": 100002}])" +
           roomExtra + "}]}";
}

// The game's first room creates only the instances its creation order names,
// so a room that gives none takes its instances in record order; a list given
// is kept as it is, an empty one too.
TEST(ManifestRooms, ARoomWithoutACreationOrderTakesItsInstancesInRecordOrder)
{
    struct Case {
        const char* extra;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {"", {100005, 100002}},
        {R"(, "creation_order": [100002, 100005])", {100002, 100005}},
        {R"(, "creation_order": [])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        GameDataProject project;
        std::string error;
        ASSERT_TRUE(Manifest_Parse(RoomProject(c.extra), ".", &project, &error)) << error;
        ASSERT_TRUE(project.rooms.has_value());
        EXPECT_EQ((*project.rooms)[0].creationOrder, c.order);
    }
}

} // namespace
