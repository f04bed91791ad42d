#pragma once
// The asset constants of the game's code: one constant per named asset of
// every kind, at its index in its table, written as the header
// gen/AssetIds.h (namespace game, the types of game/kit/AssetRef.h), so
// game code says obj_tumbo, never 234.

#include <string>
#include <vector>

struct AssetIdTable {
    std::string type;               // the kit's alias: "ObjectAsset", ...
    std::vector<std::string> names; // by index; empty for an unnamed entry
};

// The header's text, or false with *error when a name is not an identifier
// or names two assets.
bool AssetIds_Header(const std::vector<AssetIdTable>& tables, std::string* header, std::string* error);
