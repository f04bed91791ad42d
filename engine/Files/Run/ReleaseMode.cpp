/*
 * Registers the one-argument built-in qvl_release_mode, which passes its flag on to the grid and
 * vertex buffer code.
 */
#include "engine/Files/Run/ReleaseMode.h"

#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Function_Data_Structures/DsGrid_Engine.h"
#include "engine/Files/Networking/LiveWallpaper.h"

namespace {

void F_QvlReleaseMode(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (LiveWallpaperMode) return;
    // The flag is inverted: 0 gives true and keeps the grid checks on, 1 gives false.
    const bool validating = Arg_GetReal(args, 0) < 0.5;
    DsGrid_SetChecks(validating);
    VertexBuffer_SetReleaseMode(validating);
}

} // namespace

void Function_ReleaseMode_Register()
{
    Function_Add("qvl_release_mode", F_QvlReleaseMode, 1, true);
}
