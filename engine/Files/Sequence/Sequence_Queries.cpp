#include "engine/Files/Sequence/Sequence_Queries.h"

#include <cmath>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Asset_Names.h"
#include "engine/Files/Function/Asset_Registry.h"

int32_t Sequence_Count()
{
    return Asset_Count(AssetKind_Sequence);
}

int32_t Sequence_FromValue(const RValue* args, int i)
{
    const RValue& value = args[i];
    if (value.Kind() == KIND_STRING) {
        int32_t type = -1;
        const int32_t index = Asset_FindByName(Arg_GetString(args, i), &type);
        return type == AssetKind_Sequence && Asset_Exists(AssetKind_Sequence, index) ? index : -1;
    }
    // No sequence struct exists while the table is empty; any other struct
    // names none.
    if (value.Kind() == KIND_STRUCT) return -1;
    const int32_t index = Arg_GetRefIndex(args, i, RefType_Sequence, 0, nullptr, true, true);
    return index >= 0 && index < Sequence_Count() ? index : -1;
}

float Sequence_Length(const CSequence*)
{
    return 0.0f;
}

int32_t Sequence_SpriteFramesKeyCount(const CSequence*)
{
    return 0;
}

bool Sequence_SpriteFramesKey(const CSequence*, int32_t, float*, float*)
{
    return false;
}

float FModPositive(float value, float length)
{
    if (length <= 0.0f || (value >= 0.0f && value < length)) return value;
    return std::fmod(std::fmod(value, length) + length, length);
}
