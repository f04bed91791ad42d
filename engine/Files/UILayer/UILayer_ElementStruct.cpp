// UI layer elements as script structs, both ways: the keys of each kind with
// their defaults, the anchor names, and the errors for missing, unknown and
// badly typed keys. An array is read whole before any element joins its
// container, so an error midway leaves the container as it was.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/UILayer_Container.h"

namespace qv::uilayer {

namespace {

// These values are the type half of a packed reference. ReadElement passes one to each reference
// check, and ToStruct passes the same one to AddRef, so both directions of a kind must use the
// same constant.
constexpr int32_t kRefObject = 0x1000000;
constexpr int32_t kRefSprite = 0x1000001;
constexpr int32_t kRefFont = 0x1000006;
constexpr int32_t kRefSequence = 0x1000009;
constexpr int32_t kRefInstance = 0x4000001;

// The position in this table is the Origin value, so the names must stay in the enum's order:
// "MiddleCentre" sits at 4, which is Origin_MiddleCentre. The lookups below use a literal 10, so a
// new name means changing those bounds and kExpected as well.
constexpr const char* kOriginNames[] = {"TopLeft",     "TopCentre",    "TopRight",   "MiddleLeft",   "MiddleCentre",
                                        "MiddleRight", "BottomLeft",   "BottomCentre", "BottomRight", "Custom"};

// The keys read from one struct, for the unknown-member check.
class KeyReader {
public:
    // The struct is borrowed through a raw pointer, so it has to outlive the reader.
    explicit KeyReader(ZQObjectBase* object) : object_(object) {}

