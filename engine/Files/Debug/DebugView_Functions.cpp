// ref_create and the dbg_* built-ins: argument checks and defaults, hidden
// variables for button callbacks, and the calls into the views' model.

#include "engine/Files/Debug/DebugView_Functions.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugView_Model.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Font/Font_FreeType.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Object/Instance_Iterator.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

// Type codes as they appear in the upper 32 bits of a KIND_REF value. They are compared with what
// DbgRefCode extracts, so they must keep the exact values the rest of the engine writes there.
constexpr int32_t REFTYPE_OBJECT = 0x1000000;
constexpr int32_t REFTYPE_SCRIPT = 0x1000005;

constexpr double SliderDefaultMinimum = DBL_MIN;
constexpr double SliderDefaultMaximum = DBL_MAX;
// The double default maximum has no 32-bit form: the largest int stands in.
constexpr int32_t SliderIntDefaultMaximum = INT32_MAX;
constexpr int32_t ButtonDefaultWidth = 150;
constexpr int32_t ButtonDefaultHeight = 25;
constexpr int32_t FontDefaultSize = 8;
constexpr uint32_t SpriteButtonDefaultBackground = 0xFF000000u;
// Both "any gamepad" and "no gamepad chosen" read -1 in the settings; the
// built-in tells them apart.
constexpr int32_t GamepadInputAny = -3;

// Numbers the hidden variables "@@DbgRef%d@@" of dbg_button and
// dbg_sprite_button.
int32_t DbgCallbackCounter = 0;

// The arguments with every missing one undefined, so optional ones can be
// read by position; the values are borrowed, never freed here.
class DbgArgs {
public:
    // Copies the argument values member by member and pads them with undefined ones, so any
    // position up to argc + 11 can be read without a bounds test. The copies take no share in
    // strings or arrays, hence the caller's arguments must outlive this object.
    DbgArgs(int argc, const RValue* args) : count_(argc)
    {
        // A negative argc counts as zero; cast to size_t unchanged it would become a huge size.
        const int n = argc > 0 ? argc : 0;
        values_.resize(static_cast<size_t>(n) + Spare);
        for (int i = 0; i < n; ++i) values_[static_cast<size_t>(i)] = args[i];
        for (size_t i = static_cast<size_t>(n); i < values_.size(); ++i) {
            values_[i].flags = 0;
            values_[i].kind = KIND_UNDEFINED;
            values_[i].v64 = 0;
        }
    }
    // Conversion helpers must be given this padded copy and not the raw args: they index by
    // position, and the raw array ends at argc.
    const RValue* data() const { return values_.data(); }
    const RValue& operator[](int i) const { return values_[static_cast<size_t>(i)]; }
    // Given and not undefined: a missing and an undefined argument both take
    // the default.
    bool Given(int i) const { return i < count_ && values_[static_cast<size_t>(i)].Kind() != KIND_UNDEFINED; }
    int count() const { return count_; }

    // There is no fallback here, unlike in the three readers below. For an optional text the
    // caller tests Given first, as DbgLabel does.
    std::string String(int i) const { return Arg_GetString(data(), i); }
    // The fallback is returned as it is and never passes through the conversion, so it may be a
    // marker such as -1 that the view builders interpret.
    double Real(int i, double fallback) const { return Given(i) ? Arg_GetReal(data(), i) : fallback; }
    int32_t Int(int i, int32_t fallback) const { return Given(i) ? Arg_GetInt32(data(), i) : fallback; }
    bool Bool(int i, bool fallback) const { return Given(i) ? Arg_GetBool(data(), i) : fallback; }

private:
    // Must exceed the highest position a built-in reads. The largest is 10, the tint of
    // dbg_sprite_button, which stays within the vector even when argc is 0.
    static constexpr size_t Spare = 12;
    // The real argument count, without the padding, which is how Given tells a passed argument
    // from a spare slot.
    int count_;
    std::vector<RValue> values_;
};

