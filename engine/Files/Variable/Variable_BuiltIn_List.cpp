#include "engine/Files/Variable/Variable_BuiltIn_List.h"

#include <array>
#include <cstring>
#include <utility>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Variable/Variable_BuiltIn_Getters.h"

namespace {

// Bound here.
#define NOW_R(name, Fn) {name, false, BuiltinOwner_ScriptExecution, GV_##Fn, nullptr}
// Both function names are pasted from one token, so a row for Alarm refers to GV_Alarm and
// SV_Alarm, and the build fails if either is not declared.
#define NOW_RW(name, Fn) {name, true, BuiltinOwner_ScriptExecution, GV_##Fn, SV_##Fn}
// NOW_ARG(3) joins two string literals into "argument3" and picks the template instances for 3, so
// each accessor knows its argument number at compile time and needs no index.
#define NOW_ARG(k) {"argument" #k, true, BuiltinOwner_ScriptExecution, GV_ArgumentN<k>, SV_ArgumentN<k>}
// Bound by their owner when it lands.
#define LATER_R(name, owner) {name, false, owner, nullptr, nullptr}
// The writable flag is fixed here even though no functions exist yet; Variable_BuiltIn_Bind later
// holds the owner to it.
#define LATER_RW(name, owner) {name, true, owner, nullptr, nullptr}

// Short names for the owners used in the LATER rows. The NOW rows do not take one, as their macros
// fill in the script execution owner themselves.
constexpr uint8_t kRunner = BuiltinOwner_Runner;
constexpr uint8_t kInstances = BuiltinOwner_Instances;
constexpr uint8_t kRooms = BuiltinOwner_Rooms;
constexpr uint8_t kSprites = BuiltinOwner_Sprites;
constexpr uint8_t kInput = BuiltinOwner_Input;
constexpr uint8_t kAudio = BuiltinOwner_Audio;
constexpr uint8_t kFiles = BuiltinOwner_Files;
constexpr uint8_t kSequences = BuiltinOwner_Sequences;
constexpr uint8_t kMultiplayer = BuiltinOwner_Multiplayer;

// Registration order is slot order: never insert, remove or move a row
// without meaning to change every later slot.
constexpr BuiltinCatalogueEntry kCatalogue[] = {
    // ---- per-instance variables --------------------------------------------------------
    LATER_RW("x", kInstances),
    LATER_RW("y", kInstances),
    NOW_RW("xprevious", Xprevious),
    NOW_RW("yprevious", Yprevious),
    NOW_RW("xstart", Xstart),
    NOW_RW("ystart", Ystart),
    LATER_RW("hspeed", kInstances),
    LATER_RW("vspeed", kInstances),
    LATER_RW("direction", kInstances),
    LATER_RW("speed", kInstances),
    NOW_RW("friction", Friction),
    NOW_RW("gravity", Gravity),
    NOW_RW("gravity_direction", GravityDirection),
    NOW_R("in_collision_tree", InCollisionTree),
    NOW_R("object_index", ObjectIndex),
    NOW_R("id", Id),
    NOW_RW("alarm", Alarm),
    LATER_RW("solid", kInstances),
    NOW_RW("visible", Visible),
    NOW_R("managed", Managed),
    NOW_R("collision_space", CollisionSpace),
    NOW_RW("persistent", Persistent),
    LATER_RW("depth", kRooms),
    LATER_R("bbox_left", kInstances),
    LATER_R("bbox_right", kInstances),
    LATER_R("bbox_top", kInstances),
    LATER_R("bbox_bottom", kInstances),
    LATER_RW("sprite_index", kSprites),
    LATER_RW("image_index", kSprites),
    LATER_RW("image_single", kSprites),
    LATER_R("image_number", kSprites),
    LATER_R("sprite_width", kSprites),
    LATER_R("sprite_height", kSprites),
    LATER_R("sprite_xoffset", kSprites),
    LATER_R("sprite_yoffset", kSprites),
    LATER_RW("image_xscale", kInstances),
    LATER_RW("image_yscale", kInstances),
    LATER_RW("image_angle", kInstances),
    NOW_RW("image_alpha", ImageAlpha),
    NOW_RW("image_blend", ImageBlend),
    NOW_RW("image_speed", ImageSpeed),
    LATER_RW("mask_index", kSprites),
    LATER_R("path_index", kInstances),
    LATER_RW("path_position", kInstances),
    LATER_RW("path_positionprevious", kInstances),
    LATER_RW("path_speed", kInstances),
    LATER_RW("path_scale", kInstances),
    LATER_RW("path_orientation", kInstances),
    LATER_RW("path_endaction", kInstances),
    LATER_RW("timeline_index", kInstances),
    LATER_RW("timeline_position", kInstances),
    LATER_RW("timeline_speed", kInstances),
    LATER_RW("timeline_running", kInstances),
    LATER_RW("timeline_loop", kInstances),
    LATER_R("async_load", kInstances),
    LATER_R("event_data", kSequences),
    LATER_RW("phy_rotation", kInstances),
    LATER_RW("phy_position_x", kInstances),
    LATER_RW("phy_position_y", kInstances),
    LATER_RW("phy_angular_velocity", kInstances),
    LATER_RW("phy_linear_velocity_x", kInstances),
    LATER_RW("phy_linear_velocity_y", kInstances),
    LATER_RW("phy_speed_x", kInstances),
    LATER_RW("phy_speed_y", kInstances),
    LATER_RW("phy_angular_damping", kInstances),
    LATER_RW("phy_linear_damping", kInstances),
    LATER_RW("phy_bullet", kInstances),
    LATER_RW("phy_fixed_rotation", kInstances),
    LATER_RW("phy_active", kInstances),
    LATER_R("phy_mass", kInstances),
    LATER_R("phy_inertia", kInstances),
    LATER_R("phy_com_x", kInstances),
    LATER_R("phy_com_y", kInstances),
    LATER_R("phy_speed", kInstances),
    LATER_R("phy_dynamic", kInstances),
    LATER_R("phy_kinematic", kInstances),
    LATER_R("phy_sleeping", kInstances),
    LATER_R("phy_position_xprevious", kInstances),
    LATER_R("phy_position_yprevious", kInstances),
    LATER_R("phy_collision_points", kInstances),
    LATER_R("phy_collision_x", kInstances),
    LATER_R("phy_collision_y", kInstances),
    LATER_R("phy_col_normal_x", kInstances),
    LATER_R("phy_col_normal_y", kInstances),
    NOW_R("display_aa", DisplayAA),
    NOW_R("delta_time", DeltaTime),
    NOW_R("webgl_enabled", WebglEnabled),
    LATER_RW("layer", kRooms),
    LATER_R("on_ui_layer", kRooms),
    NOW_R("in_sequence", InSequence),
    LATER_R("sequence_instance", kSequences),
    NOW_RW("drawn_by_sequence", DrawnBySequence),

    // ---- global variables --------------------------------------------------------------
    LATER_R("argument_relative", kInstances),
    NOW_RW("argument", Argument),
    NOW_ARG(0),
    NOW_ARG(1),
    NOW_ARG(2),
    NOW_ARG(3),
    NOW_ARG(4),
    NOW_ARG(5),
    NOW_ARG(6),
    NOW_ARG(7),
    NOW_ARG(8),
    NOW_ARG(9),
    NOW_ARG(10),
    NOW_ARG(11),
    NOW_ARG(12),
    NOW_ARG(13),
    NOW_ARG(14),
    NOW_ARG(15),
    NOW_R("argument_count", ArgumentCount),
    NOW_R("debug_mode", DebugMode),
    NOW_R("pointer_invalid", PointerInvalid),
    NOW_R("pointer_null", PointerNull),
    NOW_R("undefined", Undefined),
    NOW_R("NaN", NaN),
    NOW_R("infinity", Infinity),
    LATER_RW("room", kRooms),
    LATER_R("room_first", kRooms),
    LATER_R("room_last", kRooms),
    NOW_RW("transition_kind", TransitionKind),
    NOW_RW("transition_steps", TransitionSteps),
    NOW_RW("score", Score),
    NOW_RW("lives", Lives),
    NOW_RW("health", Health),
    NOW_R("game_id", GameId),
    NOW_R("game_display_name", GameDisplayName),
    NOW_R("game_project_name", GameProjectName),
    NOW_R("game_save_id", GameSaveId),
    NOW_R("working_directory", WorkingDirectory),
    LATER_R("temp_directory", kFiles),
    LATER_R("cache_directory", kFiles),
    NOW_R("program_directory", ProgramDirectory),
    LATER_R("instance_count", kRooms),
    LATER_R("instance_id", kRooms),
    LATER_RW("room_width", kRooms),
    LATER_RW("room_height", kRooms),
    LATER_RW("room_caption", kRooms),
    NOW_RW("room_speed", RoomSpeed),
    LATER_RW("room_persistent", kRooms),
    LATER_RW("view_enabled", kRooms),
    NOW_R("view_current", ViewCurrent),
    LATER_RW("view_visible", kRooms),
    LATER_RW("view_xview", kRooms),
    LATER_RW("view_yview", kRooms),
    LATER_RW("view_wview", kRooms),
    LATER_RW("view_hview", kRooms),
    LATER_RW("view_xport", kRooms),
    LATER_RW("view_yport", kRooms),
    LATER_RW("view_wport", kRooms),
    LATER_RW("view_hport", kRooms),
    LATER_RW("view_angle", kRooms),
    LATER_RW("view_hborder", kRooms),
    LATER_RW("view_vborder", kRooms),
    LATER_RW("view_hspeed", kRooms),
    LATER_RW("view_vspeed", kRooms),
    LATER_RW("view_object", kRooms),
    LATER_RW("view_surface_id", kRooms),
    LATER_RW("view_camera", kRooms),
    // The window module binds these with its coordinate mapping, when the
    // built-in functions are registered (Window_BindBuiltinVariables).
    LATER_R("mouse_x", kRunner),
    LATER_R("mouse_y", kRunner),
    LATER_RW("mouse_button", kInput),
    LATER_RW("mouse_lastbutton", kInput),
    LATER_RW("keyboard_key", kInput),
    LATER_RW("keyboard_lastkey", kInput),
    LATER_RW("keyboard_lastchar", kInput),
    LATER_RW("keyboard_string", kInput),
    NOW_RW("cursor_sprite", CursorSprite),
    NOW_RW("show_score", ShowScore),
    NOW_RW("show_lives", ShowLives),
    NOW_RW("show_health", ShowHealth),
    NOW_RW("caption_score", CaptionScore),
    NOW_RW("caption_lives", CaptionLives),
    NOW_RW("caption_health", CaptionHealth),
    NOW_R("fps", Fps),
    NOW_R("fps_real", FpsReal),
    NOW_R("current_time", CurrentTime),
    NOW_R("current_year", CurrentYear),
    NOW_R("current_month", CurrentMonth),
    NOW_R("current_day", CurrentDay),
    NOW_R("current_weekday", CurrentWeekday),
    NOW_R("current_hour", CurrentHour),
    NOW_R("current_minute", CurrentMinute),
    NOW_R("current_second", CurrentSecond),
    NOW_R("event_type", EventType),
    NOW_R("event_number", EventNumber),
    NOW_R("event_object", EventObject),
    NOW_R("event_action", EventAction),
    NOW_RW("error_occurred", ErrorOccurred),
    NOW_RW("error_last", ErrorLast),
    NOW_R("application_surface", ApplicationSurface),
    LATER_RW("font_texture_page_size", kSprites),
    LATER_R("audio_bus_main", kAudio),

    // ---- global variables of other subsystems, still in the global range --------------------
    NOW_R("os_type", OsType),
    NOW_R("os_device", OsDevice),
    NOW_R("os_version", OsVersion),
    NOW_R("os_browser", OsBrowser),
    // The browser's size is the window's size when the game runs outside a
    // browser: bound by the window module, as the mouse position is.
    LATER_R("browser_width", kRunner),
    LATER_R("browser_height", kRunner),
    LATER_R("rollback_current_frame", kMultiplayer),
    LATER_R("rollback_confirmed_frame", kMultiplayer),
    LATER_R("rollback_event_id", kMultiplayer),
    LATER_R("rollback_event_param", kMultiplayer),
    LATER_R("rollback_game_running", kMultiplayer),
    LATER_R("rollback_api_server", kMultiplayer),
    LATER_R("wallpaper_config", kMultiplayer),
    LATER_R("wallpaper_subscription_data", kMultiplayer),
};

#undef NOW_R
#undef NOW_RW
#undef NOW_ARG
#undef LATER_R
#undef LATER_RW

// Derived from the table, so it follows when a row is added. kInstanceCount is kept by hand, and
// the assertions below tie it to the table.
constexpr int32_t kCatalogueCount = static_cast<int32_t>(sizeof kCatalogue / sizeof kCatalogue[0]);
// The per-instance variables end with drawn_by_sequence.
constexpr int32_t kInstanceCount = 92;

// std::strcmp cannot be used in a static_assert, hence this constexpr comparison. Only a is tested
// for its end: if b ends first the characters differ and the loop stops anyway. Comparing "ab"
// with "abc" stops at the terminator against 'c' and gives false.
constexpr bool NameIs(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
// Together with the next assertion this pins the boundary from both sides: row 91 must be the last
// per-instance variable and row 92 the first global. Adding or removing a per-instance row without
// changing kInstanceCount breaks the build, but swapping two rows inside a block does not.
static_assert(NameIs(kCatalogue[kInstanceCount - 1].name, "drawn_by_sequence"), "per-instance variables come first");
static_assert(NameIs(kCatalogue[kInstanceCount].name, "argument_relative"), "the globals start with argument_relative");
static_assert(kCatalogueCount <= BuiltinVariable_Capacity, "the registry holds every catalogued variable");

// The owner's binding of each catalogued variable (both null: none).
struct Binding {
    // A non-null getter is what marks a row as bound; the other functions test this field and not
    // the setter.
    BuiltinGetter getter;
    // Null in a bound row means that the variable is read-only.
    BuiltinSetter setter;
};
// Indexed like kCatalogue. Static storage starts zeroed, so every row begins unbound without any
// set-up call.
Binding Bindings[kCatalogueCount];

// ---- stand-ins until the owner binds ---------------------------------------------------------

bool ReadUnbound(CInstance*, int32_t, RValue* out)
{
    // The old content is released before the kind is overwritten, because afterwards out no longer
    // says what it held. Returning true makes the read succeed with undefined, so a script can
    // read a variable that has no owner yet without an error.
    out->Free();
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
    return true;
}

// One writer per row, so that the message names the variable written.
template <int32_t I>
bool WriteUnbound(CInstance*, int32_t, const RValue*)
{
    // The row number is a template argument because the setter's parameters do not say which
    // variable is being written. Unlike the unbound read, the write is reported and fails.
    ReportRuntimeError("unable to set built in variable %s: it is not available yet", kCatalogue[I].name);
    return false;
}

// Expands the sequence 0, 1, 2 and so on into the addresses of WriteUnbound<0>, WriteUnbound<1>,
// WriteUnbound<2>, so that entry i names row i in its message.
template <int32_t... I>
constexpr auto MakeUnboundWriters(std::integer_sequence<int32_t, I...>)
{
    return std::array<BuiltinSetter, sizeof...(I)>{&WriteUnbound<I>...};
}

// There is one entry for every row, including read-only and implemented ones, so that the row
// number can index it directly; SetterOf decides whether the entry is used.
const std::array<BuiltinSetter, kCatalogueCount> kUnboundWriters =
    MakeUnboundWriters(std::make_integer_sequence<int32_t, kCatalogueCount>());

// Never returns null, so every registered variable can be read. The run-time binding is checked
// first, which lets an owner override even a row that has functions in the table.
BuiltinGetter GetterOf(int32_t i)
{
    if (Bindings[i].getter != nullptr) return Bindings[i].getter;
    if (kCatalogue[i].getter != nullptr) return kCatalogue[i].getter;
    return ReadUnbound;
}

// Null is a meaningful result here: it is returned for a read-only row, whatever else is bound.
BuiltinSetter SetterOf(int32_t i)
{
    if (!kCatalogue[i].writable) return nullptr;
    // The getter is tested although the setter is returned, so that both accessors come from the
    // same source and a bound getter is never paired with the table's setter. For a writable row
    // the bound setter is not null, since Variable_BuiltIn_Bind refuses such a pair.
    if (Bindings[i].getter != nullptr) return Bindings[i].setter;
    if (kCatalogue[i].getter != nullptr) return kCatalogue[i].setter;
    return kUnboundWriters[static_cast<size_t>(i)];
}

// The end is exclusive: the range 0 to 92 adds rows 0 to 91. Rows are added in ascending order
// because the registry's slots follow the order of these calls.
void RegisterRange(int32_t first, int32_t end)
{
    for (int32_t i = first; i < end; ++i) Variable_BuiltIn_Add(kCatalogue[i].name, GetterOf(i), SetterOf(i));
}

} // namespace

int32_t BuiltinCatalogue_Count()
{
    return kCatalogueCount;
}

int32_t BuiltinCatalogue_InstanceCount()
{
    return kInstanceCount;
}

// The pointer refers to the constant table, so it stays valid for the whole run and the caller
// must not free it. An index outside the table gives null.
const BuiltinCatalogueEntry* BuiltinCatalogue_Get(int32_t i)
{
    if (i < 0 || i >= kCatalogueCount) return nullptr;
    return &kCatalogue[i];
}

// A linear scan with an exact, case-sensitive match: "NaN" is found and "nan" is not. Null and
// unknown names both give -1, so callers need a single test.
int32_t BuiltinCatalogue_IndexOf(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < kCatalogueCount; ++i) {
        if (std::strcmp(kCatalogue[i].name, name) == 0) return i;
    }
    return -1;
}