    // The member's value when the struct itself has it (marking it read).
    bool Find(const char* key, RValue* out)
    {
        // An absent key comes back as KIND_UNSET, which is what tells it apart from a key that is
        // present with some other value. Absent keys are not recorded, and need not be, since
        // CheckUnknown walks only members the struct has.
        JS_GetOwnProperty(object_, out, key);
        if (out->Kind() == KIND_UNSET) return false;
        read_.emplace_back(key);
        return true;
    }
    // Accepts a key without using its value. It is for keys that ToStruct writes but that mean
    // nothing on input, such as elementId; unmarked, they would make CheckUnknown reject a struct
    // that came straight from ToStruct.
    void Mark(const char* key)
    {
        RValue ignored;
        Find(key, &ignored);
    }
    RValue Required(const char* key)
    {
        RValue v;
        if (!Find(key, &v)) ReportRuntimeError("Required key '%s' missing in flexpanel struct", key);
        return v;
    }
    // The fallback stands in only for an absent key. A key that is present goes through the
    // argument conversion whatever its kind, so a badly typed value is dealt with there and does
    // not quietly become the default.
    int32_t Int(const char* key, int32_t fallback)
    {
        RValue v;
        return Find(key, &v) ? Arg_GetInt32(&v, 0) : fallback;
    }
    float Real(const char* key, float fallback)
    {
        RValue v;
        return Find(key, &v) ? static_cast<float>(Arg_GetReal(&v, 0)) : fallback;
    }
    bool Bool(const char* key, bool fallback)
    {
        RValue v;
        return Find(key, &v) ? Arg_GetBool(&v, 0) : fallback;
    }
    // Every member of the struct itself must have been read.
    void CheckUnknown() const
    {
        // Run this only after the last Find or Mark, since any key looked up later would still
        // count as unknown. It is what catches a misspelt optional key: "spriteOfsetX" leaves the
        // offset at its default during reading and is then reported here by name.
        Struct_ForEachMember(object_, [&](int32_t slot, const RValue&) {
            const char* name = Code_Variable_GetName(slot);
            // A slot with no registered name has nothing to compare or report, so it is passed
            // over.
            if (name == nullptr) return;
            for (const std::string& key : read_)
                if (key == name) return;
            ReportRuntimeError("Unknown property '%s' in flexpanel element data", name);
        });
    }

private:
    ZQObjectBase* object_;
    // Owned strings, not the pointers passed in: the sprite and sequence keys are built as
    // temporaries that die at the end of the statement that reads them, long before CheckUnknown
    // compares names.
    std::vector<std::string> read_;
};

// Reads the seven flex keys shared by all element kinds. The fallbacks repeat the defaults of
// ElementFlexProperties, so a struct with no flex keys gives the same settings as a
// default-constructed one.
ElementFlexProperties ReadFlex(KeyReader& r)
{
    ElementFlexProperties f;
    f.visible = r.Bool("flexVisible", true);
    RValue anchor;
    // Without the key the anchor stays Origin_TopLeft. With it, the name must match the table
    // exactly, case included: "BottomRight" gives 8, while "bottomright" gives -1 and raises the
    // error.
    if (r.Find("flexAnchor", &anchor)) {
        const char* name = Arg_GetString(&anchor, 0);
        const int32_t value = Origin_FromName(name);
        if (value < 0) ReportRuntimeError("Invalid enum constant '%s' in flexpanel struct", name);
        f.anchor = value;
    }
    f.stretchWidth = r.Bool("flexStretchWidth", false);
    f.stretchHeight = r.Bool("flexStretchHeight", false);
    f.tileHorizontal = r.Bool("flexTileHorizontal", false);
    f.tileVertical = r.Bool("flexTileVertical", false);
    f.keepAspect = r.Bool("flexStretchKeepAspect", false);
    return f;
}

void WriteFlex(ZQObjectBase* o, const ElementFlexProperties& f)
{
    o->AddBool("flexVisible", f.visible ? 1 : 0, 0);
    // The anchor is stored as a number but written as its name, the form ReadFlex expects. A value
    // outside 0 to 9 has no name and is reported before a null string could reach AddString.
    const char* anchor = Origin_Name(f.anchor);
    if (anchor == nullptr) ReportRuntimeError("Unrecognised constant value");
    o->AddString("flexAnchor", anchor, 0);
    o->AddBool("flexStretchWidth", f.stretchWidth ? 1 : 0, 0);
    o->AddBool("flexStretchHeight", f.stretchHeight ? 1 : 0, 0);
    o->AddBool("flexTileHorizontal", f.tileHorizontal ? 1 : 0, 0);
    o->AddBool("flexTileVertical", f.tileVertical ? 1 : 0, 0);
    o->AddBool("flexStretchKeepAspect", f.keepAspect ? 1 : 0, 0);
}

bool SpriteIndexValid(int32_t index)
{
    return Sprite_Exists(index);
}

// Sequences are checked against the manager's count, where sprites, objects and fonts are checked
// through an exists callback.
int32_t SequenceIndexChecked(const RValue& v)
{
    return Arg_GetRefIndex(&v, 0, kRefSequence, CSequenceManager::SequenceCount(), nullptr, false, false);
}

bool ObjectValid(int32_t index)
{
    return Object_Exists(index);
}

bool FontValid(int32_t index)
{
    return Font_Exists(index);
}

ZQObjectBase* NewStruct(RValue* out)
{
    // The out value is treated as raw storage: it is set to undefined without releasing anything,
    // so a value it already held would be lost. It also means the caller is left with undefined,
    // not garbage, when the allocation fails and null is returned.
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    // The object goes into the value first because the struct set-up works on the value, not on
    // the object pointer.
    out->InitObject(object);
    ZQObjectBase_InitAsStruct(out);
    return object;
}

// A plain copy of a struct's own members in a new struct.
ZQObjectBase* CopyMembers(ZQObjectBase* source, RValue* holder)
{
    ZQObjectBase* copy = NewStruct(holder);
    // A null source still yields a new, empty struct. Null comes back only when the allocation
    // failed.
    if (copy == nullptr || source == nullptr) return copy;
    // The copy goes one level deep: members are set under the same slots, and nested structs or
    // arrays are not walked.
    Struct_ForEachMember(source, [&](int32_t slot, const RValue& value) { copy->SetSlotValue(slot, &value, 0); });
    return copy;
}

// Packs the type into the high 32 bits and the index into the low 32. Sprite 5 becomes
// 0x0100000100000005. The index is cast to unsigned first because a negative one, such as the -1
// of an instance not yet created, would otherwise sign-extend and overwrite the type half with
// ones.
void AddRef(ZQObjectBase* o, const char* key, int32_t type, int32_t index)
{
    o->AddRef(key, (static_cast<int64_t>(type) << 32) | static_cast<uint32_t>(index), 0);
}

// Builds one element from its struct. The type picks the branch, each branch reads its keys into a
// record and constructs the element, and the unknown-key check comes last. A missing or invalid
// key is therefore reported ahead of an unknown one. Nothing is placed on a layer here; that waits
// for CreateElement.
std::unique_ptr<UILayerElement> ReadElement(ZQObjectBase* object)
{
    KeyReader r(object);
    const RValue typeValue = r.Required("type");
    const std::string type = Arg_GetString(&typeValue, 0);
    std::unique_ptr<UILayerElement> element;
    if (type == "Instance") {
        const ElementFlexProperties flex = ReadFlex(r);
        const int32_t order = r.Int("elementOrder", 0);
        InstanceRecord rec;
        ScopedRValue varsHolder; // keeps the copy reachable until the element holds it
        const RValue objectValue = r.Required("instanceObjectIndex");
        rec.objectIndex = Arg_GetRefChecked(&objectValue, 0, kRefObject, ObjectValid, false, false);
        // An instance id given by the caller is accepted but ignored: the live id starts at -1 for
        // the new element.
        r.Mark("instanceId");
        RValue vars;
        // A value that is not a struct is marked as read and then skipped, leaving variables null.
        // ToStruct then falls back to the pre-creation code, which is -1 for a record read here,
        // and so writes an empty struct.
        if (r.Find("instanceVariables", &vars) && vars.Kind() == KIND_STRUCT && vars.pObj != nullptr) {
            // The members are copied so that variables later added to or replaced in the caller's
            // struct do not reach the element's record.
            rec.variables = CopyMembers(vars.pObj, &varsHolder.v);
        }
        r.Mark("elementId");
        rec.xOffset = r.Real("instanceOffsetX", 0);
        rec.yOffset = r.Real("instanceOffsetY", 0);
        rec.xScale = r.Real("instanceScaleX", 1);
        rec.yScale = r.Real("instanceScaleY", 1);
        rec.imageSpeed = r.Real("instanceImageSpeed", 1);
        rec.imageIndex = r.Real("instanceImageIndex", 1);
        rec.colour = static_cast<uint32_t>(r.Int("instanceColour", 0));
        rec.angle = r.Real("instanceAngle", 0);
        // The element keeps the copy alive from here on.
        element = std::make_unique<UILayerInstance>(order, rec, flex);
    } else if (type == "Sequence" || type == "Sprite") {
        // Both graphic kinds share one record and one set of key suffixes, so the prefix alone
        // turns "OffsetX" into "spriteOffsetX" or "sequenceOffsetX". A key added here applies to
        // both kinds and needs writing in both ToStruct methods.
        const bool sprite = type == "Sprite";
        const std::string p = sprite ? "sprite" : "sequence";
        auto key = [&](const char* suffix) { return p + suffix; };
        const ElementFlexProperties flex = ReadFlex(r);
        const int32_t order = r.Int("elementOrder", 0);
        GraphicRecord rec;
        const RValue indexValue = r.Required(key("Index").c_str());
        rec.index = sprite ? Arg_GetRefChecked(&indexValue, 0, kRefSprite, SpriteIndexValid, false, false)
                           : SequenceIndexChecked(indexValue);
        rec.xOffset = r.Real(key("OffsetX").c_str(), 0);
        rec.yOffset = r.Real(key("OffsetY").c_str(), 0);
        rec.xScale = r.Real(key("ScaleX").c_str(), 1);
        rec.yScale = r.Real(key("ScaleY").c_str(), 1);
        // The default differs by kind: a sprite without a colour gets -1, stored as 0xFFFFFFFF,
        // while a sequence gets 0.
        rec.colour = static_cast<uint32_t>(r.Int(key("Colour").c_str(), sprite ? -1 : 0));
        rec.imageSpeed = r.Real(key("ImageSpeed").c_str(), 1);
        rec.speedType = r.Int(key("SpeedType").c_str(), 0);
        // The one field whose key does not follow the shared suffix pattern, so both names are
        // spelt out.
        rec.position = r.Real(sprite ? "spriteImageIndex" : "sequenceHeadPosition", 0);
        rec.angle = r.Real(key("Angle").c_str(), 0);
        r.Mark("elementId");
        if (sprite) element = std::make_unique<UILayerSpriteGraphic>(order, rec, flex);
        else element = std::make_unique<UILayerSequenceGraphic>(order, rec, flex);
    } else if (type == "Text") {
        const ElementFlexProperties flex = ReadFlex(r);
        const int32_t order = r.Int("elementOrder", 0);
        TextRecord rec;
        const RValue fontValue = r.Required("textFontIndex");
        rec.font = Arg_GetRefChecked(&fontValue, 0, kRefFont, FontValid, false, false);
        rec.xOffset = r.Real("textOffsetX", 0);
        rec.yOffset = r.Real("textOffsetY", 0);
        rec.xScale = r.Real("textScaleX", 1);
        rec.yScale = r.Real("textScaleY", 1);
        rec.angle = r.Real("textAngle", 0);
        rec.colour = static_cast<uint32_t>(r.Int("textColour", 0));
        rec.xOrigin = r.Real("textOriginX", 0);
        rec.yOrigin = r.Real("textOriginY", 0);
        rec.origin = r.Int("textOrigin", 0);
        const RValue textValue = r.Required("textText");
        rec.text = Arg_GetString(&textValue, 0);
        rec.alignment = r.Int("textAlignment", 0);
        rec.characterSpacing = r.Real("textCharacterSpacing", 0);
        rec.lineSpacing = r.Real("textLineSpacing", 0);
        rec.paragraphSpacing = r.Real("textParagraphSpacing", 0);
        rec.frameWidth = r.Real("textFrameWidth", 0);
        rec.frameHeight = r.Real("textFrameHeight", 0);
        rec.wrap = r.Bool("textWrap", false);
        // Read as a number but kept as a flag: 0 is false, and 1 or 2 both become true. ToStruct
        // writes it back as a boolean, so the original number is not preserved.
        rec.wrapMode = r.Int("textWrapMode", 0) != 0;
        r.Mark("elementId");
        element = std::make_unique<UILayerTextItem>(order, std::move(rec), flex);
    } else {
        ReportRuntimeError("Unknown layer element type '%s' in flexpanel element data", type.c_str());
        return nullptr;
    }
    // Every branch must have found or marked all the keys its ToStruct writes by this point, or an
    // element's own output could not be read back.
    r.CheckUnknown();
    return element;
}

} // namespace

// Returns the table position, which is also the Origin value. Null and unknown names both give -1,
// which ReadFlex turns into a script error.
int32_t Origin_FromName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < 10; ++i)
        if (std::strcmp(kOriginNames[i], name) == 0) return i;
    return -1;
}