// A reference packs its type code into the high half of v64 and its index into the low half, read
// elsewhere as v32. For example 0x0100000500000007 gives code 0x1000005, a script, with index 7.
// The shift is done unsigned so the sign bit does not smear. The value is meaningless for other
// kinds, so check for KIND_REF first.
int32_t DbgRefCode(const RValue& v) { return static_cast<int32_t>(static_cast<uint64_t>(v.v64) >> 32); }
bool IsDbgRef(const RValue& v) { return v.Kind() == KIND_REF && DbgRefCode(v) == REFTYPE_DBGREF; }

// A debug reference argument: its index, checked against the table's
// capacity as handles are (a builder refuses an index past the used part).
int32_t DbgRefArg(const DbgArgs& a, int i)
{
    return Arg_GetRefIndex(a.data(), i, REFTYPE_DBGREF, DebugVariableRef_Capacity(), nullptr, false, false);
}

// A reference ref_create builds on: it must name a reference that exists.
int32_t DbgExistingRefArg(const DbgArgs& a, int i)
{
    return Arg_GetRefIndex(a.data(), i, REFTYPE_DBGREF, DebugVariableRef_Count(), nullptr, false, false);
}

// The handles of an array argument that name references; other elements
// are skipped.
std::vector<int32_t> DbgRefsOfArray(const RValue& v)
{
    // Order and duplicates are kept, so an array naming one reference twice yields two controls.
    // With [ref 3, 5, ref 9] the result is {3, 9}, or {3} if the table has nothing at 9. A null
    // array gives an empty list, not an error.
    std::vector<int32_t> out;
    if (v.pArray == nullptr) return out;
    for (int32_t i = 0; i < v.pArray->length; ++i) {
        const RValue& e = v.pArray->elements[i];
        if (IsDbgRef(e) && DebugVariableRef_Get(e.v32) != nullptr) out.push_back(e.v32);
    }
    return out;
}

// The reference indices argument i stands for: each valid one of an array,
// or the one handle.
std::vector<int32_t> DbgRefsOf(const DbgArgs& a, int i)
{
    // The two forms treat bad input differently: an unsuitable array element is dropped silently,
    // while a single handle goes through the argument check of DbgRefArg.
    if (a[i].Kind() == KIND_ARRAY) return DbgRefsOfArray(a[i]);
    return {DbgRefArg(a, i)};
}

// Turns the result into a raw pointer value, the form in which scripts hold views, sections and
// controls and hand them back to the list built-ins.
void DbgSetPointer(RValue& result, const void* pointer)
{
    // Has to come before the fields are overwritten, because releasing the old content depends on
    // the old kind and pointer.
    result.FreeCounted();
    result.flags = 0;
    result.kind = KIND_PTR;
    result.ptr = const_cast<void*>(pointer);
}

void DbgSetNullPointer(RValue& result) { DbgSetPointer(result, nullptr); }

// A label argument: the text when given, else null (the reference's name).
struct DbgLabel {
    DbgLabel(const DbgArgs& a, int i)
    {
        if (a.Given(i)) {
            text = a.String(i);
            given = true;
        }
    }
    const char* get() const { return given ? text.c_str() : nullptr; }
    std::string text;
    bool given = false;
};

// Makes one control per reference index; the result is the last one made.
template <typename Make>
void DbgForEachRef(RValue& result, const std::vector<int32_t>& refs, Make make)
{
    // A null from make does not displace an earlier success: results A, null, B return B, and A,
    // null return A. With no references, or none that succeed, the script receives a null pointer.
    const void* last = nullptr;
    for (int32_t r : refs) {
        if (const void* made = make(r)) last = made;
    }
    DbgSetPointer(result, last);
}

// ---- ref_create -----------------------------------------------------------------------------

