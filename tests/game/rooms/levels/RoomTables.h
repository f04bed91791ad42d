// The machine-readable copies of the rooms' creation-code tables, as the
// room tests read them: per row the unit's n, the objects it may be placed
// on (its own list, or its group's) and the variables it stores, each with
// the value in the kind the table gives ({kind: payload}).

#pragma once

#include <json-c/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace room_tables {

// A JSON file read whole; null (with a test failure) when it does not parse.
struct Doc {
    json_object* root = nullptr;
    explicit Doc(const std::string& path);
    ~Doc();
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
};

// The object's member of that name, or null (also for a null object).
json_object* Member(json_object* o, const char* key);

// One store of a row: the variable, the value's kind ("real", "int", "bool",
// "text", "instance", ...) and payload, and the value as written.
struct Assignment {
    std::string var, kind;
    json_object* value;
    json_object* written;
};

struct Row {
    int64_t n;
    std::string label;                // the group the row names, or ""
    std::vector<std::string> objects; // the objects the row allows
    std::vector<Assignment> set;
};

// The rows of a table, in its order.
std::vector<Row> Rows(const Doc& doc);

} // namespace room_tables