const char* Origin_Name(int32_t value)
{
    return value >= 0 && value < 10 ? kOriginNames[value] : nullptr;
}

bool Origin_TableInStartState(std::string& difference)
{
    static const char* const kExpected[] = {"TopLeft",    "TopCentre",  "TopRight",     "MiddleLeft",  "MiddleCentre",
                                            "MiddleRight", "BottomLeft", "BottomCentre", "BottomRight", "Custom"};
    for (int32_t i = 0; i < 10; ++i) {
        // Checks both directions, value to name and name to value, against a separate copy of the
        // list. The first mismatch is appended to difference, keeping any text already there, and
        // ends the check.
        if (std::strcmp(Origin_Name(i), kExpected[i]) != 0 || Origin_FromName(kExpected[i]) != i) {
            difference += std::string("anchor ") + std::to_string(i) + " is named " + Origin_Name(i);
            return false;
        }
    }
    return true;
}

// Appends the array's elements to the container in array order; elementOrder is stored but does
// not sort them here. Null, or a value that is not an array, adds nothing and raises no error.
// With a struct, a number and a struct in the array, two elements are added.
void UILayerContainer::ReadElementArray(const RValue* array)
{
    if (array == nullptr || array->Kind() != KIND_ARRAY || array->pArray == nullptr) return;
    std::vector<std::unique_ptr<UILayerElement>> read;
    const int32_t count = array->pArray->length;
    for (int32_t i = 0; i < count; ++i) {
        const RValue& entry = array->pArray->elements[i];
        // The callers pass structs; anything else is no element.
        if (entry.Kind() != KIND_STRUCT || entry.pObj == nullptr) continue;
        std::unique_ptr<UILayerElement> element = ReadElement(entry.pObj);
        if (element != nullptr) read.push_back(std::move(element));
    }
    // Runs only once every entry has been read, and moves ownership into the container after
    // whatever it already holds.
    for (auto& element : read) m_elements.push_back(std::move(element));
}

