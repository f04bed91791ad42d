// Merging the code generator's data fragment into a project and resolving
// unit names where code indices go.

#include "tools/datawin/CodeFragment.h"

#include <json-c/json.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Carries a refusal from wherever merging or resolving stops up to CodeFragment_Apply, the one
// place that catches it and hands its text to the caller.
class CodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw CodeError(where + ": " + what);
}

// The pointer is borrowed: the object keeps ownership, and replacing the key releases the value. A
// holder that is null or no object, an absent key and an explicit JSON null all give nullptr, so
// callers treat them alike.
json_object* Member(json_object* object, const char* key)
{
    json_object* value = nullptr;
    if (object == nullptr || !json_object_is_type(object, json_type_object)) return nullptr;
    return json_object_object_get_ex(object, key, &value) ? value : nullptr;
}

// Unlike Member, this is true as well for a key whose value is JSON null. Merge depends on that: a
// project with "code": null still counts as listing code of its own.
bool Has(json_object* object, const char* key)
{
    return object != nullptr && json_object_is_type(object, json_type_object) &&
           json_object_object_get_ex(object, key, nullptr);
}

size_t Length(json_object* array, const std::string& where)
{
    // Null fails too, so a caller for which the list is optional tests for nullptr first.
    if (array == nullptr || !json_object_is_type(array, json_type_array)) Fail(where, "expected an array");
    return json_object_array_length(array);
}

std::string NameOf(json_object* entry)
{
    json_object* name = Member(entry, "name");
    return name != nullptr && json_object_is_type(name, json_type_string) ? json_object_get_string(name) : "";
}

// "rooms[2] rm_title": an entry of a list, with its name when it has one.
std::string EntryPath(const std::string& list, size_t i, json_object* entry)
{
    const std::string name = NameOf(entry);
    return list + "[" + std::to_string(i) + "]" + (name.empty() ? "" : " " + name);
}

// Where code must run: an event-style unit, a script-style unit, or either.
enum class Style { Event, Script, Global, Any };

// The unit a place takes, by the form of its name (checked with a fragment).
struct UnitForm {
    const char* prefix;
    const char* suffix;
    const char* what;
};
constexpr UnitForm kObjectEvent{"qvl_Object_", "", "an object's event runs a qvl_Object_<object>_<event> unit"};
constexpr UnitForm kRoomCode{"qvl_Room_", "_Create", "a room's creation code is a qvl_Room_<room>_Create unit"};
constexpr UnitForm kInstanceCode{"qvl_RoomCC_", "_Create",
                                 "an instance's creation code is a qvl_RoomCC_<room>_<n>_Create unit"};
// A name ending in _PreCreate does not end in _Create, since the character before "Create" is an e
// and not an underscore. This form and kInstanceCode therefore never accept each other's units.
constexpr UnitForm kPreCreateCode{"qvl_RoomCC_", "_PreCreate",
                                  "an instance's pre-create code is a qvl_RoomCC_<room>_<n>_PreCreate unit"};

struct Units {
    std::map<std::string, int32_t> byName;
    // Holds one element for each entry of the code list, an empty string for an unnamed one, so
    // that a position here is the code index itself.
    std::vector<std::string> names;
    bool strict = false;
};

// Whatever lacks both prefixes counts as event-style, so a unit with an unfamiliar name passes the
// event style and is refused where a script is wanted.
bool HasScriptStyle(const std::string& name)
{
    return name.compare(0, 10, "qvl_Script") == 0 || name.compare(0, 16, "qvl_GlobalScript") == 0;
}

// The code index a value gives: a unit's name or a number (-1: none, where
// allowed). Names are replaced by their index in the document.
int32_t CodeIndex(json_object* value, const std::string& where, const Units& units, bool noneAllowed)
{
    // Only the index is worked out here. Writing it back in place of the name is left to
    // ResolveField and ResolveList, which hold the container.
    if (json_object_is_type(value, json_type_string)) {
        const std::string name = json_object_get_string(value);
        const auto found = units.byName.find(name);
        if (found == units.byName.end()) Fail(where, "no code unit is named \"" + name + "\"");
        return found->second;
    }
    if (!json_object_is_type(value, json_type_int)) Fail(where, "expected a code unit's name or index");
    const int64_t index = json_object_get_int64(value);
    // -1 means "no code" for a single field. List elements have no such case: ResolveList passes
    // noneAllowed as false, so a -1 in global_init goes on to the range test and is refused.
    if (index == -1 && noneAllowed) return -1;
    // Because the value was read as 64 bits, 2147483648 is seen here as too large instead of being
    // narrowed first.
    if (index < 0 || index > INT32_MAX) Fail(where, "a code index is a unit's position in the code list");
    return static_cast<int32_t>(index);
}

