// The loader object LOADEROBJ: loads the save file before the game proper
// begins, publishes the document and the slot in play, marks the game as
// booted and enters the room its creator gave it. Without a save file (the
// first start) the game begins with fresh save data; the first save writes
// the file. A save file that is there but cannot be read is not missing:
// the game begins with fresh data all the same, and leaves the file alone.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::loader {

namespace {

using namespace kit;

GlobalVar save_data{"save_data"}, active_save_slot{"active_save_slot"}, booted{"booted"};

Var async_load{"async_load"}, save_name_v1{"save_name_v1"}, keep_file{"keep_file"}, game_save_id{"game_save_id"};

Builtin ds_map_find_value{"ds_map_find_value"}, file_exists{"file_exists"};

} // namespace

} // namespace core::loader

// The variable definitions: no room until the creator gives one.
void Object_LOADEROBJ_PreCreate_0()
{
    using namespace core;
    using namespace core::loader;
    line(1);
    room_to_enter = noone;
}

// Create: the load starts (unless the save data is loaded or loading).
void Object_LOADEROBJ_Create_0()
{
    using namespace core;
    using namespace core::loader;
    line(1);
    static_get(SaveFile)[Load]();
}

// The asynchronous save-and-load event: the answer to the load, not to any
// save, finishes it.
void Object_LOADEROBJ_Other_72()
{
    using namespace core;
    using namespace core::loader;
    const Value save_file = static_get(SaveFile);
    line(1);
    if (ds_map_find_value(async_load, "id"_s) != save_file[loadid]) return;
    line(2);
    if (!ds_map_find_value(async_load, "status"_s)) {
        const Value name = save_file[save_name_v1];
        if (file_exists(game_save_id + "default/"_s + name)) {
            // Replacing it would lose what it holds, readable again once its
            // permissions are mended.
            show_debug_message("Load failed! "_s + name +
                               " is there but cannot be read; it is left as it is, the game starts with fresh "
                               "save data and this run saves nothing over it"_s);
            save_file[keep_file] = true;
        } else {
            show_debug_message("Load failed! No save file was found; the game starts with fresh save data"_s);
        }
        save_file[OnLoad](false);
    } else {
        line(3);
        save_file[OnLoad]();
    }
    line(4);
    save_data = save_file[save];
    active_save_slot = save_file[active_slot];
    line(5);
    booted = true;
    line(6);
    room_goto(room_to_enter);
}

} // namespace game
