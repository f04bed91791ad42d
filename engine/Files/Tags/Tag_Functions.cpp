// asset_get_tags, asset_has_tags and tag_get_asset_ids.
//
// An asset is named by its name, by a reference, or by a number together
// with its kind. Tags of an asset that no longer exists are never handed out.

#include "engine/Files/Tags/Tag_Functions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Function/Function_String.h"
#include "engine/Files/Tags/Tags.h"

namespace {

bool IsNumber(const RValue& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

// The asset of argument i with the kind argument at kindArg (-1: none
// given). False when it names no asset; errors as the built-in reports them.
bool ResolveAsset(const char* name, RValue* args, int i, int kindArg, int32_t* kind, int32_t* index)
{
    const int32_t given = kindArg >= 0 ? Arg_GetInt32(args, kindArg) : -1;
    const RValue& v = args[i];
    if (v.Kind() == KIND_STRING) {
        *index = Asset_FindByName(String_ArgText(args, i).text, kind);
        if (*index < 0) return false;
        if (given >= 0 && given != *kind) {
            ReportRuntimeError("%s() - asset type %d does not match the type of asset %s", name, given,
                               String_ArgText(args, i).text);
            return false;
        }
        return true;
    }
    if (v.Kind() == KIND_REF) {
        const auto code = static_cast<uint32_t>(static_cast<uint64_t>(v.v64) >> 32);
        if ((code >> 24) != 0x01) return false;
        *kind = static_cast<int32_t>(code & 0xFFFFFF);
        *index = v.v32;
        return true;
    }
    if (IsNumber(v)) {
        if (given < 0) {
            ReportRuntimeError("%s() - asset type argument is required for numeric asset indexes", name);
            return false;
        }
        *kind = given;
        *index = RValue_AsInt32(v);
        return true;
    }
    return false;
}

// The tags of an existing asset, or null.
const std::vector<std::string>* TagsOfExisting(int32_t kind, int32_t index)
{
    return Asset_Exists(kind, index) ? Tags_Of(kind, index) : nullptr;
}

void MakeStrings(RValue& result, const std::vector<std::string>* tags)
{
    const size_t n = tags != nullptr ? tags->size() : 0;
    RValueArray* array = ArrayValue_New(&result, static_cast<int64_t>(n));
    if (array == nullptr) return;
    for (size_t i = 0; i < n; ++i) RValue_MakeString(&array->elements[i], (*tags)[i].c_str());
}

// The tag texts of a tag argument: one string, or an array of them.
std::vector<std::string> TagTexts(RValue* args, int i)
{
    std::vector<std::string> texts;
    if (args[i].Kind() == KIND_ARRAY) {
        const RValueArray* array = args[i].pArray;
        for (int32_t k = 0; array != nullptr && k < array->length; ++k) {
            const TextView text = String_ArgText(array->elements, k);
            texts.emplace_back(text.text, text.length);
        }
    } else {
        const TextView text = String_ArgText(args, i);
        texts.emplace_back(text.text, text.length);
    }
    return texts;
}

void F_AssetGetTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1 || argc > 2) {
        ReportRuntimeError("asset_get_tags() - wrong number of arguments");
        return;
    }
    int32_t kind = -1;
    int32_t index = -1;
    const bool found = ResolveAsset("asset_get_tags", args, 0, argc > 1 ? 1 : -1, &kind, &index);
    MakeStrings(result, found ? TagsOfExisting(kind, index) : nullptr);
}

// asset_has_tags(asset, tags, [kind]): whether the asset carries the tag, or
// every tag of an array.
void F_AssetHasTags(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitBool(false);
    if (argc < 2 || argc > 3) {
        ReportRuntimeError("asset_has_tags() - wrong number of arguments");
        return;
    }
    int32_t kind = -1;
    int32_t index = -1;
    if (!ResolveAsset("asset_has_tags", args, 0, argc > 2 ? 2 : -1, &kind, &index)) return;
    const std::vector<std::string>* tags = TagsOfExisting(kind, index);
    if (tags == nullptr) return;
    const std::vector<std::string> wanted = TagTexts(args, 1);
    const bool all = !wanted.empty() && std::all_of(wanted.begin(), wanted.end(), [&](const std::string& tag) {
        return std::find(tags->begin(), tags->end(), tag) != tags->end();
    });
    result.InitBool(all);
}

// tag_get_asset_ids(tags, kind): a reference to each existing asset of the
// kind carrying any of the tags, once, in index order.
void F_TagGetAssetIds(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 2) {
        // An empty array is the answer where the error does not end the call.
        ArrayValue_New(&result, 0);
        ReportRuntimeError("tag_get_asset_ids() - wrong number of arguments");
        return;
    }
    const int32_t kind = Arg_GetInt32(args, 1);
    std::vector<int32_t> indices;
    for (const std::string& tag : TagTexts(args, 0)) {
        for (int32_t index : Tags_AssetsWith(kind, tag)) {
            if (Asset_Exists(kind, index)) indices.push_back(index);
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    RValueArray* array = ArrayValue_New(&result, static_cast<int64_t>(indices.size()));
    if (array == nullptr) return;
    for (size_t i = 0; i < indices.size(); ++i) Asset_MakeRef(array->elements[i], kind, indices[i]);
}

} // namespace

void TagFunctions_Register()
{
    Function_Add("asset_get_tags", F_AssetGetTags, -1, true);
    Function_Add("asset_has_tags", F_AssetHasTags, -1, true);
    Function_Add("tag_get_asset_ids", F_TagGetAssetIds, -1, true);
}
