// Sprite definitions of run-time texture groups: reading a style's
// "sprites" member into new sprites whose frames are rectangles on the
// group's textures. Values are read by slot id, looked up once.

#include "engine/Files/Sprite/Sprite_Definitions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_DefinitionSequence.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Mask.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Turns a style struct into sprites whose frames are rectangles on a texture group's textures.
// TextureGroup_ResolveDefinitionKeys must first fill KeySlots, as members arrive by slot and KeyOf
// maps a slot back to one of these keys. For each sprite, ReadMembers gathers the settings in
// whatever order they come, and TextureGroup_AddSpriteDefinition then applies them in a fixed
// order: box and size, frame entries, masks, nine-slice and finally the sequence. Problems are
// reported through Report, which also keeps the latest text, and most of them do not stop the
// reading.
enum Key : int32_t {
    K_Sprites,
    // sprite definitions
    K_Width, K_Height, K_XOffset, K_YOffset, K_Frames, K_BBoxLeft, K_BBoxTop, K_BBoxRight, K_BBoxBottom,
    K_FrameSpeed, K_FrameType, K_RotatedBounds, K_BBoxKind, K_CollisionMask, K_CollisionMasks, K_NineSlice,
    // The order of the keys matters, because readers search ranges of them. ReadMembers looks from
    // K_Width to K_FrameInfo, so a new sprite key belongs between those two.
    K_Messages, K_FrameInfo,
    // frames
    K_X, K_Y, K_W, K_H, K_FrameXOffset, K_FrameYOffset, K_CropWidth, K_CropHeight, K_OriginalWidth,
    K_OriginalHeight, K_Texture, K_Tp,
    // nine-slice settings
    K_Left, K_Right, K_Top, K_Bottom, K_TileLeft, K_TileRight, K_TileTop, K_TileBottom, K_TileCentre,
    // messages and frame timing
    K_Frame, K_Message, K_Duration, K_ImageIndex,
    K_Count
};

// Matched to Key by position alone, so both lists must change together. One name too few would
// shift those after it and leave a null at the end.
constexpr const char* kKeyNames[K_Count] = {
    "sprites",
    "width", "height", "xoffset", "yoffset", "frames", "bbox_left", "bbox_top", "bbox_right", "bbox_bottom",
    "frame_speed", "frame_type", "rotated_bounds", "bbox_kind", "collision_mask", "collision_masks", "nineslice",
    "messages", "frame_info",
    "x", "y", "w", "h", "x_offset", "y_offset", "crop_width", "crop_height", "original_width",
    "original_height", "texture", "tp",
    "left", "right", "top", "bottom", "tilemode_left", "tilemode_right", "tilemode_top", "tilemode_bottom",
    "tilemode_centre",
    "frame", "message", "duration", "image_index",
};

// All zero until TextureGroup_ResolveDefinitionKeys has run; before that, lookups would compare
// against slot 0 and not the real names.
int32_t KeySlots[K_Count];
// Holds only the latest message. Reading a new style does not clear it, so text here does not
// prove that the last read failed.
std::string LastError;

void Report(const std::string& text)
{
    // The text can hold names taken from the style, so it is passed as an argument and not as the
    // format; a percent sign in a name is printed as it stands.
    DebugConsole.Output("%s\n", text.c_str());
    LastError = text;
}

std::string Quoted(const char* text)
{
    return std::string("\"") + (text != nullptr ? text : "") + "\"";
}

// The key a slot names among first..last, or -1.
int32_t KeyOf(int32_t slot, int32_t first, int32_t last)
{
    // The range makes a key valid only where it belongs: "w" is a frame key, so inside a sprite
    // definition the search gives -1 and it is reported as unknown.
    for (int32_t k = first; k <= last; ++k)
        if (KeySlots[k] == slot) return k;
    return -1;
}

const char* SlotName(int32_t slot)
{
    const char* name = Code_Variable_GetName(slot);
    return name != nullptr ? name : "";
}

void ReportUnknown(const char* prefix, int32_t slot, const char* sprite)
{
    Report(std::string(prefix) + Quoted(SlotName(slot)) + " for sprite " + Quoted(sprite));
}

