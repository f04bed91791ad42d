// The map container: key hashing, chains, lookups, walks, clear and copy.

#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

#include <atomic>
#include <cstring>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Stores pairs in a fixed array of buckets, each a doubly linked chain in insertion order.
// FindNode masks a key's hash to pick the bucket and accepts a node only when the full hash and
// the key both agree. Append makes no duplicate check, so Add and Set search first, while Copy
// relies on the source holding no equal keys. If the bucket array cannot be allocated the mask
// stays -1, and lookups, appends and walks then do nothing. Only Clear follows marked values into
// nested containers.
constexpr const char* kTag = "Files/Support/DS_Map";

uint32_t HashDouble(double d)
{
    return CRC32_Bytes(&d, sizeof d);
}

// An int64 that no double holds exactly (beyond 2^53, with low bits a double
// cannot keep). Such keys hash and compare by their exact value: as numbers
// they would fold into their neighbours, and packed keys (several 16-bit
// codes in one integer) differing only in their low bits would be one key.
bool WideInt64(const RValue& key)
{
    if (key.Kind() != KIND_INT64) return false;
    const double d = static_cast<double>(key.v64);
    // 2^53 + 1 becomes the double 2^53 and converts back to a different integer, so it is wide;
    // 2^53 + 2 survives the round trip and is not. The range test comes first because the largest
    // int64 rounds up to 2^63, which cannot be converted back to an int64.
    return d >= 9223372036854775808.0 || static_cast<int64_t>(d) != key.v64;
}

// Keys Set refuses: kinds that have no stable identity as a key.
bool IsIllegalKey(uint32_t kind)
{
    switch (kind) {
    case KIND_VEC3:
    case KIND_VEC4:
    case KIND_VEC44:
    case KIND_ACCESSOR:
    case KIND_NULL:
    case KIND_ITERATOR:
        return true;
    default:
        return kind > KIND_REF;
    }
}

// Key equality once the hashes agree. Two strings (the common key) are
// compared here directly, as the value comparison would compare them: the
// same body, or the same bytes, with a missing text equal to the empty one.
bool KeysEqual(const RValue& stored, const RValue& given)
{
    if (stored.Kind() == KIND_STRING && given.Kind() == KIND_STRING) {
        if (stored.pStr == given.pStr) return true;
        const char* a = RValueString::Text(stored.pStr);
        const char* b = RValueString::Text(given.pStr);
        return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
    }
    // One wide side is enough to demand an exact int64 match, so the int64 2^53 + 1 never equals
    // the number 2^53, however close the two are.
    if (WideInt64(stored) || WideInt64(given)) {
        return stored.Kind() == KIND_INT64 && given.Kind() == KIND_INT64 && stored.v64 == given.v64;
    }
    return DS_Compare(stored, given) == 0;
}

} // namespace

CDS_Map::CDS_Map(int32_t buckets)
{
    static std::atomic<uint64_t> serials{1};
    // Relaxed ordering is enough: the counter only has to give out distinct numbers and orders no
    // other memory between threads.
    m_Serial = serials.fetch_add(1, std::memory_order_relaxed);
    if (buckets < 1) buckets = 1;
    if (buckets > DS_MAP_MAX_BUCKETS) buckets = DS_MAP_MAX_BUCKETS;
    CRC32_InitTable();
    // Nothing here writes null into the buckets, so the empty chains depend on this block arriving
    // zeroed.
    m_Table.buckets = static_cast<ChainedHashBucket*>(
        MemoryManager_Alloc(static_cast<uint64_t>(buckets) * sizeof(ChainedHashBucket), kTag, __LINE__, true));
    // With 256 buckets the mask is 255, and a key hashing to 0x1234 goes to bucket 0x34, which is
    // 52. A mask of -1 makes every loop that runs up to the mask end before its first step.
    m_Table.mask = m_Table.buckets != nullptr ? buckets - 1 : -1;
    m_Table.count = 0;
}

CDS_Map::~CDS_Map()
{
    ReleaseEntries();
    MemoryManager_Free(m_Table.buckets);
    m_Table.buckets = nullptr;
    m_Table.mask = -1;
    DS_GCProxy_Detach(&m_Proxy);
}

