/*
 * Takes the maximum of the header's own id, the instance ids in present rooms and the ids of the
 * UI-layer nodes, without changing the project.
 */
#include "tools/datafile/InstanceIds.h"

#include <algorithm>
#include <vector>

#include "tools/datafile/GameDataProject.h"

namespace {

// Carries the running maximum down through the children; an empty list returns it unchanged, which
// ends the recursion.
int32_t HighestUILayerId(const std::vector<UILayerChunkNode>& nodes, int32_t highest)
{
    for (const UILayerChunkNode& node : nodes) {
        highest = std::max(highest, node.instanceId);
        highest = HighestUILayerId(node.children, highest);
    }
    return highest;
}

} // namespace

int32_t GameDataProject_LastInstanceId(const GameDataProject& project)
{
    int32_t highest = project.general.lastInstanceId;
    if (project.rooms) {
        for (const RoomChunkRoom& room : *project.rooms) {
            if (!room.present) continue;
            for (const RoomChunkInstance& instance : room.instances) highest = std::max(highest, instance.id);
        }
    }
    if (project.uiLayers) highest = HighestUILayerId(*project.uiLayers, highest);
    return highest;
}
