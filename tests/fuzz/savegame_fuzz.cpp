// Fuzz target of the saved-game reader: any bytes are loaded as a saved
// game into a small running world (two objects, two rooms, layers with
// every saved element kind, instances, a camera and a virtual key); a
// damaged stream must be refused, never read past or half applied.
//
// With LANTERNHOP_SAVEGAME_SEED set to a file name the target writes the
// world's own saved game there and exits: scripts/fuzz.sh makes its seed so.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/Object/Game_Save.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/fuzz/FuzzRoots.h"

namespace {

void MakeWorld()
{
    RunnerState_MarkMainThread();
    ErrorSuppressed = true;
    Code_Variable_Init(0);
    // The global object hangs on the root beside the root container.
    FuzzRoots_Make("@@savegame_fuzz_root@@", [](ZQObjectBase* root) {
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        root->SetSlotObject(Code_Variable_FindOrAdd("@@savegame_fuzz_global@@"), GlobalObject, 0);
    });
    GC_SetEnabled(false);
    Layer_InitPools();
    Object_CreateInternal(1000);
    Object_Add(0, "obj0");
    Object_Add(1, "obj1");
    Room_SetTableLength(2);
    for (int32_t i = 0; i < 2; ++i) Room_SetEntry(i, new CRoom(), i == 0 ? "room0" : "room1");
    Room_Activate(0);
    Room_SetCurrent(0);
    IO_VirtualKeys_Create();
}

// What the seed holds: one of each saved element kind, two instances with
// variables, a camera and a virtual key.
void Populate()
{
    CRoom* room = CurrentRoom;
    CLayer* layer = Layer_Create(room, 10, "Things", LayerKind_Room);
    auto* background = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
    background->m_pSettings = new LayerBackgroundSettings();
    Layer_AddElement(room, layer, background, false);
    CLayerTilemapElement* tilemap = Tilemap_Create(room, layer, 0, 8.0f, 16.0f, 3, 2);
    for (uint32_t i = 0; i < 6; ++i) tilemap->m_pCells[i] = i;
    Layer_AddElement(room, layer, Layer_NewSpriteElement(), false);
    Layer_AddElement(room, layer, LayerPool_TakeElement(LayerElement_Tile), false);
    CInstance* a = room->CreateInstance(10.0f, 20.0f, 0);
    a->SetSlotReal(Code_Variable_FindOrAdd("hp"), 3.0, 0);
    room->CreateInstance(30.0f, 40.0f, 1);
    CCameraSet::CreateCamera()->m_ViewWidth = 320.0f;
    GlobalObject->SetSlotReal(Code_Variable_FindOrAdd("coins"), 1.0, 0);
    IO_AddVirtualKey(1, 2, 3, 4, 65);
}

// At exit, before the tables' own destructors forget what they hold (the
// leak check runs after this).
void FreeWorld()
{
    CCameraSet::DestroyRoomCameras();
    CCameraSet::DestroyAll();
    Room_FreeAll();
    Layer_FreePendingLayers();
    Layers_DropScriptInstance();
    LayerPools_FreeAll();
    InstanceMap_DeleteAll();
    IO_VirtualKeys_Free();
    delete GlobalObject;
    GlobalObject = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeWorld();
    std::atexit(FreeWorld);
    const char* seed = std::getenv("LANTERNHOP_SAVEGAME_SEED");
    if (seed != nullptr) {
        Populate();
        IBuffer* buffer = Buffer_GetByIndex(Buffer_Create(1024, eBuffer_Grow, 1));
        if (buffer == nullptr || !Game_WriteState(buffer)) std::exit(1);
        FILE* out = std::fopen(seed, "wb");
        if (out == nullptr) std::exit(1);
        std::fwrite(buffer->m_pData, 1, buffer->m_Position, out);
        std::fclose(out);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(size, "savegame_fuzz", __LINE__, false));
    std::memcpy(copy, data, size);
    const int32_t index = Buffer_CreateFromMemory(copy, static_cast<int32_t>(size), true, eBuffer_Grow, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer != nullptr) {
        try {
            Game_ReadState(buffer, false);
        } catch (const ZQQVLException&) {
            // A reader's runtime error ("Save game format has changed"): refused.
        }
    }
    Buffer_Free(index);
    ErrorSeenWhileSuppressed = false;
    // What the load made and let go (structs, arrays, the instances' old
    // values) is freed by a full collection; without it a long run piles
    // it up past the fuzzer's memory limit.
    GC_SetEnabled(true);
    GC_Collect(4);
    GC_SetEnabled(false);
    return 0;
}