bool HasForm(const std::string& name, const UnitForm& form)
{
    const size_t prefix = std::strlen(form.prefix);
    const size_t suffix = std::strlen(form.suffix);
    // The length test keeps prefix and suffix from sharing characters. "qvl_RoomCC_Create" starts
    // with qvl_RoomCC_ and ends with _Create, but has 17 characters where 11 + 7 = 18 are needed,
    // so it does not pass as an instance's unit.
    return name.size() >= prefix + suffix && name.compare(0, prefix, form.prefix) == 0 &&
           name.compare(name.size() - suffix, suffix, form.suffix) == 0;
}

void CheckStyle(int32_t index, const std::string& where, const Units& units, Style style,
                const UnitForm* form = nullptr)
{
    if (!units.strict || index == -1) return;
    // Indices found by name are within the table already; this catches numbers written in the
    // document. With 3 units 0 to 2 are valid and 3 is refused. It has to come before names is
    // read at that position.
    if (index >= static_cast<int32_t>(units.names.size())) {
        const size_t count = units.names.size();
        Fail(where, "code index " + std::to_string(index) + " is beyond the code table (" + std::to_string(count) +
                        (count == 1 ? " unit)" : " units)"));
    }
    const std::string& name = units.names[static_cast<size_t>(index)];
    const bool script = HasScriptStyle(name);
    if (style == Style::Event && script) {
        Fail(where, "code index " + std::to_string(index) + " is " + name +
                        ", a script-style unit: this code runs as an event-style unit");
    }
    if (style == Style::Script && !script) {
        Fail(where, "code index " + std::to_string(index) + " is " + name +
                        ", an event-style unit: this code runs as a script-style unit");
    }
    // Narrower than Style::Script: a qvl_Script unit satisfies that style but is refused here,
    // where the name must start with qvl_GlobalScript_, underscore included.
    if (style == Style::Global && name.compare(0, 17, "qvl_GlobalScript_") != 0) {
        Fail(where, "code index " + std::to_string(index) + " is " + name +
                        ": the global initialisation runs script files' bodies (qvl_GlobalScript_...)");
    }
    if (form != nullptr && !HasForm(name, *form)) {
        Fail(where, "code index " + std::to_string(index) + " is " + name + ": " + form->what);
    }
}

// Resolves and checks one code field of an object (absent: nothing to do).
void ResolveField(json_object* holder, const char* key, const std::string& path, const Units& units, Style style,
                  const UnitForm* form = nullptr)
{
    json_object* value = Member(holder, key);
    if (value == nullptr) return;
    const std::string where = path + "." + key;
    const int32_t index = CodeIndex(value, where, units, true);
    CheckStyle(index, where, units, style, form);
    // A name gives way to its number only after both checks have passed. json_object_object_add
    // releases the old string, so value must not be used after this line.
    if (json_object_is_type(value, json_type_string)) json_object_object_add(holder, key, json_object_new_int(index));
}

// The same for every element of a list of code indices.
void ResolveList(json_object* list, const std::string& path, const Units& units, Style style)
{
    if (list == nullptr) return;
    const size_t count = Length(list, path);
    for (size_t i = 0; i < count; ++i) {
        json_object* value = json_object_array_get_idx(list, i);
        const std::string where = path + "[" + std::to_string(i) + "]";
        const int32_t index = CodeIndex(value, where, units, false);
        CheckStyle(index, where, units, style);
        // The element is replaced at its own position, so count and the positions still to be
        // visited stay valid.
        if (json_object_is_type(value, json_type_string)) json_object_array_put_idx(list, i, json_object_new_int(index));
    }
}

