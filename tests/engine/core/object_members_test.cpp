// Members of script objects: the slot map, the prototype chain, the setter
// family, accessor members, weak references and callable values.

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Object/ObjectPrototypes.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "tests/engine/Files/Code/object_test_support.h"

namespace {

using ObjectMembersTest = ObjectTest;

// A lookup through the chain is not read-only: when no object of the chain has the member, it
// makes the map if needed and adds a cell to the object it was called on. FindSlot only looks.
TEST_F(ObjectMembersTest, FirstLookupMakesAnEightBucketMapAndAnOwnCell)
{
    ZQObjectBase* object = NewStruct();
    ASSERT_EQ(object->varMap, nullptr);
    const int32_t slot = Slot("never_seen_member");

    RValue* cell = object->FindSlotInChain(slot);

    ASSERT_NE(object->varMap, nullptr);
    EXPECT_EQ(object->varMap->Capacity(), 8);
    EXPECT_EQ(object->varMap->Count(), 1);
    EXPECT_EQ(cell, object->FindSlot(slot)) << "the cell is the object's own";
    EXPECT_EQ(cell->Kind(), KIND_UNSET) << "default cell kind of a plain object";

    // An object made for argument lists gives new cells undefined instead.
    ZQObjectBase* args = Keep(ZQObjectBase_Alloc(0, KIND_UNDEFINED, ZQOBJECT_KIND_STRUCT));
    EXPECT_EQ(args->GetOrCreateSlot(slot)->Kind(), KIND_UNDEFINED);
}

// Callers hold on to the RValue pointers that the setters return. The map stores pointers to
// cells, so growing it moves the pointers and leaves the cells where they are.
TEST_F(ObjectMembersTest, SixthMemberGrowsTheMapAndCellsKeepTheirAddresses)
{
    ZQObjectBase* object = NewStruct();
    std::vector<RValue*> cells;
    for (int i = 0; i < 5; ++i) {
        // The values differ by member, from 0 to 6.0, so cells swapped during growth would be
        // noticed.
        cells.push_back(object->SetSlotReal(Slot(("grow_" + std::to_string(i)).c_str()), i * 1.5, 7));
    }
    EXPECT_EQ(object->varMap->Capacity(), 8) << "5 members fit below the grow mark of 4 + 1";

    RValue* sixth = object->SetSlotReal(Slot("grow_5"), 99.0, 7);

    // The grow mark of 8 buckets is 4 and one more is tolerated, so the sixth member doubles the
    // table.
    EXPECT_EQ(object->varMap->Capacity(), 16);
    EXPECT_EQ(object->varMap->Count(), 6);
    for (int i = 0; i < 5; ++i) {
        RValue* now = object->FindSlot(Slot(("grow_" + std::to_string(i)).c_str()));
        EXPECT_EQ(now, cells[static_cast<size_t>(i)]);
        EXPECT_EQ(now->val, i * 1.5);
        EXPECT_EQ(now->flags, 7u);
    }
    EXPECT_EQ(object->FindSlot(Slot("grow_5")), sixth);
}

// Reads walk from the object through m_Prototype until a cell is found, while sets act on the
// object alone. Here the chain is object, parent, grand.
TEST_F(ObjectMembersTest, PrototypeMembersAreFoundNotCopiedAndOwnSetsHideThem)
{
    ZQObjectBase* grand = NewStruct();
    ZQObjectBase* parent = NewStruct(); // no members: its missing map is skipped
    ZQObjectBase* object = NewStruct();
    parent->m_Prototype = grand;
    object->m_Prototype = parent;
    const int32_t slot = Slot("inherited");
    RValue* inherited = grand->SetSlotString(slot, "from grand", 0);

    EXPECT_EQ(object->FindSlotInChain(slot), inherited);
    EXPECT_EQ(object->FindSlot(slot), nullptr) << "nothing was copied into the object";
    EXPECT_EQ(parent->varMap, nullptr);

    // The setter does not search the chain, so it makes a new cell on the object, and that cell is
    // then found before grand's.
    RValue* own = object->SetSlotReal(slot, 5.0, 0);
    EXPECT_NE(own, inherited);
    EXPECT_EQ(object->FindSlotInChain(slot), own);
    EXPECT_STREQ(inherited->pStr->text, "from grand") << "the prototype keeps its member";

    // A member that no object of the chain has is created on the object.
    RValue* fresh = object->FindSlotInChain(Slot("nowhere"));
    EXPECT_EQ(object->FindSlot(Slot("nowhere")), fresh);
    EXPECT_EQ(grand->FindSlot(Slot("nowhere")), nullptr);
}

// Having a cell and having a member differ: a cell whose kind is unset counts as no member, though
// FindSlot would return it.
TEST_F(ObjectMembersTest, HasMemberAndFindByName)
{
    ZQObjectBase* object = NewStruct();
    object->GetOrCreateSlot(Slot("made_but_unset"));
    object->AddReal("set_member", 1.0, 7);

    EXPECT_FALSE(ZQObjectBase_HasMember(object, "made_but_unset")) << "the cell exists but is unset";
    EXPECT_TRUE(ZQObjectBase_HasMember(object, "set_member"));
    EXPECT_FALSE(ZQObjectBase_HasMember(object, "no_such_name_anywhere"));
    EXPECT_EQ(ZQObjectBase_FindSlotByName(object, "no_such_name_anywhere"), nullptr);
    // Had the lookup registered the name, this would be a slot number instead of -1.
    EXPECT_EQ(Code_Variable_FindAny("no_such_name_anywhere"), -1) << "looking up does not add the name";

    ZQObjectBase* empty = NewStruct();
    // The name has a slot by now, added above, but the object has no map. The lookup must return
    // null without making one.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(empty, "set_member"), nullptr);
    EXPECT_EQ(empty->varMap, nullptr);
    RValue* made = ZQObjectBase_GetOrCreateSlotByName(empty, "by_name");
    EXPECT_EQ(made, empty->FindSlot(Slot("by_name")));
}

TEST_F(ObjectMembersTest, SetterFamilyStoresEachKind)
{
    ZQObjectBase* object = NewStruct();
    ZQObjectBase* other = NewStruct();
    int marker = 0;

    struct Case {
        const char* name;
        RValue* cell;
        uint32_t kind;
    };
    // The initializers run in order, so all eight members are added before the first check. The
    // map grows on the way, and the cell pointers stored early stay valid.
    const Case cases[] = {
        {"int", object->AddInt("m_int", -7, 1), KIND_NUMBER},
        {"real", object->AddReal("m_real", 2.5, 2), KIND_NUMBER},
        {"object", object->AddObject("m_object", other, 3), KIND_STRUCT},
        {"string", object->AddString("m_string", "text", 4), KIND_STRING},
        {"int64", object->AddInt64("m_int64", INT64_MIN, 5), KIND_INT64},
        {"bool", object->AddBool("m_bool", 0x101, 6), KIND_BOOL},
        {"ref", object->AddRef("m_ref", (int64_t{0x4000001} << 32) | 12, 7), KIND_REF},
        {"ptr", object->AddPtr("m_ptr", &marker, 0x10), KIND_PTR}, // not owned: flag 8 clear
    };
    // Matches cases by index, so a new case needs its flags added at the same place.
    const uint32_t flags[] = {1, 2, 3, 4, 5, 6, 7, 0x10};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.cell, nullptr);
        EXPECT_EQ(c.cell->Kind(), c.kind);
        EXPECT_EQ(c.cell->flags, flags[i]);
    }
    EXPECT_EQ(cases[0].cell->val, -7.0);
    EXPECT_EQ(cases[2].cell->pObj, other);
    EXPECT_STREQ(cases[3].cell->pStr->text, "text");
    EXPECT_EQ(cases[4].cell->v64, INT64_MIN);
    EXPECT_EQ(cases[5].cell->val, 1.0) << "only the low byte counts: 0x101 is true";
    // Sets the same member again: the low byte of 0x100 is zero, although the int is not.
    EXPECT_EQ(object->AddBool("m_bool", 0x100, 0)->val, 0.0) << "and 0x100 is false";
    EXPECT_EQ(cases[7].cell->ptr, &marker);

    // Overwriting a string releases it; the old text goes with its body.
    RValue keeper{};
    // The second reference keeps the string body alive after the member is overwritten, so its
    // count can still be read.
    keeper.CopyConstruct(*cases[3].cell);
    EXPECT_EQ(keeper.pStr->refCount, 2);
    object->AddReal("m_string", 1.0, 0);
    EXPECT_EQ(keeper.pStr->refCount, 1);
    keeper.Free();

    // A non-extensible object takes nothing and makes no cell.
    ZQObjectBase* frozen = NewStruct();
    // Without this flag the setters return null before touching the object, which is why not even
    // a map exists at the end.
    frozen->m_Flags &= ~ZQOBJECT_FLAG_EXTENSIBLE;
    EXPECT_EQ(frozen->AddReal("m_real", 1.0, 0), nullptr);
    EXPECT_EQ(frozen->SetSlotObject(Slot("m_object"), other, 0), nullptr);
    EXPECT_EQ(frozen->AddPtr("m_ptr", &marker, 0), nullptr);
    RValue number{};
    number.InitReal(3);
    EXPECT_EQ(frozen->SetSlotValue(Slot("m_value"), &number, 0), nullptr);
    EXPECT_EQ(frozen->varMap, nullptr);
}

