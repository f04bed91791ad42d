/*
 * Renders a struct by appending entries to one string, first from its own member map and then from
 * its prototypes. Each value is loaded through Array_LoadElement, so getters run, and is then
 * converted with RValue_ToText. A TextConversionVisit covers the whole walk, and nested struct
 * cells are checked against the visited objects so that a cycle ends in a warning text.
 */
#include "engine/Files/Code/Object/Struct_Text.h"

#include <cstring>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The growable buffer of the value-to-text conversion, freed at scope end.
struct TextScratch {
    char* start = nullptr;
    char* pos = nullptr;
    int32_t capacity = 0;
    ~TextScratch() { MemoryManager_Free(start); }
};

bool IsInternalName(const char* name)
{
    return name[0] == '@' && name[1] == '@';
}

// An accessor is stored as a struct value, so the cell's kind alone can't tell it from a nested
// struct; the object's own kind decides.
bool HoldsAccessorObject(const RValue& cell)
{
    return cell.Kind() == KIND_STRUCT && cell.pObj != nullptr && cell.pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
}

class StructText {
public:
    explicit StructText(ZQObjectBase* self) : self_(self) {}

    void Entry(const char* name, const RValue& cell)
    {
        // The separator goes before an entry, so nothing has to be trimmed at the end: undefined
        // members a and b give "{ a : undefined, b : undefined }".
        if (entries_++ != 0) text_ += ", ";
        text_ += name;
        text_ += " : ";
        Value(cell);
    }

    std::string& Text() { return text_; }

private:
    void Value(const RValue& cell)
    {
        if (cell.Kind() == KIND_UNDEFINED) {
            text_ += "undefined";
            return;
        }
        if (cell.Kind() == KIND_STRUCT && TextConversion_IsVisited(cell.pObj)) {
            text_ += "\"Warning: recursive struct found\"";
            return;
        }
        // Accessor members read through their getters on self.
        ScopedRValue read;
        Array_LoadElement(&read.v, &cell, self_, ARRAY_INDEX_WHOLE_VALUE);
        // Entry has already written the name and the colon, so an unset value leaves them with
        // nothing after.
        if (read.v.Kind() == KIND_UNSET) return;
        TextScratch scratch;
        RValue_ToText(&read.v, &scratch.pos, &scratch.start, &scratch.capacity);
        if (scratch.start != nullptr) text_ += scratch.start;
    }

    ZQObjectBase* self_;
    std::string text_ = "{ ";
    int entries_ = 0;
};

} // namespace

void Struct_ToText(RValue& result, CInstance* self, CInstance* /*other*/, int /*argc*/, RValue* /*args*/)
{
    ZQObjectBase* object = Instance_AsObject(self);
    StructText text(object);
    if (object != nullptr) {
        TextConversionVisit visit(object);
        Struct_ForEachMember(object, [&](int32_t slot, const RValue& cell) {
            if (cell.Kind() == KIND_UNSET || slot == MemberSlot_Hidden) return;
            const char* name = Code_Variable_GetName(slot);
            if (IsInternalName(name)) return;
            text.Entry(name, cell);
        });
        for (ZQObjectBase* p = object->m_Prototype; p != nullptr; p = p->m_Prototype) {
            Struct_ForEachMember(p, [&](int32_t slot, const RValue& cell) {
                // Names aren't compared with those already printed, so an accessor found on two
                // prototypes gives two entries.
                if (!HoldsAccessorObject(cell)) return;
                const char* name = Code_Variable_GetName(slot);
                if (IsInternalName(name)) return;
                text.Entry(name, cell);
            });
        }
    }
    text.Text() += " }";
    // The result is written last: an error raised by a getter leaves it as it came in.
    result.flags = 0;
    RValue_MakeString(&result, text.Text().c_str());
}
