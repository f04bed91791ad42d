#pragma once
// Object definitions and the object table (object index -> object).
//
// An object keeps two instance lists: its own instances, and the instances of
// itself and of every object descending from it. Listing an instance with an
// object enters it in the object's own list and in the second list of the
// object and of each of its ancestors. Instances are listed and unlisted
// through their own record (CInstance::SetObjectIndex, ApplyObjectChange and
// the instance's release), which keeps track of where it is listed.
//
// Each object has an event map keyed by kind << 32 | subkind. After loading,
// the map also holds, for every event the object does not define itself, the
// event of its nearest ancestor that does (InheritParentEvents), so one
// lookup finds own and inherited handlers alike.
//
// The table is a chained hash (bucket = index AND mask). The game data's
// objects are loaded into it by the object chunk's reader (Object_Load.h),
// which refuses parent chains that loop; objects made by hand (tests) may
// still loop, so every walk up a chain stops after as many steps as there
// are objects. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Platform/RobinHoodMap.h"

class CEvent;
class CInstance;

// Object flag bits (CObject::m_Flags).
constexpr uint32_t ObjectFlag_CollisionEvents = 0x08; // takes part in a collision event
constexpr uint32_t ObjectFlag_CollisionTree = 0x20;   // its instances go into the collision trees
constexpr uint32_t ObjectFlag_Managed = 0x80;         // managed by the rollback session

// The key of an event map entry.
constexpr uint64_t Event_Key(int32_t kind, int32_t subkind)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(kind)) << 32 | static_cast<uint32_t>(subkind);
}

// Fibonacci hashing of the 64-bit key: the high half of key x 2^64 / phi.
struct EventKeyPolicy {
    static uint32_t Hash(uint64_t key) { return static_cast<uint32_t>((key * 0x9E3779B97F4A7C55ull) >> 32); }
    static bool Equal(uint64_t a, uint64_t b) { return a == b; }
    static constexpr bool TrackLongestProbe = true;
};
using EventMap = RobinHoodMap<uint64_t, CEvent*, EventKeyPolicy>;

// Shape kinds of an object's physics block.
constexpr int32_t PhysicsShape_Circle = 0;
constexpr int32_t PhysicsShape_Box = 1;
constexpr int32_t PhysicsShape_Polygon = 2;

// What the physics world builds an instance's body from.
struct ObjectPhysics {
    bool usesPhysics = false;
    bool sensor = false;
    bool awake = true;
    bool kinematic = false;
    int32_t shape = PhysicsShape_Box;
    float density = 0.5f;
    float restitution = 0.1f;
    float friction = 0.2f;
    int32_t group = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    std::vector<float> points; // x, y pairs
};

// One entry of an object's instance list. Doubly linked so that an instance
// leaves a list in constant time; an instance also chains together every
// entry made for it (CInstance::m_pObjectNodes), so leaving all its lists
// costs one step per list, however many instances the lists hold.
struct ObjectInstanceNode {
    ObjectInstanceNode* next;
    ObjectInstanceNode* prev;
    CInstance* instance;
    struct ObjectInstanceList* list; // the list holding this entry
    ObjectInstanceNode* nextOfInstance;
};

struct ObjectInstanceList {
    ObjectInstanceNode* head = nullptr;
    ObjectInstanceNode* tail = nullptr;
    int32_t count = 0;

    // Appends an entry for the instance at the tail; null when memory ran out.
    ObjectInstanceNode* Add(CInstance* instance);
    // Unlinks and frees an entry of this list.
    void Remove(ObjectInstanceNode* node);
    bool Contains(const CInstance* instance) const;
    // Frees every entry (their instances' chains must no longer be walked).
    void Clear();
};

class CObject {
public:
    // Takes a memory-manager copy of name (null gives an empty name).
    CObject(int32_t index, const char* name);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Enters the instance in the own list and in the lists of this object and
    // its ancestors.
    void AddInstance(CInstance* instance);
    // Takes the instance out of all the lists AddInstance entered it in.
    void RemoveInstance(CInstance* instance);