uint32_t CDS_Map::KeyHash(const RValue& key)
{
    switch (key.Kind()) {
    case KIND_NUMBER:
        return HashDouble(key.val);
    case KIND_STRING:
        return CRC32_String(RValueString::Text(key.pStr));
    case KIND_INT64:
        if (WideInt64(key)) return CRC32_Bytes(&key.v64, sizeof key.v64);
        return HashDouble(static_cast<double>(key.v64));
    // These kinds hash by their 8-byte payload and not by what it refers to, so two separate
    // arrays with equal contents normally hash differently.
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_VEC3:
    case KIND_STRUCT:
    case KIND_VEC4:
    case KIND_VEC44:
    case KIND_ACCESSOR:
        return CRC32_Bytes(&key.v64, sizeof key.v64);
    case KIND_UNDEFINED:
    case KIND_UNSET:
        return 0;
    default:
        // int32, bool, ref and the rest hash as the number they are, so the
        // int32 1, true and the number 1 are one key (and the int64 1 above).
        return HashDouble(RValue_ToReal(&key));
    }
}

ChainedHashNode* CDS_Map::FindNode(uint32_t hash, const RValue& key) const
{
    if (m_Table.mask < 0) return nullptr;
    for (ChainedHashNode* node = m_Table.buckets[hash & static_cast<uint32_t>(m_Table.mask)].first; node != nullptr;
         node = node->next) {
        // Comparing the stored hash first spares most chain neighbours the costlier key
        // comparison, which may have to walk two strings.
        if (node->hash == hash && KeysEqual(node->entry.key, key)) return node;
    }
    return nullptr;
}

void CDS_Map::Append(uint32_t hash, const RValue& key, const RValue& value)
{
    if (m_Table.mask < 0) return;
    auto* node = static_cast<ChainedHashNode*>(MemoryManager_Alloc(sizeof(ChainedHashNode), kTag, __LINE__, false));
    if (node == nullptr) return;
    node->hash = hash;
    // The node is fresh memory, so key and value are constructed in place; assigning would treat
    // leftover bytes as an old value to release.
    node->entry.key.CopyConstruct(key);
    node->entry.value.CopyConstruct(value);
    ChainedHashBucket& bucket = m_Table.buckets[hash & static_cast<uint32_t>(m_Table.mask)];
    node->next = nullptr;
    // Linking at the tail keeps the chain in insertion order, which the walks depend on, and the
    // last pointer makes it cost the same for any chain length.
    node->prev = bucket.last;
    if (bucket.last != nullptr) {
        bucket.last->next = node;
    } else {
        bucket.first = node;
    }
    bucket.last = node;
    ++m_Table.count;
}

DsMapEntry* CDS_Map::Find(const RValue& key)
{
    ChainedHashNode* node = FindNode(KeyHash(key), key);
    return node != nullptr ? &node->entry : nullptr;
}

bool CDS_Map::Add(const RValue& key, const RValue& value)
{
    const uint32_t hash = KeyHash(key);
    // An existing entry wins: its value is left alone, unlike in Replace and Set.
    if (FindNode(hash, key) != nullptr) return false;
    DsStoreScope store(&m_Proxy, DS_KIND_MAP, this, DS_IsCollectable(key) || DS_IsCollectable(value));
    Append(hash, key, value);
    return true;
}

bool CDS_Map::AddKeyValue(const char* key, double number, const char* text)
{
    RValue k{};
    RValue_MakeString(&k, key);
    RValue v{};
    if (text != nullptr) {
        RValue_MakeString(&v, text);
    } else {
        v.InitReal(number);
    }
    const bool added = Add(k, v);
    // Add stores its own copies, so the two temporaries are released here whether or not the pair
    // went in.
    k.Free();
    v.Free();
    return added;
}

bool CDS_Map::Replace(const RValue& key, const RValue& value)
{
    ChainedHashNode* node = FindNode(KeyHash(key), key);
    if (node == nullptr) {
        Add(key, value);
        return false;
    }
    DsStoreScope store(&m_Proxy, DS_KIND_MAP, this, DS_IsCollectable(value));
    // Only the value changes. The stored key keeps its original kind, whereas Set also takes over
    // the given key.
    node->entry.value.AssignValue(value);
    return true;
}

void CDS_Map::Set(const RValue& key, const RValue& value, RValue* previousOut)
{
    // Refused before anything is touched, so previousOut keeps what it held.
    if (IsIllegalKey(key.Kind())) {
        ReportRuntimeError("Illegal key type for ds_map");
        return;
    }
    const uint32_t hash = KeyHash(key);
    ChainedHashNode* node = FindNode(hash, key);
    DsStoreScope store(&m_Proxy, DS_KIND_MAP, this, DS_IsCollectable(key) || DS_IsCollectable(value));
    if (node != nullptr) {
        // The old value is handed out before the assignments below overwrite it.
        if (previousOut != nullptr) previousOut->AssignValue(node->entry.value);
        node->entry.key.AssignValue(key);
        node->entry.value.AssignValue(value);
        return;
    }
    if (previousOut != nullptr) previousOut->AssignValue(value);
    Append(hash, key, value);
}

