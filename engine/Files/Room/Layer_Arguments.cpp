/*
 * Resolves a layer argument by name or id, and packs a type and index into one reference value.
 */
#include "engine/Files/Room/Layer_Arguments.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Room/Room_Layers.h"

CLayer* Layer_FromArgument(CRoom* room, const RValue* args, int i)
{
    if (args[i].Kind() == KIND_STRING) {
        const char* name = Arg_GetString(args, i);
        return room != nullptr ? Layer_FindByName(room, name) : nullptr;
    }
    const int32_t id = Arg_GetRefIndex(args, i, RefType_Layer, 0, nullptr, true, false);
    return room != nullptr ? Layer_FindById(room, id) : nullptr;
}

void Result_SetRef(RValue& result, int32_t type, int32_t index)
{
    result.kind = KIND_REF;
    result.flags = 0;
    // Casting the index to unsigned first keeps -1 from sign-extending over the type in the high
    // half.
    result.v64 = static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(index);
}