ZQObjectBase* StructOf(const RValue& v)
{
    // Other kinds give null, which callers use as the test for a wrong type.
    return v.Kind() == KIND_STRUCT ? v.pObj : nullptr;
}

RValueArray* ArrayOf(const RValue& v)
{
    return v.Kind() == KIND_ARRAY ? v.pArray : nullptr;
}

int16_t Field16(const RValue& v)
{
    // Entry fields are 16 bits wide, so the values they can hold run from -32768 to 32767.
    return static_cast<int16_t>(RValue_ToInt32(&v));
}

struct MessageDefinition {
    float frame = 0;
    std::string text;
    bool hasText = false;
};

// The pointers lead into the style's own structs and arrays, so a Definition may be used only
// while the style value is alive. The has flags are needed because any number, 0 and negative ones
// included, can be a given side and so cannot mark a missing one.
struct Definition {
    int32_t width = -1, height = -1;
    int32_t xoffset = 0, yoffset = 0;
    bool hasLeft = false, hasTop = false, hasRight = false, hasBottom = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    float speed = 30.0f;
    int32_t speedType = 0;
    bool rotated = false;
    int32_t maskKind = -1;
    std::vector<ZQObjectBase*> frames;
    std::vector<const RValueArray*> masks;
    ZQObjectBase* nineSlice = nullptr;
    std::vector<ZQObjectBase*> messages;
    std::vector<ZQObjectBase*> frameInfo;
};

// The entry first describes the whole image on the group's first texture, then members overwrite
// single fields. An empty frame struct in a 64 x 32 sprite gives a 64 x 32 rectangle at 0, 0 with
// no offset and the same crop and original size.
void ReadFrame(TexturePageEntry* entry, ZQObjectBase* frame, const TextureGroup* group, int32_t width,
               int32_t height, const char* sprite)
{
    const auto w = static_cast<int16_t>(width);
    const auto h = static_cast<int16_t>(height);
    // Without a group or textures in it the frame starts with -1, which only a "texture" member
    // can then replace.
    const auto firstTexture = static_cast<int16_t>(group != nullptr && group->textureCount > 0 ? group->textures[0] : -1);
    *entry = TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, firstTexture};
    Struct_ForEachMember(frame, [&](int32_t slot, const RValue& v) {
        switch (KeyOf(slot, K_X, K_Tp)) {
        case K_X: entry->x = Field16(v); break;
        case K_Y: entry->y = Field16(v); break;
        case K_W: entry->width = Field16(v); break;
        case K_H: entry->height = Field16(v); break;
        case K_FrameXOffset: entry->xOffset = Field16(v); break;
        case K_FrameYOffset: entry->yOffset = Field16(v); break;
        case K_CropWidth: entry->cropWidth = Field16(v); break;
        case K_CropHeight: entry->cropHeight = Field16(v); break;
        case K_OriginalWidth: entry->untrimmedWidth = Field16(v); break;
        case K_OriginalHeight: entry->untrimmedHeight = Field16(v); break;
        // "texture" takes an id directly while "tp" takes an index into the group's list. Both
        // write the same field, so if a frame has both, the later member wins.
        case K_Texture: entry->textureId = Field16(v); break;
        case K_Tp: {
            // An index past the group's list names no texture of it: the
            // frame keeps the texture it had.
            const int32_t tp = RValue_ToInt32(&v);
            if (group != nullptr && tp >= 0 && tp < group->textureCount)
                entry->textureId = static_cast<int16_t>(group->textures[tp]);
            break;
        }
        default: ReportUnknown("unknown frame definition key ", slot, sprite); break;
        }
    });
}

