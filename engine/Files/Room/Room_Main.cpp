#include "engine/Files/Room/Room_Main.h"

#include <string>

#include "engine/Files/Room/Room_Names.h"

CRoom* CurrentRoom = nullptr;

namespace {

struct RoomRecord {
    std::string name;
    bool persistent = false;
    bool live = false;
};

std::vector<RoomRecord> Rooms;
std::vector<int32_t> Order;

RoomRecord* Find(int32_t room)
{
    if (room < 0 || static_cast<size_t>(room) >= Rooms.size()) return nullptr;
    return &Rooms[static_cast<size_t>(room)];
}

} // namespace

void Room_InitFromOrder(const std::vector<int32_t>& roomOrder)
{
    Rooms.clear();
    Order.clear();
    int32_t highest = -1;
    for (int32_t room : roomOrder) {
        if (room < 0 || room > Room_MaxIndex) continue;
        Order.push_back(room);
        if (room > highest) highest = room;
    }
    Rooms.resize(static_cast<size_t>(highest + 1));
    for (size_t i = 0; i < Rooms.size(); ++i) Rooms[i].name = "room" + std::to_string(i);
}

void Room_ResetTable()
{
    Rooms.clear();
    Order.clear();
    Room_SetCurrent(-1);
}

int32_t Room_Count() { return static_cast<int32_t>(Rooms.size()); }

const char* Room_NameOf(int32_t room)
{
    const RoomRecord* record = Find(room);
    return record != nullptr ? record->name.c_str() : nullptr;
}

int32_t Room_First() { return Order.empty() ? -1 : Order.front(); }

bool Room_Exists(int32_t room) { return Find(room) != nullptr; }

bool Room_IsPersistent(int32_t room)
{
    const RoomRecord* record = Find(room);
    return record != nullptr && record->persistent;
}

void Room_SetPersistent(int32_t room, bool persistent)
{
    if (RoomRecord* record = Find(room)) record->persistent = persistent;
}

bool Room_IsLive(int32_t room)
{
    const RoomRecord* record = Find(room);
    return record != nullptr && record->live;
}

bool Room_Activate(int32_t room)
{
    RoomRecord* record = Find(room);
    if (record == nullptr) return false;
    const bool revisit = record->live;
    record->live = true;
    return revisit;
}

void Room_CreateInstances(int32_t) {}
void Room_RunCreationCode(int32_t) {}

void Room_End(int32_t room)
{
    RoomRecord* record = Find(room);
    if (record != nullptr && !record->persistent) record->live = false;
}

void Room_FreeAll()
{
    for (RoomRecord& record : Rooms) record.live = false;
}

void Room_RemoveDestroyedInstances() {}
void Room_ApplyActivation() {}
bool Room_HasPhysicsWorld() { return false; }
