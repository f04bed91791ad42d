/*
 * Loads a JSON table into an owning Doc and flattens its instance entries into Row values, looking
 * up a shared object list where an entry names a group.
 */
#include "tests/game/rooms/levels/RoomTables.h"

#include <gtest/gtest.h>

namespace room_tables {

Doc::Doc(const std::string& path)
{
    root = json_object_from_file(path.c_str());
    EXPECT_NE(root, nullptr) << path;
}

// Drops the one reference the constructor took; json-c accepts null here, so a failed load needs
// no check.
Doc::~Doc() { json_object_put(root); }

json_object* Member(json_object* o, const char* key)
{
    json_object* v = nullptr;
    return o != nullptr && json_object_object_get_ex(o, key, &v) ? v : nullptr;
}

// Strings are copied, but each value and written pointer is borrowed from the doc's tree, so the
// Doc must outlive the rows.
std::vector<Row> Rows(const Doc& doc)
{
    std::vector<Row> rows;
    json_object* groups = Member(doc.root, "groups");
    json_object* list = Member(doc.root, "instances");
    for (size_t i = 0; i < json_object_array_length(list); ++i) {
        json_object* entry = json_object_array_get_idx(list, i);
        Row row{json_object_get_int64(Member(entry, "n")), "", {}, {}};
        json_object* objects = Member(entry, "objects");
        // A label replaces the entry's own object list with the one its group holds.
        if (json_object* label = Member(entry, "label")) {
            row.label = json_object_get_string(label);
            objects = Member(groups, row.label.c_str());
        }
        for (size_t k = 0; k < json_object_array_length(objects); ++k)
            row.objects.emplace_back(json_object_get_string(json_object_array_get_idx(objects, k)));
        json_object* set = Member(entry, "set");
        for (size_t k = 0; k < json_object_array_length(set); ++k) {
            json_object* pair = json_object_array_get_idx(set, k);
            json_object* written = json_object_array_get_idx(pair, 1);
            // The key is the kind: ["hspd", {"real": 4}] gives var "hspd", kind "real", payload 4.
            json_object_object_foreach(written, kind, payload)
            {
                row.set.push_back({json_object_get_string(json_object_array_get_idx(pair, 0)), kind, payload, written});
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace room_tables
