// The map built-ins. Every one holds "DsMutex" from before its handle is
// resolved until its result is made: other threads fill maps by index. The
// hold is a scope, so a runtime error inside leaves the lock free.

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Data_Structures/DsBuiltins.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Function/Function_Data_Structures/DsSecure.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

namespace {

using namespace DsBuiltin;

// The bits of the kind word the containers keep nested marks in.
constexpr uint32_t kMarkBits = 0xF0000000u;

// Resolves argument i to a live map and, when index is given, also hands back its table index.
// Callers treat null as "stop here" and leave their result as it came in.
CDS_Map* MapArg(const RValue* args, int i = 0, int32_t* index = nullptr)
{
    return Arg<CDS_Map>(args, i, DS_KIND_MAP, index);
}

// The value argument carrying exactly one nested mark.
RValue Marked(const RValue& value, uint32_t mark)
{
    // Old marks are cleared before the new one is set, so a value that was a nested map cannot end
    // up marked as both. A kind word of 0x80000001 first becomes 0x00000001, then gets mark. The
    // caller's argument is not changed.
    RValue marked = value;
    marked.kind = (marked.kind & ~kMarkBits) | mark;
    return marked;
}

void F_MapCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DsMutexGuard lock;
    // The optional argument goes to the map's constructor as an integer. Without it the default
    // constructor decides.
    auto* map = argc > 0 ? new CDS_Map(Arg_GetInt32(args, 0)) : new CDS_Map();
    const int32_t index = DsTable_Add(DS_KIND_MAP, map);
    // When the table gives no slot the map is deleted here, and the script receives a handle built
    // from the negative index.
    if (index < 0) delete map;
    SetHandle(result, DS_KIND_MAP, index);
}

// Only the index range is checked; an emptied slot warns.
void F_MapDestroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    const int32_t index = DsHandle_Resolve(args, 0, DS_KIND_MAP, false);
    // DsMap_Destroy locks again inside this hold and gives the warning for an emptied slot. An
    // index that failed to resolve is negative and stops here.
    if (index >= 0) DsMap_Destroy(index);
}

void F_MapClear(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Clear();
}

void F_MapCopy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    // Both maps are found before anything is copied, so a bad source leaves the destination as it
    // was. With a bad destination the source argument is not even resolved.
    CDS_Map* destination = MapArg(args, 0);
    if (destination == nullptr) return;
    CDS_Map* source = MapArg(args, 1);
    if (source != nullptr) destination->Copy(source);
}

void F_MapSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetReal(result, map->Size());
}

void F_MapEmpty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetReal(result, map->Empty() ? 1.0 : 0.0);
}

void F_MapAdd(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    // The result is 1 when the entry was added and 0 when the key was already there, in which case
    // the map keeps its old value.
    if (CDS_Map* map = MapArg(args)) SetReal(result, map->Add(args[1], args[2]) ? 1.0 : 0.0);
}

void F_MapSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Set(args[1], args[2], nullptr);
}

// Gives the newly assigned value as the result, taken from the argument rather than read back from
// the map. F_MapSetPost is the counterpart that gives the value held before.
void F_MapSetPre(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    SetValue(result, args[2]);
    map->Set(args[1], args[2], nullptr);
}

void F_MapSetPost(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    RValue previous{};
    // Starts as undefined, so that is what the script gets when Set has no earlier value to store
    // here.
    previous.kind = KIND_UNDEFINED;
    map->Set(args[1], args[2], &previous);
    // The result's old content is released before it is overwritten. The previous value then moves
    // into it by plain assignment, so previous must not be freed here as well.
    result.FreeCounted();
    result = previous;
}

// One body for ds_map_add_list and ds_map_add_map: Kind picks the table the value must resolve in,
// and Mark the bit stored with the entry. The two must name the same container kind, since the
// mark later decides what is destroyed along with the map.
template <DsKind Kind, uint32_t Mark>
void F_MapAddMarked(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    // The value must name a live container before it is marked. Otherwise the map would claim to
    // own something that does not exist.
    if (DsHandle_Resolve(args, 2, Kind, true) < 0) return;
    SetReal(result, map->Add(args[1], Marked(args[2], Mark)) ? 1.0 : 0.0);
}

void F_MapReplace(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetReal(result, map->Replace(args[1], args[2]) ? 1.0 : 0.0);
}

