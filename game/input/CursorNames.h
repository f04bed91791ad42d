#pragma once
// The names the cursor, the coordinate transform and the virtual buttons
// share: the members of the cursor records and of the buttons, the fields of
// their result records, the statics of their functions, the built-ins and
// built-in variables they read, and their enumerations. What the library's
// core already names (InputNames.h) is used from there.

#include "game/kit/Calls.h"
#include "game/kit/Variables.h"
#include "game/input/InputConstants.h"

namespace game::input_cursor {

// Cursor records.
inline const kit::Var __speed{"__speed"};
inline const kit::Var __x{"__x"};
inline const kit::Var __y{"__y"};
inline const kit::Var __prevX{"__prevX"};
inline const kit::Var __prevY{"__prevY"};
inline const kit::Var __elasticX{"__elasticX"};
inline const kit::Var __elasticY{"__elasticY"};
inline const kit::Var __elasticStrength{"__elasticStrength"};
inline const kit::Var __limitType{"__limitType"};
inline const kit::Var __limitX{"__limitX"};
inline const kit::Var __limitY{"__limitY"};
inline const kit::Var __limitRadius{"__limitRadius"};
inline const kit::Var __limitLeft{"__limitLeft"};
inline const kit::Var __limitTop{"__limitTop"};
inline const kit::Var __limitRight{"__limitRight"};
inline const kit::Var __limitBottom{"__limitBottom"};
inline const kit::Var __limitMargin{"__limitMargin"};
inline const kit::Var __Limit{"__Limit"};

// Virtual buttons (their methods by the names game code calls them).
inline const kit::Var __circular{"__circular"};
inline const kit::Var __left{"__left"};
inline const kit::Var __top{"__top"};
inline const kit::Var __right{"__right"};
inline const kit::Var __bottom{"__bottom"};
inline const kit::Var __width{"__width"};
inline const kit::Var __height{"__height"};
inline const kit::Var __radius{"__radius"};
inline const kit::Var __startX{"__startX"};
inline const kit::Var __startY{"__startY"};
inline const kit::Var __reference{"__reference"};
inline const kit::Var __verbClick{"__verbClick"};
inline const kit::Var __thresholdMin{"__thresholdMin"};
inline const kit::Var __thresholdMax{"__thresholdMax"};
inline const kit::Var __releaseBehavior{"__releaseBehavior"};
inline const kit::Var __active{"__active"};
inline const kit::Var __follow{"__follow"};
inline const kit::Var __recordHistory{"__recordHistory"};
inline const kit::Var __firstTouchOnly{"__firstTouchOnly"};
inline const kit::Var __momentary{"__momentary"};
inline const kit::Var __touchDevice{"__touchDevice"};
inline const kit::Var __normalizedX{"__normalizedX"};
inline const kit::Var __normalizedY{"__normalizedY"};
inline const kit::Var __touchX{"__touchX"};
inline const kit::Var __touchY{"__touchY"};
inline const kit::Var __touchStartX{"__touchStartX"};
inline const kit::Var __touchStartY{"__touchStartY"};
inline const kit::Var __historyArray{"__historyArray"};
inline const kit::Var __historyCount{"__historyCount"};
inline const kit::Var __captureFrame{"__captureFrame"};
inline const kit::Var __HistoryPush{"__HistoryPush"};
inline const kit::Var Destroy{"Destroy"};
inline const kit::Var DebugDraw{"DebugDraw"};
inline const kit::Var GetHistoryDistance{"GetHistoryDistance"};

// Result records.
inline const kit::Var x{"x"};
inline const kit::Var y{"y"};
inline const kit::Var enabled{"enabled"};
inline const kit::Var strength{"strength"};
inline const kit::Var type{"type"};
inline const kit::Var radius{"radius"};
inline const kit::Var left{"left"};
inline const kit::Var top{"top"};
inline const kit::Var right{"right"};
inline const kit::Var bottom{"bottom"};
inline const kit::Var margin{"margin"};
inline const kit::Var width{"width"};
inline const kit::Var height{"height"};
inline const kit::Var click{"click"};
inline const kit::Var up{"up"};
inline const kit::Var down{"down"};
inline const kit::Var mini{"mini"};
inline const kit::Var maxi{"maxi"};

// Functions' statics.
inline const kit::Var _windowW{"_windowW"};
inline const kit::Var _windowH{"_windowH"};
inline const kit::Var _appSurfW{"_appSurfW"};
inline const kit::Var _appSurfH{"_appSurfH"};
inline const kit::Var _appSurfDrawL{"_appSurfDrawL"};
inline const kit::Var _appSurfDrawT{"_appSurfDrawT"};
inline const kit::Var _appSurfDrawW{"_appSurfDrawW"};
inline const kit::Var _appSurfDrawH{"_appSurfDrawH"};
inline const kit::Var _recacheTime{"_recacheTime"};

// Built-in variables.
inline const kit::GlobalVar view_enabled{"view_enabled"};
inline const kit::GlobalVar view_visible{"view_visible"};
inline const kit::GlobalVar view_camera{"view_camera"};
inline const kit::GlobalVar room_width{"room_width"};
inline const kit::GlobalVar room_height{"room_height"};
inline const kit::GlobalVar application_surface{"application_surface"};

// Built-ins.
inline const kit::Builtin lerp{"lerp"};
inline const kit::Builtin dsin{"dsin"};
inline const kit::Builtin dcos{"dcos"};
inline const kit::Builtin array_insert{"array_insert"};
inline const kit::Builtin camera_get_view_x{"camera_get_view_x"};
inline const kit::Builtin camera_get_view_y{"camera_get_view_y"};
inline const kit::Builtin camera_get_view_width{"camera_get_view_width"};
inline const kit::Builtin camera_get_view_height{"camera_get_view_height"};
inline const kit::Builtin camera_get_view_angle{"camera_get_view_angle"};
inline const kit::Builtin display_get_gui_width{"display_get_gui_width"};
inline const kit::Builtin display_get_gui_height{"display_get_gui_height"};
inline const kit::Builtin application_get_position{"application_get_position"};
inline const kit::Builtin surface_get_width{"surface_get_width"};
inline const kit::Builtin surface_get_height{"surface_get_height"};
inline const kit::Builtin window_get_width{"window_get_width"};
inline const kit::Builtin window_get_height{"window_get_height"};
inline const kit::Builtin point_in_circle{"point_in_circle"};
inline const kit::Builtin point_in_rectangle{"point_in_rectangle"};
inline const kit::Builtin draw_circle{"draw_circle"};
inline const kit::Builtin draw_rectangle{"draw_rectangle"};
inline const kit::Builtin draw_get_alpha{"draw_get_alpha"};
inline const kit::Builtin draw_set_alpha{"draw_set_alpha"};

// The configuration: the cluster that moves the cursor (none in this game)
// and whether a keyboard-and-mouse player's cursor sits on the mouse.
inline constexpr double INPUT_CURSOR_CLUSTER_INDEX = -1;
inline constexpr bool INPUT_CURSOR_FOLLOW_MOUSE = true;
// Segments of a virtual button's touch history.
inline constexpr int INPUT_VIRTUAL_BUTTON_HISTORY_FRAMES = 10;

namespace INPUT_COORD_SPACE {
inline constexpr input::EnumMember ROOM{0};
inline constexpr input::EnumMember GUI{1};
inline constexpr input::EnumMember WINDOW{2};
} // namespace INPUT_COORD_SPACE

namespace INPUT_CURSOR_LIMIT {
inline constexpr input::EnumMember NONE{0};
inline constexpr input::EnumMember BOUNDARY{1};
inline constexpr input::EnumMember AABB{2};
inline constexpr input::EnumMember CIRCLE{3};
} // namespace INPUT_CURSOR_LIMIT

namespace INPUT_VIRTUAL_BUTTON_KIND {
inline constexpr input::EnumMember SINGLE_BUTTON{0};
inline constexpr input::EnumMember FOUR_WAY_PAD{1};
inline constexpr input::EnumMember EIGHT_WAY_PAD{2};
inline constexpr input::EnumMember HORIZONTAL_PAD{3};
inline constexpr input::EnumMember VERTICAL_PAD{4};
inline constexpr input::EnumMember THUMBSTICK{5};
inline constexpr input::EnumMember TOUCHPAD{6};
} // namespace INPUT_VIRTUAL_BUTTON_KIND

namespace INPUT_VIRTUAL_BUTTON_ON_RELEASE {
inline constexpr input::EnumMember KEEP_POSITION{0};
inline constexpr input::EnumMember SELF_DESTROY{1};
inline constexpr input::EnumMember RETURN_TO_START{2};
} // namespace INPUT_VIRTUAL_BUTTON_ON_RELEASE

namespace INPUT_VIRTUAL_BUTTON_ORIGIN {
inline constexpr input::EnumMember BUTTON_CENTRE{0};
inline constexpr input::EnumMember TOUCH_START{1};
inline constexpr input::EnumMember PREVIOUS_TOUCH{2};
} // namespace INPUT_VIRTUAL_BUTTON_ORIGIN

} // namespace game::input_cursor
