#pragma once
// The asset tags the game data gives (Tags_Load.h reads them): per asset, its
// tag texts in stored order, compared byte for byte. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

// Forgets every tag.
void Tags_Clear();
// Gives the asset (kind, index) a tag after those it has; a tag it has
// already changes nothing.
void Tags_Add(int32_t kind, int32_t index, const std::string& tag);
// The asset's tags in stored order, or null when it has none. Whether the
// asset exists is the caller's question.
const std::vector<std::string>* Tags_Of(int32_t kind, int32_t index);
// The indices of the assets of a kind carrying the tag, ascending.
std::vector<int32_t> Tags_AssetsWith(int32_t kind, const std::string& tag);