UILayerInstance::UILayerInstance(int32_t order, const InstanceRecord& record, const ElementFlexProperties& flex)
    : UILayerElement(order, flex), m_record(record)
{
    // Kept apart from m_order because SetOrder changes only that one; ToStruct goes on reporting
    // the order the element was authored with.
    m_recordOrder = order;
    // From here the object container keeps the variables struct alive. The caller must hold it
    // reachable until this call, as ReadElement does with its scoped holder. Records without a
    // variables struct register nothing.
    if (m_record.variables != nullptr) ObjectContainer_Add(m_record.variables);
}

void UILayerInstance::ToStruct(RValue* out) const
{
    ZQObjectBase* o = NewStruct(out);
    if (o == nullptr) return;
    o->AddString("type", "Instance", 0);
    WriteFlex(o, m_flex);
    o->AddReal("elementOrder", m_recordOrder, 0);
    AddRef(o, "instanceObjectIndex", kRefObject, m_record.objectIndex);
    ScopedRValue vars;
    // Variables from a script struct are copied again, so editing the returned struct's members
    // leaves the record alone. Without them, the pre-creation code runs on an empty struct each
    // time this is called, which means script code can run inside ToStruct.
    if (m_record.variables != nullptr) CopyMembers(m_record.variables, &vars.v);
    else UILayerInstance_PreCreationVariables(m_record.preCreationCode, &vars.v);
    o->AddValue("instanceVariables", &vars.v, 0);
    o->AddReal("instanceOffsetX", m_record.xOffset, 0);
    o->AddReal("instanceOffsetY", m_record.yOffset, 0);
    o->AddReal("instanceScaleX", m_record.xScale, 0);
    o->AddReal("instanceScaleY", m_record.yScale, 0);
    o->AddReal("instanceImageSpeed", m_record.imageSpeed, 0);
    o->AddReal("instanceImageIndex", m_record.imageIndex, 0);
    o->AddReal("instanceColour", m_record.colour, 0);
    o->AddReal("instanceAngle", m_record.angle, 0);
    // Shows the instance that exists now, not the instanceId stored in the record. It is -1 until
    // there is one.
    AddRef(o, "instanceId", kRefInstance, m_liveInstanceId);
    o->AddReal("elementId", m_elementId, 0);
}

