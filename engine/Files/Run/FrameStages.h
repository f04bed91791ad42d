#pragma once
// Every call the main loop, the frame, room switches, the end of the game and
// the shutdown make into another subsystem, in one table. Each entry starts
// out as its owner's function (named beside the entry, with the header that
// declares it); a subsystem that is not built yet has that function with the
// least behaviour in its own folder, and its issue fills the body in. Nothing
// else in the frame code calls another subsystem directly, so the order of
// work is decided in the frame code alone, and tests can put recording fakes
// into the table (copy g_FrameStages, change entries, copy it back).
//
// Main thread only. An entry is never null while the frame code runs.

#include <cstdint>

enum class ProfileStage : int32_t; // Debug/Profiler.h

struct FrameStageTable {
    // ---- around the frame (MainLoop_Tick) -------------------------------------------
    void (*profilerBeginFrame)();               // Profiler::BeginFrame          Debug/Profiler.h
    void (*profilerEndFrame)();                 // Profiler::EndFrame
    void (*profilerBeginStep)();                // Profiler::BeginStep
    void (*profilerEndStep)();                  // Profiler::EndStep
    void (*profilerBeginStage)(ProfileStage);   // Profiler::Push of a stage section
    void (*profilerEndStage)();                 // Profiler::Pop
    void (*markerBegin)(const char*, uint32_t); // FrameTiming_BeginMarker       Debug/FrameTiming.h
    void (*markerEnd)();                        // FrameTiming_EndMarker
    bool (*debuggerHasGamePaused)();            // Debug_IsGamePaused            Debug/Debug_Link.h
    void (*debugNetworkUpdate)();               // Debug_NetworkUpdate
    void (*updatePauseState)();                 // OS_UpdatePauseState           Window/OS_Info.h
    bool (*resetDevice)();                      // GR_ResetDevice                Graphics/Graphics_Frame.h
    void (*applyPendingWindowSize)();           // GR_ApplyPendingWindowSize
    void (*snapshotTouch)();                    // IO_SnapshotTouchSlots         IO/IO_Frame.h
    void (*drawVirtualKeys)();                  // IO_DrawVirtualKeys
    bool (*endFrame)(bool drawn);               // GR_EndFrame                   Graphics/Graphics_Frame.h
    int64_t (*measuredFrameTime)();             // GR_GetMeasuredFrameTime
    void (*audioTick)();                        // Audio_Tick                    Sound/Audio_Frame.h
    void (*pruneVectorSprites)();               // VectorSprite_PruneCache       Sprite/Sprite_Frame.h
    void (*processMessages)();                  // ProcessMessages               Window/Window_Messages.h
    void (*timeSourceAccumulate)(int64_t micros); // TimeSource_Accumulate       Function/TimeSource_Frame.h

    // ---- the frame (Run_Frame) ---------------------------------------------------------
    void (*collect)(int32_t generation); // GC_Collect                  Code/GC.h
    void (*resendRenderStates)();        // RenderStateManager_ResendAll Graphics/Graphics_Frame.h
    void (*loadPending)();               // Game_LoadPending            Object/Object_Step.h
    bool (*startFrame)();                // GR_StartFrame               Graphics/Graphics_Frame.h
    void (*pollInput)();                 // IO_Update                   IO/IO_Frame.h

    // ---- the step (Run_Update) ---------------------------------------------------------
    void (*removeDestroyed)();                             // Room_RemoveDestroyedInstances  Room/Room_Main.h
    void (*performEventAll)(int32_t kind, int32_t subkind); // Instance_PerformEventAll    Object/Instance_System.h
    void (*animateInstances)(bool* anyTimeline, bool* anyPath); // Instance_UpdateAnimation Object/Object_Step.h
    void (*layerAnimate)();                                // Layer_AnimateAll            Room/Room_Frame.h
    void (*sequenceEventMethods)(int32_t type, int32_t subtype); // Sequence_CallRoomEventMethods Sequence/Sequence_Frame.h
    void (*performStepEvents)(int32_t subkind);            // PerformStepEvents           Object/Object_Step.h
    void (*networkPoll)();                                 // Network_Poll                Networking/Network_Frame.h
    void (*runTimelines)();                                // RunTimelines                Object/Object_Step.h
    void (*timeSourceTick)();                              // TimeSource_Tick             Function/TimeSource_Frame.h
    void (*alarmEvents)();                                 // PerformAlarmEvents          Object/Object_Step.h
    void (*keyboardEvents)();                              // IO_DispatchKeyboardEvents   IO/IO_Frame.h
    void (*joystickEvents)();                              // Joystick_PerformEvents
    void (*mouseEvents)();                                 // IO_DispatchMouseEvents
    bool (*windowVisible)();                               // Window_GetVisible           Window/Window_Main.h
    void (*effectsStep)();                                 // EffectsManager_Step         Graphics/Graphics_Frame.h
    void (*sequenceUpdate)();                              // Sequence_UpdateRoom         Sequence/Sequence_Frame.h
    void (*dispatchBroadcasts)();                          // Sprite_DispatchBroadcastMessages Sprite/Sprite_Frame.h
    void (*clearBroadcasts)();                             // Sprite_ClearPendingMessages
    bool (*roomHasPhysicsWorld)();                         // Room_HasPhysicsWorld        Room/Room_Main.h
    void (*physicsUpdate)(int32_t fps, bool anyPath);      // PhysicsWorld_Update         Physics/Physics_Frame.h
    void (*instanceMotion)();                              // HandleInstanceMovement      Object/Object_Step.h
    void (*boundaryEvents)();                              // PerformBoundaryEvents
    void (*httpResults)();                                 // ProcessHTTPResults          IO/AsyncRequest.h
    void (*collisionEvents)();                             // PerformCollisionEvents      Object/Object_Step.h
    void (*particlesUpdate)();                             // ParticleSystem_UpdateAll    Particle/Particle_Frame.h
    void (*wallpaperProcess)();                            // NetworkManager_Process      Networking/Network_Frame.h