void DbgCreateRelativeRef(RValue& result, const DbgArgs& a)
{
    const int32_t base = DbgExistingRefArg(a, 0);
    // Passing the index check is not enough, since the entry itself is looked up here and again
    // for the index reference below. The builders further down are reached only with entries that
    // were found.
    if (DebugVariableRef_Get(base) == nullptr) return;
    const RValue& second = a[1];
    int32_t made = -1;
    if (!a.Given(1)) {
        made = Debug_CreateElementRef(base, DebugRef_WholeValue);
    } else if (second.Kind() == KIND_REF) {
        if (DbgRefCode(second) != REFTYPE_DBGREF) {
            ReportRuntimeError("argument 1 invalid handle, expecting dbgref got %s", RefType_GetName(DbgRefCode(second)));
            return;
        }
        const int32_t indexRef = DbgExistingRefArg(a, 1);
        if (DebugVariableRef_Get(indexRef) == nullptr) return;
        // The index is itself a reference, so it names where an index is held and not a fixed
        // number.
        made = Debug_CreateIndexedRef(base, indexRef);
    } else if (second.Kind() == KIND_STRING) {
        // A member name not known yet is registered and gets a slot. The optional third argument
        // then selects an element within that member; without it the reference covers the whole
        // member.
        const int32_t slot = Code_Variable_FindOrAdd(a.String(1).c_str());
        made = Debug_CreateMemberRef(base, slot, a.Int(2, DebugRef_WholeValue));
    } else if (second.Kind() == KIND_ARRAY || second.Kind() == KIND_STRUCT || second.Kind() == KIND_PTR) {
        ReportRuntimeError("argument 1 invalid handle, expecting dbgref got %s", RValue_KindName(&second));
        return;
    } else if (a.Given(2)) {
        // With two numbers the second is the index and the first is merely checked to be a number:
        // ref_create(r, 0, 3) refers to element 3, just as ref_create(r, 3) does. A negative
        // second number selects the whole value.
        Arg_GetReal(a.data(), 1);
        const int32_t index = Arg_GetInt32(a.data(), 2);
        made = Debug_CreateElementRef(base, index < 0 ? DebugRef_WholeValue : index);
    } else {
        made = Debug_CreateElementRef(base, Arg_GetInt32(a.data(), 1));
    }
    // The old result is released only now, after the checks have passed, and then replaced by the
    // handle.
    result.FreeCounted();
    DebugVariableRef_MakeHandle(&result, made);
}

// Two forms share this entry point. A debug reference as first argument is extended by
// DbgCreateRelativeRef; otherwise the first argument names a struct or instance, the second a
// variable by name or slot, and the optional third an index, fixed or read through another
// reference.
void F_RefCreate(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    const RValue& first = a[0];
    if (IsDbgRef(first)) {
        DbgCreateRelativeRef(result, a);
        return;
    }
    // Instance and object references go on to the instance lookup below. Other reference types are
    // refused here, since their index would otherwise be taken for an instance id.
    if (first.Kind() == KIND_REF && DbgRefCode(first) != REFTYPE_INSTANCE && DbgRefCode(first) != REFTYPE_OBJECT) {
        ReportRuntimeError("argument 0 invalid handle, expecting dbgref got %s", RefType_GetName(DbgRefCode(first)));
        return;
    }
    ZQObjectBase* target = nullptr;
    if (first.Kind() == KIND_STRUCT) {
        target = first.pObj;
    } else if (a.Given(0)) {
        // The iterator is never advanced, so an argument that matches several instances produces a
        // reference to the first one it finds.
        InstanceIterator it;
        it.Init(Arg_GetInt32(a.data(), 0), self, other, false);
        target = Instance_AsObject(it.Current());
    }
    std::string name;
    int32_t slot = -1;
    if (a[1].Kind() == KIND_STRING) {
        name = a.String(1);
        // Creates the variable name if needed, so a reference may be made before the script first
        // assigns the variable.
        slot = Code_Variable_FindOrAdd(name.c_str());
    } else {
        slot = Arg_GetInt32(a.data(), 1);
        // A slot that names no variable would read and write whatever
        // happens to live there.
        if (!Code_Variable_IsNamed(slot)) {
            ReportRuntimeError("argument 1 is no variable id (%d)", slot);
            return;
        }
        name = Code_Variable_GetName(slot);
    }
    // Tested after the second argument, so a bad variable id is reported in preference to a
    // missing target. An undefined first argument also ends up here.
    if (target == nullptr) {
        ReportRuntimeError("Unable to create a ref");
        return;
    }
    int32_t made = -1;
    // A reference as third argument makes the index follow a variable, and it must itself be an
    // existing debug reference. A number fixes the index once.
    if (a.Given(2) && a[2].Kind() == KIND_REF) {
        const int32_t indexRef = DbgExistingRefArg(a, 2);
        if (DebugVariableRef_Get(indexRef) == nullptr) return;
        made = Debug_CreateVariableRefIndexed(name.c_str(), target, slot, indexRef);
    } else {
        made = Debug_CreateVariableRef(name.c_str(), target, slot, a.Int(2, DebugRef_WholeValue));
    }
    result.FreeCounted();
    DebugVariableRef_MakeHandle(&result, made);
}

