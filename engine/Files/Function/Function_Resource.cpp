// The "Resource.." group: asset queries and asset tags.

#include "engine/Files/Font/Font_Functions.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Function/Function_Groups.h"
#include "engine/Files/Graphics/TextureGroup_Queries.h"
#include "engine/Files/Room/Room_AssetFunctions.h"
#include "engine/Files/Room/Room_Info.h"
#include "engine/Files/Sequence/Sequence_Functions.h"
#include "engine/Files/Sprite/Sprite_AssetFunctions.h"
#include "engine/Files/Tags/Tag_Functions.h"

void Function_Resource_Register()
{
    Function_RegisterGroup(
        // This subsystem's families, in registration order.
        {
            {"asset queries", AssetFunctions_Register},
            {"asset tags", TagFunctions_Register},
        },
        // Registrars other subsystems add to the group, each in its owner's folder.
        {
            {"room descriptions", Function_RoomInfo_Register},
            {"rooms made at run time", Function_RoomAssets_Register},
            {"fonts", Font_RegisterBuiltins},
            {"sprites", Sprite_RegisterBuiltins},
            {"sequences and animation curves", SequenceFunctions_Register},
            {"texture residency and texture groups", TextureGroup_RegisterQueryBuiltins},
        });
}
