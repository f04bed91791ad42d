#pragma once
// The readable form of a game-data project: a JSON manifest (manifest.json
// in the project folder) plus asset files beside it. Every key is checked:
// an unknown key, a value of the wrong kind or out of range is an error
// naming its place ("code[2].words_file: ...").
//
// {
//   "general": {                       (required; GEN8)
//     "version": 17, "debug_disabled": false,
//     "game_name": "", "display_name": "", "project_name": "",
//     "game_id": 0, "info_flags": 0, "fps": 30,
//     "last_instance_id": 100000, "last_tile_id": 10000000,
//     "usage_mask": "0xFFFFFFFFFFFFFFFF", "room_order": [0]
//   },
//   "options": {                       (OPTN)
//     "flags": ["array_copy_on_write", 31],   bit names or numbers 0-63
//     "values": {"@@DrawColour": "16777215"}
//   },
//   "extensions": [ null | {"folder", "name", "version", "extra",
//       "files": [ null | {"file_name", "final", "init", "kind",
//           "functions": [{"name", "external_name", "id", "call_type",
//                          "result", "args": [2, 1]}]}],
//       "options": [ null | {"name", "value", "kind"}]} ],   (EXTN)
//   "scripts": [ null | {"name", "code", "constructor"} | {"name", "source"} ],
//   "global_init": [0],                (GLOB)
//   "code": [{"name", "locals", "arguments", "arg_flags", "start",
//             "words": [1, "0x80000000"] | "words_file": "code/x.bin"
//             | "asm": "push.i.e 1\nret.i" | "asm_file": "code/x.asm"}],
//   "timelines": [ null | {"name", "moments": [{"time", "code"}]} ],  (TMLN)
//   "objects": [ null | {"name", "sprite", "mask", "parent", "depth",   (OBJT)
//       "solid", "visible", "persistent", "managed",
//       "physics": {"shape", "density", "restitution", "group", "linear_damping",
//                   "angular_damping", "friction", "sensor", "awake",
//                   "kinematic", "points": [[x, y]]},
//       "events": [{"kind", "subkind", "code"}]} ],
//   "rooms": [ null | {"name", "caption", "width", "height", "speed",    (ROOM)
//       "persistent", "creation_code", "views_enabled", "clear_viewport",
//       "keep_display_buffer", "version", "views": [{"visible", "xview" ..
//       "object"}], "instances": [{"x", "y", "object", "id", "creation_code",
//       "xscale", "yscale", "image_speed", "image_index", "colour", "angle",
//       "pre_creation_code"}], "creation_order": [ids] (default: the instances' ids in order),
//       "sequences": [sequence indices] (version 3 and above),
//       "physics": {"gravity_x", "gravity_y", "pixels_to_metres"},
//       "layers": [{"name", "id", "type", "depth", "x", "y", "hspeed",
//           "vspeed", "visible", "effect_enabled",
//           "effect": {"type", "properties": [{"type", "name", "value"}]},
//           "background": {...}, "instances": [ids], "tiles", "sprites",
//           "sequences", "particles", "texts": [...],
//           "tilemap": {"tile_set", "width", "height", "cells"}}]} ],
//   "tags": [{"kind", "index", "tags": ["text"]}],                        (TAGS)
//   "ui_layers": [{"type": "layer" | "panel" | "instance" | "sequence" |   (UILR)
//       "sprite" | "text" | number, "name", "layer_type", "visible",
//       "container": {"align_items", "flex_direction", "flex_wrap",
//           "align_content", "row_gap", "column_gap", "padding": [[v, unit] x4],
//           "justify_content", "direction"}, "sizes": [[v, unit] x10],
//       "clip_content", "position_type", "align_self", "margins": [[v, unit] x4],
//       "flex_grow", "flex_shrink", "x", "y", "index", "instance_id",
//       "creation_code", "pre_creation_code", "xscale", "yscale", "image_speed",
//       "image_index", "position", "speed_type", "colour", "angle", "text",
//       "alignment", "origin", "xorigin", "yorigin", "character_spacing",
//       "line_spacing", "paragraph_spacing", "frame_width", "frame_height",
//       "wrap", "wrap_mode", "flex": {"visible", "anchor", "stretch_width",
//       "stretch_height", "tile_horizontal", "tile_vertical", "keep_aspect"},
//       "children": [...]}],
//   "variables": {"global_count", "instance_count", "flags",
//       "entries": [{"name", "instance_kind", "id", "refs": [[unit, word]]}]},
//   "functions": [{"name", "refs": [[unit, word]]}],
//   "texture_entries": [{"x", "y", "width", "height", "x_offset", "y_offset",
//       "crop_width", "crop_height", "untrimmed_width", "untrimmed_height",
//       "texture"}],                   (TPAG; sizes default to the page size)
//   "textures": [{"file", "raw", "scalable", "mips", "group_position",
//       "width", "height"}],           (TXTR; the file's bytes are stored as
//                                       they are, or, with "raw": true, a PNG
//                                       file is stored as "RAW " pixels)
//   "shaders": [ null | {"name", "kind", "vertex", "pixel", "attributes"}],
//   "fonts": [ null | {"name", "file", "size", "first", "last", "sdf_spread",
//       "bold", "italic"}],            (FONT; rendered with FreeType onto a
//                                       page of its own, added to the textures
//                                       and texture entries)
//   "strings": ["extra text"]
// }
// A words_file holds little-endian u32 words, its path relative to the
// manifest's folder. An asm text is one unit in the assembler's language
// (tools/vmasm/VMAssembler.h); the variables, functions and texts it names
// join the tables. Below format version 15 it is written with the older
// opcodes and may name no variables. An object (a parent, an instance's
// object) may be given by its index or by the name of an object of the
// manifest; a layer type by its number or as "background", "instances",
// "assets", "tilemap", "effect"; an event code or moment code of -1 (the
// default) means an event without code. Option bit names: all_errors_fatal (21),
// array_copy_on_write (29), loose_number_parsing (31),
// method_other_is_self (32), audio_no_throw (33), pixel_offsets (35),
// cursor_from_os (36), sandbox_off (40), loose_json (41),
// whole_pixel_collision (42).

// A manifest may also be split over several files, name room files and
// fix the indices its game's code uses: tools/datawin/ContentTables.h.

#include <string>
#include <vector>

#include "tools/datafile/GameDataProject.h"

struct ManifestOptions {
    // Folders searched, in order, for asset files that are not in the
    // manifest's folder (generated art and sound).
    std::vector<std::string> assetFolders;
    // The code generator's data fragment (tools/datawin/CodeFragment.h),
    // merged in after the included tables and before the project is read;
    // none when empty. Unit names may stand for code indices with or
    // without one.
    std::string codeFragment;
};

// Reads the manifest at path (a file, or a folder holding manifest.json).
bool Manifest_Load(const std::string& path, GameDataProject* out, std::string* error,
                   const ManifestOptions& options = {});

// Parses manifest text; asset paths are relative to folder.
bool Manifest_Parse(const std::string& text, const std::string& folder, GameDataProject* out, std::string* error,
                    const ManifestOptions& options = {});