void ResolveUINodes(json_object* nodes, const std::string& path, const Units& units)
{
    if (nodes == nullptr) return;
    const size_t count = Length(nodes, path);
    for (size_t i = 0; i < count; ++i) {
        json_object* node = json_object_array_get_idx(nodes, i);
        const std::string where = EntryPath(path, i, node);
        ResolveField(node, "creation_code", where, units, Style::Event, &kInstanceCode);
        ResolveField(node, "pre_creation_code", where, units, Style::Event, &kPreCreateCode);
        // Nodes may nest, and the path grows with each level, as in ui_layers[0].children[2], so
        // that an error names the exact node. A node without children ends the recursion.
        ResolveUINodes(Member(node, "children"), where + ".children", units);
    }
}

// The unit a code field names (a name, or a code index of the list).
std::string BoundUnit(json_object* holder, const char* key, const Units& units)
{
    json_object* value = Member(holder, key);
    if (value == nullptr) return "";
    if (json_object_is_type(value, json_type_string)) return json_object_get_string(value);
    if (!json_object_is_type(value, json_type_int)) return "";
    const int64_t index = json_object_get_int64(value);
    // ResolveField has turned names into numbers by the time CheckRoomUnitsBound asks, so the
    // usual way is from the index back to the name. -1 and an index beyond the list give an empty
    // string, meaning nothing is bound.
    return index >= 0 && index < static_cast<int64_t>(units.names.size()) ? units.names[static_cast<size_t>(index)] : "";
}

// Whether name is one of room's instance units, qvl_RoomCC_<room>_<n>_PreCreate or _Create.
bool InstanceUnitOf(const std::string& name, const std::string& room)
{
    const std::string prefix = "qvl_RoomCC_" + room + "_";
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    size_t end = prefix.size();
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    // Digits must follow the prefix directly, and only the ending may come after them. This
    // separates rooms whose names begin alike: for room "rm", qvl_RoomCC_rm_1_0_Create leaves
    // "_0_Create" after the digit 1 and is not taken, while for room "rm_1" it leaves "_Create"
    // and is.
    if (end == prefix.size()) return false;
    const std::string rest = name.substr(end);
    return rest == "_PreCreate" || rest == "_Create";
}

// Every unit of a room's code list is bound: a room with instance code of
// its own binds each of its instance units, and a room's own unit is its
// creation code. A unit left over would never run.
void CheckRoomUnitsBound(json_object* room, const std::string& path, const Units& units)
{
    const std::string name = NameOf(room);
    if (name.empty()) return;
    std::set<std::string> bound;
    json_object* instances = Member(room, "instances");
    const size_t count = instances != nullptr && json_object_is_type(instances, json_type_array)
                             ? json_object_array_length(instances) : 0;
    for (size_t i = 0; i < count; ++i) {
        json_object* instance = json_object_array_get_idx(instances, i);
        for (const char* key : {"creation_code", "pre_creation_code"}) {
            const std::string unit = BoundUnit(instance, key, units);
            if (!unit.empty()) bound.insert(unit);
        }
    }
    const std::string roomUnit = "qvl_Room_" + name + "_Create";
    const bool roomCode = BoundUnit(room, "creation_code", units) == roomUnit;
    for (const std::string& unit : units.names) {
        if (unit == roomUnit && !roomCode) Fail(path + ".creation_code", "the room's code unit " + unit + " is not bound");
        // A room where no instance binds any code is left alone. Once one does, all its instance
        // units must be bound: with qvl_RoomCC_rm_a_0_Create in use, a listed
        // qvl_RoomCC_rm_a_1_Create that no instance refers to is an error.
        if (!bound.empty() && InstanceUnitOf(unit, name) && bound.count(unit) == 0)
            Fail(path + ".instances", "the code unit " + unit + " is bound to no instance of the room");
    }
}

