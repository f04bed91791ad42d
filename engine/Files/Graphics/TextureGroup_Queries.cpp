// texture_prefetch, texture_is_ready and the texture-group queries: what the
// text library asks at start-up and before it bakes a font's glyphs.
//
// A texture argument is a texture id or a texture-page entry the engine
// handed out (standing for its page), read as texture_preload reads it; a
// group is named by its name, compared without regard to case.

#include "engine/Files/Graphics/TextureGroup_Queries.h"

#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Sprite/Sprite_Functions.h"

namespace {

// Every group in use, in index order: the game file's first, then those
// scripts added.
std::vector<const TextureGroup*> GroupsInUse()
{
    std::vector<const TextureGroup*> groups;
    const int32_t n = TextureGroup_Count();
    for (int32_t i = 0; i < n; ++i) {
        if (const TextureGroup* group = TextureGroup_Get(i)) groups.push_back(group);
    }
    return groups;
}

// texture_prefetch(texture or group name): asks for the page (or every page
// of the named group) to be made resident; -1 in every case.
void F_TexturePrefetch(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(-1.0);
    if (args[0].Kind() == KIND_STRING) {
        const int32_t index = TextureGroup_FindByName(Arg_GetString(args, 0));
        const TextureGroup* group = TextureGroup_Get(index);
        if (group == nullptr) return;
        if (group->loadType != TextureGroup_Default) {
            // One group request for all its pages, so that the group's status
            // tells it is loading.
            TextureLoadManager_LoadGroup(index, true, TextureLoadManager_Options().asyncLoad);
            return;
        }
        // Pages inside the game data: each gets its device objects. Fetching
        // may change the group, so its pages are read from a copy.
        const std::vector<int32_t> pages(group->textures, group->textures + group->textureCount);
        for (int32_t id : pages) GR_Texture_Fetch(id);
        return;
    }
    GR_Texture_Fetch(Texture_IndexFromValue(static_cast<int64_t>(Arg_GetPtr(args, 0))));
}

// texture_is_ready(texture): true when the page has its own image.
void F_TextureIsReady(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int32_t id = Texture_IndexFromValue(static_cast<int64_t>(Arg_GetPtr(args, 0)));
    result.InitBool(GR_Texture_IsResident(id));
}

// texturegroup_get_names(): the name of every group in use.
void F_TextureGroupGetNames(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    const std::vector<const TextureGroup*> groups = GroupsInUse();
    RValueArray* array = ArrayValue_New(&result, static_cast<int64_t>(groups.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < groups.size(); ++i) {
        RValue_MakeString(&array->elements[i], groups[i]->name != nullptr ? groups[i]->name : "");
    }
}

// texturegroup_get_fonts(name): a reference to each font the group lists, in
// its order; empty for a name no group has. It counts its own arguments, so
// that a wrong count gets its message.
void F_TextureGroupGetFonts(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        // -1 is the answer where the error does not end the call.
        result.InitReal(-1.0);
        ReportRuntimeError("texturegroup_get_fonts() - needs the name of the texture group");
        return;
    }
    const TextureGroup* group = TextureGroup_Get(TextureGroup_FindByName(Arg_GetString(args, 0)));
    const int32_t count = group != nullptr ? group->fontCount : 0;
    RValueArray* array = ArrayValue_New(&result, count);
    if (array == nullptr || group == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        Asset_MakeRef(array->elements[i], AssetKind_Font, static_cast<int32_t>(group->fonts[i]));
    }
}

// texturegroup_get_status(name): 0 not loaded, 1 loading, 2 loaded, 3 loaded
// with its device objects; -1 for a value that is no text, a name no group
// has, or a status that cannot be told (both written to the debug output).
void F_TextureGroupGetStatus(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitReal(-1.0);
    if (args[0].Kind() != KIND_STRING) return;
    const char* name = Arg_GetString(args, 0);
    const int32_t index = TextureGroup_FindByName(name);
    if (index < 0) {
        DebugConsole.Output("texturegroup_load(): Texture group %s not found\n", name);
        return;
    }
    const int32_t status = TextureGroup_GetStatus(index);
    if (status < 0) DebugConsole.Output("texturegroup_load(): Texture group %s status can't be determined\n", name);
    result.InitReal(static_cast<double>(status));
}

} // namespace

void TextureGroup_RegisterQueryBuiltins()
{
    Function_Add("texture_prefetch", F_TexturePrefetch, 1, true);
    Function_Add("texture_is_ready", F_TextureIsReady, 1, true);
    Function_Add("texturegroup_get_status", F_TextureGroupGetStatus, 1, true);
    Function_Add("texturegroup_get_names", F_TextureGroupGetNames, 0, true);
    Function_Add("texturegroup_get_fonts", F_TextureGroupGetFonts, -1, true);
}
