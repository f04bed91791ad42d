/*
 * Binds the stage slots of FrameStageTable to the engine functions that carry them out, and gives
 * the program a changeable table, g_FrameStages, that starts as a copy of those defaults. Code
 * that calls through g_FrameStages reaches whatever function the slot holds at that moment, so a
 * slot can be replaced without touching the caller. Defaults itself stays constant and can be read
 * through FrameStages_Defaults. The end of the code also fills g_ErrorContext during program
 * start. Since the table takes the address of each default function, a program that links this
 * code needs definitions for them all.
 */
#include "engine/Files/Run/FrameStages.h"

#include "engine/Files/Buffer/Async_Frame.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/ErrorContext.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/FrameTiming.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/Function/TimeSource_Frame.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Networking/Network_Frame.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Particle/Particle_Frame.h"
#include "engine/Files/Physics/Physics_Frame.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/EventDescription.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/Shutdown.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sprite/Sprite_Frame.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/OS_Info.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Prints the memory figures (no callback) when a first room starts.
void PrintMemoryStats()
{
    // A function pointer carries no arguments of its own, so this wrapper fixes the three that
    // MemoryManager_GetStats takes and gives the memoryStats slot a function without parameters.
    // The two nulls and the false are passed on each call.
    MemoryManager_GetStats(nullptr, nullptr, false);
}

// Designated initialisers must follow the order in which FrameStageTable declares its members, so
// a new slot has to go in at the matching place. A member left out is no error: it takes its
// default, which for a plain function pointer is null. Each function must match its slot's
// signature. The static_cast entries spell out the signature, which selects the overload without
// parameters where a name has several. The lambda for profilerBeginStage captures nothing, so it
// converts to a plain function pointer; it turns the stage into the kind and number that
// Profiler::Push takes.
constexpr FrameStageTable Defaults = {
    .profilerBeginFrame = &Profiler::BeginFrame,
    .profilerEndFrame = &Profiler::EndFrame,
    .profilerBeginStep = &Profiler::BeginStep,
    .profilerEndStep = &Profiler::EndStep,
    .profilerBeginStage = [](ProfileStage stage) { Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(stage)); },
    .profilerEndStage = &Profiler::Pop,
    .markerBegin = &FrameTiming_BeginMarker,
    .markerEnd = &FrameTiming_EndMarker,
    .debuggerHasGamePaused = &Debug_IsGamePaused,
    .debugNetworkUpdate = &Debug_NetworkUpdate,
    .updatePauseState = &OS_UpdatePauseState,
    .resetDevice = &GR_ResetDevice,
    .applyPendingWindowSize = &GR_ApplyPendingWindowSize,
    .snapshotTouch = &IO_SnapshotTouchSlots,
    .drawVirtualKeys = &IO_DrawVirtualKeys,
    .endFrame = &GR_EndFrame,
    .measuredFrameTime = &GR_GetMeasuredFrameTime,
    .audioTick = &Audio_Tick,
    .pruneVectorSprites = &VectorSprite_PruneCache,
    .processMessages = &ProcessMessages,
    .timeSourceAccumulate = &TimeSource_Accumulate,

    .collect = &GC_Collect,
    .resendRenderStates = &RenderStateManager_ResendAll,
    .loadPending = &Game_LoadPending,
    .startFrame = &GR_StartFrame,
    .pollInput = &IO_Update,

    .removeDestroyed = &Room_RemoveDestroyedInstances,
    .performEventAll = &Instance_PerformEventAll,
    .animateInstances = &Instance_UpdateAnimation,
    .layerAnimate = &Layer_AnimateAll,
    .sequenceEventMethods = &Sequence_CallRoomEventMethods,
    .performStepEvents = &PerformStepEvents,
    .networkPoll = &Network_Poll,
    .runTimelines = &RunTimelines,
    .timeSourceTick = &TimeSource_Tick,
    .alarmEvents = &PerformAlarmEvents,
    .keyboardEvents = &IO_DispatchKeyboardEvents,
    .joystickEvents = &Joystick_PerformEvents,
    .mouseEvents = &IO_DispatchMouseEvents,
    .windowVisible = &Window_GetVisible,
    .effectsStep = &EffectsManager_Step,
    .sequenceUpdate = &Sequence_UpdateRoom,
    .dispatchBroadcasts = &Sprite_DispatchBroadcastMessages,
    .clearBroadcasts = &Sprite_ClearPendingMessages,
    .roomHasPhysicsWorld = &Room_HasPhysicsWorld,
    .physicsUpdate = &PhysicsWorld_Update,
    .instanceMotion = &HandleInstanceMovement,
    .boundaryEvents = &PerformBoundaryEvents,
    .httpResults = &ProcessHTTPResults,
    .collisionEvents = &PerformCollisionEvents,
    .particlesUpdate = &ParticleSystem_UpdateAll,
    .wallpaperProcess = &NetworkManager_Process,

    .applyActivation = &Room_ApplyActivation,
    .applyObjectChanges = &PendingObjectChanges_Flush,
    .updateInstanceDepths = &Layer_UpdateInstanceDepths,
    .removePendingElements = &Layer_RemovePendingElements,
    .particleApplyDepths = &ParticleSystem_ApplyQueuedDepths,
    .audioSubTick = &Audio_SubTick,

    .completeAsyncJobs = &Async_CompleteJobs,
    .textureLoadUpdate = &TextureLoadManager_Update,
    .drawPass = &DrawPass_Run,
    .videoUpdate = &Video_Update,

    .debugOnRoomSwitch = &Debug_OnRoomSwitch,
    .ioClear = &IO_Clear,
    .effectsRoomEnd = &EffectsManager_RoomEnd,
    .particleRoomEnd = &ParticleSystem_RoomEnd,
    .deleteVirtualKeys = &IO_DeleteAllVirtualKeys,
    .destroyRoomCameras = &Camera_DestroyRoomCameras,
    .roomEnd = &Room_End,
    .particleEffectClear = &ParticleEffect_Clear,
    .roomActivate = &Room_Activate,
    .collisionResetTrees = static_cast<void (*)()>(&Collision_ResetTrees),
    .cameraRoomStart = &Camera_RoomStart,
    .sizeCanvas = &Room_SizeCanvas,
    .insertPendingLayers = static_cast<void (*)()>(&Layer_InsertPendingLayers),
    .uiLayersCreate = &UILayer_CreateRoomLayers,
    .layersRoomStart = static_cast<void (*)()>(&Layers_RoomStart),
    .particleRoomStart = &ParticleSystem_RoomStart,
    .createInstances = &Room_CreateInstances,
    .roomCreationCode = &Room_RunCreationCode,
    .effectsRoomStart = &EffectsManager_RoomStart,
    .gameLoad = &Game_Load,

    .memoryStats = &PrintMemoryStats,
    .effectsInit = &EffectsManager_Init,
    .renderStatePopPush = &RenderStateManager_PopPushState,
    .cameraRememberDefault = &Camera_RememberDefault,
    .objectListsCreate = &ObjectLists_Create,
    .extensionInitialize = &Extension_Initialize,
    .uiLayersRebuild = &UILayer_Rebuild,
    .audioStopAll = &Audio_SoundStopAll,
    .textClearState = &GR_Text_ClearState,
    .uiLayersDestroyAll = &UILayer_DestroyAll,
    .effectsShutdown = &EffectsManager_Shutdown,
    .timeSourcesFreeAll = &TimeSource_FreeAll,
    .gcCollectAll = &GC_CollectAll,
    .gcReleaseGlobalRoots = &GC_ReleaseGlobalRoots,
    .gcReset = &GC_Reset,
    .gcStop = &GC_Stop,
    .objectKindsFreeAll = &ObjectKinds_FreeAll,
    .instanceMapDeleteAll = &InstanceMap_DeleteAll,
    .roomsFree = &Room_FreeLive,
    .extensionFinalize = &Extension_Finalize,
    .gamepadPostDiscovered = &Gamepad_PostDiscoveredEvents,

    .ioShutdown = &IO_Shutdown,
    .gestureShutdown = &Gesture_Shutdown,
    .fontShutdown = &Font_Shutdown,
    .textReset = &GR_Text_Reset,
    .spriteShutdown = &Sprite_Shutdown,
    .spritesFreeAll = &Sprite_FreeAll,
    .audioQuit = &Audio_Quit,
    .asyncWorkStop = &AsyncWork_Stop,
    .dsFreeAll = &DsFreeAll,
    .buffersFreeAll = &Buffer_FreeAll,
    .tempDirectoryDelete = &TempDirectory_Delete,
    .filesCloseAll = &File_CloseAllBinary,
    .sequenceShutdown = &Sequence_Shutdown,
    .socketsFreeAll = &Socket_FreeAll,
    .particleShutdown = &Particle_Shutdown,
    .profilerShutdown = &Profiler::Shutdown,
    .flexPanelFreeConfig = &FlexPanel_FreeConfig,
    .functionsFreeAll = &Function_FreeAll,
    .builtInVariablesFree = &Variable_BuiltIn_Free,
    .codeVariablesFree = &Code_Variable_Free,
    .scriptsFree = &Script_Free,
    .gameDataFree = &GameData_FreeAll,
    .jobsShutdown = &Shutdown_JobManager,
    .vertexFormatsFreeAll = &VertexFormat_FreeAll,
    .vertexBuffersRelease = &VertexBuffer_ReleaseAllGPU,
    .graphicsShutdown = &GR_Shutdown,
    .displayShutdown = &Display_Shutdown,
    .windowDestroy = &Window_DestroyMain,
};

} // namespace