CNineSliceData* ReadNineSlice(ZQObjectBase* settings, const char* sprite)
{
    auto* data = new CNineSliceData();
    // Giving the struct at all turns the nine-slice on; there is no key for it. Sides that are not
    // named keep the -1 set below.
    data->enabled = true;
    data->left = data->top = data->right = data->bottom = -1;
    Struct_ForEachMember(settings, [&](int32_t slot, const RValue& v) {
        const int32_t value = RValue_ToInt32(&v);
        switch (KeyOf(slot, K_Left, K_TileCentre)) {
        case K_Left: data->left = value; break;
        case K_Right: data->right = value; break;
        case K_Top: data->top = value; break;
        case K_Bottom: data->bottom = value; break;
        // The array runs left, top, right, bottom, centre, unlike the keys, which have right
        // before top. The index therefore cannot be worked out from the key.
        case K_TileLeft: data->tileModes[0] = value; break;
        case K_TileTop: data->tileModes[1] = value; break;
        case K_TileRight: data->tileModes[2] = value; break;
        case K_TileBottom: data->tileModes[3] = value; break;
        case K_TileCentre: data->tileModes[4] = value; break;
        default: ReportUnknown("unknown nineslice definition key ", slot, sprite); break;
        }
    });
    // The caller takes over the new object and passes it to SetNineSlice.
    return data;
}

MessageDefinition ReadMessage(ZQObjectBase* message, const char* sprite)
{
    MessageDefinition out;
    Struct_ForEachMember(message, [&](int32_t slot, const RValue& v) {
        const int32_t key = KeyOf(slot, K_Frame, K_Message);
        if (key == K_Frame) {
            out.frame = static_cast<float>(RValue_ToReal(&v));
        } else if (key == K_Message) {
            // A "message" that is not a string is passed over without a report and leaves hasText
            // false. An empty string does count as text, which is why the flag exists beside text.
            if (v.Kind() == KIND_STRING && v.pStr != nullptr) {
                out.text = RValueString::Text(v.pStr);
                out.hasText = true;
            }
        } else {
            ReportUnknown("unknown broadcast message definition key ", slot, sprite);
        }
    });
    return out;
}

// An element without one of its keys starts at frame 0, shows for one
// frame, and shows image 0.
DefinitionFrameInfo ReadFrameInfo(ZQObjectBase* info, const char* sprite)
{
    DefinitionFrameInfo out{0.0f, 1.0f, 0};
    Struct_ForEachMember(info, [&](int32_t slot, const RValue& v) {
        // K_Frame is shared with messages, and K_Message lies between it and K_Duration. Testing
        // it on its own keeps "message" out of the range, so that it is reported as unknown in
        // frame timing.
        const int32_t key = slot == KeySlots[K_Frame] ? K_Frame : KeyOf(slot, K_Duration, K_ImageIndex);
        if (key == K_Frame) out.frame = static_cast<float>(RValue_ToReal(&v));
        else if (key == K_Duration) out.duration = static_cast<float>(RValue_ToReal(&v));
        else if (key == K_ImageIndex) out.imageIndex = RValue_ToInt32(&v);
        else ReportUnknown("unknown frame info definition key ", slot, sprite);
    });
    return out;
}

void ReportType(const char* sprite, const char* what)
{
    Report("sprite " + Quoted(sprite) + what);
}