void ResolveAll(json_object* root, const Units& units)
{
    // All object names are gathered before any event is visited, so a subkind may name an object
    // that comes later in the list. If a name occurs twice, emplace keeps the first position.
    std::map<std::string, int32_t> objects;
    json_object* objectList = Member(root, "objects");
    const size_t objectCount = objectList != nullptr ? Length(objectList, "objects") : 0;
    for (size_t i = 0; i < objectCount; ++i) {
        const std::string name = NameOf(json_object_array_get_idx(objectList, i));
        if (!name.empty()) objects.emplace(name, static_cast<int32_t>(i));
    }

    for (size_t i = 0; i < objectCount; ++i) {
        json_object* object = json_object_array_get_idx(objectList, i);
        json_object* events = Member(object, "events");
        if (events == nullptr) continue;
        const std::string path = EntryPath("objects", i, object) + ".events";
        const size_t count = Length(events, path);
        for (size_t e = 0; e < count; ++e) {
            json_object* event = json_object_array_get_idx(events, e);
            const std::string where = path + "[" + std::to_string(e) + "]";
            ResolveField(event, "code", where, units, Style::Event, &kObjectEvent);
            json_object* subkind = Member(event, "subkind");
            if (subkind != nullptr && json_object_is_type(subkind, json_type_string)) {
                const std::string name = json_object_get_string(subkind);
                const auto found = objects.find(name);
                if (found == objects.end()) Fail(where + ".subkind", "no object is named \"" + name + "\"");
                json_object_object_add(event, "subkind", json_object_new_int(found->second));
            }
        }
    }

    json_object* rooms = Member(root, "rooms");
    const size_t roomCount = rooms != nullptr ? Length(rooms, "rooms") : 0;
    for (size_t r = 0; r < roomCount; ++r) {
        json_object* room = json_object_array_get_idx(rooms, r);
        const std::string path = EntryPath("rooms", r, room);
        ResolveField(room, "creation_code", path, units, Style::Event, &kRoomCode);
        json_object* instances = Member(room, "instances");
        const size_t count = instances != nullptr ? Length(instances, path + ".instances") : 0;
        for (size_t i = 0; i < count; ++i) {
            json_object* instance = json_object_array_get_idx(instances, i);
            const std::string where = path + ".instances[" + std::to_string(i) + "]";
            ResolveField(instance, "creation_code", where, units, Style::Event, &kInstanceCode);
            ResolveField(instance, "pre_creation_code", where, units, Style::Event, &kPreCreateCode);
        }
        if (units.strict) CheckRoomUnitsBound(room, path, units);
    }

    json_object* timelines = Member(root, "timelines");
    const size_t timelineCount = timelines != nullptr ? Length(timelines, "timelines") : 0;
    for (size_t t = 0; t < timelineCount; ++t) {
        json_object* timeline = json_object_array_get_idx(timelines, t);
        json_object* moments = Member(timeline, "moments");
        const std::string path = EntryPath("timelines", t, timeline) + ".moments";
        const size_t count = moments != nullptr ? Length(moments, path) : 0;
        for (size_t m = 0; m < count; ++m) {
            // No form is passed, so in strict mode a moment accepts any event-style unit, whatever
            // its prefix.
            ResolveField(json_object_array_get_idx(moments, m), "code", path + "[" + std::to_string(m) + "]", units,
                         Style::Event);
        }
    }

    ResolveUINodes(Member(root, "ui_layers"), "ui_layers", units);

    json_object* scripts = Member(root, "scripts");
    const size_t scriptCount = scripts != nullptr ? Length(scripts, "scripts") : 0;
    for (size_t s = 0; s < scriptCount; ++s) {
        json_object* script = json_object_array_get_idx(scripts, s);
        if (script == nullptr) continue;
        ResolveField(script, "code", EntryPath("scripts", s, script), units, Style::Script);
    }
    ResolveList(Member(root, "global_init"), "global_init", units, Style::Global);
    ResolveList(Member(root, "game_end"), "game_end", units, Style::Any);
}

Units UnitsOf(json_object* root, bool strict)
{
    Units units;
    units.strict = strict;
    json_object* code = Member(root, "code");
    const size_t count = code != nullptr ? Length(code, "code") : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = NameOf(json_object_array_get_idx(code, i));
        units.names.push_back(name);
        // An unnamed unit can be reached by number only. Of two units with the same name, say at 1
        // and 4, the name resolves to 1.
        if (!name.empty()) units.byName.emplace(name, static_cast<int32_t>(i));
    }
    return units;
}

