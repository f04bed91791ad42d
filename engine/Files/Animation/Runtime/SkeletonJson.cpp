// The skeleton JSON reader (format: SkeletonJsonFormat.md). Everything read is
// checked; a text that breaks a rule is refused whole with a message naming
// the place, and nothing of it is kept.

#include "engine/Files/Animation/Runtime/SkeletonJson.h"

#include <json-c/json.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"

namespace {

// Vertex indices of triangles are 16-bit.
constexpr int64_t kMaxVertices = 65535;
// Passed to json_tokener_new_ex as the depth limit, so text nested deeper than this is refused
// while parsing and the Reader never sees it.
constexpr int kMaxNesting = 32;

// A type of its own lets spSkeletonJson_readSkeletonDataLength catch refusals of the text and
// nothing else. Other exceptions, such as std::bad_alloc, pass through that catch.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Because this cannot return, code after a failed check may rely on the check having held, and a
// function that returns a value may end in a call to it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ReadError(where + ": " + what); }

// json_object_put gives up one reference. Giving up the last one on the root frees the whole tree,
// so the pointers that Member and the array getters return are borrowed and must not be released
// or kept after the root is gone.
struct JsonFree {
    void operator()(json_object* o) const { json_object_put(o); }
};
struct TokenerFree {
    void operator()(json_tokener* t) const { json_tokener_free(t); }
};

// Returns nullptr for a missing key and for an object that is null or of another type. json-c
// represents a JSON null as a null pointer, so "key": null looks the same as an absent key to the
// callers and they use their fallback.
json_object* Member(json_object* object, const char* key)
{
    json_object* value = nullptr;
    if (object == nullptr || !json_object_is_type(object, json_type_object)) return nullptr;
    if (!json_object_object_get_ex(object, key, &value)) return nullptr;
    return value;
}

// The null test makes this serve as the check for required members too: a missing key arrives from
// Member as nullptr and is refused with the same message as a wrong type.
void RequireType(json_object* value, json_type type, const std::string& where, const char* what)
{
    if (value == nullptr || !json_object_is_type(value, type)) Fail(where, std::string("must be ") + what);
}

// Keys outside `allowed` are refused, so that a feature this reader lacks is
// reported instead of silently dropped.
void OnlyKeys(json_object* object, std::initializer_list<const char*> allowed, const std::string& where)
{
    // The macro declares key and value itself and expects a real object, so callers must have
    // passed the node through RequireType, or through ReadKey, before coming here.
    json_object_object_foreach(object, key, value)
    {
        (void)value;
        bool known = false;
        for (const char* name : allowed) known = known || std::strcmp(name, key) == 0;
        if (!known) Fail(where, std::string("\"") + key + "\" is not supported");
    }
}

// An absent key gives the fallback exactly as passed, without the range check. Integers are
// accepted as well, because json-c gives a plain 1 the integer type and 1.0 the double type.
float Number(json_object* object, const char* key, float fallback, const std::string& where)
{
    json_object* value = Member(object, key);
    if (value == nullptr) return fallback;
    if (!json_object_is_type(value, json_type_double) && !json_object_is_type(value, json_type_int)) {
        Fail(where, std::string("\"") + key + "\" must be a number");
    }
    const double number = json_object_get_double(value);
    // json-c can deliver NaN and infinity, and NaN would slip past the magnitude comparison alone.
    // The bound of 1e30 lies well below the largest float, about 3.4e38, so the cast that follows
    // cannot overflow.
    if (!std::isfinite(number) || std::fabs(number) > 1e30) Fail(where, std::string("\"") + key + "\" is out of range");
    return static_cast<float>(number);
}

// json_object_array_get_idx returns null for an index past the end, so a short array is refused
// here in the same way as a null or non-numeric element.
float ArrayNumber(json_object* array, size_t i, const std::string& where)
{
    json_object* value = json_object_array_get_idx(array, i);
    if (value == nullptr ||
        (!json_object_is_type(value, json_type_double) && !json_object_is_type(value, json_type_int))) {
        Fail(where, "holds a value that is not a number");
    }
    const double number = json_object_get_double(value);
    if (!std::isfinite(number) || std::fabs(number) > 1e30) Fail(where, "holds a number out of range");
    return static_cast<float>(number);
}

// The bounds are inclusive. A value written as 3.0 has the double type and is refused, which keeps
// fractional counts and indices out of the callers' casts.
int64_t ArrayInteger(json_object* array, size_t i, int64_t lo, int64_t hi, const std::string& where)
{
    json_object* value = json_object_array_get_idx(array, i);
    if (value == nullptr || !json_object_is_type(value, json_type_int)) Fail(where, "holds a value that is not an integer");
    const int64_t number = json_object_get_int64(value);
    if (number < lo || number > hi) Fail(where, "holds an integer out of range");
    return number;
}

// The bounds apply to a value that is present; the fallback is returned unchecked. ReadAttachment
// uses this by passing a vertexCount fallback of 0 that lies below its lower bound of 3, so it can
// tell a missing count apart.
int64_t Integer(json_object* object, const char* key, int64_t fallback, int64_t lo, int64_t hi,
                const std::string& where)
{
    json_object* value = Member(object, key);
    if (value == nullptr) return fallback;
    if (!json_object_is_type(value, json_type_int)) Fail(where, std::string("\"") + key + "\" must be an integer");
    const int64_t number = json_object_get_int64(value);
    if (number < lo || number > hi) Fail(where, std::string("\"") + key + "\" is out of range");
    return number;
}

// A missing or null member gives the fallback, and a null fallback becomes an empty string. A
// member of another type is refused, not converted to text.
std::string Text(json_object* object, const char* key, const char* fallback, const std::string& where)
{
    json_object* value = Member(object, key);
    if (value == nullptr || json_object_is_type(value, json_type_null)) return fallback != nullptr ? fallback : "";
    if (!json_object_is_type(value, json_type_string)) Fail(where, std::string("\"") + key + "\" must be a string");
    const char* text = json_object_get_string(value);
    const size_t length = static_cast<size_t>(json_object_get_string_len(value));
    // JSON can carry a NUL as an escape inside a string. Names are handed on through c_str() and
    // compared as C strings, so whatever followed the NUL would be ignored and two different names
    // could match.
    if (std::strlen(text) != length) Fail(where, std::string("\"") + key + "\" holds a NUL character");
    return std::string(text, length);
}

// The member is looked up first so that a missing key and an empty string get different messages.
// Text then applies its own type and NUL checks.
std::string RequiredText(json_object* object, const char* key, const std::string& where)
{
    if (Member(object, key) == nullptr) Fail(where, std::string("has no \"") + key + "\"");
    std::string text = Text(object, key, "", where);
    if (text.empty()) Fail(where, std::string("\"") + key + "\" is empty");
    return text;
}

// Returns the digit's value in 0..15, or -1 for any other character, which ReadColour tests before
// combining two digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" (or "rrggbb" when alpha is not part of it).
void ReadColour(const std::string& text, bool withAlpha, float* out, const std::string& where)
{
    // The caller's buffer must hold 4 floats with alpha and 3 without. The exact length is checked
    // before the loop, so indexing two characters per channel stays inside the text.
    const size_t channels = withAlpha ? 4 : 3;
    if (text.size() != channels * 2) Fail(where, "colour \"" + text + "\" must have " + std::to_string(channels * 2) + " hex digits");
    for (size_t c = 0; c < channels; ++c) {
        const int hi = HexDigit(text[c * 2]), lo = HexDigit(text[c * 2 + 1]);
        if (hi < 0 || lo < 0) Fail(where, "colour \"" + text + "\" is not hexadecimal");
        // Two digits make a byte that is mapped to 0..1. For example "80" gives 8 * 16 + 0 = 128,
        // and 128 / 255 is about 0.502, while "ff" gives exactly 1.
        out[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
}

// Without the key the result is whatever spColor's own initial value is. With it, the text must
// have all eight digits, as alpha is part of this form.
spColor Colour(json_object* object, const char* key, const std::string& where)
{
    spColor colour;
    if (Member(object, key) == nullptr) return colour;
    float rgba[4];
    ReadColour(Text(object, key, "", where), true, rgba, where);
    colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return colour;
}

// Fills the skeleton data section by section and reports a broken rule by throwing from whatever
// depth it is at. The data may then be half filled, so the caller must discard it after a
// ReadError. Later sections look up names in what earlier ones stored in m_data.
class Reader {
public:
    Reader(spSkeletonJson& json, spSkeletonData& data) : m_json(json), m_data(data) {}

    void Read(json_object* root)
    {
        RequireType(root, json_type_object, "skeleton", "an object");
        OnlyKeys(root, {"skeleton", "bones", "slots", "skins", "events", "animations", "ik", "transform", "path"},
                 "skeleton");
        // An empty array is accepted, so a text that lists these sections without content still
        // loads. A non-empty array, or a value that is not an array, is refused, since leaving
        // constraints out would change how the skeleton moves.
        for (const char* refused : {"ik", "transform", "path"}) {
            json_object* constraints = Member(root, refused);
            if (constraints != nullptr &&
                (!json_object_is_type(constraints, json_type_array) || json_object_array_length(constraints) > 0)) {
                Fail(std::string(refused), "constraints are not supported");
            }
        }
        // The header is optional and is not passed through OnlyKeys, so its other members are
        // ignored, unlike unknown keys elsewhere in the text.
        if (json_object* header = Member(root, "skeleton")) {
            RequireType(header, json_type_object, "skeleton", "an object");
            m_data.name = Text(header, "name", "", "skeleton");
        }
        // This order is needed whatever the order in the text. Slots look up bones, skins look up
        // slots and use the number of bones for weighted vertices, and animations look up bones,
        // slots and events. Moving a section ahead of one it depends on would make valid names
        // fail as not found.
        ReadBones(Member(root, "bones"));
        ReadSlots(Member(root, "slots"));
        ReadEvents(Member(root, "events"));
        ReadSkins(Member(root, "skins"));
        ReadAnimations(Member(root, "animations"));
    }

private:
    // Bones are the one required section. A bone joins m_data.bones after all its checks, so
    // lookups see just the bones before it. That makes parents precede children and rules out
    // cycles and a bone being its own parent. Each bone is a separate allocation, so the parent
    // pointers stay valid as the list grows.
    void ReadBones(json_object* bones)
    {
        RequireType(bones, json_type_array, "bones", "an array");
        const size_t count = json_object_array_length(bones);
        if (count == 0) Fail("bones", "must hold at least the root bone");
        for (size_t i = 0; i < count; ++i) {
            json_object* bone = json_object_array_get_idx(bones, i);
            const std::string where = "bone " + std::to_string(i);
            RequireType(bone, json_type_object, where, "an object");
            OnlyKeys(bone, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY",
                            "inherit", "color"},
                     where);
            auto data = std::make_unique<spBoneData>();
            // The index is the position in the array. Timelines use it as their target and
            // weighted vertices refer to bones by the same number.
            data->index = static_cast<int>(i);
            data->name = RequiredText(bone, "name", where);
            if (spSkeletonData_findBone(&m_data, data->name.c_str()) != nullptr) Fail(where, "name repeated");
            const std::string parent = Text(bone, "parent", "", where);
            if (!parent.empty()) {
                data->parent = spSkeletonData_findBone(&m_data, parent.c_str());
                if (data->parent == nullptr) Fail(where, "parent \"" + parent + "\" is not an earlier bone");
            }
            // Both sides must agree: bone 0 has no parent and later bones have one. For bone 3
            // without a parent the test compares false with true and fails, so the skeleton has
            // exactly one root.
            if ((i == 0) != (data->parent == nullptr)) Fail(where, "only the first bone is without a parent");
            if (Text(bone, "inherit", "normal", where) != "normal") Fail(where, "only the normal inheritance is supported");
            // The scale applies to lengths and positions. Rotation and shear are angles and scaleX
            // and scaleY are factors, so they are stored as read. Timelines and attachments follow
            // the same split.
            data->length = Number(bone, "length", 0, where) * m_json.scale;
            data->x = Number(bone, "x", 0, where) * m_json.scale;
            data->y = Number(bone, "y", 0, where) * m_json.scale;
            data->rotation = Number(bone, "rotation", 0, where);
            data->scaleX = Number(bone, "scaleX", 1, where);
            data->scaleY = Number(bone, "scaleY", 1, where);
            data->shearX = Number(bone, "shearX", 0, where);
            data->shearY = Number(bone, "shearY", 0, where);
            m_data.bones.push_back(std::move(data));
        }
    }

    // Slots are optional. As with bones, the index is the array position, and skins, slot
    // timelines and draw orders all refer to slots by it.
    void ReadSlots(json_object* slots)
    {
        if (slots == nullptr) return;
        RequireType(slots, json_type_array, "slots", "an array");
        const size_t count = json_object_array_length(slots);
        for (size_t i = 0; i < count; ++i) {
            json_object* slot = json_object_array_get_idx(slots, i);
            const std::string where = "slot " + std::to_string(i);
            RequireType(slot, json_type_object, where, "an object");
            OnlyKeys(slot, {"name", "bone", "color", "dark", "attachment", "blend"}, where);
            auto data = std::make_unique<spSlotData>();
            data->index = static_cast<int>(i);
            data->name = RequiredText(slot, "name", where);
            if (spSkeletonData_findSlot(&m_data, data->name.c_str()) != nullptr) Fail(where, "name repeated");
            const std::string bone = RequiredText(slot, "bone", where);
            data->boneData = spSkeletonData_findBone(&m_data, bone.c_str());
            if (data->boneData == nullptr) Fail(where, "bone \"" + bone + "\" not found");
            data->color = Colour(slot, "color", where);
            // The dark colour is written as six digits without alpha, so its alpha is set to 1.
            // The flag records that the key was present, which the colour alone could not show.
            if (Member(slot, "dark") != nullptr) {
                float rgb[3];
                ReadColour(Text(slot, "dark", "", where), false, rgb, where);
                data->hasDarkColor = true;
                data->darkColor = {rgb[0], rgb[1], rgb[2], 1};
            }
            // Stored as a name without a lookup, because no skin has been read at this point.
            data->attachmentName = Text(slot, "attachment", "", where);
            const std::string blend = Text(slot, "blend", "normal", where);
            if (blend == "normal") {
                data->blendMode = SP_BLEND_MODE_NORMAL;
            } else if (blend == "additive") {
                data->blendMode = SP_BLEND_MODE_ADDITIVE;
            } else if (blend == "multiply") {
                data->blendMode = SP_BLEND_MODE_MULTIPLY;
            } else if (blend == "screen") {
                data->blendMode = SP_BLEND_MODE_SCREEN;
            } else {
                Fail(where, "blend \"" + blend + "\" is unknown");
            }
            m_data.slots.push_back(std::move(data));
        }
    }

    // Events are an object keyed by name, not an array. After parsing, a key occurs once in an
    // object, so there is no test for repeated names as there is for bones, slots and skins.
    void ReadEvents(json_object* events)
    {
        if (events == nullptr) return;
        RequireType(events, json_type_object, "events", "an object");
        json_object_object_foreach(events, name, event)
        {
            const std::string where = std::string("event \"") + name + "\"";
            RequireType(event, json_type_object, where, "an object");
            OnlyKeys(event, {"int", "float", "string"}, where);
            // ReadEventKeys demands a non-empty name, so an event without one could never be
            // referred to by a key.
            if (std::strlen(name) == 0) Fail("events", "an event has no name");
            auto data = std::make_unique<spEventData>();
            data->name = name;
            // The limits of 32 bits make the narrowing cast lossless. These three values later
            // serve as defaults for event keys that leave them out.
            data->intValue = static_cast<int>(Integer(event, "int", 0, INT32_MIN, INT32_MAX, where));
            data->floatValue = Number(event, "float", 0, where);
            data->stringValue = Text(event, "string", "", where);
            m_data.events.push_back(std::move(data));
        }
    }

    // Reads `vertexCount` vertices, weighted or not (the array's length says).
    void ReadVertices(json_object* attachment, spVertexAttachment& out, int64_t vertexCount, const std::string& where)
    {
        // Two numbers per vertex mean plain x, y pairs. Any other length is read as weighted,
        // where a vertex takes at least five numbers: a count, then bone, x, y and weight. The two
        // forms cannot be confused: 4 vertices give 8 numbers when plain and at least 20 when
        // weighted.
        json_object* vertices = Member(attachment, "vertices");
        RequireType(vertices, json_type_array, where + " vertices", "an array");
        const size_t length = json_object_array_length(vertices);
        // Counts floats, two per vertex, and does not depend on how many bones influence a vertex.
        // With at most 65535 vertices it is at most 131070, which fits an int.
        out.worldVerticesLength = static_cast<int>(vertexCount * 2);
        // In the plain form nothing is added to out.bones; only the weighted form fills it.
        if (length == static_cast<size_t>(vertexCount) * 2) {
            out.vertices.resize(length);
            for (size_t i = 0; i < length; ++i) out.vertices[i] = ArrayNumber(vertices, i, where) * m_json.scale;
            return;
        }
        const auto boneCount = static_cast<int64_t>(m_data.bones.size());
        size_t i = 0;
        for (int64_t v = 0; v < vertexCount; ++v) {
            if (i >= length) Fail(where, "weighted vertices end early");
            // The count goes into out.bones ahead of its bone indices, while x, y and weight go
            // into out.vertices. A vertex with 2 influences thus takes 1 + 2 * 4 = 9 numbers from
            // the text and adds 3 entries to bones and 6 to vertices.
            const int64_t influences = ArrayInteger(vertices, i++, 1, boneCount, where + " vertices");
            out.bones.push_back(static_cast<int>(influences));
            for (int64_t k = 0; k < influences; ++k) {
                // Checks that a whole influence of four numbers remains before reading any of it.
                // With a length of 9, an influence starting at 5 fits since 5 + 4 is not above 9,
                // but one starting at 6 is refused.
                if (i + 4 > length) Fail(where, "weighted vertices end early");
                out.bones.push_back(static_cast<int>(ArrayInteger(vertices, i++, 0, boneCount - 1, where + " vertices")));
                out.vertices.push_back(ArrayNumber(vertices, i++, where) * m_json.scale);
                out.vertices.push_back(ArrayNumber(vertices, i++, where) * m_json.scale);
                // The weight is a proportion, not a distance, so it is not scaled.
                out.vertices.push_back(ArrayNumber(vertices, i++, where));
            }
        }
        // Leftover numbers mean that the array describes more vertices than were announced, so the
        // mesh's uvs or the given vertexCount do not belong to it.
        if (i != length) Fail(where, "vertices do not match the vertex count");
    }

    // Picks the kind by "type", creates the attachment through the loader and fills it in. The
    // result belongs to the caller, who must dispose of it. An unknown type is refused before
    // anything is created.
    spAttachment* ReadAttachment(spSkin* skin, int slotIndex, const char* name, json_object* map,
                                 const std::string& where)
    {
        RequireType(map, json_type_object, where, "an object");
        const std::string type = Text(map, "type", "region", where);
        // The path given to the loader defaults to the attachment's name in the skin. A region or
        // mesh can set another one, so that two names can use the same image.
        const std::string path = Text(map, "path", name, where);
        if (type == "region") {
            OnlyKeys(map, {"type", "path", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}, where);
            auto* region = static_cast<spRegionAttachment*>(Create(skin, SP_ATTACHMENT_REGION, name, path, where));
            // The checks below may throw at any step, and this holder then disposes of the
            // attachment while the stack unwinds. release() hands it to the caller once all has
            // succeeded. The mesh and box branches do the same.
            std::unique_ptr<spAttachment, void (*)(spAttachment*)> hold(region, spAttachment_dispose);
            region->x = Number(map, "x", 0, where) * m_json.scale;
            region->y = Number(map, "y", 0, where) * m_json.scale;
            region->rotation = Number(map, "rotation", 0, where);
            region->scaleX = Number(map, "scaleX", 1, where);
            region->scaleY = Number(map, "scaleY", 1, where);
            region->width = Number(map, "width", 32, where) * m_json.scale;
            region->height = Number(map, "height", 32, where) * m_json.scale;
            region->color = Colour(map, "color", where);
            // Runs after position, rotation, scale and size are all in place; a field changed
            // after this call would need the call again.
            spRegionAttachment_updateOffset(region);
            return hold.release();
        }
        if (type == "mesh") {
            OnlyKeys(map, {"type", "path", "uvs", "triangles", "vertices", "hull", "width", "height", "color"}, where);
            auto* mesh = static_cast<spMeshAttachment*>(Create(skin, SP_ATTACHMENT_MESH, name, path, where));
            std::unique_ptr<spAttachment, void (*)(spAttachment*)> hold(mesh, spAttachment_dispose);
            json_object* uvs = Member(map, "uvs");
            RequireType(uvs, json_type_array, where + " uvs", "an array");
            const size_t uvLength = json_object_array_length(uvs);
            // The number of uv pairs sets the vertex count that triangles, vertices and hull are
            // checked against, so uvs must be read first.
            const auto vertexCount = static_cast<int64_t>(uvLength / 2);
            // The remainder needs its own test because the division hides it: 7 numbers give 7 / 2
            // = 3 vertices, which would pass the minimum.
            if (uvLength % 2 != 0 || vertexCount < 3 || vertexCount > kMaxVertices) Fail(where, "uvs must hold 3 to 65535 pairs");
            for (size_t i = 0; i < uvLength; ++i) mesh->regionUVs.push_back(ArrayNumber(uvs, i, where + " uvs"));
            json_object* triangles = Member(map, "triangles");
            RequireType(triangles, json_type_array, where + " triangles", "an array");
            const size_t indexCount = json_object_array_length(triangles);
            if (indexCount == 0 || indexCount % 3 != 0) Fail(where, "triangles must hold whole triangles");
            for (size_t i = 0; i < indexCount; ++i) {
                // An index is at most vertexCount - 1, so at most 65534. The cast to 16 bits
                // therefore loses nothing, and each index names an existing vertex.
                mesh->triangles.push_back(
                    static_cast<unsigned short>(ArrayInteger(triangles, i, 0, vertexCount - 1, where + " triangles")));
            }
            ReadVertices(map, *mesh, vertexCount, where);
            // The text counts hull vertices while hullLength counts coordinates, so a hull of 4 is
            // stored as 8. The upper bound keeps the hull within the mesh.
            mesh->hullLength = static_cast<int>(Integer(map, "hull", 0, 0, vertexCount, where) * 2);
            mesh->width = Number(map, "width", 0, where) * m_json.scale;
            mesh->height = Number(map, "height", 0, where) * m_json.scale;
            mesh->color = Colour(map, "color", where);
            // Must follow the loop that fills regionUVs, the uvs as given in the text.
            spMeshAttachment_updateUVs(mesh);
            return hold.release();
        }
        // Both kinds are a bare polygon and share this branch; the "end" key is allowed for
        // clipping alone. Neither takes a "path", so one of these always goes to the loader with
        // its own name as the path.
        if (type == "boundingbox" || type == "clipping") {
            const bool clipping = type == "clipping";
            if (clipping) {
                OnlyKeys(map, {"type", "vertexCount", "vertices", "end", "color"}, where);
            } else {
                OnlyKeys(map, {"type", "vertexCount", "vertices", "color"}, where);
            }
            auto* box = static_cast<spVertexAttachment*>(
                Create(skin, clipping ? SP_ATTACHMENT_CLIPPING : SP_ATTACHMENT_BOUNDING_BOX, name, path, where));
            std::unique_ptr<spAttachment, void (*)(spAttachment*)> hold(box, spAttachment_dispose);
            const int64_t vertexCount = Integer(map, "vertexCount", 0, 3, kMaxVertices, where);
            // A count that is present but below 3 was already refused by Integer, so this catches
            // the missing one through its fallback of 0.
            if (vertexCount < 3) Fail(where, "needs a vertexCount of at least 3");
            ReadVertices(map, *box, vertexCount, where);
            if (clipping) {
                const std::string end = Text(map, "end", "", where);
                if (!end.empty()) {
                    auto* clip = static_cast<spClippingAttachment*>(box);
                    // The pointer refers to a slot stored in m_data, which is why slots must be
                    // complete before skins are read. Without an "end" key endSlot keeps its
                    // initial value.
                    clip->endSlot = spSkeletonData_findSlot(&m_data, end.c_str());
                    if (clip->endSlot == nullptr) Fail(where, "end slot \"" + end + "\" not found");
                }
            }
            return hold.release();
        }
        (void)slotIndex;
        Fail(where, "attachments of type \"" + type + "\" are not supported");
    }

    // Turns a loader's null result into a refusal that carries the loader's own message, so
    // callers can use the attachment without testing it. The type passed in must match the cast
    // the caller makes on the result.
    spAttachment* Create(spSkin* skin, spAttachmentType type, const char* name, const std::string& path,
                         const std::string& where)
    {
        spAttachment* attachment =
            spAttachmentLoader_createAttachment(m_json.attachmentLoader, skin, type, name, path.c_str());
        if (attachment == nullptr) Fail(where, m_json.attachmentLoader->error);
        return attachment;
    }

    // Skins are optional, and so are a skin's attachments. Within a skin, attachments are grouped
    // by slot name and then by attachment name, and stored under the slot's index and that name.
    void ReadSkins(json_object* skins)
    {
        if (skins == nullptr) return;
        RequireType(skins, json_type_array, "skins", "an array");
        const size_t count = json_object_array_length(skins);
        for (size_t i = 0; i < count; ++i) {
            json_object* skinMap = json_object_array_get_idx(skins, i);
            const std::string where = "skin " + std::to_string(i);
            RequireType(skinMap, json_type_object, where, "an object");
            OnlyKeys(skinMap, {"name", "attachments"}, where);
            const std::string name = RequiredText(skinMap, "name", where);
            if (spSkeletonData_findSkin(&m_data, name.c_str()) != nullptr) Fail(where, "name repeated");
            spSkin* skin = spSkin_create(name.c_str());
            // Stored before its attachments are read, so that a failure below does not leave the
            // skin known to a local pointer alone.
            m_data.skins.push_back(skin);
            // The exact name "default", in lower case, selects this skin. If no skin has that
            // name, defaultSkin is left as it was.
            if (name == "default") m_data.defaultSkin = skin;
            json_object* slots = Member(skinMap, "attachments");
            if (slots == nullptr) continue;
            RequireType(slots, json_type_object, where + " attachments", "an object");
            json_object_object_foreach(slots, slotName, attachments)
            {
                const int slotIndex = spSkeletonData_findSlotIndex(&m_data, slotName);
                if (slotIndex < 0) Fail(where, std::string("slot \"") + slotName + "\" not found");
                RequireType(attachments, json_type_object, where, "an object of attachments");
                json_object_object_foreach(attachments, attachmentName, map)
                {
                    const std::string at = where + " attachment \"" + attachmentName + "\"";
                    spAttachment* attachment = ReadAttachment(skin, slotIndex, attachmentName, map, at);
                    spSkin_setAttachment(skin, slotIndex, attachmentName, attachment);
                    // Gives up the reference that ReadAttachment returned. This must come after
                    // spSkin_setAttachment, which needs an attachment that is still held.
                    spAttachment_dispose(attachment);
                }
            }
        }
    }

    // Key times ascend; each key may carry a curve to the next.
    void ReadKey(json_object* key, spTimeline& timeline, const std::string& where, bool curved)
    {
        // Handles what all kinds of key share and adds one entry to times, one to curves and four
        // to beziers. The caller must then add the values for the same key, so that the lists stay
        // aligned by key number. Callers run OnlyKeys after this, relying on the object check
        // here.
        RequireType(key, json_type_object, where, "an object");
        const float time = Number(key, "time", 0, where);
        if (time < 0) Fail(where, "time is negative");
        // Equal times are allowed, so 0, 0.5, 0.5 is accepted and 0.5, 0.4 is refused. A missing
        // time counts as 0 and thus fits only while no later time has been read.
        if (!timeline.times.empty() && time < timeline.times.back()) Fail(where, "times go backwards");
        timeline.times.push_back(time);
        unsigned char curve = SP_CURVE_LINEAR;
        float bezier[4] = {0, 0, 1, 1};
        // When curved is false a curve is not interpreted here. The callers that pass false leave
        // "curve" out of their OnlyKeys list, so such a key is still refused.
        if (json_object* c = Member(key, "curve"); c != nullptr && curved) {
            if (json_object_is_type(c, json_type_string) && std::strcmp(json_object_get_string(c), "stepped") == 0) {
                curve = SP_CURVE_STEPPED;
            } else if (json_object_is_type(c, json_type_string) &&
                       std::strcmp(json_object_get_string(c), "linear") == 0) {
                curve = SP_CURVE_LINEAR;
            } else if (json_object_is_type(c, json_type_array) && json_object_array_length(c) == 4) {
                curve = SP_CURVE_BEZIER;
                for (size_t i = 0; i < 4; ++i) bezier[i] = ArrayNumber(c, i, where + " curve");
                // The numbers are two control points as time, value, time, value. Times inside
                // 0..1 keep the curve from running backwards in time, while the values at
                // positions 1 and 3 may overshoot.
                if (bezier[0] < 0 || bezier[0] > 1 || bezier[2] < 0 || bezier[2] > 1) {
                    Fail(where, "curve times must lie in 0..1");
                }
            } else {
                Fail(where, "curve must be \"linear\", \"stepped\" or 4 numbers");
            }
        }
        timeline.curves.push_back(curve);
        // Written for linear and stepped keys too, with 0, 0, 1, 1, so the numbers of key i start
        // at i * 4 without a search.
        timeline.beziers.insert(timeline.beziers.end(), bezier, bezier + 4);
    }

    // Builds one timeline for each kind under each bone. A rotate key stores one value and the
    // other kinds store two, so the type decides how values is divided among the keys.
    void ReadBoneTimelines(spAnimation& animation, json_object* bones, const std::string& where)
    {
        RequireType(bones, json_type_object, where + " bones", "an object");
        json_object_object_foreach(bones, boneName, timelines)
        {
            const spBoneData* bone = spSkeletonData_findBone(&m_data, boneName);
            const std::string at = where + " bone \"" + boneName + "\"";
            if (bone == nullptr) Fail(at, "not found");
            RequireType(timelines, json_type_object, at, "an object");
            OnlyKeys(timelines, {"rotate", "translate", "scale", "shear"}, at);
            json_object_object_foreach(timelines, kind, keys)
            {
                spTimeline timeline;
                timeline.target = bone->index;
                const std::string tat = at + " " + kind;
                RequireType(keys, json_type_array, tat, "an array");
                const size_t count = json_object_array_length(keys);
                for (size_t i = 0; i < count; ++i) {
                    json_object* key = json_object_array_get_idx(keys, i);
                    const std::string kat = tat + " key " + std::to_string(i);
                    ReadKey(key, timeline, kat, true);
                    if (std::strcmp(kind, "rotate") == 0) {
                        OnlyKeys(key, {"time", "value", "curve"}, kat);
                        timeline.type = SP_TIMELINE_ROTATE;
                        // A key without a value takes the bone's own rotation, so it means the
                        // bone's base pose and not zero.
                        timeline.values.push_back(Number(key, "value", bone->rotation, kat));
                    } else {
                        OnlyKeys(key, {"time", "x", "y", "curve"}, kat);
                        float x0 = bone->x, y0 = bone->y, scale = m_json.scale;
                        // OnlyKeys has limited the kinds to four, so what is neither rotate, scale
                        // nor shear must be translate. Only translate uses the reader's scale,
                        // since the other two hold factors and angles.
                        timeline.type = SP_TIMELINE_TRANSLATE;
                        if (std::strcmp(kind, "scale") == 0) {
                            timeline.type = SP_TIMELINE_SCALE;
                            x0 = bone->scaleX;
                            y0 = bone->scaleY;
                            scale = 1;
                        } else if (std::strcmp(kind, "shear") == 0) {
                            timeline.type = SP_TIMELINE_SHEAR;
                            x0 = bone->shearX;
                            y0 = bone->shearY;
                            scale = 1;
                        }
                        // The fallback is not multiplied because ReadBones already scaled it. With
                        // a scale of 0.5 and a bone x of 10 in the text, bone->x is 5: a key with
                        // x 20 stores 10, and a key without x stores 5, not 2.5.
                        timeline.values.push_back(Member(key, "x") ? Number(key, "x", 0, kat) * scale : x0);
                        timeline.values.push_back(Member(key, "y") ? Number(key, "y", 0, kat) * scale : y0);
                    }
                }
                AddTimeline(animation, std::move(timeline));
            }
        }
    }

    // Builds attachment and colour timelines. Attachment keys fill names and hasName, while colour
    // keys fill values with four floats for rgba and seven for rgba2.
    void ReadSlotTimelines(spAnimation& animation, json_object* slots, const std::string& where)
    {
        RequireType(slots, json_type_object, where + " slots", "an object");
        json_object_object_foreach(slots, slotName, timelines)
        {
            const spSlotData* slot = spSkeletonData_findSlot(&m_data, slotName);
            const std::string at = where + " slot \"" + slotName + "\"";
            if (slot == nullptr) Fail(at, "not found");
            RequireType(timelines, json_type_object, at, "an object");
            OnlyKeys(timelines, {"attachment", "rgba", "rgba2"}, at);
            // Mixing adds each key's change from the base, so one property
            // keyed by two timelines would count twice.
            if (Member(timelines, "rgba") != nullptr && Member(timelines, "rgba2") != nullptr) {
                Fail(at, "keys its colour with both \"rgba\" and \"rgba2\"");
            }
            json_object_object_foreach(timelines, kind, keys)
            {
                spTimeline timeline;
                timeline.target = slot->index;
                const std::string tat = at + " " + kind;
                RequireType(keys, json_type_array, tat, "an array");
                const size_t count = json_object_array_length(keys);
                const bool attachment = std::strcmp(kind, "attachment") == 0;
                const bool two = std::strcmp(kind, "rgba2") == 0;
                timeline.type = attachment ? SP_TIMELINE_ATTACHMENT : two ? SP_TIMELINE_RGBA2 : SP_TIMELINE_RGBA;
                for (size_t i = 0; i < count; ++i) {
                    json_object* key = json_object_array_get_idx(keys, i);
                    const std::string kat = tat + " key " + std::to_string(i);
                    // An attachment name cannot be blended, so these keys carry no curve.
                    ReadKey(key, timeline, kat, !attachment);
                    if (attachment) {
                        OnlyKeys(key, {"time", "name"}, kat);
                        json_object* name = Member(key, "name");
                        // A missing or null name is told apart from given text by this flag. An
                        // entry goes into names either way, so both lists keep one element per
                        // key.
                        timeline.hasName.push_back(name != nullptr && !json_object_is_type(name, json_type_null));
                        timeline.names.push_back(Text(key, "name", "", kat));
                        continue;
                    }
                    // Room for the larger form: light red, green, blue and alpha at 0..3, then
                    // dark red, green and blue at 4..6. A plain rgba key fills and copies just the
                    // first four.
                    float values[7];
                    if (two) {
                        OnlyKeys(key, {"time", "light", "dark", "curve"}, kat);
                        ReadColour(Text(key, "light", "ffffffff", kat), true, values, kat);
                        ReadColour(Text(key, "dark", "000000", kat), false, values + 4, kat);
                    } else {
                        OnlyKeys(key, {"time", "color", "curve"}, kat);
                        ReadColour(Text(key, "color", "ffffffff", kat), true, values, kat);
                    }
                    timeline.values.insert(timeline.values.end(), values, values + (two ? 7 : 4));
                }
                AddTimeline(animation, std::move(timeline));
            }
        }
    }

    // Turns each key's list of moved slots into a full order, where the entry at a place is the
    // index of the slot drawn there. With 4 slots and slot 0 shifted by 2, place 2 receives 0,
    // slots 1, 2 and 3 are unchanged, and filling the gaps gives 1, 2, 0, 3.
    void ReadDrawOrder(spAnimation& animation, json_object* keys, const std::string& where)
    {
        RequireType(keys, json_type_array, where + " drawOrder", "an array");
        spTimeline timeline;
        timeline.type = SP_TIMELINE_DRAWORDER;
        const size_t count = json_object_array_length(keys);
        const auto slotCount = static_cast<int>(m_data.slots.size());
        for (size_t i = 0; i < count; ++i) {
            json_object* key = json_object_array_get_idx(keys, i);
            const std::string kat = where + " drawOrder key " + std::to_string(i);
            ReadKey(key, timeline, kat, false);
            OnlyKeys(key, {"time", "offsets"}, kat);
            std::vector<int> order;
            // Without "offsets" the order stays empty, yet it is still stored so that drawOrders
            // has one entry per key. An empty offsets array instead gives the full order 0, 1, 2
            // and so on.
            if (json_object* offsets = Member(key, "offsets")) {
                RequireType(offsets, json_type_array, kat, "an array of offsets");
                // -1 marks a place not yet taken, which cannot be mistaken for a slot index.
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<int> unchanged;
                int original = 0;
                const size_t n = json_object_array_length(offsets);
                for (size_t k = 0; k < n; ++k) {
                    json_object* entry = json_object_array_get_idx(offsets, k);
                    RequireType(entry, json_type_object, kat, "an array of offsets");
                    const std::string slotName = RequiredText(entry, "slot", kat);
                    const int slot = spSkeletonData_findSlotIndex(&m_data, slotName.c_str());
                    // original is one past the slot moved last, so this refuses repeated and
                    // descending entries. It also refuses unknown slots, whose index is negative.
                    // Without it the loop that advances original to slot would run past its
                    // target.
                    if (slot < original) Fail(kat, "offset slots must be known and ascending");
                    const int64_t shift = Integer(entry, "offset", 0, -slotCount, slotCount, kat);
                    while (original != slot) unchanged.push_back(original++);
                    // original equals slot here, so the shift counts from the slot's usual place:
                    // slot 3 with -2 goes to place 1. The bounds are tested before order is
                    // indexed with the result.
                    const int64_t position = original + shift;
                    if (position < 0 || position >= slotCount || order[static_cast<size_t>(position)] != -1) {
                        Fail(kat, "offset of slot \"" + slotName + "\" collides or leaves the order");
                    }
                    order[static_cast<size_t>(position)] = original++;
                }
                while (original < slotCount) unchanged.push_back(original++);
                // Each moved slot took one place, so there are as many free places as unchanged
                // slots and back() never meets an empty list. Filling from the last place while
                // taking from the end of the list keeps the unchanged slots in their usual
                // relative order.
                for (int p = slotCount - 1; p >= 0; --p) {
                    if (order[static_cast<size_t>(p)] == -1) {
                        order[static_cast<size_t>(p)] = unchanged.back();
                        unchanged.pop_back();
                    }
                }
            }
            timeline.drawOrders.push_back(std::move(order));
        }
        AddTimeline(animation, std::move(timeline));
    }

    // Each key becomes an event with its own values, and what the key leaves out comes from the
    // event's definition. Events must therefore have been read before animations.
    void ReadEventKeys(spAnimation& animation, json_object* keys, const std::string& where)
    {
        RequireType(keys, json_type_array, where + " events", "an array");
        spTimeline timeline;
        timeline.type = SP_TIMELINE_EVENT;
        const size_t count = json_object_array_length(keys);
        for (size_t i = 0; i < count; ++i) {
            json_object* key = json_object_array_get_idx(keys, i);
            const std::string kat = where + " event key " + std::to_string(i);
            ReadKey(key, timeline, kat, false);
            OnlyKeys(key, {"time", "name", "int", "float", "string"}, kat);
            const std::string name = RequiredText(key, "name", kat);
            const spEventData* data = spSkeletonData_findEvent(&m_data, name.c_str());
            if (data == nullptr) Fail(kat, "event \"" + name + "\" not found");
            spEvent event;
            event.data = data;
            // Takes the time ReadKey has just checked and appended, so the event and the timeline
            // cannot disagree.
            event.time = timeline.times.back();
            event.intValue = static_cast<int>(Integer(key, "int", data->intValue, INT32_MIN, INT32_MAX, kat));
            event.floatValue = Number(key, "float", data->floatValue, kat);
            // Records whether the key gave a string itself, since stringValue holds the
            // definition's text otherwise and would not show the difference.
            event.hasString = Member(key, "string") != nullptr;
            event.stringValue = Text(key, "string", data->stringValue.c_str(), kat);
            timeline.events.push_back(std::move(event));
        }
        AddTimeline(animation, std::move(timeline));
    }

    // A timeline without keys is dropped, which also keeps back() from being called on an empty
    // list. Times ascend, so the last one is the timeline's end, and the duration becomes the
    // latest end: timelines ending at 1.0, 2.5 and 0.8 give 2.5. It is read before the move
    // empties the timeline.
    static void AddTimeline(spAnimation& animation, spTimeline&& timeline)
    {
        if (timeline.times.empty()) return;
        animation.duration = std::max(animation.duration, timeline.times.back());
        animation.timelines.push_back(std::move(timeline));
    }

    // An animation without any keys is kept, with no timelines. Keys for unsupported sections are
    // refused by OnlyKeys, as at the top level.
    void ReadAnimations(json_object* animations)
    {
        if (animations == nullptr) return;
        RequireType(animations, json_type_object, "animations", "an object");
        json_object_object_foreach(animations, name, map)
        {
            const std::string where = std::string("animation \"") + name + "\"";
            RequireType(map, json_type_object, where, "an object");
            OnlyKeys(map, {"bones", "slots", "drawOrder", "events"}, where);
            auto* animation = new spAnimation();
            // The raw pointer is stored in m_data at once, so that a failure while reading
            // timelines does not leave it to a local variable.
            m_data.animations.push_back(animation);
            animation->name = name;
            if (json_object* bones = Member(map, "bones")) ReadBoneTimelines(*animation, bones, where);
            if (json_object* slots = Member(map, "slots")) ReadSlotTimelines(*animation, slots, where);
            if (json_object* order = Member(map, "drawOrder")) ReadDrawOrder(*animation, order, where);
            if (json_object* events = Member(map, "events")) ReadEventKeys(*animation, events, where);
        }
    }

    // Supplies the scale and the attachment loader. Both members are references, so the two
    // objects must outlive the Reader.
    spSkeletonJson& m_json;
    spSkeletonData& m_data;
};

} // namespace

// The loader is made here and the caller never sees it, so ownsLoader is set to have
// spSkeletonJson_dispose free it.
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas)
{
    spSkeletonJson* json = spSkeletonJson_createWithLoader(spAtlasAttachmentLoader_create(atlas));
    json->ownsLoader = true;
    return json;
}

