#pragma once
// One room: its size, speed, caption, 8 views, physics settings, the two
// lists of its instances (active and deactivated), its layers with their id
// indexes, and the instance ids in creation order.
//
// The room table (Room_Main.h) holds one record per room asset, built from
// the game data and never run: the templates. The running game keeps a
// second array of live records: the first start of a room makes one and
// CopyFrom fills it from the template, creating the room's instances; a
// persistent room keeps its live record when left, any other room's record
// is cleared and deleted. Main thread only.

#include <cstdint>

#include "engine/Files/Object/Instance_Links.h"
#include "engine/Files/Room/Layer_ElementIndex.h"
#include "engine/Files/Room/Layer_Pools.h"

class CPhysicsWorld;
class CCode;
class CInstance;
class IBuffer;
struct CLayer;
struct CLayerElement;

constexpr int32_t Room_ViewCount = 8;

// One view slot. What a view shows and follows lives in its camera; the
// record keeps the port, the visibility, the surface and the camera id.
struct RoomView {
    bool visible = false;
    float xview = 0.0f, yview = 0.0f, wview = 640.0f, hview = 480.0f;
    int32_t xport = 0, yport = 0, wport = 640, hport = 480;
    float angle = 0.0f;
    int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
    int32_t object = -1;
    int32_t surfaceId = -1;
    int32_t cameraID = -1;

    // Back to the defaults, keeping the surface id.
    void SetDefaults();
};

// An instance as room data places it (48 bytes, little-endian, in the game
// data or in a block a room owns). After loading, the two code fields hold
// positions in the code table (CCode.h) instead of the data's code ids.
struct InstanceRecord {
    int32_t x;
    int32_t y;
    int32_t objectIndex;
    int32_t id;
    int32_t creationCode;
    float xscale;
    float yscale;
    float imageSpeed;
    int32_t imageIndex;
    uint32_t colour; // low 24 bits the blend colour, high 8 bits the alpha
    float angle;
    int32_t preCreationCode;
};
static_assert(sizeof(InstanceRecord) == 48, "an instance record is 48 bytes");

// {count; count record pointers} in one memory-manager block.
struct InstanceRecordBlock {
    int64_t count;
    InstanceRecord* records[1];
};

// A growable array of ids (memory-manager block).
struct RoomIdList {
    int32_t* ids = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    void Free();
};

class CRoom {
public:
    CRoom();
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Resets the record for reuse: size, speed, views, instances, layers,
    // indexes, id lists; the collision trees are rebuilt with the objects'
    // tree marks cleared.
    void SetDefaults();
    // Fills a template from its record in the ROOM chunk (checked by the
    // chunk's reader), at that image offset.
    void LoadFromData(uint32_t recordOffset);
    // Turns the code ids of the template's instance records into positions
    // in the code table, in place in the image; after every room is loaded.
    void BindInstanceCode();
    // Makes this record a copy of the source: settings, views, layers and
    // room data; with createInstances the instances of the source's records
    // are made (those whose id a carried instance holds excepted).
    void CopyFrom(CRoom* source, bool clearFirst, bool createInstances);
    // Destroys the room's contents (before the record is deleted): Clean Up
    // events of the instances that are neither persistent nor on UI layers,
    // carried instances taken out, everything freed.
    void Clear();
    // Appends an instance record (room_instance_add); returns its new id.
    int32_t AddInstanceRecord(float x, float y, int32_t objectIndex);
    // Frees the instance records unless they lie in the game data.
    void ClearInstanceRecords();
    void AddCreationOrderId(int32_t id, int32_t capacityHint);
    void AddEffectLayer(int32_t layerId);
    void RemoveEffectLayer(int32_t layerId);
    void ClearEffectLayers();
    void AddSequenceElementId(int32_t elementId);
    void RemoveSequenceElementId(int32_t elementId);
    // Shares its room data with the table entry of the first room of the order.
    bool IsFirstRoom() const;
    // Gives the room a 108-byte room-data block of its own with empty
    // instance and tile lists (speed 30); the room frees it.
    void InitEmptyRoomData();
    // The room block of a saved game (the block's writer is the saved game's);
    // with rebuild the instances join the id map and their layers. False
    // when the buffer ends early.
    bool ReadState(IBuffer* buffer, bool rebuild);
    // Writes the room block of a saved game: caption, size, speed, the
    // persistent flag, the creation-code marker, the views, the layers, then
    // the active and the deactivated instances. A room with a physics world
    // cannot be saved: a runtime error. False when the buffer refused a write.
    bool WriteState(IBuffer* buffer) const;

