// Asset queries: every answer comes from the registry's tables, so a kind
// whose owner has not loaded has no assets here.

#include "engine/Files/Function/Asset_Functions.h"

#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Function/Function_String.h"

namespace {

// Answers script queries about assets by turning names, numbers and references into a kind and an
// index and asking the registry's tables about them. Name lookups end in Asset_MakeRef, which
// packs kind and index into one 64-bit value, and IsAssetRef takes such a value apart again. The
// name and existence built-ins share two templates that read their argument through
// Asset_IndexOfValue, so a reference of another kind is turned down before a table is asked. The
// built-ins can be called by name only after AssetFunctions_Register has run.
bool IsAssetRef(const RValue& v, int32_t* kind)
{
    if (v.Kind() != KIND_REF) return false;
    const auto code = static_cast<uint32_t>(static_cast<uint64_t>(v.v64) >> 32);
    // The top byte of the type code marks an asset and the lower 24 bits carry the kind, so
    // 0x01000005 gives kind 5. On failure kind is left as the caller set it.
    if ((code >> 24) != 0x01) return false;
    *kind = static_cast<int32_t>(code & 0xFFFFFF);
    return true;
}

bool IsNumberKind(uint32_t kind)
{
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

// asset_get_index(name): a reference to the asset of that name, or -1; an
// asset reference gives its index as a real, any other reference -1.
void F_AssetGetIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // Set first because a reference that is no asset's returns below without writing a result.
    result.InitReal(-1.0);
    int32_t kind = -1;
    if (args[0].Kind() == KIND_REF) {
        if (IsAssetRef(args[0], &kind)) result.InitReal(static_cast<double>(args[0].v32));
        return;
    }
    MakeAssetRefFromName(String_ArgText(args, 0).text, &result);
}

// asset_get_type(name): the kind of the asset of that name, or -1; a
// reference gives the low byte of its type when it is an asset's.
void F_AssetGetType(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    int32_t kind = -1;
    if (args[0].Kind() == KIND_REF) {
        if (!IsAssetRef(args[0], &kind)) kind = -1;
        result.InitReal(kind >= 0 ? static_cast<double>(kind & 0xFF) : -1.0);
        return;
    }
    const TextView name = String_ArgText(args, 0);
    // The name of a built-in function is found too and reports the script kind.
    if (Asset_FindByName(name.text, &kind) < 0) kind = -1;
    result.InitReal(static_cast<double>(kind));
}

// asset_get_ids(kind): references to every existing asset of the kind in
// table order; kinds that hold no assets give an empty array.
void F_AssetGetIds(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const int32_t kind = Arg_GetInt32(args, 0);
    std::vector<int32_t> ids;
    if (kind >= 0 && kind < AssetKind_Count && kind != AssetKind_Tilemap) {
        // Script indices start at FunctionId_FirstScript, since Asset_Exists takes lower ones for
        // built-in functions. Counting from 0 would list built-ins instead of scripts.
        const int32_t first = kind == AssetKind_Script ? FunctionId_FirstScript : 0;
        const int32_t n = Asset_Count(kind);
        for (int32_t i = 0; i < n; ++i) {
            // The count covers table slots, which may be empty, so the existing ones are gathered
            // first and the array is then made at its exact size.
            if (Asset_Exists(kind, first + i)) ids.push_back(first + i);
        }
    }
    RValueArray* array = ArrayValue_New(&result, static_cast<int64_t>(ids.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < ids.size(); ++i) Asset_MakeRef(array->elements[i], kind, ids[i]);
}

template <int32_t Kind>
void F_GetName(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    int32_t index = -1;
    // A value that names nothing of this kind gives the same text Asset_GetName returns for a
    // missing entry.
    const char* name = Asset_IndexOfValue(args, 0, Kind, &index) ? Asset_GetName(index, Kind) : "<undefined>";
    RValue_MakeString(&result, name);
}

template <int32_t Kind>
void F_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    int32_t index = -1;
    // Asset_IndexOfValue only reads an index and does not check it, so the table must still be
    // asked.
    result.InitBool(Asset_IndexOfValue(args, 0, Kind, &index) && Asset_Exists(Kind, index));
}

} // namespace

bool MakeAssetRefFromName(const char* name, RValue* out)
{
    out->InitReal(-1.0);
    int32_t kind = -1;
    const int32_t index = name != nullptr ? Asset_FindByName(name, &kind) : -1;
    if (index < 0) return false;
    Asset_MakeRef(*out, kind, index);
    return true;
}

void Asset_MakeRef(RValue& result, int32_t kind, int32_t index)
{
    result.flags = 0;
    result.kind = KIND_REF;
    // The index goes through uint32_t so that a negative one cannot spread its sign bits over the
    // type code. Kind 5 with index 100001 gives 0x01000005 in the high half and 0x000186A1 in the
    // low half.
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(REFTYPE_ASSET_BASE + kind) << 32 |
                                      static_cast<uint32_t>(index));
}

bool Asset_IndexOfValue(const RValue* args, int i, int32_t kind, int32_t* index)
{
    *index = -1;
    const RValue& v = args[i];
    int32_t refKind = -1;
    if (v.Kind() == KIND_REF) {
        if (!IsAssetRef(v, &refKind) || refKind != kind) return false;
        *index = v.v32;
        return true;
    }
    // Numbers carry no kind, so they are taken as an index of whichever kind the caller asks for,
    // even when negative or past the table's end.
    if (IsNumberKind(v.Kind())) {
        *index = RValue_AsInt32(v);
        return true;
    }
    if (v.Kind() == KIND_STRING) {
        // The argument reader refuses a text that does not start with a digit.
        *index = Arg_GetInt32(args, i);
        return true;
    }
    return false;
}

void F_TilesetGetName(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // The template is local to this file, so this plain function gives other files something to
    // link to.
    F_GetName<AssetKind_TileSet>(result, self, other, argc, args);
}

void AssetFunctions_Register()
{
    Function_Add("asset_get_index", F_AssetGetIndex, 1, true);
    Function_Add("asset_get_type", F_AssetGetType, 1, true);
    Function_Add("asset_get_ids", F_AssetGetIds, 1, true);
    // The template argument alone decides which table a built-in searches, so it has to agree with
    // the registered name.
    Function_Add("object_get_name", F_GetName<AssetKind_Object>, 1, true);
    Function_Add("room_get_name", F_GetName<AssetKind_Room>, 1, true);
    Function_Add("path_get_name", F_GetName<AssetKind_Path>, 1, true);
    Function_Add("sprite_get_name", F_GetName<AssetKind_Sprite>, 1, true);
    Function_Add("timeline_get_name", F_GetName<AssetKind_Timeline>, 1, true);
    Function_Add("object_exists", F_Exists<AssetKind_Object>, 1, true);
    Function_Add("room_exists", F_Exists<AssetKind_Room>, 1, true);
    Function_Add("sprite_exists", F_Exists<AssetKind_Sprite>, 1, true);
}