// The string's count is followed through each step: 1 when made, 2 once the member holds it, 2
// after the cell is stored into itself, and 1 when the local value lets go.
TEST_F(ObjectMembersTest, SetSlotValueCopiesCountedValuesSafely)
{
    ZQObjectBase* object = NewStruct();
    const int32_t slot = Slot("value_member");
    RValue text{};
    RValue_MakeString(&text, "shared");

    RValue* cell = object->SetSlotValue(slot, &text, 7);
    EXPECT_EQ(cell->pStr, text.pStr);
    EXPECT_EQ(text.pStr->refCount, 2) << "the member took a reference";
    EXPECT_EQ(cell->flags, 7u) << "the given flags, not the source's";

    // Storing the cell into itself keeps the string alive.
    object->SetSlotValue(slot, cell, 6);
    // Source and destination are the same cell, so the count must end where it began, and the text
    // must still be readable.
    EXPECT_EQ(text.pStr->refCount, 2);
    EXPECT_STREQ(cell->pStr->text, "shared");

    text.Free();
    // The member's reference is now the only one left.
    EXPECT_EQ(cell->pStr->refCount, 1);

    // Undefined over a struct tells the collector which generation lost a
    // reference; over a string it does not.
    ZQObjectBase* old = NewStruct();
    // A generation other than 0 makes the value reported below recognizable as this object's.
    old->m_Generation = 2;
    object->SetSlotObject(slot, old, 0);
    // Reset after the struct is stored, so that only the overwrite that follows can raise it.
    GC_HighestDroppedGeneration = -1;
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;
    object->SetSlotValue(slot, &undefined, 0);
    EXPECT_EQ(cell->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(GC_HighestDroppedGeneration, 2);
    GC_HighestDroppedGeneration = -1;
    object->AddString("other_member", "x", 0);
    object->AddValue("other_member", &undefined, 0);
    // A string belongs to no generation, so losing one must leave the mark at -1.
    EXPECT_EQ(GC_HighestDroppedGeneration, -1);
    EXPECT_EQ(GCRoots_Depth(), 0) << "the root stack is balanced";
}

// The getter of the native class below: reports what it was called with.
ZQObjectBase* SeenSelf = nullptr;
// A getter is a plain function pointer with no room for test state, so it leaves what it saw in
// these globals.
RValue SeenArg{};
void CountGetter(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    SeenSelf = Instance_AsObject(self);
    if (argc > 0) SeenArg = args[0];
    result.InitReal(42.0);
}

// SetupNativeClass builds one prototype for a class and puts an accessor object in it for each
// member. Reading the member through an instance finds that accessor, runs its getter and returns
// the result in a temporary cell, not the accessor's own.
TEST_F(ObjectMembersTest, AccessorMembersReadThroughTheirGetter)
{
    // The engine keeps the holder's address to empty it on a reset, so it
    // lives as long as the process, as an engine class's does.
    static ZQObjectBase* prototype;
    // A null holder is what makes the first SetupNativeClass build the prototype; the second call
    // finds it filled and reuses it.
    prototype = nullptr;
    const NativeClassMember members[] = {{"native_count", CountGetter, nullptr}};
    ZQObjectBase* first = NewStruct();
    ZQObjectBase* second = NewStruct();
    ZQObjectBase::SetupNativeClass(first, &prototype, "NativeThing", "NativeThingPrototype", members, 1);
    ASSERT_NE(prototype, nullptr);
    ZQObjectBase* built = prototype;
    ZQObjectBase::SetupNativeClass(second, &prototype, "NativeThing", "NativeThingPrototype", members, 1);
    EXPECT_EQ(prototype, built) << "the prototype is built once per class";
    EXPECT_EQ(second->m_Prototype, prototype);
    EXPECT_STREQ(second->m_ClassName, "NativeThing");
    EXPECT_STREQ(prototype->m_ClassName, "NativeThingPrototype");
    EXPECT_EQ(prototype->m_Kind, ZQOBJECT_KIND_PROTOTYPE);
    EXPECT_EQ(prototype->m_Prototype, Prototypes_InitRoot()) << "the class chains to the root prototype";

    const int32_t slot = Slot("native_count");
    // FindSlot returns the raw cell with the accessor object in it; only the chain lookup below
    // runs the getter.
    RValue* accessorCell = prototype->FindSlot(slot);
    ASSERT_NE(accessorCell, nullptr);
    ASSERT_EQ(accessorCell->Kind(), KIND_STRUCT);
    EXPECT_EQ(accessorCell->pObj->m_Kind, ZQOBJECT_KIND_ACCESSOR);

    // Cleared so that a match below can come only from the read that follows.
    SeenSelf = nullptr;
    RValue* read = second->FindSlotInChain(slot);
    EXPECT_NE(read, accessorCell);
    EXPECT_EQ(read->Kind(), KIND_NUMBER);
    EXPECT_EQ(read->val, 42.0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(read) % 16, 0u) << "nursery scratch holds a value record";
    EXPECT_EQ(SeenSelf, second) << "the getter acts on the object read, not the prototype";
    EXPECT_EQ(SeenArg.Kind(), KIND_INT64);
    EXPECT_EQ(SeenArg.v64, int64_t{INT32_MIN}) << "the whole value, not an element";
    // The getter's result is not stored, so a later read has to ask the getter again.
    EXPECT_EQ(second->FindSlot(slot), nullptr) << "reading made no own member";
}

// The two getters return different constants, so an accessor left at the other name's slot would
// give the wrong number.
void AlphaGetter(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(1.0); }
void BetaGetter(RValue& result, CInstance*, CInstance*, int, RValue*) { result.InitReal(2.0); }

// The value read through a member name, or -1 when the member is not there.
double ReadNumber(ZQObjectBase* object, const char* name)
{
    // A missing member comes back as a new unset cell, so it is the kind check that turns it into
    // -1. The getters used here return 1 and 2, which cannot be mistaken for it.
    const RValue* cell = object->FindSlotInChain(Code_Variable_FindOrAdd(name));
    return cell != nullptr && cell->Kind() == KIND_NUMBER ? cell->val : -1.0;
}

// Accessors sit at slot numbers, and a new numbering changes which name a slot belongs to. The
// test makes the two names trade slots, the case where moving one accessor after the other could
// overwrite the second.
TEST_F(ObjectMembersTest, AKeptNativePrototypeFollowsItsMembersToTheirNewSlots)
{
    static ZQObjectBase* prototype;
    prototype = nullptr;
    const NativeClassMember members[] = {{"native_alpha", AlphaGetter, nullptr}, {"native_beta", BetaGetter, nullptr}};
    ZQObjectBase* object = NewStruct();
    ZQObjectBase::SetupNativeClass(object, &prototype, "NativePair", "NativePairPrototype", members, 2);
    const int32_t alphaBefore = Slot("native_alpha");
    // The trade below needs neighbouring slots, with alpha first.
    ASSERT_EQ(Slot("native_beta"), alphaBefore + 1);

    // The new numbering gives each name the slot the other one had.
    ZQObjectBase::KeepNativePrototypesAcrossRenumbering(true);
    Code_Variable_Init(0);
    ZQObjectBase::KeepNativePrototypesAcrossRenumbering(false);
    // While keeping is switched on, Code_Variable_Init leaves the holder filled; the end of the
    // test shows the same call emptying it.
    EXPECT_EQ(prototype, object->m_Prototype) << "kept across the new numbering";
    // Registers filler names until the next new name would get alpha's old slot. If alpha had the
    // first script slot plus 3, pad_0 to pad_2 would fill the slots before it. If it had the very
    // first one, no filler is needed and the loop does not run.
    for (int32_t pad = 0; alphaBefore > VariableSlot_FirstScript; ++pad) {
        if (Slot(("pad_" + std::to_string(pad)).c_str()) + 1 == alphaBefore) break;
    }
    // Asking for beta first gives it alpha's old slot, and alpha then takes the one after it.
    ASSERT_EQ(Slot("native_beta"), alphaBefore);
    ASSERT_EQ(Slot("native_alpha"), alphaBefore + 1);

    // Until this call the accessors still sit at their old slots, so each name would reach the
    // other's getter.
    ZQObjectBase::RebindNativePrototypes();
    EXPECT_EQ(ReadNumber(object, "native_alpha"), 1.0);
    EXPECT_EQ(ReadNumber(object, "native_beta"), 2.0);
    EXPECT_EQ(prototype->varMap->Count(), 2) << "no accessor left behind at an old slot";

    // Outside a load the next numbering forgets the prototype.
    Code_Variable_Init(0);
    // The holder is emptied through its stored address, which is why the variable has to be
    // static.
    EXPECT_EQ(prototype, nullptr);
}

// A constructor's next struct takes the table a freed one of its size let go
// of, with none of the old members in it.
TEST_F(ObjectMembersTest, AFreedMemberTableServesTheNextStructOfItsSizeEmpty)
{
    constexpr int32_t kMembers = 30;
    auto* first = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Reserving sizes the table before the first member is added, so the 30 sets below cause no
    // growth and the table pointer stays the same.
    first->ReserveMembers(kMembers);
    const SlotMap* table = first->varMap;
    ASSERT_NE(table, nullptr);
    for (int32_t i = 0; i < kMembers; ++i) first->SetSlotReal(Slot(("spare_" + std::to_string(i)).c_str()), i, 0);
    ASSERT_EQ(first->varMap, table) << "reserved for every member";
    // From here on table is only compared as an address. Deleting the struct is what makes its
    // table available to the next one.
    delete first;

    ZQObjectBase* second = NewStruct();
    second->ReserveMembers(kMembers);
    EXPECT_EQ(second->varMap, table);
    // A reused table must look new: an old entry left in it would appear as a member the second
    // struct never had.
    EXPECT_EQ(second->varMap->Count(), 0);
    for (int32_t i = 0; i < kMembers; ++i) {
        EXPECT_EQ(second->FindSlot(Slot(("spare_" + std::to_string(i)).c_str())), nullptr) << i;
    }
    second->SetSlotReal(Slot("spare_3"), 7, 0);
    EXPECT_EQ(second->FindSlot(Slot("spare_3"))->val, 7.0);

    // A table of another size is not handed out for it.
    ZQObjectBase* third = NewStruct();
    third->ReserveMembers(kMembers * 4);
    EXPECT_NE(third->varMap, table);
}

// The reference's "ref" member is computed on each read from m_Target: a struct value while the
// target lives, undefined once the link is cleared.
TEST_F(ObjectMembersTest, WeakReferenceFollowsItsTarget)
{
    ZQObjectBase* target = NewStruct();
    auto* weak = Keep(new CWeakRef());
    EXPECT_STREQ(weak->m_ClassName, "WeakRef");
    EXPECT_EQ(weak->m_Kind, ZQOBJECT_KIND_WEAK_REF);
    EXPECT_EQ(weak->m_Prototype, Object_GetStructPrototype());
    weak->m_Target = target;
    target->AddWeakRef(weak);
    // AddWeakRef records the reference with the target, so that the target can find it when it
    // goes away.
    ASSERT_EQ(target->m_WeakRefCount, 1u);

    const int32_t ref = Slot("ref");
    RValue* read = weak->FindSlotInChain(ref);
    EXPECT_EQ(read->Kind(), KIND_STRUCT);
    EXPECT_EQ(read->pObj, target);

    // Only the whole value can be read.
    RValue index{};
    // An accessor gets INT32_MIN as its index when the whole value is read; 3 asks for an element,
    // so the getter raises an error.
    index.InitInt64(3);
    RValue result{};
    EXPECT_EQ(ErrorOf([&] { CWeakRef::GetRef(result, Object_AsInstance(weak), nullptr, 1, &index); }),
              "trying to index a property which is not an array");

    // The sweep clears the weak references of what it frees.
    target->ClearWeakRefs();
    EXPECT_EQ(weak->m_Target, nullptr);
    EXPECT_EQ(target->m_WeakRefCount, 0u);
    EXPECT_EQ(weak->FindSlotInChain(ref)->Kind(), KIND_UNDEFINED);
}

// Either side may be destroyed first, so each destructor has to undo its link in the other: the
// target empties m_Target in its references, and a reference takes itself out of the target's
// list.
TEST_F(ObjectMembersTest, WeakReferencesAndTargetsMayDieInEitherOrder)
{
    // Target first: its destruction leaves the weak references dead, not dangling.
    {
        auto* weakA = Keep(new CWeakRef());
        auto* weakB = Keep(new CWeakRef());
        // Allocated without Keep, since the test deletes it while the two references live on.
        ZQObjectBase* target = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        for (CWeakRef* w : {weakA, weakB}) {
            w->m_Target = target;
            target->AddWeakRef(w);
        }
        delete target;
        EXPECT_EQ(weakA->m_Target, nullptr);
        EXPECT_EQ(weakB->m_Target, nullptr);
    }
    // A weak reference first: it leaves the target's list, the last entry
    // taking its place.
    ZQObjectBase* target = NewStruct();
    CWeakRef* weaks[3] = {new CWeakRef(), new CWeakRef(), new CWeakRef()};
    for (CWeakRef* w : weaks) {
        w->m_Target = target;
        target->AddWeakRef(w);
    }
    delete weaks[0];
    ASSERT_EQ(target->m_WeakRefCount, 2u);
    // The list was 0, 1, 2; removing 0 moves the last entry into its place, leaving 2, 1. Code
    // that walks this list cannot rely on the order of adding.
    EXPECT_EQ(target->m_WeakRefs[0], weaks[2]);
    EXPECT_EQ(target->m_WeakRefs[1], weaks[1]);
    delete weaks[1];
    delete weaks[2];
    // The two remaining references removed themselves as well, so the kept target has no pointer
    // to a deleted one.
    EXPECT_EQ(target->m_WeakRefCount, 0u);
}

TEST_F(ObjectMembersTest, StructsShareOnePrototype)
{
    ZQObjectBase* a = NewStruct();
    ZQObjectBase* b = NewStruct();
    RValue va = StructValue(a);
    RValue vb = StructValue(b);
    // Sets up an object that already exists: it gets the class name and the shared struct
    // prototype, and its kind of value stays a struct.
    ZQObjectBase_InitAsStruct(&va);
    ZQObjectBase_InitAsStruct(&vb);
    ZQObjectBase* prototype = Object_GetStructPrototype();
    EXPECT_EQ(a->m_Prototype, prototype);
    EXPECT_EQ(b->m_Prototype, prototype);
    EXPECT_STREQ(a->m_ClassName, "Object");
    EXPECT_STREQ(prototype->m_ClassName, "___struct___");
    EXPECT_EQ(prototype->m_Kind, ZQOBJECT_KIND_PROTOTYPE);
    EXPECT_TRUE(a->IsExtensible());

    // Its "toString" (not enumerable) prints the struct it is called on.
    const RValue* toString = prototype->FindSlot(Slot("toString"));
    ASSERT_NE(toString, nullptr);
    // Flags of 6 are 7 without the lowest bit. The member x below is stored with 7 and is printed,
    // while toString itself does not appear in the text.
    EXPECT_EQ(toString->flags, 6u);
    ASSERT_TRUE(RValue_IsMethodOrFunction(toString));
    a->AddReal("x", 1, 7);
    RValue text{};
    // The method is found on the prototype but invoked with a as self, so the text must show a's
    // member x.
    EXPECT_EQ(Method_Invoke(Object_AsInstance(a), &text, toString, 0, nullptr), 0);
    ASSERT_EQ(text.Kind(), KIND_STRING);
    EXPECT_STREQ(text.pStr->text, "{ x : 1 }");
    text.Free();
}

// It only has to be registered, so that index 0 is a valid built-in; the test does not call it.
void TestBuiltin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(0);
}

