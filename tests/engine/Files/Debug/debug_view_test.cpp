// Script-built debug views over their model: ref_create and the reference
// table, reading and writing through references, the dbg_* built-ins'
// defaults and errors, and the views' lists (default view and section,
// current view and section, delete and exists by address).
// Then what the controls show and write: slider positions, drop-down
// entries, sprite layouts, Copy and Paste, texts cut for the edit buffer,
// and views drawn through shown overlay frames.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <json-c/json.h>

#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugView_Functions.h"
#include "engine/Files/Debug/DebugView_Model.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics/Graphics_Register.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/DeferredCall.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Files/Window/Window_Functions.h"
#include "tests/engine/Files/Code/gc_test_support.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/CallByName.h"
#include "tests/support/TempFolders.h"

namespace {

using RuntimeTest::Real;

// Records which callback ran and in what order, so a test can compare a whole call sequence with
// one vector. The fixture's SetUp clears it, because it outlives a single test.
std::vector<int> Called;
void Callback0(RValue&, CInstance*, CInstance*, int, RValue*) { Called.push_back(0); }
void Callback1(RValue&, CInstance*, CInstance*, int, RValue*) { Called.push_back(1); }
void Callback2(RValue&, CInstance*, CInstance*, int, RValue*) { Called.push_back(2); }

// Slot of root_ that holds target_. It only has to differ from other slots a test links under
// root_, such as kTestSlot.
constexpr int32_t kTargetSlot = 5100;

// Gives a test an empty function table with three known callbacks, an empty overlay, and target_,
// a struct the collector can reach. The helpers build script values and call built-ins by name, so
// the tests take the same route as a script and then look at the C++ objects behind the handles
// and pointers they get back.
class DebugViewTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        // Error state is cleared first, since a later test checks that failed reads and writes
        // leave ErrorSuppressed false; a value left over from an earlier test would spoil that
        // check.
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        StackTraceHead = nullptr;
        // The table is emptied before it is filled, so functions left by an earlier test cannot
        // stand in for the ones registered here. Function() later finds the three callbacks by
        // these names.
        Function_FreeAll();
        Function_Graphics_Register();
        Function_Add("cb_zero", Callback0, -1, true);
        Function_Add("cb_one", Callback1, -1, true);
        Function_Add("cb_two", Callback2, -1, true);
        Called.clear();
        // root_ stands in for the global object, so the hidden globals that buttons create land in
        // a struct that belongs to this test. TearDown puts the saved pointer back.
        savedGlobal_ = GlobalObject;
        GlobalObject = root_;
        DebugOverlay_ResetState();
        // Restarts the numbering of the hidden globals. Without it the button test could not
        // expect its first button to use @@DbgRef0@@.
        DebugView_ResetCallbackCounter();
        target_ = NewStruct();
        // Linking makes target_ reachable from the root. A test that runs a collection would
        // otherwise lose the struct its references point into.
        Link(root_, kTargetSlot, target_);
    }
    void TearDown() override
    {
        // The order matters: queued calls go first, then the views, whose controls point at
        // entries of the reference table, and only then the table itself. The owned strings and
        // arrays are freed after nothing in the debug model can use them, and the base class tears
        // down last.
        DeferredCall_Clear();
        DebugView_DeleteAll();
        DebugVariableRef_FreeAll();
        DebugOverlay_ResetState();
        GlobalObject = savedGlobal_;
        // The one place that frees what Text and Array made. A test must not free such a value
        // itself, or it would be released twice.
        for (RValue& v : owned_) v.Free();
        owned_.clear();
        Function_FreeAll();
        GCTest::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> args) { return CallByName(name, std::move(args)); }
    // Gives the message the call throws, or "<not thrown>" when it succeeds, which is what tests
    // compare with when the exact wording does not matter. A successful result is freed here. The
    // arguments are moved into the call, so the lambda can run only once.
    static std::string ErrorOf(const char* name, std::vector<RValue> args)
    {
        return RuntimeTest::ErrorOf([&] {
            RValue r = Call(name, std::move(args));
            r.Free();
        });
    }

    // Makes a string value and notes it in owned_, so a test can write Text("x") inline as an
    // argument without a leak.
    RValue Text(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_MakeString(&v, text);
        owned_.push_back(v);
        return v;
    }
    // The elements are copy-constructed into the new array, so the array holds its own copies.
    // Strings passed in from Text still have their own entry in owned_ and are released
    // separately.
    RValue Array(std::vector<RValue> elements)
    {
        RValue v = RuntimeTest::Undefined();
        RValueArray* array = ArrayValue_New(&v, static_cast<int64_t>(elements.size()));
        for (size_t i = 0; i < elements.size(); ++i) array->elements[i].CopyConstruct(elements[i]);
        owned_.push_back(v);
        return v;
    }
    static RValue Struct(ZQObjectBase* object)
    {
        RValue v = RuntimeTest::Undefined();
        v.InitObject(object);
        return v;
    }
    // Wraps an address in the kind that dbg_view, dbg_section and the control functions return. A
    // test needs it to pass an object it reached through a C++ field, such as view->current, back
    // to a built-in.
    static RValue Pointer(const void* p)
    {
        RValue v = RuntimeTest::Undefined();
        v.kind = KIND_PTR;
        v.ptr = const_cast<void*>(p);
        return v;
    }
    // Looks the id up by name, as ids depend on the order of registration. An unknown name fails
    // the expectation and yields -1.
    static RValue Function(const char* name)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id));
        return Real(id);
    }
    // Builds a handle without checking that the index is in use, so tests can also make handles
    // that name no reference, for example Handle(DebugVariableRef_Count()).
    static RValue Handle(int32_t index)
    {
        RValue v{};
        DebugVariableRef_MakeHandle(&v, index);
        return v;
    }

    // ref_create(target struct, name [, third]): the new reference.
    DebugVariableRef* RefTo(const RValue& target, const char* name)
    {
        RValue h = Call("ref_create", {target, Text(name)});
        EXPECT_EQ(h.Kind(), KIND_REF);
        // The low 32 bits of a handle are the index in the reference table; the high bits carry
        // its kind. Tests use this step to get from the script value to the C++ object.
        return DebugVariableRef_Get(h.v32);
    }
    RValue HandleTo(const RValue& target, const char* name) { return Call("ref_create", {target, Text(name)}); }

    // Two sentinels keep the failures apart: -999 means the reference could not be read, -998 that
    // it was read but holds no number. Test values must avoid both.
    static double ReadReal(const DebugVariableRef* r)
    {
        ScopedRValue v;
        if (!DebugVariableRef_Read(r, &v.v)) return -999;
        return v.v.Kind() == KIND_NUMBER ? v.v.val : -998;
    }
    // FindOrAdd turns the name into a slot id and registers the name if it is new, so a test can
    // set a member that nothing has mentioned before.
    void SetMember(ZQObjectBase* object, const char* name, double value)
    {
        object->SetSlotReal(Code_Variable_FindOrAdd(name), value, 0);
    }
    void SetMemberValue(ZQObjectBase* object, const char* name, const RValue& value)
    {
        object->SetSlotValue(Code_Variable_FindOrAdd(name), &value, 0);
    }
    // Reads the struct directly, not through a reference, so a write through a reference is
    // checked by independent means. A missing member and one that holds no number both give -999.
    double Member(ZQObjectBase* object, const char* name)
    {
        const RValue* cell = object->FindSlot(Code_Variable_FindOrAdd(name));
        return cell != nullptr && cell->Kind() == KIND_NUMBER ? cell->val : -999;
    }

    ZQObjectBase* target_ = nullptr;
    ZQObjectBase* savedGlobal_ = nullptr;
    std::vector<RValue> owned_;
};

