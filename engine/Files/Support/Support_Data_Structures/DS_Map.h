#pragma once
// The map container behind ds_map_*: a chained hash table from any value to
// any value, and the engine's way of handing structured results (async
// events, JSON) to scripts.
//
// The bucket count is fixed when the map is made (256 by default) and never
// changes: chains lengthen as entries are added. Iteration order is bucket 0
// to the last, and within a bucket the order of insertion; every walk of a
// map (find first/next, text form, copy) sees that order.
//
// Keys hash by kind (KeyHash below) and are equal when their hashes are
// equal and they compare equal within the precision: the number 1, the
// int32 1 and true are one key; the string "1" is another; 1 and
// 1.000000001 are two keys (their hashes differ).
//
// Main thread, except that other threads fill maps by handle while holding
// "DsMutex"; Clear takes it itself.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DS_GCProxy;

struct DsMapEntry {
    RValue key;
    RValue value;
};

// One entry and its place in a bucket's chain (a single block).
struct ChainedHashNode {
    ChainedHashNode* prev;
    ChainedHashNode* next;
    uint32_t hash;
    DsMapEntry entry;
};

struct ChainedHashBucket {
    ChainedHashNode* first;
    ChainedHashNode* last;
};

struct ChainedHash {
    ChainedHashBucket* buckets;
    int32_t mask;  // bucket count - 1
    int32_t count; // entries
};

// Bucket counts below 1 make 1 bucket; above this, this many.
constexpr int32_t DS_MAP_MAX_BUCKETS = 1 << 20;
constexpr int32_t DS_MAP_DEFAULT_BUCKETS = 256;

class CDS_Map {
public:
    // buckets: the bucket count (clamped to 1 .. DS_MAP_MAX_BUCKETS); the
    // mask is buckets - 1 even when that is no power of two, in which case
    // some buckets always stay empty.
    explicit CDS_Map(int32_t buckets = DS_MAP_DEFAULT_BUCKETS);
    // Releases every entry (without destroying nested containers: that is
    // the clear's work), frees the table and detaches the proxy.
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    // The hash of a key: the CRC-32 register (no final inversion) of a
    // number's 8 bytes, of a string's text (0xFFFFFFFF without text), of the
    // payload of an array, pointer, vec, struct or accessor; 0 for undefined
    // and unset; any other kind converted to a number first (which raises
    // the conversion's error for kinds without a number).
    static uint32_t KeyHash(const RValue& key);

    // Adds the pair unless the key is there (false, nothing changes).
    bool Add(const RValue& key, const RValue& value);
    // Add with a string key and, as value, the text when given, else number.
    bool AddKeyValue(const char* key, double number, const char* text);
    // True when the key existed and its value was replaced; false when the
    // pair was added.
    bool Replace(const RValue& key, const RValue& value);
    // Adds or replaces (a found entry also takes the given key, which may
    // differ in kind but hashes alike). Keys of kind vec3, vec4, vec44,
    // accessor, null, iterator or beyond ref raise "Illegal key type for
    // ds_map". previousOut (a value the caller holds, or null) receives a
    // copy of the old value, or of the new one for a new key.
    void Set(const RValue& key, const RValue& value, RValue* previousOut);

    DsMapEntry* Find(const RValue& key);
    bool Exists(const RValue& key) { return Find(key) != nullptr; }
    int32_t Size() const { return m_Table.count; }
    bool Empty() const { return m_Table.count == 0; }
    // Removes the key's entry, if any.
    void Delete(const RValue& key);

    // Stored keys in iteration order, or null.
    RValue* FindFirst();
    RValue* FindLast();
    // The key after the first entry that matches key (equal hash and equal
    // value), or null when none matches or it is the last.
    RValue* FindNext(const RValue& key);
    // The key before the first entry whose key compares equal (no hash
    // test), or null when it is the first or none matches.
    RValue* FindPrevious(const RValue& key);

    // Under "DsMutex": destroys the lists and maps that marked values name,
    // releases every key and value; the buckets stay; detaches the proxy.
    void Clear();
    // Replaces the entries by copies of source's (marks included, in its
    // iteration order, rehashed into this map's buckets); the old ones are
    // released without destroying what they mark. A null source empties it.
    void Copy(const CDS_Map* source);

    // The hexadecimal text form (a new memory-manager text) and its reader,
    // which also takes the older plain-text form; see DS_Text.h.
    char* Write() const;
    bool Read(const char* text);

    // Appends an entry to its bucket without looking for an equal key: the
    // caller has made sure there is none. Takes copies of key and value.
    void Append(uint32_t hash, const RValue& key, const RValue& value);
    // The node of the first entry with this hash and an equal key, or null.
    ChainedHashNode* FindNode(uint32_t hash, const RValue& key) const;

    ChainedHash m_Table{};
    uint32_t m_DestroyStamp = 0; // the cascade that is clearing or destroying it
    // Unique per map made in this process: a map that took over a freed
    // map's slot, and perhaps its memory, still tells itself apart.
    uint64_t m_Serial;
    DS_GCProxy* m_Proxy = nullptr;

private:
    // Frees every node after releasing its key and value (no cascade).
    void ReleaseEntries();
};
