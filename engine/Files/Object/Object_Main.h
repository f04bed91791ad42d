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
// The table is a chained hash (bucket = index AND mask). The game data's
// objects are loaded into it by the object loader; until then it is empty.
// Main thread only.

#include <cstdint>

class CInstance;

// One entry of an object's instance list.
struct ObjectInstanceNode {
    ObjectInstanceNode* next;
    CInstance* instance;
};

struct ObjectInstanceList {
    ObjectInstanceNode* head = nullptr;
    ObjectInstanceNode* tail = nullptr;
    int32_t count = 0;

    // Appends the instance at the tail.
    void Add(CInstance* instance);
    // Removes the instance's entry (nothing when it has none).
    void Remove(const CInstance* instance);
    bool Contains(const CInstance* instance) const;
    // Frees every entry.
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

    // The parent object, or null.
    CObject* m_pParent = nullptr;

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

// The object with that index, or null.
CObject* Object_Find(int32_t objectIndex);

// Enters a new object under index. Null (nothing changed) when the index is
// negative or already taken.
CObject* Object_Add(int32_t objectIndex, const char* name);

// Number of objects in the table.
int32_t Object_Count();

// Deletes every object of the table (end of the game data's life). Instances
// must no longer be listed with them.
void Object_DeleteAll();
