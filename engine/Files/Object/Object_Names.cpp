/*
 * Gives objects their names for messages, and describes the object and timeline tables to the
 * asset registry as sets of functions, so the registry can ask for current state.
 */
#include "engine/Files/Object/Object_Names.h"

#include "engine/Files/Code/Object/InstanceCalls.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/TimeLine.h"

const char* Object_GetName(int32_t objectIndex)
{
    const CObject* object = Object_Find(objectIndex);
    return object != nullptr ? object->GetName() : "<undefined>";
}

void Object_RegisterAssetTable()
{
    AssetTable table;
    // The index limit, not the number of objects: with objects 0, 2 and 5 it is 6, and exists
    // rules out the gaps.
    table.count = Object_IndexLimit;
    table.exists = [](int32_t index) { return Object_Exists(index) && index != Object_InternalIndex(); };
    table.name = Object_GetName;
    Asset_RegisterTable(AssetKind_Object, table);
}

void TimeLine_RegisterAssetTable()
{
    AssetTable table;
    table.count = TimeLine_Count;
    table.exists = TimeLine_Exists;
    table.name = TimeLine_GetName;
    Asset_RegisterTable(AssetKind_Timeline, table);
}

namespace {

// Errors and messages of the core name objects through its own table.
const bool ObjectNamesCoreCallsFilled = (g_InstanceCalls.objectName = Object_GetName, true);

} // namespace
