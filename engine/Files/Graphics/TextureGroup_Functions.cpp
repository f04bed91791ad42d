// texturegroup_add and texturegroup_delete: texture groups scripts add at
// run time from image files or buffers, with the sprites their style defines.
// A call that fails takes its half-built group away again, so no group and
// no buffer reference outlive the error.

#include "engine/Files/Graphics/TextureGroup_Functions.h"

#include <json-c/json.h>

#include <cstring>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Sprite/Sprite_Definitions.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Platform/MemoryManager.h"

namespace {

char* CopyText(const char* text)
{
    const size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, __FILE__, __LINE__, false));
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Deletes the group it guards unless the call got to its end: errors are
// raised (and thrown) from anywhere in the build.
struct NewGroupGuard {
    int32_t index = -1;
    bool keep = false;
    ~NewGroupGuard()
    {
        if (!keep && index >= 0) TextureGroup_DeleteDynamic(index);
    }
};

bool IsBufferIndex(int32_t index)
{
    return Buffer_GetByIndex(index) != nullptr;
}

// Fills texture i of the group from one entry of the files argument.
// False after an error was reported (when errors are suppressed).
bool AddTexture(TextureGroup* group, int32_t groupIndex, int32_t i, const RValue* value)
{
    if (value->Kind() == KIND_REF) {
        const int32_t index = Arg_GetRefChecked(value, 0, REFTYPE_BUFFER, IsBufferIndex, true, true);
        IBuffer* buffer = Buffer_GetByIndex(index);
        if (buffer == nullptr) {
            ReportRuntimeError("invalid buffer reference");
            return false;
        }
        ++buffer->m_RefCount;
        group->buffers[i] = buffer;
    } else {
        const char* name = Arg_GetString(value, 0);
        if (name == nullptr) name = "";
        // Only the name is kept: the loader resolves it inside the save or
        // bundle area each time it reads the file.
        const bool found = std::strlen(name) < TextureGroup_RunTimeNameLimit &&
                           (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name));
        if (!found) {
            ReportRuntimeError("unable to find texture %s\n", name);
            return false;
        }
        group->files[i] = CopyText(name);
    }
    const int32_t id = GR_Texture_CreateFromImageEx(nullptr, 0, false);
    TextureSlot* slot = GR_Texture_Get(id);
    if (slot != nullptr) {
        slot->group = groupIndex;
        slot->pageIndex = TextureGroup_RunTimePage;
        slot->groupPosition = static_cast<uint32_t>(i);
    }
    group->textures[i] = id;
    return true;
}

// The style as a script value: a struct as given, anything else as JSON text.
bool ReadStyle(const RValue* argument, RValue* out)
{
    if (argument->Kind() == KIND_STRUCT) {
        out->CopyConstruct(*argument);
        return true;
    }
    const char* text = Arg_GetString(argument, 0);
    std::string error;
    json_object* json = Json_ParseText(text, false, &error);
    if (json == nullptr && !error.empty()) {
        ReportRuntimeError("json parsing error - %s", error.c_str());
        return false;
    }
    Json_ToRValue("", json, out);
    json_object_put(json);
    return true;
}

void F_TextureGroupAdd(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    TextureGroup_ResolveDefinitionKeys();
    const char* name = Arg_GetString(args, 0);
    if (name == nullptr) name = "";
    if (TextureGroup_FindByName(name) >= 0) {
        ReportRuntimeError("texturegroup_add(): error - texture group with name \"%s\" already exists\n", name);
        return;
    }
    RValueArray* list = args[1].Kind() == KIND_ARRAY ? args[1].pArray : nullptr;
    const int32_t count = list != nullptr ? list->Length() : 1;

    NewGroupGuard guard;
    TextureGroup* group = TextureGroup_Add(&guard.index);
    const std::string ownName = name; // the argument's text may go with a later conversion
    group->name = CopyText(ownName.c_str());
    group->loadType = TextureGroup_RunTime;
    group->textureCount = count;
    if (count > 0) {
        group->files = static_cast<char**>(MemoryManager_Alloc(sizeof(char*) * uint64_t(count), __FILE__, __LINE__, true));
        group->buffers =
            static_cast<IBuffer**>(MemoryManager_Alloc(sizeof(IBuffer*) * uint64_t(count), __FILE__, __LINE__, true));
        group->textures =
            static_cast<int32_t*>(MemoryManager_Alloc(sizeof(int32_t) * uint64_t(count), __FILE__, __LINE__, false));
        for (int32_t i = 0; i < count; ++i) group->textures[i] = -1;
    }
    for (int32_t i = 0; i < count; ++i) {
        const RValue* entry = list != nullptr ? list->At(i) : &args[1];
        if (!AddTexture(group, guard.index, i, entry)) return;
        // Reading an entry may run script conversions that add groups: the
        // table may have moved.
        group = TextureGroup_Get(guard.index);
        if (group == nullptr) return;
    }

    ScopedRValue style;
    if (!ReadStyle(&args[2], &style.v)) return;
    if (!TextureGroup_ReadSpriteDefinitions(TextureGroup_Get(guard.index), &style.v)) {
        ReportRuntimeError("%s", TextureGroup_LastDefinitionError());
        return;
    }
    TextureGroup_UpdateStatus(guard.index);
    guard.keep = true;
}

void F_TextureGroupDelete(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.InitBool(false);
    const int32_t index = TextureGroup_FindByName(Arg_GetString(args, 0));
    if (index >= 0) result.InitBool(TextureGroup_DeleteDynamic(index));
}

} // namespace

TRoutine TextureGroup_FindBuiltin(const char* name)
{
    if (std::strcmp(name, "texturegroup_add") == 0) return F_TextureGroupAdd;
    if (std::strcmp(name, "texturegroup_delete") == 0) return F_TextureGroupDelete;
    return nullptr;
}
