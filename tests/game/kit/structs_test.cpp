// Structs through the kit's own reads: a member by its computed name as
// variable_struct_get gives it, and a weak reference's target while it lives
// (undefined once it is gone, and for what is no weak reference).

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "game/kit/Strings.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitSelfWorld;

Builtin weak_ref_create{"weak_ref_create"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin struct_set_by_name{"variable_struct_set"};
Var weak_member{"weak_member"};
Builtin weak_ref_alive{"weak_ref_alive"};
Var weak_target{"weak_target"};
Var weak_holder{"weak_holder"};

class KitStructsTest : public KitSelfWorld {};

TEST_F(KitStructsTest, TheTargetWhileItLivesAndUndefinedAfterOrForOtherValues)
{
    RunUnit(self_, [&] {
        weak_target = Struct({});
        weak_holder = weak_ref_create(weak_target);
        EXPECT_EQ(weak_ref_target(weak_holder), weak_target.get());
        EXPECT_TRUE(weak_ref_alive(weak_holder).Truth());
        // The "ref" accessor is read through its getter.
        EXPECT_EQ(struct_get(weak_holder, "ref"_s), weak_target.get());
        // The target dies: its weak references are cleared.
        weak_target.get().v.pObj->ClearWeakRefs();
        EXPECT_TRUE(weak_ref_target(weak_holder).IsUndefined());
        EXPECT_EQ(weak_ref_target(weak_holder).Truth(), weak_ref_alive(weak_holder).Truth());
        EXPECT_TRUE(weak_ref_target(Struct({})).IsUndefined());
        EXPECT_TRUE(weak_ref_target(undefined).IsUndefined());
        EXPECT_TRUE(weak_ref_target(3).IsUndefined());
    });
}

} // namespace

namespace {

TEST_F(KitStructsTest, MembersByNameReadAsTheBuiltInReadsThem)
{
    RunUnit(self_, [&] {
        Value parent = Struct({{weak_member, 5}});
        Value s = Struct({});
        // A member of the prototype is found through the chain.
        s.v.pObj->m_Prototype = parent.v.pObj;
        const Value names[] = {"weak_member"_s, "no_such_member"_s, ""_s, 12};
        for (const Value& name : names) {
            EXPECT_EQ(struct_get(s, name), variable_struct_get(s, name)) << RValue_TextOf(&name.v);
        }
        EXPECT_EQ(struct_get(s, "weak_member"_s).Real(), 5);
        EXPECT_TRUE(struct_get(s, "no_such_member"_s).IsUndefined());
        EXPECT_TRUE(struct_get(undefined, "weak_member"_s).IsUndefined());
        // The name read where it lies, in an array or in self, answers as
        // its copy does, errors included.
        const Value list = Array("weak_member"_s, "no_such_member"_s, ""_s, 12);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(struct_get(s, list[i]), variable_struct_get(s, list[i].get())) << i;
        }
        EXPECT_EQ(ErrorOf(self_, [&] { struct_get(s, list[7]); }), ErrorOf(self_, [&] { struct_get(s, list[7].get()); }));
        weak_target = s;
        weak_holder = "weak_member"_s;
        EXPECT_EQ(struct_get(weak_target, weak_holder).Real(), 5);
        weak_holder = 12;
        EXPECT_EQ(ErrorOf(self_, [&] { struct_get(weak_target, weak_holder); }),
                  ErrorOf(self_, [&] { struct_get(s, Value(12)); }));
        // An instance's member by its number.
        weak_member = 9;
        EXPECT_EQ(struct_get(Value::Object(self_), "weak_member"_s).Real(), 9);
    });
}

} // namespace

namespace {

// The engine's computed members, found on the object or along its chain;
// a plain member of the same name, on the object or on a prototype, is the
// game's own.
TEST_F(KitStructsTest, NativeMembersAreTheAccessorsAlongTheChain)
{
    RunUnit(self_, [&] {
        const Value target = Struct({});
        const Value weak = weak_ref_create(target);
        EXPECT_TRUE(struct_has_native_member(weak, "ref"_s));
        EXPECT_FALSE(struct_has_native_member(weak, "weak_member"_s));

        // A struct whose prototype is the weak reference reaches the accessor.
        Value child = Struct({});
        child.v.pObj->m_Prototype = weak.v.pObj;
        EXPECT_TRUE(struct_has_native_member(child, "ref"_s));

        const Value plain = Struct({{weak_member, 5}});
        EXPECT_FALSE(struct_has_native_member(plain, "weak_member"_s));
        EXPECT_FALSE(struct_has_native_member(plain, "ref"_s));
        EXPECT_FALSE(struct_has_native_member(plain, "no_such_member"_s));
        Value heir = Struct({});
        heir.v.pObj->m_Prototype = plain.v.pObj;
        EXPECT_FALSE(struct_has_native_member(heir, "weak_member"_s));
        EXPECT_FALSE(struct_has_native_member(undefined, "ref"_s));
        EXPECT_FALSE(struct_has_native_member(weak, 3));
    });
}

// A prefetch is only a hint: any value is taken, and a struct's members,
// a struct without any and one whose table grew, stay as they were.
TEST_F(KitStructsTest, APrefetchTakesAnyValueAndChangesNoMember)
{
    RunUnit(self_, [&] {
        Value grown = Struct({});
        for (int i = 0; i < 40; ++i) struct_set_by_name(grown, Value::String("m" + std::to_string(i)), i);
        Value one = Struct({{weak_member, 7}});
        for (const Value& v : {Value(), Value(3), Value("text"_s), Array(1, 2), Struct({}), one, grown}) prefetch_members(v);
        EXPECT_EQ(Value(one[weak_member]).Real(), 7);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(struct_get(grown, Value::String("m" + std::to_string(i))).Real(), i);
    });
}

} // namespace

