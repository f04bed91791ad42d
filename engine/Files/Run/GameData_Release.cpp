// The end of the game data's life: everything made of it goes before the
// image it points into.

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/Motion_Grid.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Shader/Shader_Main.h"

void GameData_FreeAll()
{
    // A batch still open (draws made outside a Draw event) binds its texture
    // when it is drawn, and a data-file texture not yet made is decoded then
    // from the image: it is drawn first, while the image and its shader are there.
    GR_Batch_Flush();
    Room_FreeAll();
    Background_FreeAll();
    Path_DeleteAll();
    // Motion grids are the script's, but they are laid over rooms and
    // write into paths: they end with them.
    MPGrid_FreeAll();
    CCameraSet::DestroyAll();
    Layer_FreePendingLayers();
    Layers_DropScriptInstance();
    LayerPools_FreeAll();
    TimeLine_Free();
    ObjectLists_Free();
    Object_Free();
    Code_FreeTable();
    Code_ClearEntries();
    // The shader records name their blobs in the image.
    Shader_FreeAll();
    GameData_Unload();
}