// ---- references ---------------------------------------------------------------------------

TEST_F(DebugViewTest, ReferenceNamesFollowTheirKind)
{
    // The handles differ in how they are built. A number adds "@n" to the base's name, so items at
    // 2 and then 0 is "items@2@0". A reference used as an index adds "@" and its own name. A
    // member reached through another reference keeps the base's name: speed inside cfg is called
    // "cfg".
    const RValue t = Struct(target_);
    const RValue hp = HandleTo(t, "hp");
    const RValue items2 = Call("ref_create", {t, Text("items"), Real(2)});
    const RValue items20 = Call("ref_create", {items2, Real(0)});
    const RValue cfg = HandleTo(t, "cfg");
    const RValue speed = Call("ref_create", {cfg, Text("speed")});
    // With three arguments the last one is the index, so (hp, 2, 5) gives hp@5. With two, the
    // second is the index: (hp, 2) gives hp@2. A last argument of -1 means no index, and the name
    // stays plain "hp".
    const RValue element5 = Call("ref_create", {hp, Real(2), Real(5)});
    const RValue element2 = Call("ref_create", {hp, Real(2)});
    const RValue itself = Call("ref_create", {hp, Real(2), Real(-1)});
    const RValue indexed = Call("ref_create", {t, Text("items"), hp});
    const RValue combined = Call("ref_create", {cfg, hp});
    struct Case {
        const RValue& handle;
        const char* name;
        int32_t index;
    } cases[] = {
        {hp, "hp", DebugRef_WholeValue},   {items2, "items@2", 2},      {items20, "items@2@0", 0},
        {speed, "cfg", DebugRef_WholeValue}, {element5, "hp@5", 5},     {element2, "hp@2", 2},
        {itself, "hp", DebugRef_WholeValue}, {indexed, "items@hp", DebugRef_WholeValue},
        {combined, "cfg@hp", DebugRef_WholeValue},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.handle.Kind(), KIND_REF) << c.name;
        // The upper half marks the value as a debug reference. Built-ins tell it by this from
        // other handles of KIND_REF, as the ds_map handle in RefCreateChecksItsArguments shows.
        EXPECT_EQ(static_cast<uint64_t>(c.handle.v64) >> 32, 0x4000002u) << c.name;
        const DebugVariableRef* r = DebugVariableRef_Get(c.handle.v32);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(r->index, c.index) << c.name;
    }
    // The display name is "cfg", so only the slot shows which member the reference reads. Code
    // that needs the member must go by the slot, not the name.
    EXPECT_EQ(DebugVariableRef_Get(speed.v32)->slot, Code_Variable_FindOrAdd("speed"));
    EXPECT_EQ(DebugVariableRef_Get(combined.v32)->indexRef, DebugVariableRef_Get(hp.v32));
    // The table grows to 15 slots first, then by half.
    EXPECT_EQ(DebugVariableRef_Capacity(), 15);
    // Ten references exist by now. Asking for the same variable again does not reuse one, so seven
    // more calls make 17. The sixteenth no longer fits in 15 slots, and the table grows by 15 / 2
    // = 7 to 22.
    for (int i = 0; i < 7; ++i) Call("ref_create", {t, Text("hp")});
    EXPECT_EQ(DebugVariableRef_Count(), 17);
    EXPECT_EQ(DebugVariableRef_Capacity(), 22);
}

TEST_F(DebugViewTest, ReadsAndWritesGoThroughEveryKindOfReference)
{
    const RValue t = Struct(target_);
    SetMember(target_, "hp", 7);
    SetMember(target_, "which", 3);
    // Element i holds 10 + i, so the value read tells which index was used: 13 can only come from
    // index 3.
    RValue items = Array({Real(10), Real(11), Real(12), Real(13), Real(14)});
    SetMemberValue(target_, "items", items);
    ZQObjectBase* cfg = NewStruct();
    SetMemberValue(target_, "cfg", Struct(cfg));
    SetMember(cfg, "speed", 2.5);

    DebugVariableRef* hp = RefTo(t, "hp");
    EXPECT_EQ(ReadReal(hp), 7);
    const RValue itemsRef = HandleTo(t, "items");
    const RValue which = HandleTo(t, "which");
    // Two ways to index by a variable: a reference to the array plus a reference as index, and a
    // struct, a member name and a reference as third argument. Both must follow which, as the
    // checks before and after its change from 3 to 4 show.
    DebugVariableRef* byIndex = DebugVariableRef_Get(Call("ref_create", {itemsRef, which}).v32);
    DebugVariableRef* byVariable = DebugVariableRef_Get(Call("ref_create", {t, Text("items"), which}).v32);
    EXPECT_EQ(ReadReal(byIndex), 13);
    EXPECT_EQ(ReadReal(byVariable), 13);
    SetMember(target_, "which", 4);
    EXPECT_EQ(ReadReal(byIndex), 14) << "the index is read afresh";
    EXPECT_EQ(ReadReal(byVariable), 14);

    DebugVariableRef* speed =
        DebugVariableRef_Get(Call("ref_create", {HandleTo(t, "cfg"), Text("speed")}).v32);
    EXPECT_EQ(ReadReal(speed), 2.5);
    const RValue nine = Real(9);
    EXPECT_TRUE(DebugVariableRef_Write(speed, &nine));
    EXPECT_EQ(Member(cfg, "speed"), 9);
    EXPECT_TRUE(DebugVariableRef_Write(hp, &nine));
    EXPECT_EQ(Member(target_, "hp"), 9);

    // An element write reaches the array the variable holds.
    DebugVariableRef* first = DebugVariableRef_Get(Call("ref_create", {itemsRef, Real(0)}).v32);
    EXPECT_TRUE(DebugVariableRef_Write(first, &nine));
    // The array is looked up again through the struct's slot, so the check sees what a script
    // would read, even if the write had replaced the array the slot holds.
    const RValue* cell = target_->FindSlot(Code_Variable_FindOrAdd("items"));
    ASSERT_EQ(cell->Kind(), KIND_ARRAY);
    EXPECT_EQ(cell->pArray->elements[0].val, 9);

    // Elements of what is no array, members of what is no struct, places
    // outside the array: reads and writes fail quietly.
    DebugVariableRef* hpElement = DebugVariableRef_Get(Call("ref_create", {HandleTo(t, "hp"), Real(1)}).v32);
    DebugVariableRef* hpMember = DebugVariableRef_Get(Call("ref_create", {HandleTo(t, "hp"), Text("x")}).v32);
    DebugVariableRef* beyond = DebugVariableRef_Get(Call("ref_create", {itemsRef, Real(50)}).v32);
    DebugVariableRef* missing = RefTo(t, "never_set");
    // A failed read must also leave the output undefined, so that a caller who ignores the result
    // does not show a stale value.
    for (DebugVariableRef* r : {hpElement, hpMember, beyond, missing}) {
        ScopedRValue v;
        EXPECT_FALSE(DebugVariableRef_Read(r, &v.v)) << r->name;
        EXPECT_EQ(v.v.Kind(), KIND_UNDEFINED) << r->name;
    }
    EXPECT_FALSE(DebugVariableRef_Write(hpElement, &nine));
    EXPECT_FALSE(DebugVariableRef_Write(hpMember, &nine));
    // The failed accesses above must not leave error suppression switched on, as that would
    // silence later errors of the running game.
    EXPECT_FALSE(ErrorSuppressed.load());

    // ref_create(r, 2, -1) reads the value of r itself.
    DebugVariableRef* itself = DebugVariableRef_Get(Call("ref_create", {HandleTo(t, "hp"), Real(2), Real(-1)}).v32);
    // hp holds 9 here because of the write through its reference earlier in this test; it began as
    // 7.
    EXPECT_EQ(ReadReal(itself), 9);
}