namespace {

Var store_xscale{"image_xscale"};
Var store_ref{"ref"};
Builtin store_string_of{"string"};

// A member stored, and added to, multiplied and taken from in place, leaves
// what the engine's own store (variable_struct_set of what the plain read
// gives) leaves: on the struct itself, a member of its prototype shadowed
// and the prototype untouched, a member it lacked made, a string joined, an
// object stored with the root stack balanced, an instance's built-in set
// through its setter, and a native class's read-only member refused alike.
TEST_F(KitStructsTest, StoresIntoMembersLeaveWhatTheEnginesStoreLeaves)
{
    RunUnit(self_, [&] {
        struct Case {
            const char* name;
            Value start;   // undefined: the member is not set on the struct
            Value operand;
        };
        const Case cases[] = {{"a real", 4, 2.5},       {"a prototype's", Value(), 3},
                              {"text", "ab"_s, "cd"_s}, {"a real and text", 4, "cd"_s},
                              {"a struct", 1, Struct({})}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Value parent = Struct({{weak_member, 10}});
            Value ours = Struct({}), theirs = Struct({});
            ours.v.pObj->m_Prototype = parent.v.pObj;
            theirs.v.pObj->m_Prototype = parent.v.pObj;
            if (!c.start.IsUndefined()) {
                ours[weak_member] = c.start;
                struct_set_by_name(theirs, "weak_member"_s, c.start);
            }
            const auto engine = [&](const auto& op) {
                struct_set_by_name(theirs, "weak_member"_s, op(Value(theirs[weak_member]), c.operand));
            };
            const std::string ourAdd = ErrorOf(self_, [&] { ours[weak_member] += c.operand; });
            const std::string theirAdd =
                ErrorOf(self_, [&] { engine([](const Value& a, const Value& b) { return a + b; }); });
            EXPECT_EQ(ourAdd, theirAdd);
            const std::string ourMul = ErrorOf(self_, [&] { ours[weak_member] *= c.operand; });
            const std::string theirMul =
                ErrorOf(self_, [&] { engine([](const Value& a, const Value& b) { return a * b; }); });
            EXPECT_EQ(ourMul, theirMul);
            const std::string ourSub = ErrorOf(self_, [&] { ours[weak_member] -= c.operand; });
            const std::string theirSub =
                ErrorOf(self_, [&] { engine([](const Value& a, const Value& b) { return a - b; }); });
            EXPECT_EQ(ourSub, theirSub);
            EXPECT_EQ(std::string(store_string_of(ours[weak_member]).Text()), store_string_of(theirs[weak_member]).Text());
            EXPECT_EQ(Value(parent[weak_member]).Real(), 10) << "the prototype keeps its own";
            ours[weak_member] = c.operand;
            EXPECT_EQ(Value(ours[weak_member]), c.operand);
            EXPECT_EQ(GCRoots_Depth(), rootDepth_);
        }
        // An instance's built-in goes through its setter; a native class's
        // computed member refuses the store as the engine's store does.
        Value::Object(self_)[store_xscale] = 3;
        EXPECT_EQ(Value(Value::Object(self_)[store_xscale]).Real(), 3);
        const Value weak = weak_ref_create(Struct({}));
        EXPECT_EQ(ErrorOf(self_, [&] { weak[store_ref] = 1; }),
                  ErrorOf(self_, [&] { struct_set_by_name(weak, "ref"_s, 1); }));
    });
}

} // namespace

