#pragma once
// A room table of empty rooms for tests that need rooms to switch between
// but no room data: room i is "room<i>" for every index up to the highest one
// the order names, and the order is given as it stands.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

namespace test_rooms {

inline void MakeEmptyRooms(const std::vector<int32_t>& order)
{
    Room_ResetTable();
    int32_t highest = -1;
    for (int32_t room : order) highest = std::max(highest, room);
    Room_SetTableLength(highest + 1);
    for (int32_t i = 0; i <= highest; ++i) Room_SetEntry(i, new CRoom(), ("room" + std::to_string(i)).c_str());
    Room_LoadOrder(order);
}

} // namespace test_rooms