TEST_F(DebugViewTest, AReferenceIntoACollectedStructStopsEvaluating)
{
    ZQObjectBase* doomed = NewStruct();
    // The link keeps doomed alive until the test removes it below. The collection can then take
    // this struct while target_ stays.
    Link(root_, kTestSlot, doomed);
    SetMember(doomed, "hp", 3);
    DebugVariableRef* hp = RefTo(Struct(doomed), "hp");
    // Called with a single reference, ref_create makes a second reference based on it. Count() - 1
    // is the index of hp, the newest entry when the argument is evaluated. The chained reference
    // must fail together with its base once the struct is gone.
    DebugVariableRef* element = DebugVariableRef_Get(Call("ref_create", {Handle(DebugVariableRef_Count() - 1)}).v32);
    EXPECT_EQ(ReadReal(hp), 3);
    EXPECT_EQ(ReadReal(element), 3);
    Unlink(root_, kTestSlot);
    GC_Collect(4);
    ScopedRValue v;
    // The table entries outlive the struct they point into. Reading has to notice that the struct
    // was collected and return false instead of following a dead pointer.
    EXPECT_FALSE(DebugVariableRef_Read(hp, &v.v));
    EXPECT_FALSE(DebugVariableRef_Read(element, &v.v));
    const RValue one = Real(1);
    EXPECT_FALSE(DebugVariableRef_Write(hp, &one));

    // A watch bound to it shows that it cannot be evaluated, and stays in
    // its section.
    RValue watch = Call("dbg_watch", {Handle(DebugVariableRef_Count() - 2)});
    // Count() - 2 above picks hp, since element was made after it and is the last entry. An
    // unreadable reference is no reason to refuse or remove a control.
    EXPECT_TRUE(DebugView_ControlExists(watch.ptr));
}

TEST_F(DebugViewTest, RefCreateChecksItsArguments)
{
    const RValue t = Struct(target_);
    RValue map{};
    // A handle of another kind, with index 0. It has the same KIND_REF as a debug reference, so
    // checking the value's kind alone would let it through.
    map.kind = KIND_REF;
    map.v64 = static_cast<int64_t>(0x2000002ull << 32);
    EXPECT_EQ(ErrorOf("ref_create", {map, Text("x")}), "argument 0 invalid handle, expecting dbgref got ds_map");
    const RValue hp = HandleTo(t, "hp");
    EXPECT_EQ(ErrorOf("ref_create", {hp, map}), "argument 1 invalid handle, expecting dbgref got ds_map");
    // 100999 is a plain number where a struct or an instance is expected, and no such instance
    // exists. The two-argument and three-argument forms must both refuse it.
    EXPECT_EQ(ErrorOf("ref_create", {Real(100999), Text("hp")}), "Unable to create a ref") << "no such instance";
    EXPECT_EQ(ErrorOf("ref_create", {Real(100999), Text("hp"), Real(1)}), "Unable to create a ref");
    // A number names a variable by its slot; one that names none is refused.
    const int32_t slot = Code_Variable_FindOrAdd("hp");
    const RValue bySlot = Call("ref_create", {t, Real(slot)});
    EXPECT_EQ(DebugVariableRef_Get(bySlot.v32)->name, "hp");
    EXPECT_EQ(ErrorOf("ref_create", {t, Real(7654321)}), "argument 1 is no variable id (7654321)");
    // A handle past the used table names nothing.
    EXPECT_NE(ErrorOf("ref_create", {Handle(DebugVariableRef_Count()), Real(1)}), "<not thrown>");
    // A member that does not exist yet still gets a reference and a name.
    EXPECT_EQ(Code_Variable_Find("member_made_by_ref_create"), -1);
    // The lookup above proves that the name is unknown beforehand, so its id afterwards can only
    // come from ref_create. The name must therefore not be used by another test.
    DebugVariableRef* r = RefTo(t, "member_made_by_ref_create");
    ASSERT_NE(r, nullptr);
    EXPECT_GE(Code_Variable_Find("member_made_by_ref_create"), 0);
}

// ---- buttons -------------------------------------------------------------------------------

TEST_F(DebugViewTest, EveryButtonCallsItsOwnFunctionThroughAHiddenGlobal)
{
    const RValue t = Struct(target_);
    const RValue sprite = HandleTo(t, "spr");
    const RValue frame = HandleTo(t, "img");
    // The creation order fixes the hidden names: the shared counter gives A 0, B 1 and the sprite
    // button 2. Plain and sprite buttons draw from the same counter.
    RValue a = Call("dbg_button", {Text("A"), Function("cb_zero")});
    RValue b = Call("dbg_button", {Text("B"), Function("cb_one"), Real(80), Real(20)});
    RValue c = Call("dbg_sprite_button", {Function("cb_two"), sprite, frame});
    ASSERT_EQ(a.Kind(), KIND_PTR);
    ASSERT_EQ(c.Kind(), KIND_PTR);
    auto* buttonA = static_cast<DBGButton*>(a.ptr);
    auto* buttonB = static_cast<DBGButton*>(b.ptr);
    auto* spriteButton = static_cast<DBGSpriteButton*>(c.ptr);
    EXPECT_EQ(buttonA->function->name, "@@DbgRef0@@");
    EXPECT_EQ(buttonB->function->name, "@@DbgRef1@@");
    EXPECT_EQ(spriteButton->function->name, "@@DbgRef2@@");
    EXPECT_EQ(buttonA->width, 150);
    EXPECT_EQ(buttonA->height, 25);
    EXPECT_EQ(buttonB->width, 80);
    EXPECT_EQ(spriteButton->label, "#" + DebugView_PointerText(spriteButton));
    // One "#" and 16 characters for the address. The label serves as an identity for a button that
    // has no text of its own.
    EXPECT_EQ(spriteButton->label.size(), 17u);
    EXPECT_EQ(spriteButton->tint, 0xFFFFFFFFu);
    EXPECT_EQ(spriteButton->background, 0xFF000000u);
    // Queued as B, sprite, A, which is not the order of creation. Callbacks 1, 2, 0 then prove
    // that each button reads its own global; buttons sharing one would all report the same number.
    for (DebugVariableRef* r : {buttonB->function, spriteButton->function, buttonA->function}) {
        ScopedRValue fn;
        ASSERT_TRUE(DebugVariableRef_Read(r, &fn.v));
        // Queuing only stores the call; the callback runs in DeferredCall_Drain. The value read
        // may be freed at the end of each round, so the queue cannot depend on this local.
        DeferredCall_Queue(fn.v, nullptr);
    }
    DeferredCall_Drain();
    EXPECT_EQ(Called, (std::vector<int>{1, 2, 0}));

    // A value that cannot be called is refused; one that is no function
    // kind at all makes no button.
    EXPECT_EQ(ErrorOf("dbg_button", {Text("C"), Real(987654)}), "argument 1 needs to be function");
    EXPECT_EQ(ErrorOf("dbg_sprite_button", {Real(987654), sprite, frame}), "argument 0 needs to be function");
    RValue none = Call("dbg_button", {Text("D"), Text("cb_zero")});
    // A string is not looked up as a function name, and it raises no error either: the caller gets
    // undefined, which it has to tell apart from a pointer.
    EXPECT_EQ(none.Kind(), KIND_UNDEFINED);
    none.Free();
    EXPECT_NE(ErrorOf("dbg_button", {Text("E"), Function("cb_zero"), Real(1), Real(1), Text("x")}), "<not thrown>")
        << "a fifth argument must be a number";
    // A reference argument is the reference of a variable holding the callback.
    RValue byRef = Call("dbg_button", {Text("F"), Handle(0)});
    ASSERT_EQ(byRef.Kind(), KIND_PTR);
    // Index 0 is the first reference this test made, the one to spr. The button keeps that very
    // reference instead of making a hidden global with a copy of the callback.
    EXPECT_EQ(static_cast<DBGButton*>(byRef.ptr)->function, DebugVariableRef_Get(0));
}