void F_MapReplaceList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    // The value is read as a plain integer and looked up directly, unlike in F_MapAddMarked, so a
    // missing list raises this function's own message and the entry stays unreplaced.
    const int32_t list = Arg_GetInt32(args, 2);
    if (DsTable_At(DS_KIND_LIST, list) == nullptr) {
        ReportRuntimeError("Invalid list index for value");
        return;
    }
    SetReal(result, map->Replace(args[1], Marked(args[2], RVALUE_MARK_NESTED_LIST)) ? 1.0 : 0.0);
}

void F_MapReplaceMap(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    int32_t index = -1;
    CDS_Map* map = MapArg(args, 0, &index);
    if (map == nullptr) return;
    const int32_t other = Arg_GetInt32(args, 2);
    // A map marked as nested in itself would be reached again while its own nested containers are
    // being destroyed. The test compares table indexes, which is why MapArg is asked for the
    // resolved one.
    if (other == index) {
        ReportRuntimeError("Unable to use same map for replace");
        return;
    }
    if (DsTable_At(DS_KIND_MAP, other) == nullptr) {
        ReportRuntimeError("Invalid map index for value");
        return;
    }
    SetReal(result, map->Replace(args[1], Marked(args[2], RVALUE_MARK_NESTED_MAP)) ? 1.0 : 0.0);
}

void F_MapDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) map->Delete(args[1]);
}

void F_MapExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetReal(result, map->Exists(args[1]) ? 1.0 : 0.0);
}

void F_MapFindValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    // For a missing key the result is left as it came in, and no error is raised.
    if (DsMapEntry* entry = map->Find(args[1])) SetCopy(result, entry->value);
}

// Tells whether an entry was stored with the given nested mark. It looks at the mark alone, so a
// plain number that happens to equal a list's index does not count as a list. A missing key leaves
// the result alone.
template <uint32_t Mark>
void F_MapIsMarked(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    if (DsMapEntry* entry = map->Find(args[1])) SetBool(result, (entry->value.kind & Mark) != 0);
}

// Shared by the four key-walking built-ins. They hand over a pointer to a key inside the map, so
// it is copied while the lock is still held. Null, when there is no such key, leaves the result
// untouched.
void SetKey(RValue& result, const RValue* key)
{
    if (key != nullptr) SetCopy(result, *key);
}

void F_MapFindFirst(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKey(result, map->FindFirst());
}

void F_MapFindLast(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKey(result, map->FindLast());
}

void F_MapFindNext(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKey(result, map->FindNext(args[1]));
}

void F_MapFindPrevious(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetKey(result, map->FindPrevious(args[1]));
}

// Keys (or values) in iteration order, appended to a given array or to a
// new one.
template <bool Keys>
void F_MapToArray(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    RValue target{};
    target.kind = KIND_UNDEFINED;
    if (argc > 1) {
        // The target is checked before the result is touched, so a wrong type leaves the result
        // unchanged.
        if (args[1].Kind() != KIND_ARRAY) {
            ReportRuntimeError("expected array got %s\n", RValueKind_GetName(args[1].kind));
            return;
        }
        target.CopyConstruct(args[1]);
    } else {
        RValueArray* array = Array_Create();
        if (array == nullptr) return;
        target.kind = KIND_ARRAY;
        target.pArray = array;
    }
    // The value goes to the result at once, so an error below releases it.
    result.FreeCounted();
    // Ownership moves to the result here, so target must not be freed afterwards. From this point
    // on the elements are written through result.
    result = target;
    // An empty map stops here with the array unchanged. Going on would compute the last position
    // as start - 1, overwriting the given array's last element or, for a new array, using index
    // -1.
    if (map->Size() == 0) return;
    const int32_t start = result.pArray != nullptr ? result.pArray->length : 0;
    int32_t at = start;
    const ChainedHash& table = map->m_Table;
    // The last element first, so that the array grows once.
    RValue zero{};
    zero.InitReal(0.0);
    // With 3 elements already present and 2 entries in the map, this writes a placeholder at index
    // 4. The loop below then fills 3 and 4, replacing it.
    RValue_SetIndexed(&result, &zero, nullptr, start + map->Size() - 1);
    // mask is the highest bucket number, hence the <=: a mask of 7 means 8 buckets. Keys and
    // values are walked the same way, so for an unchanged map into new arrays, position i of one
    // matches position i of the other.
    for (int32_t b = 0; b <= table.mask; ++b) {
        for (ChainedHashNode* node = table.buckets[b].first; node != nullptr; node = node->next) {
            RValue item = Keys ? node->entry.key : node->entry.value;
            // The nested marks belong to the map's entry and must not leave with the copy, so the
            // kind is cut down to its plain type.
            item.kind &= RVALUE_KIND_MASK;
            RValue_SetIndexed(&result, &item, nullptr, at++);
        }
    }
}