    int32_t GetIndex() const { return m_index; }
    const char* GetName() const { return m_pName != nullptr ? m_pName : ""; }

    // The event of (kind, subkind), own or inherited, or null.
    CEvent* GetEvent(int32_t kind, int32_t subkind) const;
    bool HasEvent(int32_t kind, int32_t subkind) const { return GetEvent(kind, subkind) != nullptr; }
    // Enters an event the object defines itself; the object owns it from now
    // on (an earlier own event of the key is deleted).
    void AddEvent(int32_t kind, int32_t subkind, CEvent* event);
    // Adds every event of the ancestors that the object does not define, the
    // nearest ancestor first; keys already present stay.
    void InheritParentEvents();
    // Whether objectIndex names the parent, grandparent and so on.
    bool IsDescendantOf(int32_t objectIndex) const;
    // Marks the object and its descendants as filled into the collision
    // trees (flag 0x20) and lists their instances for insertion; nothing for
    // an object marked already (Collision_Trees.cpp).
    void MarkTreeFilled();
    // Links m_pParent to the object m_ParentIndex names (null when none).
    void ResolveParent();

    // The parent object, or null.
    CObject* m_pParent = nullptr;
    int32_t m_ParentIndex = -1;
    uint32_t m_Flags = 0;
    ObjectPhysics m_Physics;
    EventMap m_Events;                // own and inherited
    std::vector<CEvent*> m_OwnEvents; // the events this object owns

    // What a new instance of the object takes.
    int32_t m_spriteIndex = -1;
    int32_t m_maskIndex = -1;
    float m_depth = 0.0f;
    bool m_solid = false;
    bool m_visible = true;
    bool m_persistent = false;
    bool m_managed = false;

    ObjectInstanceList m_Instances;          // own instances
    ObjectInstanceList m_InstancesRecursive; // of this object and of its descendants

private:
    int32_t m_index;
    char* m_pName;
};

namespace ObjectsByIndex {
// The objects of the low indices (every game's objects), by index, null
// where there is none: the list Object_Find reads in line, as every query,
// event and variable read of an object asks it. Indices past its size are
// found in the table itself.
extern CObject** ByIndex;
extern int32_t ByIndexSize;
CObject* FindInTable(int32_t objectIndex);
} // namespace ObjectsByIndex

// The object with that index, or null.
inline CObject* Object_Find(int32_t objectIndex)
{
    if (static_cast<uint32_t>(objectIndex) < static_cast<uint32_t>(ObjectsByIndex::ByIndexSize)) [[likely]] {
        return ObjectsByIndex::ByIndex[objectIndex];
    }
    return ObjectsByIndex::FindInTable(objectIndex);
}

// Enters a new object under index. Null (nothing changed) when the index is
// negative or already taken.
CObject* Object_Add(int32_t objectIndex, const char* name);

// Number of objects in the table.
int32_t Object_Count();
// Whether an object has that index.
bool Object_Exists(int32_t objectIndex);
// Index of the first object (lowest index) named exactly so, -1 when none.
int32_t Object_FindByName(const char* name);
// Calls visit for each object in ascending index order.
void Object_ForEach(void (*visit)(CObject* object, void* context), void* context);
// The highest index in use plus one (0 for an empty table).
int32_t Object_IndexLimit();

// The internal object: made after the game data's objects (its index is
// their count), named "__ZQInternalObject__" and that index; instances that
// are filled by copying or reading, and the layers' script instance, are
// made of it. -1 until made.
int32_t Object_InternalIndex();
// Makes the internal object at that index, or at the next free index for -1
// (nothing when it exists already).
CObject* Object_CreateInternal(int32_t index = -1);

// Deletes every object of the table (end of the game data's life). Instances
// must no longer be listed with them.
void Object_DeleteAll();