    // ---- the flush of deferred work (Run_FlushPending) ---------------------------------
    void (*applyActivation)();       // Room_ApplyActivation             Room/Room_Main.h
    void (*applyObjectChanges)();    // PendingObjectChanges_Flush       Object/Object_PendingChanges.h
    void (*updateInstanceDepths)();  // Layer_UpdateInstanceDepths       Room/Layer_Instances.h
    void (*removePendingElements)(); // Layer_RemovePendingElements      Room/Room_Layers.h
    void (*particleApplyDepths)();   // ParticleSystem_ApplyQueuedDepths Particle/Particle_Frame.h
    void (*audioSubTick)();          // Audio_SubTick                    Sound/Audio_Frame.h

    // ---- drawing (Run_Draw) --------------------------------------------------------------
    void (*completeAsyncJobs)();  // Async_CompleteJobs         Buffer/Async_Frame.h
    void (*textureLoadUpdate)();  // TextureLoadManager_Update  Graphics/Graphics_Frame.h
    void (*drawPass)();           // DrawPass_Run               Graphics/Graphics_Frame.h
    void (*videoUpdate)();        // Video_Update               Graphics/Graphics_Frame.h

    // ---- room switch, room end, room start -----------------------------------------------
    void (*debugOnRoomSwitch)(const char* text); // Debug_OnRoomSwitch       Debug/Debug_Link.h
    void (*ioClear)();                           // IO_Clear                 IO/InputState.h
    void (*effectsRoomEnd)();                    // EffectsManager_RoomEnd   Graphics/Graphics_Frame.h
    void (*particleRoomEnd)();                   // ParticleSystem_RoomEnd   Particle/Particle_Frame.h
    void (*deleteVirtualKeys)();                 // IO_DeleteAllVirtualKeys  IO/IO_Frame.h
    void (*destroyRoomCameras)();                // Camera_DestroyRoomCameras Room/Room_Frame.h
    void (*roomEnd)(int32_t room);               // Room_End                 Room/Room_Main.h
    void (*particleEffectClear)();               // ParticleEffect_Clear     Particle/Particle_Frame.h
    bool (*roomActivate)(int32_t room);          // Room_Activate            Room/Room_Main.h
    void (*collisionResetTrees)();               // Collision_ResetTrees     Object/Object_Step.h
    void (*cameraRoomStart)();                   // Camera_RoomStart         Room/Room_Frame.h
    void (*sizeCanvas)();                        // Room_SizeCanvas          Graphics/Graphics_Frame.h
    void (*insertPendingLayers)();               // Layer_InsertPendingLayers Room/Layer_Runtime.h
    void (*uiLayersCreate)();                    // UILayer_CreateRoomLayers Room/Room_Frame.h
    void (*layersRoomStart)();                   // Layers_RoomStart         Room/Layer_Runtime.h
    void (*particleRoomStart)();                 // ParticleSystem_RoomStart Particle/Particle_Frame.h
    void (*createInstances)(int32_t room);       // Room_CreateInstances     Room/Room_Main.h
    void (*roomCreationCode)(int32_t room);      // Room_RunCreationCode
    void (*effectsRoomStart)();                  // EffectsManager_RoomStart Graphics/Graphics_Frame.h
    bool (*gameLoad)(const char* fileName);      // Game_Load                Object/Object_Step.h