void F_MapWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    if (CDS_Map* map = MapArg(args)) SetTakenText(result, map->Write());
}

// The older plain-text form is recognised by the map's reader itself, so
// the legacy argument changes nothing for maps.
void F_MapRead(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    DsMutexGuard lock;
    CDS_Map* map = MapArg(args);
    if (map == nullptr) return;
    const char* text = Arg_GetString(args, 1);
    map->Read(text);
}

} // namespace

// ---- engine entry points ---------------------------------------------------------------

namespace {

// The live map at index, or null after "Data structure with index %d, does
// not exist".
CDS_Map* LiveMap(int32_t index)
{
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
    if (map == nullptr) ReportRuntimeError("Data structure with index %d, does not exist", index);
    return map;
}

// Common path of the text-key entry points, with the lock held from the look-up to the end of the
// add. Unlike AddUnderLock it raises for a dead index and reports whether the entry was really
// added. The value stays the caller's to release.
bool AddWithTextKey(int32_t index, const char* key, const RValue& value)
{
    DsMutexGuard lock;
    CDS_Map* map = LiveMap(index);
    if (map == nullptr) return false;
    RValue k{};
    RValue_MakeString(&k, key);
    // Frees the key on each way out, including a runtime error raised from inside Add. It is
    // declared after the lock, so it runs first and the key is released while the lock is still
    // held.
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{k};
    return map->Add(k, value);
}

} // namespace

bool DsMap_AddValue(int32_t index, const RValue* key, const RValue* value)
{
    DsMutexGuard lock;
    CDS_Map* map = LiveMap(index);
    // The key and value pointers are followed only once the map is known to be live.
    return map != nullptr && map->Add(*key, *value);
}

bool DsMap_AddString(int32_t index, const char* key, const char* value)
{
    RValue v{};
    RValue_MakeString(&v, value);
    // AddWithTextKey does not free the value it is given, so the text made here is released on
    // leaving, also when a dead index raises an error.
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{v};
    return AddWithTextKey(index, key, v);
}

bool DsMap_AddReal(int32_t index, const char* key, double value)
{
    RValue v{};
    v.InitReal(value);
    return AddWithTextKey(index, key, v);
}

bool DsMap_AddInt64(int32_t index, const char* key, int64_t value)
{
    RValue v{};
    v.InitInt64(value);
    return AddWithTextKey(index, key, v);
}

void DsMap_AddRValue(int32_t index, const char* key, const RValue* value)
{
    AddWithTextKey(index, key, *value);
}

void DsMap_AddList(int32_t index, const char* key, int32_t list)
{
    // Builds the arguments a script would pass and runs the ds_map_add_list body, so the list is
    // checked and marked in the same way. Of the three, the key is the one that needs freeing, as
    // the others are plain numbers.
    RValue args[3]{};
    args[0].InitReal(index);
    RValue_MakeString(&args[1], key);
    args[2].InitReal(list);
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{args[1]};
    RValue result{};
    result.kind = KIND_UNDEFINED;
    F_MapAddMarked<DS_KIND_LIST, RVALUE_MARK_NESTED_LIST>(result, nullptr, nullptr, 3, args);
}

void DsMap_Clear(int32_t index)
{
    DsMutexGuard lock;
    // The index is wrapped as a script argument so that it passes through the same resolving and
    // error reporting as in ds_map_clear.
    RValue arg{};
    arg.InitReal(index);
    if (CDS_Map* map = MapArg(&arg)) map->Clear();
}