// ---- controls -----------------------------------------------------------------------------

TEST_F(DebugViewTest, TheFirstControlMakesTheDefaultViewAndSectionAndShowsTheOverlay)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    // Nothing is shown before the first control, so the mask checked further down can only come
    // from dbg_checkbox.
    EXPECT_EQ(DebugOverlay_WindowMask, 0u);
    RValue box = Call("dbg_checkbox", {hp});
    const DebugViewList& views = DebugView_List();
    ASSERT_NE(views.first, nullptr);
    // First and last being equal proves that exactly one view was made. No dbg_view or dbg_section
    // call came before, so both containers come from the control itself.
    EXPECT_EQ(views.first, views.last);
    DBGView* view = views.first;
    EXPECT_EQ(view->name, "Default");
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->x, -1);
    EXPECT_EQ(view->y, -1);
    EXPECT_EQ(view->width, 500);
    EXPECT_EQ(view->height, 400);
    ASSERT_NE(view->current, nullptr);
    EXPECT_EQ(view->current->label, "Default");
    EXPECT_EQ(view->current->openByDefault, 1);
    EXPECT_EQ(view->current->first, box.ptr);
    EXPECT_EQ(static_cast<DBGCheckBox*>(box.ptr)->label, "hp") << "the reference's name";
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000100u);
    // Every object made has an id of its own (the library's id of it).
    const int32_t boxId = static_cast<DBGControl*>(box.ptr)->id;
    EXPECT_NE(view->current->id, view->id);
    EXPECT_NE(boxId, view->id);
    EXPECT_NE(boxId, view->current->id);
}

TEST_F(DebugViewTest, DefaultsOfSlidersAndTextInputTypes)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    auto* slider = static_cast<DBGSlider*>(Call("dbg_slider", {hp}).ptr);
    // These are DBL_MIN, the smallest positive normal double, and DBL_MAX. The step of -1 stands
    // for no step, which leaves the slider continuous.
    EXPECT_EQ(slider->minimum, 2.2250738585072014e-308);
    EXPECT_EQ(slider->maximum, 1.7976931348623157e308);
    EXPECT_EQ(slider->step, -1);
    auto* ints = static_cast<DBGSliderInt*>(Call("dbg_slider_int", {hp}).ptr);
    EXPECT_EQ(ints->minimum, 0);
    EXPECT_EQ(ints->maximum, 2147483647);
    EXPECT_EQ(ints->step, -1);
    // Limits are truncated toward zero, not rounded or floored: -3.7 becomes -3 and 9.9 becomes 9.
    auto* stepped = static_cast<DBGSliderInt*>(Call("dbg_slider_int", {hp, Real(-3.7), Real(9.9), Text("L"), Real(2)}).ptr);
    EXPECT_EQ(stepped->minimum, -3);
    EXPECT_EQ(stepped->maximum, 9);
    EXPECT_EQ(stepped->label, "L");
    // Two words select whole numbers and three select reals. Anything else, the empty string
    // included, falls back to text instead of raising an error.
    struct Case {
        const char* type;
        int32_t expected;
    } cases[] = {{"int", DebugTextInput_Integer}, {"d", DebugTextInput_Integer}, {"real", DebugTextInput_Real},
                 {"f", DebugTextInput_Real},      {"g", DebugTextInput_Real},    {"x", DebugTextInput_Text},
                 {"", DebugTextInput_Text}};
    for (const Case& c : cases) {
        // The type is the third argument, so a label has to be passed to reach it.
        auto* input = static_cast<DBGTextInput*>(Call("dbg_text_input", {hp, Text("Value"), Text(c.type)}).ptr);
        EXPECT_EQ(input->type, c.expected) << c.type;
        EXPECT_EQ(input->capacity, 1024);
    }
    auto* plain = static_cast<DBGTextInput*>(Call("dbg_text_input", {hp}).ptr);
    EXPECT_EQ(plain->type, DebugTextInput_Text);
}

