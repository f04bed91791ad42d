/*
 * Registers the game group's functions and built-in variables by running each subsystem's
 * registrar in turn, and adds game_change, the one function implemented here.
 */
#include "engine/Files/Object/Object_Functions.h"

#include <string>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Object/Collision_Functions.h"
#include "engine/Files/Object/Game_Save.h"
#include "engine/Files/Object/Instance_Functions.h"
#include "engine/Files/Object/Motion_Functions.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Variables.h"
#include "engine/Files/Run/GameChange.h"
#include "engine/Files/Run/Run_Functions.h"
#include "engine/Files/Sequence/Sequence_Frame.h"

namespace {

// game_change (working folder, parameters): a new process of the game takes
// over; this one returns only when that could not start.
void F_GameChange(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Tested before the arguments are read, so in this mode nothing is launched.
    if (LiveWallpaperMode) {
        ReportRuntimeError("Error :: %s invalid in a Live Wallpaper\n", "game_change");
        return;
    }
    // The local strings own the text, which keeps the pointers given to the launch valid for the
    // whole call.
    const std::string folder = Arg_GetString(args, 0);
    const std::string parameters = Arg_GetString(args, 1);
    // The script passes the folder first and the parameters second; the launch takes them the
    // other way round.
    GameChange_Launch("", parameters.c_str(), folder.c_str());
}

} // namespace

void Function_Game_Register()
{
    TimeLine_RegisterFunctions();
    Room_BindBuiltinVariables();
    Instance_BindBuiltinVariables();
    Sequence_BindBuiltinVariables();
    Instance_RegisterFunctions();
    Collision_RegisterFunctions();
    Command_RegisterFunctions();
    Command_BindBuiltinVariables();
    Motion_RegisterFunctions();
    // F_GameChange reads args 0 and 1 without checking a count itself; the Arg_Exactly wrapper and
    // the registered count must stay in step with it.
    Function_Add("game_change", Arg_Exactly<F_GameChange, 2>, 2, true);
    Function_SaveGame_Register();
}