// ---- views and sections -------------------------------------------------------------------

void F_DbgView(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    // The arguments are read into locals one by one because C++ leaves the evaluation order of
    // call arguments open; this way they are converted from left to right. Position defaults of -1
    // are passed on unchanged for the model to interpret.
    const std::string name = a.String(0);
    const bool visible = a.Bool(1, false);
    const int32_t x = a.Int(2, -1);
    const int32_t y = a.Int(3, -1);
    const int32_t width = a.Int(4, 500);
    const int32_t height = a.Int(5, 400);
    DbgSetPointer(result, DebugView_AddView(name.c_str(), visible, x, y, width, height));
}

void F_DbgSection(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    const std::string name = a.String(0);
    DbgSetPointer(result, DebugView_AddSection(name.c_str(), a.Bool(1, true)));
}

void F_DbgSameLine(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DbgSetPointer(result, DebugView_AddSameLine());
}

// ---- value controls ---------------------------------------------------------------------------

void F_DbgSlider(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    // Set first so that the result is a defined null pointer before any argument is converted.
    // DbgForEachRef replaces it at the end.
    DbgSetNullPointer(result);
    const std::vector<int32_t> refs = DbgRefsOf(a, 0);
    const double minimum = a.Real(1, SliderDefaultMinimum);
    const double maximum = a.Real(2, SliderDefaultMaximum);
    const DbgLabel label(a, 3);
    // A step of -1 is handed on when the script gives none.
    const double step = a.Real(4, -1.0);
    DbgForEachRef(result, refs,
               [&](int32_t r) { return DebugView_AddSlider(label.get(), r, minimum, maximum, step); });
}

void F_DbgSliderInt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    DbgSetNullPointer(result);
    const std::vector<int32_t> refs = DbgRefsOf(a, 0);
    const int32_t minimum = a.Int(1, 0);
    const int32_t maximum = a.Int(2, SliderIntDefaultMaximum);
    const DbgLabel label(a, 3);
    // As with dbg_slider, -1 is what the model receives for a missing step. The minimum defaults
    // to 0, so a call without limits covers 0 to 2147483647.
    const int32_t step = a.Int(4, -1);
    DbgForEachRef(result, refs,
               [&](int32_t r) { return DebugView_AddSliderInt(label.get(), r, minimum, maximum, step); });
}

// Shared body of the controls that take just references and a label. The builder is a template
// argument, so its type is checked at compile time, and T has to match its return type exactly.
template <typename T, T* (*Build)(const char*, int32_t)>
void DbgLabelledControl(RValue& result, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    DbgSetNullPointer(result);
    const std::vector<int32_t> refs = DbgRefsOf(a, 0);
    const DbgLabel label(a, 1);
    DbgForEachRef(result, refs, [&](int32_t r) { return Build(label.get(), r); });
}

void F_DbgCheckbox(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DbgLabelledControl<DBGCheckBox, DebugView_AddCheckBox>(result, argc, args);
}

void F_DbgColour(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DbgLabelledControl<DBGColour, DebugView_AddColour>(result, argc, args);
}

void F_DbgWatch(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    DbgLabelledControl<DBGWatch, DebugView_AddWatch>(result, argc, args);
}

void F_DbgTextInput(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    DbgSetNullPointer(result);
    const std::vector<int32_t> refs = DbgRefsOf(a, 0);
    const DbgLabel label(a, 1);
    // The type text lives in this local until the loop is done, which keeps the c_str() passed to
    // the builder valid. It defaults to "s".
    const std::string type = a.Given(2) ? a.String(2) : std::string("s");
    DbgForEachRef(result, refs, [&](int32_t r) { return DebugView_AddTextInput(label.get(), r, type.c_str()); });
}