TEST_F(DebugViewTest, DropDownsFromArraysAndFromText)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    auto* letters = static_cast<DBGDropDown*>(Call("dbg_drop_down", {hp, Array({Text("a"), Text("b")})}).ptr);
    // An array of values without labels shows each item's text. The label falls back to the
    // reference's name, as for the other controls.
    EXPECT_EQ(letters->labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(letters->label, "hp");
    auto* numbers = static_cast<DBGDropDown*>(Call("dbg_drop_down", {hp, Array({Real(1), Real(2)}), Text("N")}).ptr);
    EXPECT_EQ(numbers->labels, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(numbers->label, "N");
    // Labels are strings, but the array keeps the original values, so a choice can write back the
    // number 2 and not the text "2".
    ASSERT_EQ(numbers->values.Kind(), KIND_ARRAY);
    EXPECT_EQ(numbers->values.pArray->elements[1].val, 2);
    auto* named = static_cast<DBGDropDown*>(
        Call("dbg_drop_down", {hp, Array({Real(1), Real(2), Real(3)}), Array({Text("one")}), Text("Pick")}).ptr);
    EXPECT_EQ(named->labels, (std::vector<std::string>{"one", "2", "3"})) << "items past the labels show their value";
    EXPECT_EQ(named->label, "Pick");

    // An entry without a number takes the one before it plus 1, and the first starts at 0:
    // "a,b:10,c" gives 0, 10, 11. A trailing comma makes an entry with an empty label. Text that
    // is no number counts as 0. Numbers too large for 32 bits are held at the nearest limit.
    struct Case {
        const char* spec;
        std::vector<std::string> labels;
        // 64 bits are needed because counting goes on from a clamped number: after INT32_MAX the
        // next entry is 2147483648, which would overflow an int32_t.
        std::vector<int64_t> values;
    } cases[] = {
        {"a,b:10,c", {"a", "b", "c"}, {0, 10, 11}},
        {"red,green:5,blue", {"red", "green", "blue"}, {0, 5, 6}},
        {"Low:0,Mid,High:10", {"Low", "Mid", "High"}, {0, 1, 10}},
        {"solo", {"solo"}, {0}},
        {"x:-4,y,", {"x", "y", ""}, {-4, -3, -2}},
        {"big:99999999999,next,neg:-99999999999", {"big", "next", "neg"}, {INT32_MAX, 2147483648LL, INT32_MIN}},
        {"junk:abc,after", {"junk", "after"}, {0, 1}},
    };
    for (const Case& c : cases) {
        auto* d = static_cast<DBGDropDown*>(Call("dbg_drop_down", {hp, Text(c.spec)}).ptr);
        EXPECT_EQ(d->labels, c.labels) << c.spec;
        EXPECT_EQ(d->numbers, c.values) << c.spec;
        EXPECT_EQ(d->entryCount, static_cast<int32_t>(c.labels.size()));
        EXPECT_EQ(d->spec, c.spec);
    }
    EXPECT_EQ(ErrorOf("dbg_drop_down", {hp, Text("a,b"), Array({Text("x")})}),
              "dbg_drop_down :: when value array is not provided, label array is not supported.");
}

TEST_F(DebugViewTest, ArraysOfReferencesMakeOneControlForEachValidHandle)
{
    const RValue t = Struct(target_);
    const RValue a = HandleTo(t, "a");
    const RValue b = HandleTo(t, "b");
    // Two of the table's 15 slots are used, so index 2 lies inside the allocated table but names
    // no reference. A check against the capacity alone would accept it.
    const RValue pastUsed = Handle(DebugVariableRef_Count());
    RValue last = Call("dbg_watch", {Array({a, Real(0), Text("x"), pastUsed, b})});
    ASSERT_EQ(last.Kind(), KIND_PTR);
    // The call returns the last control it made, here the one for b. The number, the string and
    // the unused handle are skipped without an error.
    EXPECT_EQ(static_cast<DBGWatch*>(last.ptr)->label, "b");
    DBGSection* section = DebugView_List().current->current;
    int count = 0;
    for (DBGControl* c = section->first; c != nullptr; c = c->next) ++count;
    EXPECT_EQ(count, 2);
    // A handle within the table's capacity but past its used slots makes no
    // control: a null pointer.
    RValue none = Call("dbg_checkbox", {pastUsed});
    EXPECT_EQ(none.Kind(), KIND_PTR);
    EXPECT_EQ(none.ptr, nullptr);
    // With no valid handle in the array the result is a null pointer, the same as for a single bad
    // handle.
    RValue empty = Call("dbg_watch", {Array({Real(1)})});
    EXPECT_EQ(empty.ptr, nullptr);
    // Sprites pair two arrays up to the shorter one.
    Call("dbg_sprite", {Array({a, b, a}), Array({b, a}), Text("S")});
    // The section still holds the two watches, so only sprites are counted. Three images paired
    // with two frames make two controls.
    count = 0;
    for (DBGControl* c = section->first; c != nullptr; c = c->next) count += dynamic_cast<DBGSprite*>(c) != nullptr;
    EXPECT_EQ(count, 2);
}

TEST_F(DebugViewTest, TextsShowAReferenceOrAFixedText)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    auto* fixed = static_cast<DBGText*>(Call("dbg_text", {Text("hello")}).ptr);
    EXPECT_EQ(fixed->label, "hello");
    EXPECT_EQ(fixed->ref, nullptr);
    auto* number = static_cast<DBGText*>(Call("dbg_text", {Real(42)}).ptr);
    // A number is fixed text too: it is turned into a string once, when the control is made.
    EXPECT_EQ(number->label, "42");
    EXPECT_EQ(Call("dbg_text", {Text("")}).ptr, nullptr) << "no text, no control";
    auto* bound = static_cast<DBGText*>(Call("dbg_text", {hp}).ptr);
    EXPECT_NE(bound->ref, nullptr);
    // 0, 1 and 2 mean left, centre and right. A value outside that range, here 3, falls back to
    // left.
    for (auto [kind, alignment] : {std::pair{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {3, 0.0f}}) {
        auto* s = static_cast<DBGTextSeparator*>(Call("dbg_text_separator", {Text("T"), Real(kind)}).ptr);
        EXPECT_EQ(s->alignment, alignment) << kind;
    }
}

// ---- the lists -----------------------------------------------------------------------------

TEST_F(DebugViewTest, DeleteExistsAndSetFindObjectsByAddressOnly)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    RValue view = Call("dbg_view", {Text("V"), Real(1), Real(10), Real(20)});
    auto* v = static_cast<DBGView*>(view.ptr);
    EXPECT_EQ(v->x, 10);
    EXPECT_EQ(v->y, 20);
    EXPECT_EQ(v->width, 500);
    RValue control = Call("dbg_watch", {hp});
    // The script never made this section; dbg_watch added it to the view. The pointer is saved now
    // because it is used again after the view has been deleted.
    RValue section = Pointer(v->current);
    EXPECT_TRUE(Call("dbg_control_exists", {control}).val != 0);
    EXPECT_TRUE(Call("dbg_section_exists", {section}).val != 0);
    EXPECT_TRUE(Call("dbg_control_delete", {control}).val != 0);
    // The pointer is stale from here on. The built-ins must compare it with the addresses in their
    // lists and never follow it, or the second delete would touch freed memory.
    EXPECT_FALSE(Call("dbg_control_delete", {control}).val != 0) << "already deleted";
    EXPECT_FALSE(Call("dbg_control_exists", {control}).val != 0);
    EXPECT_TRUE(Call("dbg_view_delete", {view}).val != 0);
    EXPECT_FALSE(Call("dbg_view_exists", {view}).val != 0);
    EXPECT_FALSE(Call("dbg_section_exists", {section}).val != 0) << "went with its view";
    EXPECT_FALSE(Call("dbg_set_view", {view}).val != 0);
    EXPECT_FALSE(Call("dbg_set_section", {section}).val != 0);
    // Both 0 and a missing argument give the boolean false instead of an error, so a script can
    // test a variable it has not filled yet.
    for (const char* name : {"dbg_view_delete", "dbg_view_exists", "dbg_section_delete", "dbg_section_exists",
                             "dbg_control_delete", "dbg_control_exists", "dbg_set_view", "dbg_set_section"}) {
        RValue zero = Call(name, {Real(0)});
        EXPECT_EQ(zero.Kind(), KIND_BOOL) << name;
        EXPECT_EQ(zero.val, 0) << name;
        EXPECT_EQ(Call(name, {}).val, 0) << name;
    }
}