namespace {

Builtin string_b{"string"};

// Keys made of ids: the kit's text of one value is the built-in's.
TEST_F(KitStructsTest, OneValueMadeTextAsTheBuiltInMakesIt)
{
    RunUnit(self_, [&] {
        const auto ref = [](int32_t type, int32_t index) {
            Value v;
            v.v.kind = KIND_REF;
            v.v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                           static_cast<uint32_t>(index));
            return v;
        };
        const Value values[] = {ref(REFTYPE_INSTANCE, 100017), ref(RefType_FromName("sprite"), 2),
                                ref(RefType_FromName("ds_list"), -1), 3.5, "key"_s, undefined, Array(1, "a"_s)};
        for (const Value& value : values) {
            const Value made = kit::string(value);
            ASSERT_TRUE(made.IsString()) << RValue_TextOf(&value.v);
            EXPECT_EQ(made, string_b(value)) << RValue_TextOf(&value.v);
        }
        EXPECT_EQ(kit::string(ref(REFTYPE_INSTANCE, 100017)), "ref instance 100017"_s);
    });
}

} // namespace

namespace {

Builtin struct_exists_by_name{"variable_struct_exists"};
Builtin struct_remove_by_name{"variable_struct_remove"};
Builtin struct_names{"variable_struct_get_names"};

Value RefOf(int32_t type, int32_t index)
{
    Value v;
    v.v.kind = KIND_REF;
    v.v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) |
                                   static_cast<uint32_t>(index));
    return v;
}

// A member named by a reference is the one its text names, whichever way
// it was made, tested or dropped, the first time (the name not known yet)
// and the times after (its slot remembered), on any struct; values that
// are no instance reference go by their text.
TEST_F(KitStructsTest, AMemberNamedByAReferenceIsTheOneItsTextNames)
{
    RunUnit(self_, [&] {
        const Value keys[] = {RefOf(REFTYPE_INSTANCE, 104711), RefOf(REFTYPE_INSTANCE, 104711 + 4096),
                              RefOf(RefType_FromName("sprite"), 3), 2.5, "plain_key"_s};
        for (const Value& key : keys) {
            SCOPED_TRACE(RValue_TextOf(&key.v));
            const Value text = kit::string(key);
            const Value a = Struct({}), b = Struct({});
            EXPECT_FALSE(struct_exists(a, RefName(key))) << "a name never set";
            struct_set(a, RefName(key), 7);
            EXPECT_TRUE(struct_exists_by_name(a, text).Truth());
            EXPECT_EQ(struct_get(a, text).Real(), 7);
            EXPECT_TRUE(struct_exists(a, RefName(key)));
            EXPECT_FALSE(struct_exists(b, RefName(key))) << "the other struct has none";
            struct_set_by_name(b, text, 8);
            EXPECT_TRUE(struct_exists(b, RefName(key)));
            struct_set(b, RefName(key), 9);
            EXPECT_EQ(struct_get(b, text).Real(), 9);
            EXPECT_EQ(struct_names(b).ArrayLength(), 1) << "replaced, not added";
            struct_remove(a, RefName(key));
            EXPECT_FALSE(struct_exists_by_name(a, text).Truth());
            EXPECT_FALSE(struct_exists(a, RefName(key)));
            struct_remove_by_name(b, text);
            EXPECT_FALSE(struct_exists(b, RefName(key)));
            struct_remove(b, RefName(key));
            EXPECT_EQ(struct_names(b).ArrayLength(), 0);
        }
        // Two ids sharing a way of the remembered slots keep their own.
        const Value one = keys[0], other = keys[1];
        const Value s = Struct({});
        struct_set(s, RefName(one), 1);
        struct_set(s, RefName(other), 2);
        EXPECT_EQ(struct_get(s, kit::string(one)).Real(), 1);
        EXPECT_EQ(struct_get(s, kit::string(other)).Real(), 2);
        struct_remove(s, RefName(one));
        EXPECT_FALSE(struct_exists(s, RefName(one)));
        EXPECT_TRUE(struct_exists(s, RefName(other)));
        // An instance's members and a target that names nothing answer as
        // the text does, errors included.
        struct_set(Value::Object(self_), RefName(one), 4);
        EXPECT_EQ(struct_get(Value::Object(self_), kit::string(one)).Real(), 4);
        EXPECT_TRUE(struct_exists(Value::Object(self_), RefName(one)));
        struct_remove(Value::Object(self_), RefName(one));
        EXPECT_TRUE(struct_exists(Value::Object(self_), RefName(one))) << "instances keep their variables";
        for (const Value& target : {Value(), Value("text"_s), Value(-4)}) {
            EXPECT_EQ(struct_exists(target, RefName(one)), struct_exists_by_name(target, kit::string(one)).Truth());
            EXPECT_EQ(ErrorOf(self_, [&] { struct_set(target, RefName(one), 1); }),
                      ErrorOf(self_, [&] { struct_set_by_name(target, kit::string(one), 1); }));
            EXPECT_EQ(ErrorOf(self_, [&] { struct_remove(target, RefName(one)); }),
                      ErrorOf(self_, [&] { struct_remove_by_name(target, kit::string(one)); }));
        }
    });
}

} // namespace