// dbg_text and dbg_text_separator: references show their value, anything
// else is shown as a fixed text.
template <typename Make>
void DbgTextControl(RValue& result, const DbgArgs& a, Make make)
{
    DbgSetNullPointer(result);
    const RValue& x = a[0];
    if (x.Kind() == KIND_ARRAY) {
        DbgForEachRef(result, DbgRefsOfArray(x), [&](int32_t r) { return make(nullptr, r); });
    } else if (IsDbgRef(x)) {
        const int32_t r = DbgRefArg(a, 0);
        DbgSetPointer(result, make(nullptr, r));
    } else {
        const std::string text = a.String(0);
        // Empty text makes no control, and the script gets the null pointer set above.
        if (!text.empty()) DbgSetPointer(result, make(text.c_str(), -1));
    }
}

void F_DbgText(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The temporary DbgArgs lives until the whole statement ends, so the reference DbgTextControl
    // takes to it stays valid.
    DbgTextControl(result, DbgArgs(argc, args), [](const char* label, int32_t r) { return DebugView_AddText(label, r); });
}

void F_DbgTextSeparator(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    const int32_t alignment = a.Int(1, 0);
    DbgTextControl(result, a, [&](const char* label, int32_t r) {
        return DebugView_AddTextSeparator(label, r, alignment);
    });
}

// Accepts the items as an array of values, optionally with an array of labels, or as one
// descriptive string. The labels array shifts the control's own label: it is argument 3 when the
// array is present and argument 2 otherwise.
void F_DbgDropDown(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    DbgSetNullPointer(result);
    const std::vector<int32_t> refs = DbgRefsOf(a, 0);
    const RValue& items = a[1];
    if (items.Kind() == KIND_ARRAY) {
        const int32_t count = items.pArray != nullptr ? items.pArray->length : 0;
        std::vector<RValue> values(static_cast<size_t>(count));
        // The values are copied into memory of their own because the builder wants a contiguous
        // block. CopyConstruct may take shares in strings or arrays, so each copy needs a matching
        // Free.
        for (int32_t i = 0; i < count; ++i) values[static_cast<size_t>(i)].CopyConstruct(items.pArray->elements[i]);
        // Frees the copies on any way out of this block, including an exception. Being declared
        // after the vector, it is destroyed before it, while the elements still exist. Pointers
        // into values are therefore good only during the builder calls.
        struct Release {
            std::vector<RValue>& v;
            ~Release()
            {
                for (RValue& e : v) e.Free();
            }
        } release{values};
        std::vector<std::string> labels(static_cast<size_t>(count));
        const RValue& third = a[2];
        const bool labelArray = third.Kind() == KIND_ARRAY;
        // With values [10, 20, 30] and labels ["Low", "Mid"], labelCount is 2 and the texts become
        // "Low", "Mid" and "30". Surplus labels are ignored, because the loop runs to the number
        // of values.
        const int32_t labelCount = labelArray ? (third.pArray != nullptr ? third.pArray->length : 0) : count;
        for (int32_t i = 0; i < count; ++i) {
            // Items past the end of a shorter labels array show their value.
            const RValue& shown = labelArray && i < labelCount ? third.pArray->elements[i] : values[static_cast<size_t>(i)];
            labels[static_cast<size_t>(i)] = RValue_TextOf(&shown);
        }
        const DbgLabel label(a, labelArray ? 3 : 2);
        DbgForEachRef(result, refs, [&](int32_t r) {
            return DebugView_AddDropDownFromValues(label.get(), r, count, labels.data(), values.data());
        });
        return;
    }
    // Reached when the items are not an array. A labels array would have no values to pair with,
    // so it is reported and the result stays a null pointer.
    if (a[2].Kind() == KIND_ARRAY) {
        ReportRuntimeError("dbg_drop_down :: when value array is not provided, label array is not supported.");
        return;
    }
    const std::string spec = a.String(1);
    const DbgLabel label(a, 2);
    if (a.Given(3)) a.String(3);
    DbgForEachRef(result, refs,
               [&](int32_t r) { return DebugView_AddDropDownFromText(label.get(), r, spec.c_str()); });
}