void CDS_Map::Delete(const RValue& key)
{
    ChainedHashNode* node = FindNode(KeyHash(key), key);
    if (node == nullptr) return;
    // The hash kept in the node finds the bucket again. The key argument is not read after the
    // lookup, so it may be the very key stored in the node being removed.
    ChainedHashBucket& bucket = m_Table.buckets[node->hash & static_cast<uint32_t>(m_Table.mask)];
    if (node->prev != nullptr) {
        node->prev->next = node->next;
    } else {
        bucket.first = node->next;
    }
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        bucket.last = node->prev;
    }
    node->entry.key.Free();
    node->entry.value.Free();
    MemoryManager_Free(node);
    --m_Table.count;
}

RValue* CDS_Map::FindFirst()
{
    for (int32_t b = 0; b <= m_Table.mask; ++b) {
        if (m_Table.buckets[b].first != nullptr) return &m_Table.buckets[b].first->entry.key;
    }
    return nullptr;
}

RValue* CDS_Map::FindLast()
{
    for (int32_t b = m_Table.mask; b >= 0; --b) {
        if (m_Table.buckets[b].last != nullptr) return &m_Table.buckets[b].last->entry.key;
    }
    return nullptr;
}

RValue* CDS_Map::FindNext(const RValue& key)
{
    // Entries that match share the key's hash and so its bucket: the first
    // match in iteration order is the first in that chain.
    const uint32_t hash = KeyHash(key);
    const ChainedHashNode* node = FindNode(hash, key);
    if (node == nullptr) return nullptr;
    // The rest of the chain comes first. After the last entry of bucket 5 the search goes on from
    // bucket 6 to the next bucket that is not empty.
    if (node->next != nullptr) return &node->next->entry.key;
    for (int32_t b = static_cast<int32_t>(hash & static_cast<uint32_t>(m_Table.mask)) + 1; b <= m_Table.mask; ++b) {
        if (m_Table.buckets[b].first != nullptr) return &m_Table.buckets[b].first->entry.key;
    }
    return nullptr;
}

RValue* CDS_Map::FindPrevious(const RValue& key)
{
    RValue* previous = nullptr;
    // The walk starts at bucket 0 and remembers the last key it passed, even across buckets, so
    // its cost grows with the size of the map. The returned pointer leads into a node and lasts
    // only while that entry does.
    for (int32_t b = 0; b <= m_Table.mask; ++b) {
        for (ChainedHashNode* node = m_Table.buckets[b].first; node != nullptr; node = node->next) {
            if (DS_Compare(node->entry.key, key) == 0) return previous;
            previous = &node->entry.key;
        }
    }
    return nullptr;
}

void CDS_Map::ReleaseEntries()
{
    for (int32_t b = 0; b <= m_Table.mask; ++b) {
        ChainedHashNode* node = m_Table.buckets[b].first;
        while (node != nullptr) {
            // The link is read before the node is freed, since the node's memory is gone
            // afterwards.
            ChainedHashNode* next = node->next;
            node->entry.key.Free();
            node->entry.value.Free();
            MemoryManager_Free(node);
            node = next;
        }
        m_Table.buckets[b].first = nullptr;
        m_Table.buckets[b].last = nullptr;
    }
    m_Table.count = 0;
}

void CDS_Map::Clear()
{
    DsCascade cascade(&m_DestroyStamp);
    for (int32_t b = 0; b <= m_Table.mask; ++b) {
        for (ChainedHashNode* node = m_Table.buckets[b].first; node != nullptr; node = node->next) {
            RValue& value = node->entry.value;
            // Nested containers are destroyed in a pass of their own, while the chains are still
            // whole; the nodes are freed only once all marks have been followed. Keys are not
            // searched for marks.
            cascade.DestroyMarked(value);
            value.kind &= RVALUE_KIND_MASK;
        }
    }
    ReleaseEntries();
    DS_GCProxy_Detach(&m_Proxy);
    cascade.Finish();
}

void CDS_Map::Copy(const CDS_Map* source)
{
    if (source == this) return;
    // The old entries can go first because the source is another map holding its own references to
    // whatever both share.
    ReleaseEntries();
    if (source == nullptr) return;
    DsStoreScope store(&m_Proxy, DS_KIND_MAP, this, source->m_Proxy != nullptr);
    for (int32_t b = 0; b <= source->m_Table.mask; ++b) {
        for (const ChainedHashNode* node = source->m_Table.buckets[b].first; node != nullptr; node = node->next) {
            // The stored hash is reused and masked with this map's own mask: hash 200 sits in
            // bucket 200 of 256 but in bucket 8 of 64. Iteration order can therefore differ from
            // the source when the bucket counts do.
            Append(node->hash, node->entry.key, node->entry.value);
        }
    }
}
