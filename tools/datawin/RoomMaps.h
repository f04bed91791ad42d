#pragma once
// Rooms authored as a text map plus a small JSON file, turned into the
// manifest's inline room form. A manifest's "rooms" list may name such a
// room file (a string, relative to the manifest's folder) in place of an
// inline room:
//
// rooms/rm_w1_l1_00.json
// {
//   "name": "rm_w1_l1_00",            (required)
//   "map": "rm_w1_l1_00.txt",         the text map, relative to the room file
//                                     (default: the room file's name, .txt)
//   "cell": 16,                       pixels per map cell
//   "width": 0, "height": 0,          the room's size (default: the map's)
//   "speed": 60, "persistent": false, "caption": "",
//   "camera": [256, 144],             view 0's camera; its port is 1280 x 720
//   "creation_code": false,           true: the room's own code unit,
//                                     qvl_Room_<room>_Create
//   "tile_set": 0,                    the tile set of the map's tiles
//   "tile_layer": "Tiles",            the name of the map's tile layer
//   "legend": {                       what each map character places
//     "#": "solid",                   a solid cell
//     "=": {"tile": 3},               a tile of the tile set
//     "B": {"solid": true, "tile": 1},
//     "P": {"object": "obj_tumbo", "offset": [8, 8]},   an instance, placed
//                                     at the cell's corner plus the offset
//                                     (default: the cell's centre)
//     "A": {"instance": 100591}       the listed instance of that id, placed
//   },                                at the cell's centre
//   "layers": [...],                  further layers, in the manifest's form;
//                                     for the data-file builder one must be
//                                     a background that covers the view
//                                     (visible, an opaque colour and no
//                                     sprite)
//   "draws_own_view": false,          true: the room's own drawing covers
//                                     its view, so it needs no background
//   "instances": [{"id": 100591, "object": "obj_x", "x": 0, "y": 0,
//       "layer": "Instances", "n": 0, "code": ["PreCreate", "Create"],
//       "xscale", "yscale", "image_speed", "image_index", "colour", "angle"}]
// }
//
// In the map, '.' and ' ' are empty cells; every other character must be in
// the legend. Every room gets view 0 and the instance layers "front_layer"
// (depth -100) and "Instances" (depth 0), and a tilemap layer (depth 100,
// "Tiles" unless "tile_layer" names it) when the map has tiles. Solid cells become instances of obj_solid,
// whose 16 x 16 sprite has its origin at the centre: each rectangle of solid
// cells (rows of cells first, then equal rows below them) is one instance at
// the rectangle's centre, scaled to cover it, on "Instances".
//
// Listed instances keep their ids (below 1,000,000); the map's own instances and the solids
// are numbered from 1,000,000 + 100,000 x the room's index, in the order
// they are created: listed instances first, in their order, then the map's
// instances row by row, then the solids. An instance with code names its
// unit by its number n (instances with code are numbered from 0 without
// gaps): "PreCreate" (the default) is qvl_RoomCC_<room>_<n>_PreCreate and
// "Create" qvl_RoomCC_<room>_<n>_Create, given to the room record as names
// that the code list resolves.

#include <string>

struct json_object;

// Whether the room must cover its view: the data-file builder asks it of
// every room it writes (the view is never cleared, so a room that leaves
// pixels undrawn shows the last frame's there); a room converted on its own
// need not.
enum class RoomViewRule { Any, Covered };

// The inline room of a room file, or null with *error naming the file and
// the entry (a map error names the map file, its line and column).
json_object* RoomMap_Convert(const std::string& folder, const std::string& file, int roomIndex, std::string* error,
                             RoomViewRule rule = RoomViewRule::Any);
