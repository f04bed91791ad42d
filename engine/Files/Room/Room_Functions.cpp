/*
 * Registers the layer, tilemap, tile set and tile built-ins from one table of names and argument
 * counts. Function_Layer_Register walks the table, and for each name FamilyRoutine looks up the
 * routine that runs it. A name without a routine is registered with F_LayerNotYet, so it exists
 * for scripts but raises an error when called. The table holds no routines, so the name string is
 * the only link between a row and its code. The number of rows is tied to Layer_BuiltinCount at
 * compile time.
 */
#include "engine/Files/Room/Room_Functions.h"

#include <cstdint>
#include <cstring>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Room_Info.h"
#include "engine/Files/Room/Tilemap_Functions.h"
#include "engine/Files/Sprite/Sprite_Functions.h"

namespace {

// A name no family answers for: raises an error naming it.
void F_LayerNotYet(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The result becomes the number -1 before the error is reported, so it holds a defined value
    // even if ReportRuntimeError returns.
    result.kind = KIND_NUMBER;
    result.val = -1.0;
    // One routine stands in for any number of names and is not told which was called, so the name
    // in the message comes from CurrentBuiltin.
    ReportRuntimeError("%s() - not implemented yet", Function_NameOrUnknown(CurrentBuiltin));
}

// Each family finds its routines by name.
TRoutine FamilyRoutine(const char* name)
{
    // Tile-set names come from the asset registry.
    if (std::strcmp(name, "tileset_get_name") == 0) return F_TilesetGetName;
    // Settled by name before the families are asked, like the query above. F_TilesetGetInfo is
    // defined in Room_Info.cpp, next to the room query that builds its struct in the same way.
    if (std::strcmp(name, "tileset_get_info") == 0) return F_TilesetGetInfo;
    // The texture pair's bodies live with the sprite and texture queries.
    if (std::strcmp(name, "tileset_get_texture") == 0 || std::strcmp(name, "tileset_get_uvs") == 0)
        return Sprite_FindBuiltin(name);
    // Each family function takes a name and returns its routine or null, so all of them fit one
    // function pointer type and can be tried in the order listed. A new family is connected by
    // adding its lookup function to this list.
    for (TRoutine (*family)(const char*) :
         {Tilemap_BuiltinRoutine, Layer_BuiltinRoutine, LayerMove_BuiltinRoutine, LayerBackground_BuiltinRoutine,
          LayerSprite_BuiltinRoutine, LayerTile_BuiltinRoutine, LayerText_BuiltinRoutine,
          LayerParticle_BuiltinRoutine, LayerSequence_BuiltinRoutine}) {
        // The first non-null answer ends the search. If two families knew the same name, the one
        // listed earlier would win and the other's routine would not be reached from here.
        if (TRoutine routine = family(name)) return routine;
    }
    // Null is a normal answer, not a failure: the registrar puts F_LayerNotYet in its place.
    return nullptr;
}

// One row of the table: what Function_Add needs apart from the routine, which is looked up at
// registration. A name that no family recognises, for instance through a spelling slip, still
// compiles and registers, and shows up only as the not-implemented error when a script calls it.
struct LayerBuiltin {
    // Points to a string literal, which lasts for the whole run, so the pointer stays valid after
    // registration.
    const char* name;
    // Handed to Function_Add unchanged. The rows here give fixed counts, such as 0 for
    // layer_get_all and 8 for layer_tile_create; room_get_info, which has optional arguments, is
    // registered with -1 in Room_Info.cpp instead.
    int32_t argCount;
};

// In registration order, family by family.
constexpr LayerBuiltin kLayerBuiltins[] = {
    // layer_*
    {"layer_get_id", 1}, {"layer_get_id_at_depth", 1}, {"layer_get_depth", 1}, {"layer_create", 2},
    {"layer_destroy", 1}, {"layer_destroy_instances", 1}, {"layer_add_instance", 2}, {"layer_has_instance", 2},
    {"layer_set_visible", 2}, {"layer_get_visible", 1}, {"layer_exists", 1}, {"layer_x", 2}, {"layer_y", 2},
    {"layer_get_x", 1}, {"layer_get_y", 1}, {"layer_hspeed", 2}, {"layer_vspeed", 2}, {"layer_get_hspeed", 1},
    {"layer_get_vspeed", 1}, {"layer_get_flexpanel_node", 1}, {"layer_script_begin", 2}, {"layer_script_end", 2},
    {"layer_shader", 2}, {"layer_get_script_begin", 1}, {"layer_get_script_end", 1}, {"layer_get_shader", 1},
    {"layer_set_target_room", 1}, {"layer_get_target_room", 0}, {"layer_reset_target_room", 0},
    {"layer_get_all", 0}, {"layer_get_all_elements", 1}, {"layer_get_name", 1}, {"layer_depth", 2},
    {"layer_get_element_layer", 1}, {"layer_get_element_type", 1}, {"layer_element_move", 2},
    {"layer_force_draw_depth", 2}, {"layer_is_draw_depth_forced", 0}, {"layer_get_forced_depth", 0},
    {"layer_get_type", 1},
    // layer_background_*
    {"layer_background_get_id", 1}, {"layer_background_exists", 2}, {"layer_background_create", 2},
    {"layer_background_destroy", 1}, {"layer_background_visible", 2}, {"layer_background_htiled", 2},
    {"layer_background_vtiled", 2}, {"layer_background_xscale", 2}, {"layer_background_yscale", 2},
    {"layer_background_stretch", 2}, {"layer_background_blend", 2}, {"layer_background_alpha", 2},
    {"layer_background_index", 2}, {"layer_background_speed", 2}, {"layer_background_sprite", 2},
    {"layer_background_change", 2}, {"layer_background_get_visible", 1}, {"layer_background_get_sprite", 1},
    {"layer_background_get_htiled", 1}, {"layer_background_get_vtiled", 1}, {"layer_background_get_xscale", 1},
    {"layer_background_get_yscale", 1}, {"layer_background_get_stretch", 1}, {"layer_background_get_blend", 1},
    {"layer_background_get_alpha", 1}, {"layer_background_get_index", 1}, {"layer_background_get_speed", 1},
    // layer_sprite_*
    {"layer_sprite_get_id", 2}, {"layer_sprite_exists", 2}, {"layer_sprite_create", 4}, {"layer_sprite_destroy", 1},
    {"layer_sprite_change", 2}, {"layer_sprite_index", 2}, {"layer_sprite_speed", 2}, {"layer_sprite_xscale", 2},
    {"layer_sprite_yscale", 2}, {"layer_sprite_angle", 2}, {"layer_sprite_blend", 2}, {"layer_sprite_alpha", 2},
    {"layer_sprite_x", 2}, {"layer_sprite_y", 2}, {"layer_sprite_get_sprite", 1}, {"layer_sprite_get_index", 1},
    {"layer_sprite_get_speed", 1}, {"layer_sprite_get_xscale", 1}, {"layer_sprite_get_yscale", 1},
    {"layer_sprite_get_angle", 1}, {"layer_sprite_get_blend", 1}, {"layer_sprite_get_alpha", 1},
    {"layer_sprite_get_x", 1}, {"layer_sprite_get_y", 1},
    // instance_*
    {"instance_activate_layer", 1}, {"instance_deactivate_layer", 1},
    // layer_tilemap_*
    {"layer_tilemap_get_id", 1}, {"layer_tilemap_exists", 2}, {"layer_tilemap_get_colmask", 1},
    {"layer_tilemap_set_colmask", 2}, {"layer_tilemap_create", 6}, {"layer_tilemap_destroy", 1},
    // tilemap_*
    {"tilemap_tileset", 2}, {"tilemap_x", 2}, {"tilemap_y", 2}, {"tilemap_set", 4}, {"tilemap_set_at_pixel", 4},
    {"tilemap_get_tileset", 1}, {"tilemap_get_tile_width", 1}, {"tilemap_get_tile_height", 1},
    {"tilemap_get_width", 1}, {"tilemap_get_height", 1}, {"tilemap_set_width", 2}, {"tilemap_set_height", 2},
    {"tilemap_get_x", 1}, {"tilemap_get_y", 1}, {"tilemap_get", 3}, {"tilemap_get_at_pixel", 3},
    {"tilemap_get_cell_x_at_pixel", 3}, {"tilemap_get_cell_y_at_pixel", 3}, {"tilemap_clear", 2},
    {"tilemap_set_global_mask", 1}, {"tilemap_get_global_mask", 0}, {"tilemap_set_mask", 2},
    {"tilemap_get_mask", 1}, {"tilemap_get_frame", 1},
    // tileset_*
    {"tileset_get_texture", 1}, {"tileset_get_uvs", 1}, {"tileset_get_name", 1}, {"tileset_get_info", 1},
    // draw_*
    {"draw_tilemap", 3}, {"draw_tile", 5},
    // tile_*
    {"tile_set_empty", 1}, {"tile_set_index", 2}, {"tile_set_flip", 2}, {"tile_set_mirror", 2},
    {"tile_set_rotate", 2}, {"tile_get_empty", 1}, {"tile_get_index", 1}, {"tile_get_flip", 1},
    {"tile_get_mirror", 1}, {"tile_get_rotate", 1},
    // layer_tile_*
    {"layer_tile_exists", 2}, {"layer_tile_create", 8}, {"layer_tile_destroy", 1}, {"layer_tile_change", 2},
    {"layer_tile_xscale", 2}, {"layer_tile_yscale", 2}, {"layer_tile_blend", 2}, {"layer_tile_alpha", 2},
    {"layer_tile_x", 2}, {"layer_tile_y", 2}, {"layer_tile_region", 5}, {"layer_tile_visible", 2},
    {"layer_tile_get_sprite", 1}, {"layer_tile_get_xscale", 1}, {"layer_tile_get_yscale", 1},
    {"layer_tile_get_blend", 1}, {"layer_tile_get_alpha", 1}, {"layer_tile_get_x", 1}, {"layer_tile_get_y", 1},
    {"layer_tile_get_region", 1}, {"layer_tile_get_visible", 1},
    // layer_instance_*
    {"layer_instance_get_instance", 1},
    // layer_sequence_*
    {"layer_sequence_create", 4}, {"layer_sequence_destroy", 1}, {"layer_sequence_exists", 2},
    {"layer_sequence_x", 2}, {"layer_sequence_y", 2}, {"layer_sequence_angle", 2}, {"layer_sequence_xscale", 2},
    {"layer_sequence_yscale", 2}, {"layer_sequence_alpha", 2}, {"layer_sequence_blend", 2},
    {"layer_sequence_headpos", 2}, {"layer_sequence_headdir", 2}, {"layer_sequence_pause", 1},
    {"layer_sequence_play", 1}, {"layer_sequence_speedscale", 2}, {"layer_sequence_get_x", 1},
    {"layer_sequence_get_y", 1}, {"layer_sequence_get_angle", 1}, {"layer_sequence_get_xscale", 1},
    {"layer_sequence_get_yscale", 1}, {"layer_sequence_get_headpos", 1}, {"layer_sequence_get_headdir", 1},
    {"layer_sequence_get_sequence", 1}, {"layer_sequence_get_instance", 1}, {"layer_sequence_is_paused", 1},
    {"layer_sequence_is_finished", 1}, {"layer_sequence_get_speedscale", 1}, {"layer_sequence_get_length", 1},
    // sequence_*
    {"sequence_instance_exists", 1},
    // layer_particle_*
    {"layer_particle_xscale", 2}, {"layer_particle_yscale", 2}, {"layer_particle_angle", 2},
    {"layer_particle_blend", 2}, {"layer_particle_alpha", 2}, {"layer_particle_x", 2}, {"layer_particle_y", 2},
    {"layer_particle_get_id", 2}, {"layer_particle_get_instance", 1}, {"layer_particle_get_system", 1},
    {"layer_particle_get_xscale", 1}, {"layer_particle_get_yscale", 1}, {"layer_particle_get_angle", 1},
    {"layer_particle_get_blend", 1}, {"layer_particle_get_alpha", 1}, {"layer_particle_get_x", 1},
    {"layer_particle_get_y", 1},
    // layer_text_*
    {"layer_text_get_id", 2}, {"layer_text_exists", 2}, {"layer_text_create", 5}, {"layer_text_destroy", 1},
    {"layer_text_x", 2}, {"layer_text_y", 2}, {"layer_text_angle", 2}, {"layer_text_xscale", 2},
    {"layer_text_yscale", 2}, {"layer_text_blend", 2}, {"layer_text_alpha", 2}, {"layer_text_font", 2},
    {"layer_text_xorigin", 2}, {"layer_text_yorigin", 2}, {"layer_text_origin", 2}, {"layer_text_text", 2},
    {"layer_text_halign", 2}, {"layer_text_valign", 2}, {"layer_text_charspacing", 2},
    {"layer_text_linespacing", 2}, {"layer_text_paragraphspacing", 2}, {"layer_text_framew", 2},
    {"layer_text_frameh", 2}, {"layer_text_wrap", 2}, {"layer_text_wrapmode", 2}, {"layer_text_get_x", 1},
    {"layer_text_get_y", 1}, {"layer_text_get_xscale", 1}, {"layer_text_get_yscale", 1},
    {"layer_text_get_angle", 1}, {"layer_text_get_blend", 1}, {"layer_text_get_alpha", 1},
    {"layer_text_get_font", 1}, {"layer_text_get_xorigin", 1}, {"layer_text_get_yorigin", 1},
    {"layer_text_get_origin", 1}, {"layer_text_get_text", 1}, {"layer_text_get_halign", 1},
    {"layer_text_get_valign", 1}, {"layer_text_get_charspacing", 1}, {"layer_text_get_linespacing", 1},
    {"layer_text_get_paragraphspacing", 1}, {"layer_text_get_framew", 1}, {"layer_text_get_frameh", 1},
    {"layer_text_get_wrap", 1}, {"layer_text_get_wrapmode", 1},
};

// The size of the table divided by the size of one row gives the number of rows: with 8-byte
// pointers a row takes 16 bytes, so 253 rows take 4048. Adding or removing a row stops the build
// until Layer_BuiltinCount in Room_Functions.h is changed with it.
static_assert(sizeof(kLayerBuiltins) / sizeof(kLayerBuiltins[0]) == Layer_BuiltinCount,
              "the layer group registers 253 built-ins");

} // namespace

void Function_Layer_Register()
{
    // Names are added in table order, so moving a row changes the order in which Function_Add
    // receives the built-ins.
    for (const LayerBuiltin& builtin : kLayerBuiltins) {
        // The lookup is done once per row while registering, not on each call, so its chain of
        // string comparisons is paid for at start-up.
        TRoutine routine = FamilyRoutine(builtin.name);
        // Each row is registered whether or not a routine was found, so the number of names added
        // is 253 whatever the families answer.
        Function_Add(builtin.name, routine != nullptr ? routine : F_LayerNotYet, builtin.argCount, true);
    }
}