bool BuiltinCatalogue_IsBound(int32_t i)
{
    if (i < 0 || i >= kCatalogueCount) return false;
    // This is the condition under which GetterOf does not fall back to ReadUnbound. A row with
    // functions in the table therefore counts as bound even after its run-time binding has been
    // removed.
    return Bindings[i].getter != nullptr || kCatalogue[i].getter != nullptr;
}

void Variable_BuiltIn_RegisterInstance()
{
    RegisterRange(0, kInstanceCount);
}

void Variable_BuiltIn_RegisterGlobals()
{
    // Must run after the per-instance rows have been added and before the first global row,
    // because it marks where the global range begins.
    Variable_BuiltIn_StartGlobals();
    RegisterRange(kInstanceCount, kCatalogueCount);
}

// Attaches an owner's functions to a catalogued name, replacing any earlier pair. Passing null for
// both removes the binding. It returns false, with nothing changed, for an unknown name or a pair
// that does not fit the row.
bool Variable_BuiltIn_Bind(const char* name, BuiltinGetter getter, BuiltinSetter setter)
{
    const int32_t i = BuiltinCatalogue_IndexOf(name);
    if (i < 0) return false;
    const bool unbind = getter == nullptr && setter == nullptr;
    if (!unbind) {
        // A setter alone is refused: without a getter the row would still look unbound to GetterOf
        // and SetterOf, and the setter would be ignored.
        if (getter == nullptr) return false;
        // The setter must be present exactly when the row is writable. mouse_x therefore takes a
        // getter only, while mouse_button needs both.
        if ((setter != nullptr) != kCatalogue[i].writable) return false;
    }
    Bindings[i] = Binding{getter, setter};

    // Already registered: the live entry changes too.
    const int32_t slot = Variable_BuiltIn_Find(kCatalogue[i].name);
    // A negative slot means the name is not registered yet. Nothing is lost then, because
    // RegisterRange will pick up the stored pair through the same two functions.
    if (slot >= 0) Variable_BuiltIn_Replace(slot, GetterOf(i), SetterOf(i));
    return true;
}