// Builds sprite controls from pairs of references, one for the sprite and one for the frame. Two
// arrays are paired by position; in any other combination both arguments are read as single
// handles.
void F_DbgSprite(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    DbgSetNullPointer(result);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    if (a[0].Kind() == KIND_ARRAY && a[1].Kind() == KIND_ARRAY) {
        const RValueArray* sprites = a[0].pArray;
        const RValueArray* frames = a[1].pArray;
        // Pairing stops at the shorter array, so three sprites and two frames give two pairs. A
        // null array on either side gives none.
        const int32_t n = sprites != nullptr && frames != nullptr ? std::min(sprites->length, frames->length) : 0;
        for (int32_t i = 0; i < n; ++i) {
            const RValue& s = sprites->elements[i];
            const RValue& f = frames->elements[i];
            // Both halves must be valid. A bad frame drops its sprite too, and later pairs keep
            // their positions because the index still advances.
            if (IsDbgRef(s) && IsDbgRef(f) && DebugVariableRef_Get(s.v32) != nullptr &&
                DebugVariableRef_Get(f.v32) != nullptr) {
                pairs.emplace_back(s.v32, f.v32);
            }
        }
    } else {
        // Read into a local first so that argument 0 is checked before argument 1.
        const int32_t sprite = DbgRefArg(a, 0);
        pairs.emplace_back(sprite, DbgRefArg(a, 1));
    }
    const DbgLabel label(a, 2);
    const int32_t width = a.Int(3, -1);
    const int32_t height = a.Int(4, -1);
    const void* last = nullptr;
    for (const auto& [sprite, frame] : pairs) {
        if (const void* made = DebugView_AddSprite(label.get(), sprite, frame, width, height)) last = made;
    }
    DbgSetPointer(result, last);
}

// ---- buttons ------------------------------------------------------------------------------------

bool DbgCanHoldCallback(const RValue& v)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_STRUCT:
    case KIND_INT32:
    case KIND_INT64:
        return true;
    case KIND_REF:
        return DbgRefCode(v) == REFTYPE_SCRIPT;
    default:
        return false;
    }
}

// The debug reference a button calls through: a callable value is stored
// in a hidden global variable of its own, another reference is taken as the
// reference of a variable holding the callback. -2 when the argument makes
// no button.
int32_t DbgCallbackRef(const DbgArgs& a, int i, const char* notCallable)
{
    const RValue& v = a[i];
    if (DbgCanHoldCallback(v)) {
        if (!RValue_IsMethodOrFunction(&v)) {
            ReportRuntimeError("%s", notCallable);
            return -2;
        }
        if (GlobalObject == nullptr) {
            ReportRuntimeError("Unable to create a ref");
            return -2;
        }
        // The longest name needs 22 bytes: 8 before the number, up to 11 for the number, 2 after
        // it and the terminator.
        char name[32];
        std::snprintf(name, sizeof name, "@@DbgRef%d@@", DbgCallbackCounter++);
        const int32_t slot = Code_Variable_FindOrAdd(name);
        // A debug reference points at a variable, not at a value, so the callback has to be stored
        // before the reference to it is made.
        SetObjectVariable(GlobalObject, slot, DebugRef_WholeValue, &v);
        return Debug_CreateVariableRef(name, GlobalObject, slot, DebugRef_WholeValue);
    }
    if (v.Kind() == KIND_REF) return DbgRefArg(a, i);
    return -2;
}

void F_DbgButton(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    // The result starts as undefined and stays so when no button can be made, which differs from
    // the value controls with their null pointer.
    result.FreeCounted();
    result.kind = KIND_UNDEFINED;
    const std::string label = a.String(0);
    const int32_t function = DbgCallbackRef(a, 1, "argument 1 needs to be function");
    if (function == -2) return;
    const int32_t width = a.Int(2, ButtonDefaultWidth);
    const int32_t height = a.Int(3, ButtonDefaultHeight);
    // A fifth argument is checked and has no effect.
    if (a.Given(4)) Arg_GetReal(a.data(), 4);
    DbgSetPointer(result, DebugView_AddButton(label.c_str(), function, width, height));
}

