// The built-ins that open and close the overlay and its windows.

#include "engine/Files/Debug/DebugOverlay_Functions.h"

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/TextureLoadManager.h"

namespace {

// An optional argument counts as given unless it is missing or undefined.
bool Given(int argc, const RValue* args, int i) { return i < argc && args[i].Kind() != KIND_UNDEFINED; }

// show_debug_overlay(enable, [minimised], [scale], [alpha], [gamepad], [gamepad index])
void F_ShowDebugOverlay(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 6)) return;
    bool minimised = false;
    double scale = 1.0;
    double alpha = 0.8;
    bool gamepad = true;
    int32_t index = -1;
    if (Given(argc, args, 1)) minimised = Arg_GetBool(args, 1);
    if (Given(argc, args, 2)) scale = Arg_GetReal(args, 2);
    if (Given(argc, args, 3)) alpha = Arg_GetReal(args, 3);
    if (Given(argc, args, 4)) gamepad = Arg_GetBool(args, 4);
    if (Given(argc, args, 5)) index = Arg_GetInt32(args, 5);
    DebugOverlay_Show(Arg_GetBool(args, 0), Given(argc, args, 1) ? &minimised : nullptr,
                      Given(argc, args, 2) ? &scale : nullptr, Given(argc, args, 3) ? &alpha : nullptr,
                      Given(argc, args, 4) ? &gamepad : nullptr, Given(argc, args, 5) ? &index : nullptr);
}

void F_ShowDebugLog(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    DebugOverlay_ShowLog(Arg_GetBool(args, 0));
}

void F_IsDebugOverlayOpen(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    result.AssignBool(DebugOverlay_IsOpen());
}

// texturegroup_set_mode(explicit, [debug], [default sprite]): explicit mode
// stops drawing from starting texture loads; debug shows the texture-group
// window; the sprite stands in for textures still loading.
void F_TextureGroupSetMode(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 3)) return;
    TextureLoadOptions& options = TextureLoadManager_Options();
    options.autoLoad = !Arg_GetBool(args, 0);
    if (Given(argc, args, 1)) {
        options.debug = Arg_GetBool(args, 1);
        DebugOverlay_ShowTextureGroups(options.debug);
    }
    if (Given(argc, args, 2)) options.defaultSprite = Arg_GetInt32(args, 2);
}

} // namespace

void DebugOverlay_RegisterFunctions()
{
    Function_Add("show_debug_overlay", F_ShowDebugOverlay, -1, true);
    Function_Add("show_debug_log", F_ShowDebugLog, 1, true);
    Function_Add("is_debug_overlay_open", F_IsDebugOverlayOpen, 0, true);
    Function_Add("texturegroup_set_mode", F_TextureGroupSetMode, -1, true);
}