    // ---- the first room, the end of the game, restart -------------------------------------
    void (*memoryStats)();               // MemoryManager_GetStats (printed) Platform/MemoryManager.h
    void (*effectsInit)();               // EffectsManager_Init             Graphics/Graphics_Frame.h
    void (*renderStatePopPush)();        // RenderStateManager_PopPushState
    void (*cameraRememberDefault)();     // Camera_RememberDefault          Room/Room_Frame.h
    void (*objectListsCreate)();         // ObjectLists_Create              Object/Object_Lists.h
    bool (*extensionInitialize)();       // Extension_Initialize            Extension/Extension_Main.h
    void (*uiLayersRebuild)();           // UILayer_Rebuild                 Room/Room_Frame.h
    void (*audioStopAll)(int32_t flag);  // Audio_SoundStopAll              Sound/Audio_Frame.h
    void (*textClearState)();            // GR_Text_ClearState              Graphics/Graphics_Text.h
    void (*uiLayersDestroyAll)();        // UILayer_DestroyAll              Room/Room_Frame.h
    void (*effectsShutdown)();           // EffectsManager_Shutdown         Graphics/Graphics_Frame.h
    void (*timeSourcesFreeAll)();        // TimeSource_FreeAll              Function/TimeSource_Frame.h
    void (*gcCollectAll)();              // GC_CollectAll                   Code/GC.h
    void (*gcReleaseGlobalRoots)();      // GC_ReleaseGlobalRoots
    void (*gcReset)();                   // GC_Reset
    void (*gcStop)();                    // GC_Stop
    void (*objectKindsFreeAll)();        // ObjectKinds_FreeAll             Code/ObjectBase.h
    void (*instanceMapDeleteAll)();      // InstanceMap_DeleteAll           Object/Instance_Map.h
    void (*roomsFree)();                 // Room_FreeLive                   Room/Room_Main.h
    bool (*extensionFinalize)();         // Extension_Finalize              Extension/Extension_Main.h
    void (*gamepadPostDiscovered)();     // Gamepad_PostDiscoveredEvents    IO/IO_Frame.h

    // ---- shutdown (ShutdownRunner, in its order) ----------------------------------------------
    void (*ioShutdown)();                // IO_Shutdown                     IO/IO_Frame.h
    void (*gestureShutdown)();           // Gesture_Shutdown
    void (*fontShutdown)();              // Font_Shutdown                   Font/Font_Main.h
    void (*textReset)();                 // GR_Text_Reset                   Graphics/Graphics_Text.h
    void (*spriteShutdown)();            // Sprite_Shutdown                 Sprite/Sprite_Frame.h
    void (*spritesFreeAll)();            // Sprite_FreeAll                  Sprite/Sprite_Main.h
    void (*audioQuit)();                 // Audio_Quit                      Sound/Audio_Frame.h
    void (*asyncWorkStop)();             // AsyncWork_Stop                  Buffer/Async_Frame.h
    void (*dsFreeAll)();                 // DsFreeAll                       Support/Support_Data_Structures/DS_HandleTables.h
    void (*buffersFreeAll)();            // Buffer_FreeAll                  Buffer/Async_Frame.h
    void (*tempDirectoryDelete)();       // TempDirectory_Delete            Support/Support_FileM.h
    void (*filesCloseAll)();             // File_CloseAllBinary             Function/Function_File.h
    void (*sequenceShutdown)();          // Sequence_Shutdown               Sequence/Sequence_Frame.h
    void (*socketsFreeAll)();            // Socket_FreeAll                  Networking/Network_Frame.h
    void (*particleShutdown)();          // Particle_Shutdown               Particle/Particle_Frame.h
    void (*profilerShutdown)();          // Profiler::Shutdown              Debug/Profiler.h
    void (*flexPanelFreeConfig)();       // FlexPanel_FreeConfig            Room/Room_Frame.h
    //   then gcReleaseGlobalRoots, gcCollectAll, gcReset, gcStop (above)
    void (*functionsFreeAll)();          // Function_FreeAll                Code/Code_Function.h
    void (*builtInVariablesFree)();      // Variable_BuiltIn_Free           Variable/Variable_BuiltIn.h
    void (*codeVariablesFree)();         // Code_Variable_Free              Code/Code_Variable.h
    void (*scriptsFree)();               // Script_Free                     Script/Script_Main.h
    void (*gameDataFree)();              // GameData_FreeAll                Run/GameData.h
    void (*jobsShutdown)();              // Shutdown_JobManager             Run/Shutdown.h
    void (*vertexFormatsFreeAll)();      // VertexFormat_FreeAll            Graphics/Graphics_Frame.h
    void (*vertexBuffersRelease)();      // VertexBuffer_ReleaseAllGPU
    void (*graphicsShutdown)();          // GR_Shutdown
    void (*displayShutdown)();           // Display_Shutdown                Window/Display.h
    void (*windowDestroy)();             // Window_DestroyMain              Window/Window_Main.h
};

// The table in use.
extern FrameStageTable g_FrameStages;

// The owners' functions, as the table starts out.
const FrameStageTable& FrameStages_Defaults();