// Step 1: every member, in the struct's order.
Definition ReadMembers(const char* name, ZQObjectBase* object)
{
    Definition d;
    // Elements that are not structs are left out without a report, and later ones move up: a
    // struct, a number and a struct give two frames, 0 and 1.
    auto structsOf = [](const RValueArray* array, std::vector<ZQObjectBase*>* out) {
        for (int32_t i = 0; array != nullptr && i < array->Length(); ++i)
            if (ZQObjectBase* element = StructOf(array->elements[i])) out->push_back(element);
    };
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& v) {
        switch (KeyOf(slot, K_Width, K_FrameInfo)) {
        case K_Width: d.width = RValue_ToInt32(&v); break;
        case K_Height: d.height = RValue_ToInt32(&v); break;
        case K_XOffset: d.xoffset = RValue_ToInt32(&v); break;
        case K_YOffset: d.yoffset = RValue_ToInt32(&v); break;
        case K_BBoxLeft: d.left = float(RValue_ToReal(&v)); d.hasLeft = true; break;
        case K_BBoxTop: d.top = float(RValue_ToReal(&v)); d.hasTop = true; break;
        case K_BBoxRight: d.right = float(RValue_ToReal(&v)); d.hasRight = true; break;
        case K_BBoxBottom: d.bottom = float(RValue_ToReal(&v)); d.hasBottom = true; break;
        case K_FrameSpeed: d.speed = float(RValue_ToReal(&v)); break;
        case K_FrameType: d.speedType = RValue_ToInt32(&v); break;
        case K_RotatedBounds: d.rotated = RValue_ToBool(&v); break;
        case K_BBoxKind: d.maskKind = RValue_ToInt32(&v); break;
        case K_Frames:
            if (const RValueArray* frames = ArrayOf(v)) structsOf(frames, &d.frames);
            else ReportType(name, " frames entry should be an array");
            break;
        case K_CollisionMask:
            // A single mask and a list of masks go into the same vector. With both members present
            // the masks add up, in the order the members come.
            if (const RValueArray* mask = ArrayOf(v)) d.masks.push_back(mask);
            else ReportType(name, " collision_mask entry should be an array");
            break;
        case K_CollisionMasks:
            if (const RValueArray* masks = ArrayOf(v)) {
                for (int32_t i = 0; i < masks->Length(); ++i)
                    if (const RValueArray* mask = ArrayOf(masks->elements[i])) d.masks.push_back(mask);
            } else {
                ReportType(name, " collision_masks entry should be an array");
            }
            break;
        case K_NineSlice:
            if (ZQObjectBase* settings = StructOf(v)) d.nineSlice = settings;
            else ReportType(name, " nineslice entry should be a struct");
            break;
        case K_Messages:
            if (const RValueArray* messages = ArrayOf(v)) structsOf(messages, &d.messages);
            else ReportType(name, " messages entry should be an array");
            break;
        case K_FrameInfo:
            if (const RValueArray* info = ArrayOf(v)) structsOf(info, &d.frameInfo);
            else ReportType(name, " frame_info entry should be an array");
            break;
        default: ReportUnknown("unknown sprite definition key ", slot, name); break;
        }
    });
    return d;
}

} // namespace

void TextureGroup_ResolveDefinitionKeys()
{
    // Looked up on every call, not cached: the variable table is made again
    // when a game starts over, and stale slots would name other variables.
    for (int32_t k = 0; k < K_Count; ++k) KeySlots[k] = Code_Variable_FindOrAdd(kKeyNames[k]);
}

const char* TextureGroup_LastDefinitionError()
{
    // The pointer leads into LastError and can go stale with the next report, so a caller that
    // needs the text longer must copy it.
    return LastError.c_str();
}