// The keys match those ReadElement builds from the "sequence" prefix, so the result can be passed
// back in to make an equal element. Only elementId, the current layer element's id, is ignored on
// the way back.
void UILayerSequenceGraphic::ToStruct(RValue* out) const
{
    ZQObjectBase* o = NewStruct(out);
    if (o == nullptr) return;
    o->AddString("type", "Sequence", 0);
    o->AddReal("elementId", m_elementId, 0);
    WriteFlex(o, m_flex);
    o->AddReal("elementOrder", m_recordOrder, 0);
    AddRef(o, "sequenceIndex", kRefSequence, m_record.index);
    o->AddReal("sequenceOffsetX", m_record.xOffset, 0);
    o->AddReal("sequenceOffsetY", m_record.yOffset, 0);
    o->AddReal("sequenceScaleX", m_record.xScale, 0);
    o->AddReal("sequenceScaleY", m_record.yScale, 0);
    o->AddReal("sequenceColour", m_record.colour, 0);
    o->AddReal("sequenceImageSpeed", m_record.imageSpeed, 0);
    o->AddReal("sequenceSpeedType", m_record.speedType, 0);
    o->AddReal("sequenceHeadPosition", m_record.position, 0);
    o->AddReal("sequenceAngle", m_record.angle, 0);
}