TEST_F(DebugViewTest, DeletingTheCurrentSectionOrViewHandsOverToItsNeighbour)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    RValue v1 = Call("dbg_view", {Text("one"), Real(1)});
    RValue s1 = Call("dbg_section", {Text("s1")});
    RValue s2 = Call("dbg_section", {Text("s2"), Real(0)});
    RValue s3 = Call("dbg_section", {Text("s3")});
    // The second argument of dbg_section says whether the section starts open; without it the
    // section does.
    EXPECT_EQ(static_cast<DBGSection*>(s2.ptr)->openByDefault, 0);
    EXPECT_EQ(static_cast<DBGSection*>(s1.ptr)->openByDefault, 1);
    auto* view = static_cast<DBGView*>(v1.ptr);
    // A new section becomes the view's current one, so after three calls the last is current.
    EXPECT_EQ(view->current, s3.ptr);
    // The last one hands over to its predecessor, and controls follow.
    EXPECT_TRUE(Call("dbg_section_delete", {s3}).val != 0);
    EXPECT_EQ(view->current, s2.ptr);
    RValue c = Call("dbg_watch", {hp});
    // The control was made after s3 had gone. Landing in s2 proves that the hand-over counts for
    // new controls as well.
    EXPECT_EQ(static_cast<DBGSection*>(s2.ptr)->first, c.ptr);
    // Another one hands over to its successor.
    EXPECT_TRUE(Call("dbg_set_section", {s1}).val != 0);
    EXPECT_TRUE(Call("dbg_section_delete", {s1}).val != 0);
    EXPECT_EQ(view->current, s2.ptr);
    // Deleting a section twice fails without changing anything; s2 stays current.
    EXPECT_FALSE(Call("dbg_section_delete", {s1}).val != 0);

    RValue v2 = Call("dbg_view", {Text("two"), Real(1)});
    RValue v3 = Call("dbg_view", {Text("three"), Real(0)});
    EXPECT_FALSE(static_cast<DBGView*>(v3.ptr)->visible);
    // Making the middle view current lets the two deletions show both directions: with one, two
    // and three in the list, deleting two moves on to three, and deleting three falls back to one.
    EXPECT_TRUE(Call("dbg_set_view", {v2}).val != 0);
    EXPECT_EQ(DebugView_List().current, v2.ptr);
    EXPECT_TRUE(Call("dbg_view_delete", {v2}).val != 0);
    EXPECT_EQ(DebugView_List().current, v3.ptr) << "the next view";
    EXPECT_TRUE(Call("dbg_view_delete", {v3}).val != 0);
    EXPECT_EQ(DebugView_List().current, v1.ptr) << "the last one hands over to the previous";
    // dbg_set_section makes the section's view current as well.
    RValue other = Call("dbg_view", {Text("other"), Real(1)});
    // The view called other is current at this point because it was made last. Choosing a section
    // of another view therefore has to switch the view too, or later controls would go to the
    // wrong one.
    EXPECT_TRUE(Call("dbg_set_section", {s2}).val != 0);
    EXPECT_EQ(DebugView_List().current, v1.ptr);
    EXPECT_NE(DebugView_List().current, other.ptr);
}

TEST_F(DebugViewTest, GamepadInputReadsTheOverlaySettings)
{
    // The options are passed by address so that a null pointer can mean "not given". The last two
    // say whether gamepad input is on and which gamepad to use.
    const bool on = true;
    const bool off = false;
    const int32_t two = 2;
    DebugOverlay_Show(true, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Call("dbg_get_gamepad_input", {}).val, -3) << "any gamepad";
    DebugOverlay_Show(true, nullptr, nullptr, nullptr, &on, &two);
    EXPECT_EQ(Call("dbg_get_gamepad_input", {}).val, 2);
    // Switching input off wins over the index: 2 is still passed, yet the answer is -1.
    DebugOverlay_Show(true, nullptr, nullptr, nullptr, &off, &two);
    EXPECT_EQ(Call("dbg_get_gamepad_input", {}).val, -1) << "gamepad input off";
}


// ---- what the controls show and write -------------------------------------------------------

TEST_F(DebugViewTest, SteppedSlidersOfferPositionsAndWriteMinimumPlusSteps)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    auto* s = static_cast<DBGSlider*>(Call("dbg_slider", {hp, Real(0), Real(1), Text("s"), Real(0.25)}).ptr);
    ASSERT_TRUE(s->Stepped());
    // The count is the highest position, not the number of positions: (1 - 0) / 0.25 = 4. The
    // slider widget thus runs from 0 to PositionCount().
    EXPECT_EQ(s->PositionCount(), 4) << "positions 0 .. 4: five";
    EXPECT_EQ(s->ValueAt(3), 0.75);
    // (0.6 - 0) / 0.25 is 2.4, which drops to position 2. Writing that position back would give
    // 0.5.
    EXPECT_EQ(s->PositionOf(0.6), 2);
    // NaN is listed because it fails ordinary comparisons: a test such as step <= 0 would let it
    // pass as a valid step.
    for (double step : {0.0, -1.0, std::nan("")}) {
        auto* c = static_cast<DBGSlider*>(Call("dbg_slider", {hp, Real(0), Real(1), Text("s"), Real(step)}).ptr);
        EXPECT_FALSE(c->Stepped()) << step << ": a step that is no step slides continuously";
    }
    auto* huge = static_cast<DBGSlider*>(Call("dbg_slider", {hp, Real(0), Real(1e300), Text("s"), Real(1e-300)}).ptr);
    // 1e300 / 1e-300 overflows a double to infinity, and converting that to an integer is
    // undefined. The count must be limited before the conversion.
    EXPECT_EQ(huge->PositionCount(), INT32_MAX / 2) << "within what the widget takes";
    auto* i = static_cast<DBGSliderInt*>(Call("dbg_slider_int", {hp, Real(-3), Real(9), Text("i"), Real(2)}).ptr);
    // (9 - -3) / 2 is 6. The value 4 lies 7 above the minimum, and 7 / 2 drops to position 3;
    // position 2 stands for -3 + 2 * 2 = 1.
    EXPECT_EQ(i->PositionCount(), 6);
    EXPECT_EQ(i->PositionOf(4), 3);
    EXPECT_EQ(i->ValueAt(2), 1);
    auto* zero = static_cast<DBGSliderInt*>(Call("dbg_slider_int", {hp, Real(0), Real(10), Text("z"), Real(0.5)}).ptr);
    EXPECT_FALSE(zero->Stepped()) << "a step that truncates to 0";
}

