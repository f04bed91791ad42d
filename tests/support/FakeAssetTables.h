#pragma once
// Asset tables of the tests' own: per kind, the names by index ("" marks an
// empty index), registered in place of the owners' tables and put back by
// the scope's end.

#include <map>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Asset_Registry.h"

namespace fake_assets {

inline std::map<int32_t, std::vector<std::string>> Names;

template <int32_t Kind>
AssetTable Table()
{
    AssetTable table;
    table.count = [] { return static_cast<int32_t>(Names[Kind].size()); };
    table.exists = [](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < Names[Kind].size() && !Names[Kind][static_cast<size_t>(i)].empty();
    };
    table.name = [](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < Names[Kind].size() ? Names[Kind][static_cast<size_t>(i)].c_str()
                                                                    : nullptr;
    };
    return table;
}

// Keeps the registry's tables and puts them back when it goes.
class SavedTables {
public:
    SavedTables()
    {
        for (int32_t kind = 0; kind < AssetKind_Count; ++kind) saved_[kind] = Asset_GetTable(kind);
        Names.clear();
    }
    ~SavedTables()
    {
        for (int32_t kind = 0; kind < AssetKind_Count; ++kind) Asset_RegisterTable(kind, saved_[kind]);
        Names.clear();
    }
    SavedTables(const SavedTables&) = delete;
    SavedTables& operator=(const SavedTables&) = delete;

private:
    AssetTable saved_[AssetKind_Count];
};

} // namespace fake_assets