// Owns a parsed document.
struct Document {
    json_object* root = nullptr;
    // json_object_put accepts null, so a Document that was never filled is fine. Pass it by
    // pointer, as ReadFragment takes it: a copy would release the same root a second time.
    ~Document() { json_object_put(root); }
};

void ReadFragment(const std::string& path, Document* document)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot open the code fragment");
    std::ostringstream text;
    text << in.rdbuf();
    json_tokener* tokener = json_tokener_new();
    if (tokener == nullptr) Fail(path, "out of memory");
    json_tokener_set_flags(tokener, JSON_TOKENER_STRICT);
    const std::string body = text.str();
    // Stored in the document before it is checked, so that a failure thrown below still releases
    // it.
    document->root = json_tokener_parse_ex(tokener, body.c_str(), static_cast<int>(body.size()));
    const json_tokener_error status = json_tokener_get_error(tokener);
    // Nothing else owns the tokener, so it is freed before Fail can throw; its status was read
    // beforehand.
    json_tokener_free(tokener);
    if (status != json_tokener_success || document->root == nullptr ||
        !json_object_is_type(document->root, json_type_object)) {
        Fail(path, status == json_tokener_success ? std::string("not a JSON object")
                                                  : "not JSON: " + std::string(json_tokener_error_desc(status)));
    }
    json_object_object_foreach(document->root, key, unused)
    {
        (void)unused;
        // A misspelt key would otherwise be ignored, and the project would silently lack that
        // part.
        if (std::strcmp(key, "code") != 0 && std::strcmp(key, "scripts") != 0 && std::strcmp(key, "global_init") != 0 &&
            std::strcmp(key, "events") != 0) {
            Fail(path + ": " + key, "unknown key");
        }
    }
}

void Merge(json_object* root, json_object* fragment, const std::string& path)
{
    for (const char* key : {"code", "scripts", "global_init"}) {
        if (Has(root, key)) {
            Fail(key, std::string("a project built with the code manifest lists no ") + key + " of its own (it comes from " +
                          path + ")");
        }
        json_object* value = Member(fragment, key);
        // json_object_get takes a second reference, since json_object_object_add takes over the
        // one it is given. The value thus stays alive in root when the fragment's Document is
        // destroyed.
        if (value != nullptr) json_object_object_add(root, key, json_object_get(value));
    }
    json_object* objects = Member(root, "objects");
    const size_t objectCount = objects != nullptr ? Length(objects, "objects") : 0;
    std::map<std::string, json_object*> byName;
    for (size_t i = 0; i < objectCount; ++i) {
        json_object* object = json_object_array_get_idx(objects, i);
        if (Has(object, "events")) {
            Fail(EntryPath("objects", i, object) + ".events", "the objects' events come from the code manifest (" +
                                                                  path + ")");
        }
        const std::string name = NameOf(object);
        if (!name.empty()) byName.emplace(name, object);
    }
    json_object* events = Member(fragment, "events");
    if (events == nullptr) return;
    if (!json_object_is_type(events, json_type_object)) Fail(path + ": events", "expected an object");
    json_object_object_foreach(events, name, list)
    {
        const auto found = byName.find(name);
        if (found == byName.end()) Fail(path + ": events." + name, "the project has no object of that name");
        // An object the fragment does not mention simply gets no events, whereas events for an
        // unknown object are an error.
        json_object_object_add(found->second, "events", json_object_get(list));
    }
}

} // namespace

bool CodeFragment_Apply(json_object* root, const std::string& fragmentPath, std::string* error)
{
    try {
        Document fragment;
        if (!fragmentPath.empty()) {
            ReadFragment(fragmentPath, &fragment);
            Merge(root, fragment.root, fragmentPath);
        }
        // The unit table is built after the merge because the code list may have just come from
        // the fragment. Both steps change root as they go, so after a false return it may be
        // partly merged or resolved.
        ResolveAll(root, UnitsOf(root, !fragmentPath.empty()));
    } catch (const CodeError& e) {
        if (error != nullptr) *error = e.what();
        return false;
    }
    return true;
}
