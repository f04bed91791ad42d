#include "engine/Files/Variable/Variable_FindInstance.h"

#include "engine/Files/Code/RuntimeError.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"

CInstance* FindInstanceOrObject(int32_t number)
{
    if (number >= 0) {
        // An object index whose object has live instances would give the
        // first of them here; the objects' instance lists join with the
        // instance system. An index without one falls back to the id table.
        if (CInstance* instance = FindInstanceById(number)) return instance;
    }
    const char* name = Object_Find(number) != nullptr ? Object_GetName(number) : "(null)";
    ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", number, name);
    return nullptr;
}