TEST_F(DebugViewTest, DropDownsShowTheFirstEntryEqualToTheValue)
{
    const RValue hp = HandleTo(Struct(target_), "hp");
    // The entries hold 0, 10 and 11, so 11 finds entry 2. The value 3 matches none and shows entry
    // 0, as does a value that cannot be read.
    auto* d = static_cast<DBGDropDown*>(Call("dbg_drop_down", {hp, Text("a,b:10,c")}).ptr);
    struct Case {
        double value;
        int32_t entry;
    } cases[] = {{11, 2}, {3, 0}, {10, 1}, {0, 0}};
    for (const Case& c : cases) {
        const RValue v = Real(c.value);
        EXPECT_EQ(d->CurrentEntry(&v), c.entry) << c.value;
    }
    EXPECT_EQ(d->CurrentEntry(nullptr), 0) << "unreadable";
    auto* texts = static_cast<DBGDropDown*>(Call("dbg_drop_down", {hp, Array({Text("a"), Text("b"), Real(1)})}).ptr);
    const RValue b = Text("b");
    EXPECT_EQ(texts->CurrentEntry(&b), 1);
    // The difference from 1 is 0.0000001. An exact comparison would miss the third entry and show
    // the first.
    const RValue one = Real(1.0000001);
    EXPECT_EQ(texts->CurrentEntry(&one), 2) << "numbers compare with the runtime's epsilon";
}

TEST_F(DebugViewTest, SpriteLayoutsScaleAndClipTheirFrame)
{
    // The result is always in 0 .. count - 1: -9 + 3 * 4 = 3. INT32_MIN is included because
    // negating it overflows; taken modulo 3 it gives 1.
    EXPECT_EQ(DebugView_WrapFrame(-1, 4), 3);
    EXPECT_EQ(DebugView_WrapFrame(-9, 4), 3);
    EXPECT_EQ(DebugView_WrapFrame(5, 4), 1);
    EXPECT_EQ(DebugView_WrapFrame(INT32_MIN, 3), 1);
    // The frame sits at 100, 50 on its page and is 40 by 30, so it covers 100 .. 140 and 50 .. 80.
    // It is drawn 2 right and 3 down within an untrimmed size of 44 by 36.
    const TexturePageEntry e{100, 50, 40, 30, 2, 3, 40, 30, 44, 36, 0};
    DBGSprite sprite;
    DebugSpriteLayout l;
    ASSERT_TRUE(sprite.Layout(e, &l));
    EXPECT_EQ(l.width, 40);
    EXPECT_EQ(l.height, 30);
    // Only the width is set, twice the frame's 40. The height scales along to 60, while the offset
    // and the part of the texture that is read stay as they were.
    sprite.width = 80;
    ASSERT_TRUE(sprite.Layout(e, &l));
    EXPECT_EQ(l.height, 60) << "height follows the width's scale";
    EXPECT_EQ(l.offsetX, 2);
    EXPECT_EQ(l.u1, 140);
    EXPECT_EQ(l.v1, 80);
    DBGSpriteButton button;
    button.x = 10;
    button.y = 50; // beyond the frame: 0
    // The part would run from 10 to 45, but the frame is only 40 wide, so it ends at 100 + 40 =
    // 140. The part's start is added to the frame's offset: 2 + 10 = 12 across and 3 + 0 = 3 down.
    button.subWidth = 35;
    ASSERT_TRUE(button.Layout(e, &l));
    EXPECT_EQ(l.u0, 110);
    EXPECT_EQ(l.u1, 140) << "the part stops at the frame's edge";
    EXPECT_EQ(l.v0, 50);
    EXPECT_EQ(l.v1, 80);
    EXPECT_EQ(l.offsetX, 12);
    EXPECT_EQ(l.offsetY, 3);
    EXPECT_EQ(l.width, 40);
    // A frame cropped to no width cannot be scaled: nothing is drawn.
    const TexturePageEntry empty{0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0};
    EXPECT_FALSE(sprite.Layout(empty, &l));
    EXPECT_FALSE(button.Layout(empty, &l));
}

TEST_F(DebugViewTest, CopyPutsTheSectionsValuesOnTheClipboardAndPasteRestoresThem)
{
    const RValue t = Struct(target_);
    SetMember(target_, "speed", 2.5);
    // The flag begins as a real boolean, so that Copy has to handle a value that is not a plain
    // number.
    RValue on{};
    on.InitBool(true);
    SetMemberValue(target_, "flag", on);
    RValue section = Call("dbg_section", {Text("S")});
    Call("dbg_checkbox", {HandleTo(t, "flag")});
    Call("dbg_slider", {HandleTo(t, "speed"), Real(0), Real(10)});
    Call("dbg_text", {Text("not copied")});
    auto* s = static_cast<DBGSection*>(section.ptr);
    s->Copy();
    const std::string copied = Window_GetClipboardText();
    EXPECT_NE(copied.find('\n'), std::string::npos) << "pretty-printed";
    json_object* parsed = json_tokener_parse(copied.c_str());
    ASSERT_NE(parsed, nullptr) << copied;
    // Three controls are in the section, but the fixed text has no reference behind it and is left
    // out. The members are named after the controls' labels.
    EXPECT_EQ(json_object_object_length(parsed), 2);
    json_object* speed = nullptr;
    ASSERT_TRUE(json_object_object_get_ex(parsed, "speed", &speed));
    EXPECT_EQ(json_object_get_double(speed), 2.5);
    // A null output only asks whether the member is there.
    EXPECT_TRUE(json_object_object_get_ex(parsed, "flag", nullptr));
    // Frees the whole tree. speed is borrowed from it and must not be used or released afterwards.
    json_object_put(parsed);

    // Both members are changed first, so the old values can only return through Paste.
    SetMember(target_, "speed", 7);
    SetMember(target_, "flag", 0);
    s->Paste();
    EXPECT_EQ(Member(target_, "speed"), 2.5);
    const RValue* flag = target_->FindSlot(Code_Variable_FindOrAdd("flag"));
    // Only truth is checked, since the slot held the number 0 just before and the test does not
    // fix which kind Paste stores.
    EXPECT_TRUE(flag->val != 0);
    // Members that match no control are ignored; text that is no JSON
    // object changes nothing.
    Window_SetClipboardText("{\"speed\": 4, \"unknown\": 1}");
    s->Paste();
    EXPECT_EQ(Member(target_, "speed"), 4);
    // Paste goes through the section's controls, so a member without a control must not create a
    // variable in the struct.
    EXPECT_EQ(target_->FindSlot(Code_Variable_FindOrAdd("unknown")), nullptr);
    // An array, broken JSON, empty text and a bare number. Two of these parse as JSON, so a
    // successful parse is not enough: the result has to be an object.
    for (const char* text : {"[1, 2]", "speed: 9", "", "5"}) {
        Window_SetClipboardText(text);
        s->Paste();
        EXPECT_EQ(Member(target_, "speed"), 4) << text;
    }
}

TEST_F(DebugViewTest, TextsForTheEditBufferAreCutOnACharacterBoundary)
{
    char buffer[DBGTextInput::BufferBytes];
    const std::string ascii(2000, 'a');
    // The terminating zero takes one of the 1,024 bytes, which leaves 1,023 for text.
    DebugView_CopyText(buffer, sizeof buffer, ascii.c_str());
    EXPECT_EQ(std::strlen(buffer), 1023u);
    std::string accents;
    for (int i = 0; i < 2000; ++i) accents += "\xC3\xA9"; // é
    // Each é takes two bytes. 1,023 is odd, so 511 characters fit in 1,022 bytes and the last byte
    // is left unused.
    DebugView_CopyText(buffer, sizeof buffer, accents.c_str());
    EXPECT_EQ(std::strlen(buffer), 1022u) << "never half a character";
    // The leading "a" shifts the three-byte characters: 1 + 340 * 3 = 1,021, and one more would
    // need 1,024. A cut that only stepped back one byte would leave half a character here.
    std::string euros = "a";
    for (int i = 0; i < 700; ++i) euros += "\xE2\x82\xAC"; // €
    DebugView_CopyText(buffer, sizeof buffer, euros.c_str());
    EXPECT_EQ(std::strlen(buffer), 1021u);
    DebugView_CopyText(buffer, sizeof buffer, "short");
    EXPECT_STREQ(buffer, "short");
}

