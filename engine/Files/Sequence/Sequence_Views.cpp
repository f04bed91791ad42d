// Helpers shared by the native views of sequence objects.

#include "engine/Files/Sequence/Sequence_Views.h"

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/ArrayResults.h"

// Gives native sequence objects their script members and converts the values their accessors
// exchange. Setup looks up the class's member table by name and passes it on with the prototype
// slot, which objects of one class share. The remaining helpers check indices, struct kinds and
// arrays, and narrow numbers to the integer widths the fields hold.
void SequenceView_Setup(ZQObjectBase* object, ZQObjectBase** prototype, const char* className,
                        const char* prototypeName)
{
    int32_t count = 0;
    const NativeClassMember* members = SequenceView_Members(className, &count);
    ZQObjectBase::SetupNativeClass(object, prototype, className, prototypeName, members, count);
}

void SequenceView_Attach(ZQObjectBase* object, SequenceViewClass& view)
{
    SequenceView_Setup(object, &view.prototype, view.className, view.prototypeName);
}

const NativeClassMember* SequenceView_Members(const char* className, int32_t* count)
{
    *count = 0;
    // The families are asked in turn and the first match wins; count stays 0 when none knows the
    // name.
    if (const NativeClassMember* members = SequenceTrackViews_Members(className, count)) return members;
    if (const NativeClassMember* members = SequenceKeyViews_Members(className, count)) return members;
    return SequenceNodeViews_Members(className, count);
}

int32_t SequenceView_IndexOf(const RValue* value)
{
    return RValue_ToInt32(value);
}

void SequenceView_IndexRefused()
{
    ReportRuntimeError("trying to index a property which is not an array");
}

ZQObjectBase* SequenceView_StructOfKind(const RValue* value, int32_t kind)
{
    // The kind is tested before the pointer is read, because pObj only has meaning for a struct
    // value.
    if (value->Kind() != KIND_STRUCT || value->pObj == nullptr) return nullptr;
    return value->pObj->m_Kind == kind ? value->pObj : nullptr;
}

double SequenceView_Real(const RValue* value)
{
    return value->Kind() == KIND_NUMBER ? value->val : RValue_ToReal(value);
}

void SequenceView_ObjectOrMinusOne(RValue& result, ZQObjectBase* object)
{
    if (object != nullptr) {
        result.InitObject(object);
    } else {
        result.InitReal(-1.0);
    }
}

void SequenceView_ReadObjects(RValue& result, ZQObjectBase* const* items, int32_t count, int32_t index)
{
    // Must come before the range check, since the no-index marker is itself negative and would be
    // reported as out of range.
    if (index == SequenceView_NoIndex) {
        CreateArrayOfObjects(&result, count, items);
        return;
    }
    if (index < 0 || index >= count) {
        ReportRuntimeError("trying to access index %d from an array with %d elements", index, count);
    }
    result.InitObject(items[index]);
}

uint32_t SequenceView_Word32(const RValue* value)
{
    // Going through 64 bits keeps colours above the int32 range: 4278190335 stays 0xFF0000FF.
    return static_cast<uint32_t>(static_cast<uint64_t>(RValue_ToInt64(value)));
}

int32_t SequenceView_Scale255(double value)
{
    const double scaled = std::trunc(value * 255.0);
    // NaN fails both comparisons below and would reach the cast, where its result is undefined.
    // Ordinary values are not limited to a byte: 0.5 gives 127, 2.0 gives 510.
    if (std::isnan(scaled)) return 0;
    if (scaled <= -2147483648.0) return INT32_MIN;
    if (scaled >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(scaled);
}

bool SequenceView_ArrayElements(const RValue* value, const char* invalidMessage, const RValue** elements,
                                int32_t* count)
{
    if (value->Kind() != KIND_ARRAY || value->pArray == nullptr) return false;
    const RValueArray* array = value->pArray;
    // An empty array passes and returns true with count 0, unlike a value that is no array. The
    // elements handed out still belong to the array.
    if (array->length > 0 && array->elements == nullptr) ReportRuntimeErrorText(invalidMessage);
    *elements = array->elements;
    *count = array->length > 0 ? array->length : 0;
    return true;
}