// A value is callable when it is a method struct, a function reference, or a number that names an
// existing function. The cases cover each form and its nearest misses.
TEST_F(ObjectMembersTest, CallableValues)
{
    // Emptying the registry first gives the test's function index 0 and makes 1 the first index
    // past the end, which the cases below depend on.
    Function_FreeAll();
    Function_Add("object_test_builtin", TestBuiltin, 0, false);
    ASSERT_EQ(Function_Count(), 1);

    auto* method = Keep(new CScriptRef());
    EXPECT_EQ(method->m_Kind, ZQOBJECT_KIND_METHOD);
    EXPECT_EQ(method->m_ExtensionIndex, -1);
    EXPECT_EQ(method->m_BoundSelf.Kind(), KIND_UNSET);

    auto number = [](double d) {
        RValue v{};
        v.InitReal(d);
        return v;
    };
    // A reference packs its type into the high 32 bits and the index into the low ones: type
    // 0x1000005 with index 0 is 0x0100000500000000.
    auto ref = [](int64_t type, int64_t index) {
        RValue v{};
        v.kind = KIND_REF;
        v.v64 = (type << 32) | index;
        return v;
    };
    RValue int32Zero{};
    int32Zero.InitInt32(0);
    RValue int64One{};
    int64One.InitInt64(1);
    RValue falseValue{};
    falseValue.InitBool(false);
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;

    struct Case {
        const char* what;
        RValue value;
        bool callable;
    };
    // NaN and 1e300 have no integer form, so they must be turned away before they are used as an
    // index. 100000 and 500000 are refused because no script or extension function is there.
    const Case cases[] = {
        {"method struct", StructValue(method), true},
        {"plain struct", StructValue(NewStruct()), false},
        {"null struct", StructValue(nullptr), false},
        {"built-in number", number(0), true},
        {"bool false is built-in 0", falseValue, true},
        {"int32 built-in", int32Zero, true},
        {"number past the registry", number(1), false},
        {"int64 past the registry", int64One, false},
        {"negative", number(-1), false},
        {"NaN", number(std::numeric_limits<double>::quiet_NaN()), false},
        {"huge", number(1e300), false},
        {"missing script", number(100000), false},
        {"missing extension function", number(500000), false},
        {"function ref", ref(0x1000005, 0), true},
        {"other ref", ref(0x4000001, 0), false},
        {"undefined", undefined, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RValue_IsMethodOrFunction(&c.value), c.callable) << c.what;
    }
    // Takes the test's function out of the process-wide registry again, so later tests do not see
    // it.
    Function_FreeAll();
}

} // namespace
