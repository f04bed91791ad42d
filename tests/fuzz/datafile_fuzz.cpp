// Fuzz target of the game-data container walk and the chunk readers of the
// runner, sprites, fonts, backgrounds, paths, objects, timelines, rooms, UI
// layers, sounds, animation curves, sequences, particle systems, shaders
// (their blobs parsed as for a device), texture groups and embedded images:
// any bytes are walked and read the way start-up reads a data file; a
// malformed file must end in an error text, never in a fault.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Chunk_VARI.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sound/Audio_Data.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/Files/Tags/Tags_Load.h"
#include "engine/Files/UILayer/FlexNode.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Reader.h"

namespace {

void FuzzFunction(RValue&, CInstance*, CInstance*, int, RValue*) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    // Faults handed to the error reporter stay quiet; the readers still
    // return their own texts.
    ErrorSuppressed = true;
    // The seeds' function tables call this one.
    Function_Add("lh_fuzz_fn", FuzzFunction, 0, false);
    ChunkTable_RegisterRunnerReaders();
    ChunkTable_Register("BGND", BGND_Load);
    ChunkTable_Register("PATH", PATH_Load);
    ChunkTable_Register("TMLN", TMLN_Load);
    ChunkTable_Register("OBJT", OBJT_Load, true);
    ChunkTable_Register("ROOM", ROOM_Load);
    ChunkTable_Register("SPRT", SPRT_Load);
    ChunkTable_Register("FONT", FONT_Load);
    ChunkTable_Register("TAGS", TAGS_Load, true);
    ChunkTable_Register("ACRV", AnimCurve_LoadChunk);
    ChunkTable_Register("SEQN", Sequence_LoadChunk);
    ChunkTable_Register("UILR", UILayer_LoadChunk);
    Effects_RegisterReader();
    Shader_RegisterReader();
    // As start-up registers them: the particle readers take over the
    // embedded images, binding the particle shapes to them.
    TextureGroup_RegisterReaders();
    Particle_RegisterChunkReaders();
    // Nine-slice structs of sprite records name their properties through
    // the variable table, which the variable chunk (read after sprites) makes.
    Code_Variable_Init(0);
    Audio_RegisterChunkReaders();
    // Curves and sequences are collected objects: a root holding the root
    // container (as the global object does) lets each input's collection
    // free what the tables let go of, while prototypes stay.
    GC_SetEnabled(true);
    GC_SetNewObjectGeneration(4);
    ZQObjectBase* root = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    GC_SetNewObjectGeneration(0);
    GC_AddRoot(GC_GetGeneration(4), root);
    root->AddObject("@@ObjectContainer@@", ObjectContainer_GetRoot(), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Readers patch the image in place, so they get a writable copy of
    // exactly the input's size: any read past it is caught.
    std::vector<uint8_t> image(data, data + size);
    GameData_SetImage(image.empty() ? nullptr : image.data(), image.size());
    std::string error;
    try {
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error) && ChunkTable_ReadRemaining(&error)) {
            EmbeddedImages_FindFallback();
        }
    } catch (const ZQQVLException&) {
        // A reader's runtime error: as bad as a false, and as harmless.
    }
    // UI layers keep texts of the image and the nodes they made.
    EffectsManager_FreeInfos();
    Shader_FreeAll();
    TextureGroup_FreeAll();
    EmbeddedImages_Free();
    Particle_BindShapeImages();
    UILayer_DestroyAll();
    UILayerReader_Forget();
    FlexNode_DeleteAll();
    // Texture slots and font glyphs may point into the image: freed while it
    // is still there.
    Sprite_FreeAll();
    Font_Shutdown();
    CSequenceManager::Clear();
    CAnimCurveManager::Clear();
    ParticleSystemAsset_FreeAll();
    ParticleType_DestroyAll();
    GC_Collect(4);
    GR_Texture_FreeAll();
    TXTR_Reset();
    TPAG_Reset();
    // What the readers made points into the image: it goes first.
    ZQAL_Quit();
    Room_FreeAll();
    Background_FreeAll();
    Path_DeleteAll();
    CCameraSet::DestroyAll();
    Layer_FreePendingLayers();
    TimeLine_Free();
    Object_Free();
    Code_FreeTable();
    GameData_SetImage(nullptr, 0);
    Code_ClearEntries();
    GEN8_Reset();
    OPTN_Reset();
    STRG_Reset();
    VARI_Reset();
    ErrorSeenWhileSuppressed = false;
    return 0;
}