    // ---- instances (Room_Instances.cpp) -------------------------------------------------

    CInstance* CreateInstance(float x, float y, int32_t objectIndex);
    CInstance* CreateInstanceAtDepth(float x, float y, int32_t depth, int32_t objectIndex);
    // Null (nothing made) without a layer.
    CInstance* CreateInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex);
    // Registers an instance made elsewhere: collector, active list, id map,
    // layer, collision mark and bounding box.
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance, bool dropFromCollector, bool takeOffLayer, bool checkMembership);
    void RemoveCarriedInstance(CInstance* instance, bool takeOffLayer);
    void UnlinkInstance(CInstance* instance);
    void RemoveDestroyedInstances(bool useNextRollbackFrame);
    void ApplyActivation();
    void FreeActiveInstances(bool keepUILayerInstances);
    void FreeDeactivatedInstances(bool keepUILayerInstances);
    void FreeManagedInstances();
    void CleanUpPersistentInstances();

    // ---- the record -----------------------------------------------------------------------

    char* m_Caption = nullptr;
    int32_t m_Speed = 30;
    int32_t m_Width = 640;
    int32_t m_Height = 480;
    bool m_Persistent = false;
    bool m_EnableViews = false;
    bool m_ClearViewportBackground = false;
    bool m_ClearDisplayBuffer = true;
    RoomView* m_Views[Room_ViewCount] = {};
    char* m_CreationCodeMarker = nullptr;
    CCode* m_CreationCode = nullptr; // in the code table; not owned
    bool m_PhysicsWorld = false;
    int32_t m_PhysicsGravityX = 0;
    int32_t m_PhysicsGravityY = 0;
    float m_PhysicsPixToMeters = 0.1f;
    InstanceLinkList m_Active;
    InstanceLinkList m_Deactivated;
    RoomIdList m_CreationOrder;
    const void* m_pRoomData = nullptr; // room record in the game data, a template's block, or its own
    void* m_pRoomDataBlock = nullptr;  // the block InitEmptyRoomData made
    InstanceRecordBlock* m_pInstanceRecords = nullptr;
    bool m_OwnsRecordBlock = false; // a live copy shares its template's block
    bool m_OwnsRecords = false;     // the records themselves (not in the game data)
    char* m_Name = nullptr;
    bool m_OwnsRoomData = false;
    CPhysicsWorld* m_pPhysicsWorld = nullptr; // owned; null without physics
    CLayer* m_pFirstLayer = nullptr;
    CLayer* m_pLastLayer = nullptr;
    int32_t m_LayerCount = 0;
    LayerIdMap m_LayerMap;
    LayerElementIndex m_ElementIndex;
    LayerIdMap m_InstanceElementMap;
    CLayerElement* m_pElementCache = nullptr;
    RoomIdList m_SequenceElements;
    RoomIdList m_EffectLayers;

private:
    void FreeRoomData();
    // Frees the list's instances: UI-layer ones kept when asked, only those
    // with a flag when one is given.
    void FreeInstancesOf(InstanceLinkList& list, bool keepUILayerInstances, uint32_t onlyWith);
    // The deferred destructions of the active list that no rollback can
    // reach any more (stamped before the confirmed frame, or before the next
    // frame when asked) are carried out.
    void FinishDeferredDestroys(bool useNextRollbackFrame);
};

// Moves past one room block, checking it as CRoom::ReadState would, without
// making anything or reporting; false when it would be refused.
bool Room_SkipSaved(IBuffer* buffer);

// Whether an instance record list of the room's data counts instances
// (false for a room without records).
int64_t Room_InstanceRecordCount(const CRoom* room);

// The first room of the order has been copied into a live record (it never
// goes back to false, except for tests).
bool Room_FirstRoomEntered();
void Room_ResetFirstRoomEntered();