void F_DbgSpriteButton(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    result.FreeCounted();
    result.kind = KIND_UNDEFINED;
    const int32_t function = DbgCallbackRef(a, 0, "argument 0 needs to be function");
    // Sprite and frame are checked before a refused callback ends the call, so problems in these
    // arguments are not hidden by the first one.
    const int32_t sprite = DbgRefArg(a, 1);
    const int32_t frame = DbgRefArg(a, 2);
    if (function == -2) return;
    const int32_t width = a.Int(3, 0);
    const int32_t height = a.Int(4, 0);
    const int32_t x = a.Int(5, 0);
    const int32_t y = a.Int(6, 0);
    const int32_t subWidth = a.Int(7, 0);
    const int32_t subHeight = a.Int(8, 0);
    // Colours pass through a signed 32-bit read: the default 0xFF000000 travels as -16777216 and
    // the cast back restores the same bits. The tint default of -1 becomes 0xFFFFFFFF in the same
    // way.
    const auto background = static_cast<uint32_t>(a.Int(9, static_cast<int32_t>(SpriteButtonDefaultBackground)));
    const auto tint = static_cast<uint32_t>(a.Int(10, -1));
    DbgSetPointer(result, DebugView_AddSpriteButton(function, sprite, frame, width, height, x, y, subWidth, subHeight,
                                                 background, tint));
}

// ---- fonts and the gamepad --------------------------------------------------------------------

// The UI library's font reader stops the whole process on bytes it cannot
// read, so only what FreeType opens as a TrueType or OpenType font with
// glyphs is handed on.
bool IsOverlayFont(const uint8_t* bytes, int32_t size)
{
    // Twelve bytes is the length of the header that starts both a single font and a collection.
    // The test also covers the reads of bytes 0 to 3 below.
    if (size < 12) return false;
    // Font files store the tag with the high byte first, so it is assembled by hand to work on any
    // byte order: 4F 54 54 4F becomes 0x4F54544F. Checking it first turns away formats that
    // FreeType can open but that are not TrueType or OpenType.
    const uint32_t tag = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */ &&
        tag != 0x74746366u /* ttcf */) {
        return false;
    }
    // If FreeType cannot be started, no font can be verified, so every font is refused.
    if (Font_FreeTypeInit() != 0) return false;
    FT_Face face = nullptr;
    // FreeType reads from the caller's bytes without copying them, so they must stay in place
    // until FT_Done_Face. Face 0 is the first font of a collection. On failure there is no face to
    // release.
    if (FT_New_Memory_Face(Font_FreeTypeLibrary(), bytes, size, 0, &face) != 0) return false;
    // Must be worked out before the face is released, as both tests read from it.
    const bool usable = FT_IS_SFNT(face) && face->num_glyphs > 0;
    FT_Done_Face(face);
    return usable;
}

void F_DbgAddFontGlyphs(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const DbgArgs a(argc, args);
    result.FreeCounted();
    result.kind = KIND_UNDEFINED;
    const std::string name = a.String(0);
    const int32_t size = a.Int(1, FontDefaultSize);
    const int32_t range = a.Int(2, -1);
    int32_t bytes = 0;
    char* data = nullptr;
    // The save area comes first, so a saved file takes precedence over a bundled one of the same
    // name. If neither exists, data stays null and the call ends quietly with an undefined result.
    if (LoadSave_SaveFileExists(name.c_str())) data = LoadSave_ReadSaveFile(name.c_str(), &bytes);
    else if (LoadSave_BundleFileExists(name.c_str())) data = LoadSave_ReadBundleFile(name.c_str(), &bytes);
    if (data == nullptr) return;
    // The loader's buffer belongs to the memory manager, while the overlay is handed an array from
    // new[]. Copying lets each block be freed by its own allocator, and the unique_ptr frees the
    // copy if the font is refused.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[static_cast<size_t>(bytes) + 1]);
    std::memcpy(copy.get(), data, static_cast<size_t>(bytes));
    MemoryManager_Free(data);
    if (!IsOverlayFont(copy.get(), bytes)) {
        DebugConsole.Output("dbg_add_font_glyphs: %s is not a font the overlay can use\n", name.c_str());
        return;
    }
    // release() gives up ownership, so from here on the overlay is responsible for the array and
    // nothing in this function may free it.
    DebugOverlay_AddFontGlyphs(copy.release(), bytes, size, range);
}