// constinit makes the compiler reject an initialiser that is not constant, so the table is filled
// before any dynamic initialiser runs, and start-up code in other source files can already call
// through it. It does not make the table const: slots can be assigned at run time. The copy is
// separate from Defaults, so a replaced slot does not alter the defaults. Assignments take no
// lock, so replacing a slot while another thread calls through it would be a data race.
constinit FrameStageTable g_FrameStages = Defaults;

// Returns a reference to a constant with static storage, valid for the whole run. It lets a caller
// look up or put back the function a slot started with, even after g_FrameStages has been changed.
const FrameStageTable& FrameStages_Defaults()
{
    return Defaults;
}

namespace {

// Joins two calls into the parameterless function that the error table's first entry expects. The
// room is looked up when the function is called, so an error names the room that is current then,
// not the one at start-up. The table below is filled by position, so its entries must stay in the
// order of the fields of g_ErrorContext. The comma expression does the assignment and then yields
// true, which makes the constant a hook for code at program start. That assignment is dynamic
// initialisation, so initialisers in other source files may run before it.
const char* CurrentRoomName() { return Room_GetName(Room_GetCurrent()); }

// The error path reaches rooms, objects, events, input and shutdown only
// through its own table; every program that runs frames links this file, so
// its start fills the table here.
const bool ErrorContextTableFilled =
    (g_ErrorContext = {CurrentRoomName, Object_GetName, TimeLine_GetName, Event_GetDescription, IO_Clear,
                       ShutdownRunner},
     true);

} // namespace
