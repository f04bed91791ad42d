// The frame shared by the four general groups: running a group's tables, and
// the names reserved for the subsystems that register them.

#include "engine/Files/Function/Function_Groups.h"

#include <cstring>
#include <iterator>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

// Holds the table of built-in names that belong to particular subsystems, and runs a group's
// registrars while checking against that table. Function_RegisterGroup runs each family, walks the
// registry entries that family added, and looks each name up through Function_ReservedOwner; a
// match becomes a runtime error. The additions run afterwards without the check. The strings below
// are the owner labels: they appear in that error and are what Function_ReservedOwner hands back,
// so they are wording for people, not keys.
constexpr const char* kObjects = "objects and events";
constexpr const char* kRooms = "rooms and layers";
constexpr const char* kRenderer = "renderer";
constexpr const char* kSprites = "sprites and fonts";
constexpr const char* kFiles = "files and data structures";
constexpr const char* kSequences = "sequences and animation curves";
constexpr const char* kDebug = "debugging tools";
constexpr const char* kWindow = "window and operating system";

// Grouped by owner. A name joins this list when scripts look for it among the
// general built-ins but what it works on belongs to another subsystem.
constexpr ReservedFunctionName kReserved[] = {
    {"event_inherited", kObjects},
    {"event_perform", kObjects},
    {"event_user", kObjects},
    {"event_perform_object", kObjects},
    {"object_get_sprite", kObjects},
    {"object_is_ancestor", kObjects},
    {"path_get_x", kObjects},
    {"path_get_y", kObjects},
    {"path_get_length", kObjects},

    {"room_get_info", kRooms},
    {"tileset_get_info", kRooms},
    {"tileset_get_name", kRooms},
    {"layer_set_fx", kRooms},

    {"texture_prefetch", kRenderer},
    {"texture_is_ready", kRenderer},
    {"texturegroup_get_status", kRenderer},
    {"texturegroup_get_names", kRenderer},
    {"texturegroup_get_fonts", kRenderer},
    {"fx_create", kRenderer},
    {"fx_set_parameter", kRenderer},

    {"sprite_get_width", kSprites},
    {"sprite_get_height", kSprites},
    {"sprite_get_number", kSprites},
    {"sprite_get_speed", kSprites},
    {"sprite_get_speed_type", kSprites},
    {"sprite_get_xoffset", kSprites},
    {"sprite_get_yoffset", kSprites},
    {"sprite_get_bbox_left", kSprites},
    {"sprite_get_bbox_top", kSprites},
    {"sprite_get_bbox_right", kSprites},
    {"sprite_get_bbox_bottom", kSprites},
    {"sprite_create_from_surface", kSprites},
    {"sprite_collision_mask", kSprites},
    {"sprite_duplicate", kSprites},
    {"sprite_delete", kSprites},
    {"font_add_sprite", kSprites},
    {"font_add_sprite_ext", kSprites},
    {"font_exists", kSprites},
    {"font_get_name", kSprites},
    {"font_get_info", kSprites},
    {"font_add_enable_aa", kSprites},
    {"font_add_get_enable_aa", kSprites},
    {"display_set_timing_method", kSprites},
    {"texture_preload", kSprites},
    {"texture_set_priority", kSprites},
    {"dbg_get_gamepad_input", kSprites},

    {"event_perform_async", kFiles},
    {"ds_exists", kFiles},

    {"animcurve_get", kSequences},
    {"animcurve_exists", kSequences},
    {"animcurve_get_channel", kSequences},
    {"animcurve_channel_evaluate", kSequences},
    {"sequence_destroy", kSequences},
    {"sequence_instance_override_object", kSequences},

    {"show_debug_overlay", kDebug},
    {"show_debug_log", kDebug},
    {"is_debug_overlay_open", kDebug},
    {"texturegroup_set_mode", kDebug},

    {"clipboard_set_text", kWindow},
    {"clipboard_has_text", kWindow},
    {"clipboard_get_text", kWindow},
    {"md5_string_utf8", kWindow},
    {"md5_file", kWindow},
};

} // namespace

// The array is a constant with static lifetime, so the caller neither frees the pointer nor needs
// to copy it. The array has no end marker, so a caller that passes null for count has to learn the
// length some other way.
const ReservedFunctionName* Function_ReservedNames(size_t* count)
{
    if (count != nullptr) *count = std::size(kReserved);
    return kReserved;
}

// A linear scan with an exact, case-sensitive comparison. The result points at one of the owner
// labels above, and a null name gets the same answer as a name that is not reserved.
const char* Function_ReservedOwner(const char* name)
{
    if (name == nullptr) return nullptr;
    for (const ReservedFunctionName& reserved : kReserved) {
        if (std::strcmp(reserved.name, name) == 0) return reserved.owner;
    }
    return nullptr;
}

void Function_RegisterGroup(std::initializer_list<FunctionGroupEntry> families,
                            std::initializer_list<FunctionGroupEntry> additions)
{
    for (const FunctionGroupEntry& family : families) {
        // The registry size before the family runs marks where its entries begin. If it is 100
        // before and 103 after, entries 100, 101 and 102 are the family's and are the ones
        // checked. This relies on new entries going at the end of the registry.
        const int32_t first = Function_Count();
        family.registrar();
        // Checked after the family has run, so a report (which may throw) never
        // leaves the family half registered.
        for (int32_t i = first; i < Function_Count(); ++i) {
            const char* name = Function_Get(i)->name;
            if (const char* owner = Function_ReservedOwner(name)) {
                // If the report throws, the remaining families and all the additions of this group
                // are not run.
                ReportRuntimeError("%s is registered by the %s family but belongs to %s", name, family.what, owner);
            }
        }
    }
    // Additions skip the reserved check because they are the registrars of the owning subsystems,
    // which are expected to register names from the list. They come last, so they may rely on the
    // group's own families being in the registry.
    for (const FunctionGroupEntry& addition : additions) addition.registrar();
}