// ---- drawn through the overlay --------------------------------------------------------------

class DebugViewFrames : public DebugViewTest {
protected:
    void SetUp() override
    {
        DebugViewTest::SetUp();
        // With no settings file, a window layout saved by an earlier run cannot override the
        // positions and sizes checked here.
        DebugOverlay_SetSettingsFile(nullptr);
        GR_Device() = GR_DeviceRecord{};
    }
    // Runs whole frames, each begin paired with its end. Tests ask for several because a window's
    // state settles only after it has been drawn for a frame or more.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            DebugOverlay_BeginFrame();
            DebugOverlay_EndFrame();
        }
    }
    static ImGuiWindow* WindowOf(const DBGView* view)
    {
        // Dear ImGui derives a window's identity from the part after "###", here the view's
        // address, so two views with the same title remain separate windows. The result is null
        // for a window that was never begun.
        return ImGui::FindWindowByName((view->name + "###" + DebugView_PointerText(view)).c_str());
    }
};

TEST_F(DebugViewFrames, EveryControlDrawsAndAHiddenViewLeavesOtherWindowsAlone)
{
    const RValue t = Struct(target_);
    std::string longText;
    for (int i = 0; i < 2000; ++i) longText += "\xC3\xA9";
    RValue text = RuntimeTest::Undefined();
    RValue_MakeString(&text, longText.c_str());
    SetMemberValue(target_, "name", text);
    // The struct's slot has to keep its own hold on the string, as the text input reads it in the
    // frames below.
    text.Free();
    SetMember(target_, "hp", 5);
    RValue hidden = Call("dbg_view", {Text("Hidden"), Real(0), Real(300), Real(200), Real(120), Real(90)});
    RValue shown = Call("dbg_view", {Text("Shown"), Real(1)});
    Call("dbg_section", {Text("Values")});
    const RValue hp = HandleTo(t, "hp");
    Call("dbg_slider", {hp});
    Call("dbg_slider_int", {hp});
    Call("dbg_slider", {hp, Real(0), Real(10), Text("stepped"), Real(0.5)});
    Call("dbg_checkbox", {hp});
    Call("dbg_colour", {hp});
    Call("dbg_drop_down", {hp, Text("a,b:5,c")});
    Call("dbg_drop_down", {hp, Array({Real(5), Text("x")})});
    // Nothing sets this member, so a frame also draws a control whose reference cannot be read.
    Call("dbg_watch", {HandleTo(t, "never_set")});
    Call("dbg_same_line", {});
    Call("dbg_text", {hp});
    Call("dbg_text_separator", {Text("middle"), Real(1)});
    Call("dbg_button", {Text("Press"), Function("cb_zero")});
    Call("dbg_sprite", {HandleTo(t, "spr"), HandleTo(t, "img")});
    Call("dbg_sprite_button", {Function("cb_one"), HandleTo(t, "spr"), HandleTo(t, "img")});
    auto* input = static_cast<DBGTextInput*>(Call("dbg_text_input", {HandleTo(t, "name")}).ptr);
    Frames(3);

    EXPECT_EQ(WindowOf(static_cast<DBGView*>(hidden.ptr)), nullptr) << "a hidden view begins no window";
    ImGuiWindow* window = WindowOf(static_cast<DBGView*>(shown.ptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Size.x, 500.0f);
    EXPECT_EQ(window->Size.y, 400.0f);
    EXPECT_FALSE(window->Collapsed);
    // 300 is the hidden view's position. Dear ImGui applies a requested position to the next
    // window that begins, so a hidden view that set one without beginning a window would move this
    // one.
    EXPECT_NE(window->Pos.x, 300.0f);
    EXPECT_EQ(std::strlen(input->buffer), 1022u) << "the first whole characters within 1,023 bytes";
    // Several controls with different ranges and types share hp. None may clamp or convert it
    // merely by being drawn.
    EXPECT_EQ(Member(target_, "hp"), 5) << "drawing writes nothing";
    EXPECT_EQ(DebugOverlay_WindowMask, 0x40000100u);
    // The buttons were drawn but not pressed, so no callback may be waiting.
    EXPECT_EQ(DeferredCall_Count(), 0);

    // Made visible, the hidden view takes its own position and size once.
    static_cast<DBGView*>(hidden.ptr)->visible = true;
    Frames(2);
    ImGuiWindow* now = WindowOf(static_cast<DBGView*>(hidden.ptr));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Pos.x, 300.0f);
    EXPECT_EQ(now->Size.y, 90.0f);
    // Deleting views while the overlay shows them leaves nothing behind.
    EXPECT_TRUE(Call("dbg_view_delete", {shown}).val != 0);
    // Drawing once more after the deletion would expose a pointer to the old view still held by
    // the overlay.
    Frames(1);
    DebugView_DeleteAll();
    Frames(1);
}


TEST_F(DebugViewFrames, OnlyFontFilesTheOverlayCanReadAreQueued)
{
    // A system font that may not be installed. The part of the test that needs a real font is
    // skipped where the file is missing.
    const std::filesystem::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    AreaFolders areas;
    areas.save.Write("junk.ttf", std::string(64, 'x'));
    // "true" is a valid opening tag of a TrueType file, but only zeros follow. The check must look
    // beyond the first four bytes, or a file without tables would reach the font loader.
    areas.bundle.Write("cut.ttf", std::string("true") + std::string(60, '\0'));
    RuntimeTest::BeginLogCapture();
    Call("dbg_add_font_glyphs", {Text("junk.ttf")});
    Call("dbg_add_font_glyphs", {Text("cut.ttf"), Real(12)});
    Call("dbg_add_font_glyphs", {Text("nowhere.ttf")});
    // Copied before the capture ends, so the messages can still be examined afterwards.
    std::string logged = RuntimeTest::Logged;
    RuntimeTest::EndLogCapture();
    EXPECT_NE(logged.find("junk.ttf is not a font"), std::string::npos) << logged;
    EXPECT_NE(logged.find("cut.ttf is not a font"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("nowhere"), std::string::npos) << "a missing file does nothing";
    if (std::filesystem::exists(dejaVu)) {
        std::filesystem::copy_file(dejaVu, areas.bundle.File("font.ttf"));
        RuntimeTest::BeginLogCapture();
        Call("dbg_add_font_glyphs", {Text("font.ttf"), Real(13), Real(0)});
        logged = RuntimeTest::Logged;
        RuntimeTest::EndLogCapture();
        // A readable font is accepted silently; a message here would mean that it was refused.
        EXPECT_EQ(logged, "");
        // The next frames merge it into the overlay's font.
        Frames(2);
    }
}

} // namespace
