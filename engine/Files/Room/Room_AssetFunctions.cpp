/*
 * Binds three script built-ins to the room table. Each handler checks its argument count and stops
 * if that fails, before any room is touched; room arguments go through RoomArg to become table
 * indices. The table's answer goes back as a room reference, the number -1 or a bool.
 */
#include "engine/Files/Room/Room_AssetFunctions.h"

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

void RoomResult(RValue& result, int32_t index)
{
    if (index >= 0) {
        Asset_MakeRef(result, AssetKind_Room, index);
    } else {
        result.InitReal(-1.0);
    }
}

// A room reference or a number; -1 for anything else (which names no room).
int32_t RoomArg(const RValue* args, int i)
{
    int32_t index = -1;
    return Asset_IndexOfValue(args, i, AssetKind_Room, &index) ? index : -1;
}

void F_RoomAdd(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    RoomResult(result, Room_Add());
}

void F_RoomDuplicate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // A value that names no room still reaches Room_Duplicate, as index -1; a negative index
    // coming back becomes the real number -1, not a reference.
    RoomResult(result, Room_Duplicate(RoomArg(args, 0)));
}

void F_RoomAssign(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    result.InitBool(Room_Assign(RoomArg(args, 0), RoomArg(args, 1)));
}

} // namespace

void Function_RoomAssets_Register()
{
    Function_Add("room_add", F_RoomAdd, 0, true);
    Function_Add("room_duplicate", F_RoomDuplicate, 1, true);
    Function_Add("room_assign", F_RoomAssign, 2, true);
}
