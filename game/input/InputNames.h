/*
 * Gives the library's code an object for each script name it reads, so a member is reached as
 * records[i][__device] and not by a text at the place of use. A kit::Var stands for the name alone
 * and belongs to no struct, so one object serves every struct that has such a member; the groups
 * below only show where a name is mainly used. The engine's own variables are kit::GlobalVar
 * objects instead, except delta_time, which has its own type. Mind the units of the two clocks:
 * current_time counts milliseconds and delta_time microseconds, so a frame of 16 ms is 16000 in
 * the latter.
 */
#pragma once
// The names of the members of the library's structs and of the variables it
// reads, each bound to its slot when the game data loads. Declared once here,
// as every source of the library uses the same structs.

#include "game/kit/DeltaTime.h"
#include "game/kit/Variables.h"

namespace game::input {

// The system struct.
inline const kit::Var __usingSteamworks{"__usingSteamworks"};
// The quoted text does the binding and must match the script's name letter for letter, capitals
// included; the C++ name only has to compile. A misspelt text still builds, but the object then
// stands for some other member.
inline const kit::Var __onSteamDeck{"__onSteamDeck"};
inline const kit::Var __onWINE{"__onWINE"};
inline const kit::Var __steamSwitchLabels{"__steamSwitchLabels"};
inline const kit::Var __steamHandlesArray{"__steamHandlesArray"};
inline const kit::Var __steamTypeToInputTypeMap{"__steamTypeToInputTypeMap"};
inline const kit::Var __steamTypeToDescriptionMap{"__steamTypeToDescriptionMap"};
inline const kit::Var __deviceMap{"__deviceMap"};
inline const kit::Var __frame{"__frame"};
inline const kit::Var __time{"__time"};
inline const kit::Var __lowestConnectedPlayerIndex{"__lowestConnectedPlayerIndex"};
inline const kit::Var __hotswap{"__hotswap"};
inline const kit::Var __hotswapCallback{"__hotswapCallback"};
inline const kit::Var __rebindingMap{"__rebindingMap"};
inline const kit::Var __rebindingArray{"__rebindingArray"};
inline const kit::Var __gamepadArray{"__gamepadArray"};
inline const kit::Var __restartTime{"__restartTime"};
inline const kit::Var __verbDefinitionArray{"__verbDefinitionArray"};
inline const kit::Var __verbDefIndexArray{"__verbDefIndexArray"};
inline const kit::Var __verbExportNameDict{"__verbExportNameDict"};
inline const kit::Var __verbCount{"__verbCount"};
inline const kit::Var __clusterDefinitionArray{"__clusterDefinitionArray"};
inline const kit::Var __clusterCount{"__clusterCount"};
inline const kit::Var __kbmBindingNameMap{"__kbmBindingNameMap"};
inline const kit::Var __gamepadButtonNameLookup{"__gamepadButtonNameLookup"};
// INPUT_PLAYER_COUNT is 1, so 0 is the one valid player index. INPUT_PLAYER_ALL is -1 and stands
// for every player, so it has to be dealt with before a player argument is used as an index.
inline const kit::Var __playerArray{"__playerArray"};
inline const kit::Var __pointerBlockedByUser{"__pointerBlockedByUser"};
// Three names here differ only in their endings, and each is a slot of its own. Picking the wrong
// one still compiles.
inline const kit::Var __pointerBlockedByUserThisFrame{"__pointerBlockedByUserThisFrame"};
inline const kit::Var __pointerBlocked{"__pointerBlocked"};
inline const kit::Var __pointerMoved{"__pointerMoved"};
inline const kit::Var __prevPointerDeviceX{"__prevPointerDeviceX"};
inline const kit::Var __prevPointerDeviceY{"__prevPointerDeviceY"};
inline const kit::Var __pointerDeviceX{"__pointerDeviceX"};
inline const kit::Var __pointerDeviceY{"__pointerDeviceY"};
// Device, room and GUI positions describe one pointer in three coordinate spaces. A moving camera
// changes the room position while the pointer rests, so compare positions of the same space only.
inline const kit::Var __pointerRoomX{"__pointerRoomX"};
inline const kit::Var __pointerRoomY{"__pointerRoomY"};
inline const kit::Var __pointerGuiX{"__pointerGuiX"};
inline const kit::Var __pointerGuiY{"__pointerGuiY"};
inline const kit::Var __tapClick{"__tapClick"};
inline const kit::Var __tapPresses{"__tapPresses"};
inline const kit::Var __tapReleases{"__tapReleases"};
inline const kit::Var __windowFocus{"__windowFocus"};
inline const kit::Var __pointerBlockedByWindowDefocus{"__pointerBlockedByWindowDefocus"};
inline const kit::Var __virtualOrderDirty{"__virtualOrderDirty"};
inline const kit::Var __virtualButtonArray{"__virtualButtonArray"};
inline const kit::Var __plugInsInitializeState{"__plugInsInitializeState"};
inline const kit::Var __plugInArray{"__plugInArray"};
inline const kit::Var __plugInDict{"__plugInDict"};
inline const kit::Var __plugInCurrentCallback{"__plugInCurrentCallback"};
// Callback kinds run from COLLECT, 0, to FIND_BINDING_COLLISIONS, 10, so a list with one entry per
// kind needs INPUT_PLUG_IN_CALLBACK::COUNT, 11, entries.
inline const kit::Var __plugInCallbackArray{"__plugInCallbackArray"};
inline const kit::Var __genericReadArray{"__genericReadArray"};

// Plug-in records and callback records.
inline const kit::Var __alias{"__alias"};
inline const kit::Var __author{"__author"};
inline const kit::Var __version{"__version"};
inline const kit::Var __targetInputVersion{"__targetInputVersion"};
inline const kit::Var __initCallback{"__initCallback"};
inline const kit::Var __Initialize{"__Initialize"};
inline const kit::Var __priority{"__priority"};
// Where a callable is stored, an engine built-in cannot go in as its kit::Builtin object;
// make_method first turns its id() into a method value.
inline const kit::Var __method{"__method"};

// Verb and cluster definitions, verb states.
inline const kit::Var __verbIndex{"__verbIndex"};
inline const kit::Var __exportName{"__exportName"};
inline const kit::Var __kbmBinding{"__kbmBinding"};
inline const kit::Var __gamepadBinding{"__gamepadBinding"};
inline const kit::Var __metadata{"__metadata"};
inline const kit::Var __clusterIndex{"__clusterIndex"};
inline const kit::Var __verbUp{"__verbUp"};
inline const kit::Var __verbRight{"__verbRight"};
inline const kit::Var __verbDown{"__verbDown"};
inline const kit::Var __verbLeft{"__verbLeft"};
inline const kit::Var __axisBiasFactor{"__axisBiasFactor"};
inline const kit::Var __axisBiasDiagonals{"__axisBiasDiagonals"};
// Read together with __held: held now but not before is a press, before but not now a release. The
// old state therefore has to be saved here before __held is written anew.
inline const kit::Var __prevHeld{"__prevHeld"};
inline const kit::Var __held{"__held"};
inline const kit::Var __valueRaw{"__valueRaw"};
inline const kit::Var __valueClamp{"__valueClamp"};
inline const kit::Var __pressFrame{"__pressFrame"};

// Players.
inline const kit::Var __playerIndex{"__playerIndex"};
// Also the member by which RemoveRecordsOf matches the feedback plug-ins' records, so a change to
// this name reaches beyond the players. Gamepads are numbered from 0, while the INPUT_DEVICE
// constants are negative (-1, -2, -3 and -666), so the sign tells a gamepad from the rest.
inline const kit::Var __device{"__device"};
// The values are those of INPUT_PLAYER_STATUS. Two of the four mean connected,
// CONNECTED_THIS_FRAME, 2, and CONNECTED, 3, so a test for CONNECTED alone misses the first frame.
inline const kit::Var __status{"__status"};
inline const kit::Var __blocked{"__blocked"};
inline const kit::Var __ghost{"__ghost"};
inline const kit::Var __anyInput{"__anyInput"};
inline const kit::Var __lastInputTime{"__lastInputTime"};
inline const kit::Var __lastConnectedGamepadType{"__lastConnectedGamepadType"};
inline const kit::Var __kbmBindingArray{"__kbmBindingArray"};
// INPUT_MAX_BINDING_SLOTS, 64, bounds how far a write may grow one verb's list of slots.
inline const kit::Var __gamepadBindingArray{"__gamepadBindingArray"};
inline const kit::Var __verbStateArray{"__verbStateArray"};
inline const kit::Var __verbMetadataArray{"__verbMetadataArray"};
inline const kit::Var __clusterMetadataArray{"__clusterMetadataArray"};
// The Array ending matters: __valueRaw, without it, is a different name, listed with the verb
// states.
inline const kit::Var __valueRawArray{"__valueRawArray"};
inline const kit::Var __valueClampArray{"__valueClampArray"};
inline const kit::Var __clusterXArray{"__clusterXArray"};
inline const kit::Var __clusterYArray{"__clusterYArray"};
inline const kit::Var __clusterThresholdTypeArray{"__clusterThresholdTypeArray"};
inline const kit::Var __thresholdMinArray{"__thresholdMinArray"};
inline const kit::Var __thresholdMaxArray{"__thresholdMaxArray"};
inline const kit::Var __consumedArray{"__consumedArray"};
inline const kit::Var __UpdateStatus{"__UpdateStatus"};
inline const kit::Var __UpdateClusterThresholds{"__UpdateClusterThresholds"};
inline const kit::Var __Update{"__Update"};

// Gamepads, virtual buttons and rebinding handlers, which the library reads
// and whose builders are still to come.
inline const kit::Var __lastConnectedTime{"__lastConnectedTime"};
inline const kit::Var __description{"__description"};
inline const kit::Var __type{"__type"};
inline const kit::Var __steamHandle{"__steamHandle"};
inline const kit::Var __readArray{"__readArray"};
inline const kit::Var __prevValueArray{"__prevValueArray"};
inline const kit::Var __valueArray{"__valueArray"};
inline const kit::Var __UpdatePrevValues{"__UpdatePrevValues"};
inline const kit::Var __destroyed{"__destroyed"};
inline const kit::Var __CaptureTouchpoint{"__CaptureTouchpoint"};
inline const kit::Var __Collect{"__Collect"};
inline const kit::Var __ClearState{"__ClearState"};
inline const kit::Var __createTime{"__createTime"};
inline const kit::Var __rebindingWait{"__rebindingWait"};
inline const kit::Var __rebindingResult{"__rebindingResult"};
inline const kit::Var __rebindingIgnoreStruct{"__rebindingIgnoreStruct"};
inline const kit::Var __rebindingAllowStruct{"__rebindingAllowStruct"};

// Version records.
inline const kit::Var __major{"__major"};
// Version parts are compared as numbers, major before minor. For INPUT_VERSION, "10.2.2", they are
// 10 and 2; as text, "10" would sort before "9".
inline const kit::Var __minor{"__minor"};

// Functions' statics.
inline const kit::Var _array{"_array"};
// Statics carry one leading underscore and struct members two. Names such as _playerArray and
// __playerArray differ in nothing else, yet are separate slots.
inline const kit::Var _callbackArray{"_callbackArray"};
inline const kit::Var _charArray{"_charArray"};
inline const kit::Var _clusterCount{"_clusterCount"};
inline const kit::Var _clusterDefinitionArray{"_clusterDefinitionArray"};
inline const kit::Var _deviceMap{"_deviceMap"};
inline const kit::Var _firstRun{"_firstRun"};
inline const kit::Var _funcFilter{"_funcFilter"};
inline const kit::Var _funcGamepad{"_funcGamepad"};
inline const kit::Var _funcKbm{"_funcKbm"};
inline const kit::Var _funcSafeReal{"_funcSafeReal"};
inline const kit::Var _funcSort{"_funcSort"};
inline const kit::Var _funcSplit{"_funcSplit"};
inline const kit::Var _funcUpdateThresholdType{"_funcUpdateThresholdType"};
inline const kit::Var _funcZero{"_funcZero"};
inline const kit::Var _gamepadArray{"_gamepadArray"};
inline const kit::Var _gamepadButtonNameLookup{"_gamepadButtonNameLookup"};
inline const kit::Var _genericReadArray{"_genericReadArray"};
inline const kit::Var _initializePlugIns{"_initializePlugIns"};
inline const kit::Var _kbmBindingNameMap{"_kbmBindingNameMap"};
inline const kit::Var _map{"_map"};
inline const kit::Var _playerArray{"_playerArray"};
inline const kit::Var _plugInArray{"_plugInArray"};
inline const kit::Var _plugInDict{"_plugInDict"};
inline const kit::Var _rebindingArray{"_rebindingArray"};
inline const kit::Var _rebindingMap{"_rebindingMap"};
inline const kit::Var _result{"_result"};
inline const kit::Var _system{"_system"};
inline const kit::Var _verbCount{"_verbCount"};
inline const kit::Var _verbDefIndexArray{"_verbDefIndexArray"};
inline const kit::Var _verbDefinitionArray{"_verbDefinitionArray"};
inline const kit::Var _virtualButtonArray{"_virtualButtonArray"};

// Binding location records.
inline const kit::Var verbIndex{"verbIndex"};
// Only the C++ name has the trailing underscore; the member in the record is "alternate". Like
// verbIndex it has no leading underscores, unlike the members of the library's other structs
// above.
inline const kit::Var alternate_{"alternate"};

// Built-in variables, read as globals: the library's code runs with its
// structs as self, on which a name of the built-ins' per-instance range would
// be an ordinary member.
inline const kit::GlobalVar current_time{"current_time"};
// Read where the main loop keeps it: the vibration events read it each one, each frame.
inline const kit::DeltaTimeVar delta_time;
// Holds a single key code, so it cannot tell that several keys are down; keyboard_check answers
// for a given key.
inline const kit::GlobalVar keyboard_key{"keyboard_key"};
inline const kit::GlobalVar mouse_button{"mouse_button"};

} // namespace game::input