void UILayerSpriteGraphic::ToStruct(RValue* out) const
{
    ZQObjectBase* o = NewStruct(out);
    if (o == nullptr) return;
    o->AddString("type", "Sprite", 0);
    WriteFlex(o, m_flex);
    o->AddReal("elementOrder", m_recordOrder, 0);
    AddRef(o, "spriteIndex", kRefSprite, m_record.index);
    o->AddReal("spriteOffsetX", m_record.xOffset, 0);
    o->AddReal("spriteOffsetY", m_record.yOffset, 0);
    o->AddReal("spriteScaleX", m_record.xScale, 0);
    o->AddReal("spriteScaleY", m_record.yScale, 0);
    // Written as a signed number so that the default survives a round trip: 0xFFFFFFFF goes out as
    // -1, the same value ReadElement falls back to, not as 4294967295.
    o->AddReal("spriteColour", static_cast<int32_t>(m_record.colour), 0);
    o->AddReal("spriteImageSpeed", m_record.imageSpeed, 0);
    o->AddReal("spriteSpeedType", m_record.speedType, 0);
    o->AddReal("spriteImageIndex", m_record.position, 0);
    o->AddReal("spriteAngle", m_record.angle, 0);
    o->AddReal("elementId", m_elementId, 0);
}

// Offsets come from the record, so any ShiftOffsets call made since the element was built shows in
// the struct; the same holds for sprites.
void UILayerTextItem::ToStruct(RValue* out) const
{
    ZQObjectBase* o = NewStruct(out);
    if (o == nullptr) return;
    o->AddString("type", "Text", 0);
    o->AddReal("elementId", m_elementId, 0);
    o->AddReal("elementOrder", m_recordOrder, 0);
    WriteFlex(o, m_flex);
    AddRef(o, "textFontIndex", kRefFont, m_record.font);
    o->AddReal("textOffsetX", m_record.xOffset, 0);
    o->AddReal("textOffsetY", m_record.yOffset, 0);
    o->AddReal("textScaleX", m_record.xScale, 0);
    o->AddReal("textScaleY", m_record.yScale, 0);
    o->AddReal("textAngle", m_record.angle, 0);
    o->AddReal("textColour", m_record.colour, 0);
    o->AddReal("textOriginX", m_record.xOrigin, 0);
    o->AddReal("textOriginY", m_record.yOrigin, 0);
    o->AddReal("textOrigin", m_record.origin, 0);
    o->AddString("textText", m_record.text.c_str(), 0);
    o->AddReal("textAlignment", m_record.alignment, 0);
    o->AddReal("textCharacterSpacing", m_record.characterSpacing, 0);
    o->AddReal("textLineSpacing", m_record.lineSpacing, 0);
    o->AddReal("textParagraphSpacing", m_record.paragraphSpacing, 0);
    o->AddReal("textFrameWidth", m_record.frameWidth, 0);
    o->AddReal("textFrameHeight", m_record.frameHeight, 0);
    o->AddBool("textWrap", m_record.wrap ? 1 : 0, 0);
    o->AddBool("textWrapMode", m_record.wrapMode ? 1 : 0, 0);
}

} // namespace qv::uilayer