int32_t TextureGroup_AddSpriteDefinition(TextureGroup* group, const char* name, const RValue* definition)
{
    // Read in full before any sprite is made, since the defaults for the right and bottom sides
    // need the size, which may come later in the struct than the box.
    Definition d = ReadMembers(name, definition != nullptr ? StructOf(*definition) : nullptr);

    // Step 3: unset sides default to the whole image; sides given the wrong
    // way round are swapped. A size from the style may be the smallest
    // 32-bit value, whose predecessor needs 64 bits.
    if (!d.hasLeft) d.left = 0;
    if (!d.hasTop) d.top = 0;
    // Sides are inclusive pixel positions: a width of 64 puts the right side at 63.
    if (!d.hasRight) d.right = float(int64_t{d.width} - 1);
    if (!d.hasBottom) d.bottom = float(int64_t{d.height} - 1);
    // A left of 40 with a right of 10 becomes 10 to 40, so the sprite gets its sides in order.
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);

    const int32_t index = Sprite_AddEmpty(name);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) return -1;
    sprite->width = d.width;
    sprite->height = d.height;
    sprite->originX = d.xoffset;
    sprite->originY = d.yoffset;
    // Counts the structs found in "frames", not the length of that array.
    sprite->frameCount = static_cast<int32_t>(d.frames.size());
    sprite->bboxLeft = d.left;
    sprite->bboxTop = d.top;
    sprite->bboxRight = d.right;
    sprite->bboxBottom = d.bottom;
    sprite->playbackSpeed = d.speed;
    sprite->playbackSpeedType = d.speedType;
    sprite->collisionKind = d.rotated ? SPRITE_COLLISION_ROTATED_BOX : SPRITE_COLLISION_BOX;
    sprite->ComputeCullRadius();

    // Steps 2 and 5: the frames' entries, the sprite's own.
    const int32_t count = sprite->frameCount;
    if (count > 0) {
        sprite->frames = static_cast<TexturePageEntry**>(
            MemoryManager_Alloc(sizeof(TexturePageEntry*) * uint64_t(count), __FILE__, __LINE__, true));
        for (int32_t i = 0; i < count; ++i) {
            auto* entry = static_cast<TexturePageEntry*>(
                MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
            ReadFrame(entry, d.frames[size_t(i)], group, d.width, d.height, name);
            sprite->frames[i] = entry;
            // Registered only once ReadFrame has filled all its fields.
            TexturePageEntry_AddOwned(entry);
        }
        // Marks the entries as this sprite's own. Borrows is then false for it, so a copy of the
        // sprite gets its own entries and textures, and merging into it is not refused for a
        // borrowed list.
        sprite->ownsEntries = true;
        sprite->ownEntryCount = count;
    }

    // maskKind is still -1 when the style has no "bbox_kind". The importer also gets LastError, so
    // its message can be read the same way as those from Report.
    Sprite_ImportCollisionMasks(sprite, name, d.masks, d.maskKind, &LastError);
    sprite->SetNineSlice(d.nineSlice != nullptr ? ReadNineSlice(d.nineSlice, name) : nullptr);

    // Either list is enough for a sequence; with neither, none is built here. Messages without
    // timing still get the default key for each frame.
    if (!d.messages.empty() || !d.frameInfo.empty()) {
        std::vector<DefinitionMessage> messages;
        for (ZQObjectBase* m : d.messages) {
            MessageDefinition read = ReadMessage(m, name);
            messages.push_back(DefinitionMessage{read.frame, std::move(read.text), read.hasText});
        }
        std::vector<DefinitionFrameInfo> timing;
        for (ZQObjectBase* info : d.frameInfo) timing.push_back(ReadFrameInfo(info, name));
        // Comes after the sprite's speed, origin, size and frame count are set, because the
        // sequence copies them.
        SpriteDefinition_BuildSequence(sprite, messages, timing);
    }
    return index;
}

// The result is false only for an unknown key at the top of the style. Faults inside a sprite are
// reported but still give true, as does a style that is null or not a struct.
bool TextureGroup_ReadSpriteDefinitions(TextureGroup* group, const RValue* style)
{
    ZQObjectBase* object = style != nullptr ? StructOf(*style) : nullptr;
    if (object == nullptr) return true;
    bool ok = true;
    std::vector<int32_t> added;
    Struct_ForEachMember(object, [&](int32_t slot, const RValue& v) {
        if (slot != KeySlots[K_Sprites]) {
            Report(std::string("unknown texture group style key ") + SlotName(slot));
            ok = false;
            return;
        }
        // The member names at this level are the sprites' names, so none of them can be an unknown
        // key.
        Struct_ForEachMember(StructOf(v), [&](int32_t spriteSlot, const RValue& definition) {
            const char* name = SlotName(spriteSlot);
            if (StructOf(definition) == nullptr) {
                Report("sprite definition for " + Quoted(name) + " must be a struct");
                return;
            }
            const int32_t index = TextureGroup_AddSpriteDefinition(group, name, &definition);
            // Only indices of sprites that were really made are collected; -1 stays out of the
            // group's list.
            if (index >= 0) added.push_back(index);
        });
    });
    if (group != nullptr && !added.empty()) {
        // Appended, so sprites of an earlier "sprites" member stay listed.
        const int32_t old = group->spriteCount;
        auto* list = static_cast<uint32_t*>(MemoryManager_Realloc(
            group->sprites, sizeof(uint32_t) * (uint64_t(old) + added.size()), __FILE__, __LINE__, false));
        // The group takes the list and the new count together, and only if the memory was
        // obtained. Two listed sprites and three new ones fill slots 2 to 4 and make the count 5.
        if (list != nullptr) {
            for (size_t i = 0; i < added.size(); ++i) list[size_t(old) + i] = uint32_t(added[i]);
            group->sprites = list;
            group->spriteCount = old + static_cast<int32_t>(added.size());
        }
    }
    return ok;
}
