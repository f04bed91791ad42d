#pragma once
// The sprite table: the least of it that the runtime core needs today (empty
// sprites made at run time and their name map). The sprite subsystem grows
// the records, deletion and the loaders.

#include <cstdint>

class CSkeletonSprite;

// Sprite kinds.
constexpr int32_t SPRITE_KIND_BITMAP = 0;
constexpr int32_t SPRITE_KIND_SKELETON = 2; // animated by a skeleton

// Collision kinds.
constexpr int32_t SPRITE_COLLISION_SKELETON = 3; // collides by the posed skeleton

class CSprite {
public:
    // Takes a memory-manager copy of name (null gives an empty name).
    CSprite(int index, const char* name);
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    int GetIndex() const { return m_index; }
    const char* GetName() const { return m_name != nullptr ? m_name : ""; }

    // What the instance record reads to decide on skeleton animation and
    // skeleton collisions. The sprite loader sets them; the sprite does not
    // own its skeleton data's lifetime here.
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetCollisionKind() const { return m_collisionKind; }
    void SetCollisionKind(int32_t kind) { m_collisionKind = kind; }
    CSkeletonSprite* GetSkeletonData() const { return m_skeletonData; }
    void SetSkeletonData(CSkeletonSprite* data) { m_skeletonData = data; }

private:
    int m_index;
    char* m_name;
    int32_t m_kind = SPRITE_KIND_BITMAP;
    int32_t m_collisionKind = 0;
    CSkeletonSprite* m_skeletonData = nullptr;
};

// Appends a new empty sprite to the table and returns its index. A null name
// gives the name "__newsprite<n>", n being the new index; the name is entered
// in the sprite name map. -1 when memory ran out (the table is then
// unchanged). Main thread only.
int Sprite_AddEmpty(const char* name);

// The index of the sprite of that name, -1 when there is none (null too).
// A later sprite of an equal name takes the name over.
int Sprite_Find(const char* name);

// True when index names a sprite of the table.
bool Sprite_Exists(int index);

// The sprite at index, or null.
CSprite* Sprite_Get(int index);

// Number of entries in the sprite table.
int Sprite_Count();

// Sprite drawing culls against the view unless this is set; surfaces save
// and restore it, and 2D set-ups that draw outside the room view set it.
extern bool Sprite_NoCull;
