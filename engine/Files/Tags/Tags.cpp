// The tag table: tags per asset, and the assets per tag for the reverse
// lookups, which scripts make every time they ask for "the walls" or "the
// ground" of a level.

#include "engine/Files/Tags/Tags.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using AssetKey = std::pair<int32_t, int32_t>; // kind, index

struct TagTable {
    std::map<AssetKey, std::vector<std::string>> byAsset;
    std::map<std::pair<int32_t, std::string>, std::vector<int32_t>> byTag; // kind, tag -> ascending indices
};

TagTable& Table()
{
    static TagTable table;
    return table;
}

} // namespace

void Tags_Clear()
{
    Table().byAsset.clear();
    Table().byTag.clear();
}

void Tags_Add(int32_t kind, int32_t index, const std::string& tag)
{
    std::vector<std::string>& tags = Table().byAsset[{kind, index}];
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return;
    tags.push_back(tag);
    std::vector<int32_t>& assets = Table().byTag[{kind, tag}];
    assets.insert(std::lower_bound(assets.begin(), assets.end(), index), index);
}

const std::vector<std::string>* Tags_Of(int32_t kind, int32_t index)
{
    const auto& byAsset = Table().byAsset;
    const auto it = byAsset.find({kind, index});
    return it != byAsset.end() ? &it->second : nullptr;
}

std::vector<int32_t> Tags_AssetsWith(int32_t kind, const std::string& tag)
{
    const auto& byTag = Table().byTag;
    const auto it = byTag.find({kind, tag});
    return it != byTag.end() ? it->second : std::vector<int32_t>{};
}
