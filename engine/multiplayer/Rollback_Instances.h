#pragma once
// The instance section of a rollback state: which instances a state carries
// (the live managed instances of the current room), writing them, putting a
// saved section back into the running room, decoding a section into
// detached instances, and the check that warns about persistent instances
// whose variables refer to instances a state cannot carry. Main thread only.
//
// Saved instance id list: one memory-manager block of (N + 1) x 4 bytes,
// s32 N then the N ids in record order; position p of the list is what the
// state's instance references under instance mapping hold.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class IBuffer;
class ZQObjectBase;

// The live managed instances of the current room, in walking order.
std::vector<CInstance*> Rollback_CollectManagedInstances();

// Writes s32 N and the records; *idList (freed with MemoryManager_Free) gets
// the saved id list, *idListBytes its size, *count N. False when a record
// could not be written (nothing is handed out then).
bool Rollback_SaveInstances(IBuffer* buffer, int32_t** idList, int32_t* idListBytes, int32_t* count);
// Reads a section into the current room: saved instances that exist get
// their records back, managed instances newer than the state are destroyed
// (Clean Up only), saved ones that are gone are made again with a new id.
// idList may be null: the state's own count then decides, and refs read as
// the positions they were saved as.
bool Rollback_LoadInstances(IBuffer* buffer, const int32_t* idList);
// Reads a section into new instances that belong to no room (references
// between them are not resolved); the caller deletes them, also after a
// failure (what was read up to there is in out).
bool Rollback_ReadDetachedInstances(IBuffer* buffer, std::vector<CInstance*>* out);

class PersistentReferenceCheck {
public:
    explicit PersistentReferenceCheck(const std::vector<CInstance*>& instances);

    void CheckInstance(CInstance* instance);
    void CheckVariables(CInstance* instance, SlotMap* map, int32_t depth = 0);
    void CheckValue(CInstance* instance, int32_t variableId, const RValue& value, int32_t depth = 0);
    bool IsVisited(CInstance* instance, const ZQObjectBase* object) const;

private:
    std::unordered_set<const ZQObjectBase*> visited_;
    std::unordered_set<int32_t> ids_;
};

// Runs the check over the live managed instances of the current room,
// testing the persistent ones; the session calls it when a game starts and
// after a room change.
void Rollback_CheckPersistentReferences();