namespace DsBuiltin {

// Binds the script names to their bodies. The two numbers given to Counted are the fewest and most
// arguments a body handles, and must agree with how it reads argc and args: F_MapToArray looks at
// args[1] only when argc is above 1. The ds_map_secure_ bodies are defined in DsSecure.cpp.
void RegisterMaps()
{
    Function_Add("ds_map_create", Counted<F_MapCreate, 0, 1>, 0, true);
    Function_Add("ds_map_destroy", Counted<F_MapDestroy, 1, 1>, 1, true);
    Function_Add("ds_map_clear", Counted<F_MapClear, 1, 1>, 1, true);
    Function_Add("ds_map_copy", Counted<F_MapCopy, 2, 2>, 2, true);
    Function_Add("ds_map_size", Counted<F_MapSize, 1, 1>, 1, true);
    Function_Add("ds_map_empty", Counted<F_MapEmpty, 1, 1>, 1, true);
    Function_Add("ds_map_add", Counted<F_MapAdd, 3, 3>, 3, true);
    Function_Add("ds_map_set", Counted<F_MapSet, 3, 3>, 3, true);
    Function_Add("ds_map_set_pre", Counted<F_MapSetPre, 3, 3>, 3, true);
    Function_Add("ds_map_set_post", Counted<F_MapSetPost, 3, 3>, 3, true);
    Function_Add("ds_map_add_list", Counted<F_MapAddMarked<DS_KIND_LIST, RVALUE_MARK_NESTED_LIST>, 3, 3>, 3, true);
    Function_Add("ds_map_add_map", Counted<F_MapAddMarked<DS_KIND_MAP, RVALUE_MARK_NESTED_MAP>, 3, 3>, 3, true);
    Function_Add("ds_map_replace", Counted<F_MapReplace, 3, 3>, 3, true);
    Function_Add("ds_map_replace_list", Counted<F_MapReplaceList, 3, 3>, 3, true);
    Function_Add("ds_map_replace_map", Counted<F_MapReplaceMap, 3, 3>, 3, true);
    Function_Add("ds_map_delete", Counted<F_MapDelete, 2, 2>, 2, true);
    Function_Add("ds_map_exists", Counted<F_MapExists, 2, 2>, 2, true);
    Function_Add("ds_map_keys_to_array", Counted<F_MapToArray<true>, 1, 2>, -1, true);
    Function_Add("ds_map_values_to_array", Counted<F_MapToArray<false>, 1, 2>, -1, true);
    Function_Add("ds_map_find_value", Counted<F_MapFindValue, 2, 2>, 2, true);
    Function_Add("ds_map_is_map", Counted<F_MapIsMarked<RVALUE_MARK_NESTED_MAP>, 2, 2>, 2, true);
    Function_Add("ds_map_is_list", Counted<F_MapIsMarked<RVALUE_MARK_NESTED_LIST>, 2, 2>, 2, true);
    Function_Add("ds_map_find_previous", Counted<F_MapFindPrevious, 2, 2>, 2, true);
    Function_Add("ds_map_find_next", Counted<F_MapFindNext, 2, 2>, 2, true);
    Function_Add("ds_map_find_first", Counted<F_MapFindFirst, 1, 1>, 1, true);
    Function_Add("ds_map_find_last", Counted<F_MapFindLast, 1, 1>, 1, true);
    Function_Add("ds_map_write", Counted<F_MapWrite, 1, 1>, 1, true);
    Function_Add("ds_map_read", Counted<F_MapRead, 2, 3>, 2, true);
    Function_Add("ds_map_secure_save", Counted<F_DsMapSecureSave, 2, 2>, 2, true);
    Function_Add("ds_map_secure_load", Counted<F_DsMapSecureLoad, 1, 1>, 1, true);
    Function_Add("ds_map_secure_load_buffer", Counted<F_DsMapSecureLoadBuffer, 1, 1>, 1, true);
    Function_Add("ds_map_secure_save_buffer", Counted<F_DsMapSecureSaveBuffer, 2, 2>, 2, true);
}

} // namespace DsBuiltin

namespace {

// Runs use on the live map a handle names, under "DsMutex"; false, with
// nothing run, for anything else.
template <class Use>
bool WithHandleMap(const RValue& handle, const Use& use)
{
    if (handle.Kind() != KIND_REF) return false;
    // A handle keeps its type tag in the upper 32 bits and the table index in the lower 32, so tag
    // DS_TAG_MAP with low half 7 means map 7. This reads just the caller's value, so it is done
    // before taking the lock.
    if (static_cast<int32_t>(static_cast<uint64_t>(handle.v64) >> 32) != DS_TAG_MAP) return false;
    DsMutexGuard lock;
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, handle.v32));
    if (map == nullptr) return false;
    // Runs with the lock held, so the entry pointers that use obtains stay valid until it returns.
    // They must not be kept beyond that.
    use(*map);
    return true;
}

} // namespace

bool DsMap_HandleExists(const RValue& handle, const RValue& key, bool* exists)
{
    return WithHandleMap(handle, [&](CDS_Map& map) { *exists = map.Exists(key); });
}

bool DsMap_HandleFind(const RValue& handle, const RValue& key, RValue* result)
{
    return WithHandleMap(handle, [&](CDS_Map& map) {
        if (DsMapEntry* entry = map.Find(key)) {
            SetCopy(*result, entry->value);
        } else {
            // A missing key still counts as success. The old value is released first, then all
            // fields are reset, so that nothing of it remains behind the undefined kind.
            result->Free();
            result->flags = 0;
            result->kind = KIND_UNDEFINED;
            result->v64 = 0;
        }
    });
}

