#pragma once
// The engine side of the instance commands: creating instances with their
// events and a struct of initial variables, changing and destroying them,
// counting and finding them, room change requests, the end and the restart
// of the game, and the simple movement commands. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Object/Instance.h"

class CInstance;
class ZQObjectBase;

// ---- creation -------------------------------------------------------------------------------

// Null without a current room; a missing object is the runtime error
// "Creating instance for non-existing object: <n>". owner: the sequence
// element that owns the new instance, or null. vars: a struct whose
// members the instance takes before its Create event, or null. The layer
// forms apply vars and run Create only when Pre-Create was not refused.
CInstance* Instance_CreateDepth(int32_t object, float x, float y, int32_t depth, ZQObjectBase* owner,
                                ZQObjectBase* vars);
CInstance* Instance_CreateLayerId(int32_t object, float x, float y, int32_t layerId, ZQObjectBase* owner,
                                  ZQObjectBase* vars);
CInstance* Instance_CreateLayerName(int32_t object, float x, float y, const char* layerName, ZQObjectBase* owner,
                                    ZQObjectBase* vars);
// Each member of vars, in member-map order, becomes the instance's variable
// of that name; a method bound to vars itself is bound to the instance, in
// the instance's copy and in vars.
void Instance_ApplyVarStruct(CInstance* instance, ZQObjectBase* vars);

// ---- change and destruction ------------------------------------------------------------------

void Instance_Change(CInstance* instance, int32_t object, bool performEvents);
// Every instance of the active list whose shape contains the point.
void Position_Change(float x, float y, int32_t object, bool performEvents);
void Position_Destroy(float x, float y);

// ---- counting and finding ---------------------------------------------------------------------

CInstance* Instance_Nearest(float x, float y, int32_t target);
CInstance* Instance_Furthest(float x, float y, int32_t target);
// The flags of a listed instance that the counts below leave out.
constexpr uint32_t Instance_NotCountedFlags =
    INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_OBJECT_CHANGE | INSTANCE_FLAG_DESTROYED;
int32_t Instance_Number(int32_t target);
// Whether the target has a live instance: Instance_Number(target) >= 1,
// answered at the first one found.
bool Instance_Exists(int32_t target);

// ---- rooms and the game ----------------------------------------------------------------------

void Room_Goto(int32_t room);
void Room_GotoNext(int32_t current);
void Room_GotoPrevious(int32_t current);
// Runs the game-end code units once, then requests the end of the game.
void Game_End();
void Game_Restart();
// Set by the debugger's restart command: Game_End does nothing meanwhile.
void Game_SetDebuggerRestarting(bool restarting);
// The game-end code units (positions in the code table) of the game data;
// a count of -1 once they have run.
void GameEnd_SetCodes(const std::vector<int32_t>& codes);
int32_t GameEnd_CodeCount();
const std::vector<int32_t>& GameEnd_Codes();

// ---- movement (self must be an instance: "current self is not an instance") --------------------

void Instance_MoveBounce(CInstance* self, bool advanced, bool againstAll);
void Instance_MoveContact(CInstance* self, double direction, double maximum, bool againstAll);
void Instance_MoveOutside(CInstance* self, double direction, double maximum, bool againstAll);
void Instance_MoveSnap(CInstance* self, double hs, double vs);
void Instance_MoveTowardsPoint(CInstance* self, double x, double y, double speed);
