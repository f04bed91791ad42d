#pragma once
// The asset queries over the registry: asset_get_index, asset_get_type,
// asset_get_ids, the *_get_name and *_exists built-ins of the kinds this
// group answers for.

#include <cstdint>

struct RValue;
class CInstance;

void AssetFunctions_Register();

// tileset_get_name: the rooms' group registers it with its tile-set
// built-ins, so it is given here rather than registered.
void F_TilesetGetName(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Makes result (holding nothing) a reference to asset index of the kind.
void Asset_MakeRef(RValue& result, int32_t kind, int32_t index);

// out (holding nothing) becomes a reference to the asset called name and the
// answer is true; for a name that is no asset, out is the number -1.
bool MakeAssetRefFromName(const char* name, RValue* out);

// The asset a value names for a kind: a number (a text read as one, with the
// argument-type error for other texts) or a reference of that kind. False
// for any other value; the index is then -1.
bool Asset_IndexOfValue(const RValue* args, int i, int32_t kind, int32_t* index);