// The loader stays the caller's: ownsLoader is not set here, and the loader must remain valid for
// as long as this object is used to read.
spSkeletonJson* spSkeletonJson_createWithLoader(spAttachmentLoader* loader)
{
    auto* json = new spSkeletonJson();
    json->attachmentLoader = loader;
    return json;
}

// Accepts null. The loader is released first, because its pointer is held in the object being
// deleted.
void spSkeletonJson_dispose(spSkeletonJson* json)
{
    if (json == nullptr) return;
    if (json->ownsLoader) spAttachmentLoader_dispose(json->attachmentLoader);
    delete json;
}

// For NUL-terminated text. A null text is passed on with length 0, so strlen is not called on it
// and the common refusal for missing text applies.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text)
{
    return spSkeletonJson_readSkeletonDataLength(json, text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
}

// Returns data that the caller owns, or nullptr with the reason both in json->error and in the
// runtime's error. Clearing the error first means that a message left by an earlier read does not
// survive a successful one.
spSkeletonData* spSkeletonJson_readSkeletonDataLength(spSkeletonJson* json, const char* text, int length)
{
    json->error.clear();
    if (text == nullptr || length <= 0) {
        json->error = "skeleton: no text";
        spRuntime_setError(json->error);
        return nullptr;
    }
    std::unique_ptr<json_tokener, TokenerFree> tokener(json_tokener_new_ex(kMaxNesting));
    std::unique_ptr<json_object, JsonFree> root(json_tokener_parse_ex(tokener.get(), text, length));
    // Parsing in one call leaves the tokener in the state json_tokener_continue when the text
    // stops inside a value. json-c counts that as a request for more input and not as an error, so
    // the message below words that case itself.
    if (root == nullptr || json_tokener_get_error(tokener.get()) != json_tokener_success) {
        const json_tokener_error error = json_tokener_get_error(tokener.get());
        json->error = std::string("skeleton: invalid JSON (") +
                      (error == json_tokener_continue ? "text ends early" : json_tokener_error_desc(error)) + ")";
        spRuntime_setError(json->error);
        return nullptr;
    }
    auto data = std::make_unique<spSkeletonData>();
    // data is still owned by the unique_ptr while the Reader fills it, so returning from the catch
    // destroys whatever was read so far. Ownership passes to the caller at release(), after the
    // whole text has been accepted.
    try {
        Reader(*json, *data).Read(root.get());
    } catch (const ReadError& error) {
        json->error = error.what();
        spRuntime_setError(json->error);
        return nullptr;
    }
    return data.release();
}
