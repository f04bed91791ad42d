#pragma once
// The sprite table: the least of it that the runtime core needs today (empty
// sprites made at run time). The sprite subsystem grows the records, the name
// map and the loaders.

#include <cstdint>

class CSprite {
public:
    // Takes a memory-manager copy of name (null gives an empty name).
    CSprite(int index, const char* name);
    ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    int GetIndex() const { return m_index; }
    const char* GetName() const { return m_name != nullptr ? m_name : ""; }

private:
    int m_index;
    char* m_name;
};

// Appends a new empty sprite to the table and returns its index. A null name
// gives the name "__newsprite<n>", n being the new index. -1 when memory ran
// out (the table is then unchanged). Main thread only.
int Sprite_AddEmpty(const char* name);

// True when index names a sprite of the table.
bool Sprite_Exists(int index);

// The sprite at index, or null.
CSprite* Sprite_Get(int index);

// Number of entries in the sprite table.
int Sprite_Count();