void F_DbgGetGamepadInput(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const DebugOverlaySettings& s = DebugOverlay_Settings;
    int32_t pad = -1;
    // With navigation off the script gets -1. With it on, a stored index of -1 becomes -3 and a
    // stored index of 2 stays 2.
    if (s.gamepadNavigation) pad = s.gamepadIndex == -1 ? GamepadInputAny : s.gamepadIndex;
    result.AssignReal(pad);
}

// ---- lists -----------------------------------------------------------------------------------------

// The pointer a list built-in was given, or null for none or another kind.
const void* DbgPointerArg(int argc, const RValue* args)
{
    return argc >= 1 && args[0].Kind() == KIND_PTR ? args[0].ptr : nullptr;
}

// Wraps a model function that takes a pointer into a built-in, so the table below can list it
// directly. A missing argument, another kind or a null pointer gives false without calling
// Operation. Whether the pointer still names a live item is for Operation to decide.
template <bool (*Operation)(const void*)>
void DbgListOperation(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const void* p = DbgPointerArg(argc, args);
    result.AssignBool(p != nullptr && Operation(p));
}

struct DebugViewEntry {
    const char* name;
    TRoutine function;
};

// Connects script names to their functions. A new built-in can be found only once it has a row
// here, and two names may share a function, as both spellings of colour do.
constexpr DebugViewEntry kDebugViewTable[] = {
    {"ref_create", F_RefCreate},
    {"dbg_view", F_DbgView},
    {"dbg_section", F_DbgSection},
    {"dbg_slider", F_DbgSlider},
    {"dbg_drop_down", F_DbgDropDown},
    {"dbg_watch", F_DbgWatch},
    {"dbg_same_line", F_DbgSameLine},
    {"dbg_button", F_DbgButton},
    {"dbg_text_input", F_DbgTextInput},
    {"dbg_checkbox", F_DbgCheckbox},
    {"dbg_colour", F_DbgColour},
    {"dbg_color", F_DbgColour},
    {"dbg_text", F_DbgText},
    {"dbg_text_separator", F_DbgTextSeparator},
    {"dbg_sprite", F_DbgSprite},
    {"dbg_view_delete", DbgListOperation<DebugView_DeleteView>},
    {"dbg_view_exists", DbgListOperation<DebugView_ViewExists>},
    {"dbg_section_delete", DbgListOperation<DebugView_DeleteSection>},
    {"dbg_section_exists", DbgListOperation<DebugView_SectionExists>},
    {"dbg_slider_int", F_DbgSliderInt},
    {"dbg_add_font_glyphs", F_DbgAddFontGlyphs},
    {"dbg_sprite_button", F_DbgSpriteButton},
    {"dbg_set_view", DbgListOperation<DebugView_SetView>},
    {"dbg_set_section", DbgListOperation<DebugView_SetSection>},
    {"dbg_control_delete", DbgListOperation<DebugView_DeleteControl>},
    {"dbg_control_exists", DbgListOperation<DebugView_ControlExists>},
    {"dbg_get_gamepad_input", F_DbgGetGamepadInput},
};

} // namespace

// Compares names exactly, including case, and returns null for a name outside the table, so the
// caller can go on looking elsewhere. The name itself must not be null.
TRoutine DebugView_FindBuiltin(const char* name)
{
    for (const DebugViewEntry& e : kDebugViewTable) {
        if (std::strcmp(e.name, name) == 0) return e.function;
    }
    return nullptr;
}

// Numbering restarts at "@@DbgRef0@@", so later buttons reuse the same hidden global variables.
// Call it only when the earlier buttons are gone, because one that remained would run the callback
// of its successor.
void DebugView_ResetCallbackCounter() { DbgCallbackCounter = 0; }
