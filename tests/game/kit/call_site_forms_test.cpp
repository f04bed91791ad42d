// The forms a call site writes without wrapping what it reads: an object's
// member straight off the object constant, members and elements tested for
// truth and converted where they lie, and chains of them compared with and
// combined with plain C++ numbers. Each gives what the wrapped form, a copy
// made into a value first, gives, errors included.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Value/Code_Conversion.h"

#include "game/kit/FirstInstance.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

// Compares two spellings of a read or an operator: the direct one, applied to a variable, member
// or element where it lies, and one that first copies it into a Value. Results and error texts
// must agree. SetUp makes two instances: the manager, of object 9, holds the data, and the player,
// of object 0, is the self that reads it from outside. The Vars are names and not storage: cam_h
// means a variable of whichever instance is self, and also a member when used as an index on
// another instance or a struct.
Var cam_h{"cam_h"};
Var list{"list"};
Var flag{"flag"};
Var missing{"missing"};
Var got{"got"};

class KitCallSiteFormsTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(9);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
        manager_ = Instance_AsObject(Spawn(9));
        // Run as the manager, so the three assignments land in its variables. The struct in flag
        // reuses the names cam_h and list, so manager[flag][cam_h] is 0.6 where manager[cam_h] is
        // 144.
        RunUnit(manager_, [] {
            cam_h = 144;
            list = ConstArray(0.25, 0.75, "text"_s);
            flag = Struct({{cam_h, 0.6}, {list, ConstArray(1, 0)}});
        });
    }

    ZQObjectBase* player_ = nullptr;
    ZQObjectBase* manager_ = nullptr;
};

TEST_F(KitCallSiteFormsTest, AnObjectsMemberIsReadAndWrittenOffItsConstant)
{
    RunUnit(player_, [] {
        // got is written on the player while the member is the manager's. The read comes before
        // the addition, so got keeps 144 and the member ends at 144 + 72 = 216.
        got = ObjectAsset{9}[cam_h];
        ObjectAsset{9}[cam_h] += 72;
    });
    EXPECT_EQ(player_->FindSlot(got.slot())->val, 144.0);
    EXPECT_EQ(manager_->FindSlot(cam_h.slot())->val, 216.0);
    // Guards the comparison after it: two forms that both raised nothing would be equal as well.
    EXPECT_NE(ErrorOf(player_, [] { got = ObjectAsset{9}[missing]; }), "<not thrown>");
    EXPECT_EQ(ErrorOf(player_, [] { got = ObjectAsset{9}[missing]; }),
              ErrorOf(player_, [] { got = Value(ObjectAsset{9})[missing]; }));
    // SetUp makes no object 3, so this compares the errors of a constant with no instance behind
    // it.
    EXPECT_EQ(ErrorOf(player_, [] { got = ObjectAsset{3}[cam_h]; }),
              ErrorOf(player_, [] { got = Value(ObjectAsset{3})[cam_h]; }));
}

TEST_F(KitCallSiteFormsTest, MembersAndElementsAreTestedAndConvertedWhereTheyLie)
{
    RunUnit(player_, [] {
        // Object 9 has one instance, so this is the manager, read while the player is self.
        const Value manager = first_instance_of(Value(ObjectAsset{9}));
        struct Case {
            const char* form;
            bool truth;
            bool expected;
        };
        // 0.25 and 0 count as false, 0.6, 0.75 and 144 as true, so the cases cover both answers. A
        // plain C++ test for non-zero would get 0.25 wrong.
        const Case cases[] = {
            {"member holding 144", manager[cam_h].Truth(), Value(manager[cam_h]).Truth()},
            {"member of a member", manager[flag][cam_h].Truth(), Value(Value(manager[flag])[cam_h]).Truth()},
            {"element 0.25", manager[list][0].Truth(), Value(Value(manager[list])[0]).Truth()},
            {"element 0.75", manager[list][1].Truth(), Value(Value(manager[list])[1]).Truth()},
            {"element of a member's member", manager[flag][list][1].Truth(),
             Value(Value(Value(manager[flag])[list])[1]).Truth()},
            {"negated", !manager[flag][cam_h], !Value(Value(manager[flag])[cam_h]).Truth()},
        };
        for (const Case& c : cases) EXPECT_EQ(c.truth, c.expected) << c.form;
        EXPECT_EQ(manager[list][1].Real(), 0.75);
        EXPECT_EQ(manager[cam_h].Int(), 144);
        EXPECT_TRUE(manager[cam_h] == 144) << "a member against a C++ number";
        EXPECT_TRUE(manager[list][0] < 0.5);
        EXPECT_TRUE(ObjectAsset{9}[cam_h] > 100);
        // Neither operand is wrapped: 0.75 + 144 is added straight from the element and the
        // member.
        const Value sum = manager[list][1] + manager[cam_h];
        EXPECT_EQ(sum.Real(), 144.75);
        // The struct's cam_h is 0.6, so the member branch is taken; an unwrapped member and a
        // Value have to meet in one result.
        const Value picked = manager[flag][cam_h].Truth() ? manager[cam_h] : Value(0);
        EXPECT_EQ(picked.Real(), 144.0);
        Number total = 0;
        total += manager[list][1];
        total += manager[cam_h];
        total += ObjectAsset{9}[cam_h];
        // 0.75 + 144 + 144, the last read through the object constant.
        EXPECT_EQ(total.get(), 288.75) << "a number local summing members and elements";
    });
    // A member or element that is not there fails its truth test as its
    // copy's read fails.
    EXPECT_NE(ErrorOf(player_, [] { (void)first_instance_of(Value(ObjectAsset{9}))[list][7].Truth(); }),
              "<not thrown>");
    EXPECT_EQ(ErrorOf(player_, [] { (void)first_instance_of(Value(ObjectAsset{9}))[missing].Truth(); }),
              ErrorOf(player_, [] { (void)Value(first_instance_of(Value(ObjectAsset{9}))[missing]).Truth(); }));
    EXPECT_EQ(ErrorOf(player_, [] { (void)first_instance_of(Value(ObjectAsset{9}))[list][7].Truth(); }),
              ErrorOf(player_, [] { (void)Value(Value(first_instance_of(Value(ObjectAsset{9}))[list])[7]).Truth(); }));
    // Element 2 exists and holds "text", so the read succeeds and what is compared is the
    // conversion to truth.
    EXPECT_EQ(ErrorOf(player_, [] { (void)first_instance_of(Value(ObjectAsset{9}))[list][2].Truth(); }),
              ErrorOf(player_, [] { (void)Value(Value(first_instance_of(Value(ObjectAsset{9}))[list])[2]).Truth(); }));
}

// Operators with variables, members and elements on either side read them
// where they lie; each answer, kind and error is that of the same operator
// on copies of them.
TEST_F(KitCallSiteFormsTest, OperatorsOnVariablesMembersAndElementsAreThoseOfTheirValues)
{
    RunUnit(manager_, [] {
        got = "text"_s;
        // Here the manager is self, so cam_h as a variable and manager[cam_h] as a member name the
        // same cell.
        const Value manager = Value::Object(Instance_AsObject(Current.self));
        struct Case {
            const char* form;
            Value inPlace;
            Value copied;
        };
        // The last column wraps the operands before the operator sees them. Comparison results are
        // wrapped in a Value so that they fit the same loop as the sums. The pairs 0.75 against
        // 0.75000001 and 144 against 143.99999 lie so close that an exact compare and one with a
        // tolerance can part.
        const Case cases[] = {
            {"var + number", cam_h + 6, Value(cam_h) + Value(6)},
            {"number - var", 1.5 - cam_h, Value(1.5) - Value(cam_h)},
            {"var * var", cam_h * cam_h, Value(cam_h) * Value(cam_h)},
            {"member / element", manager[cam_h] / list[1], Value(manager[cam_h]) / Value(list[1])},
            {"element + value", list[0] + Value(integer(2)), Value(list[0]) + integer(2)},
            {"text var + text element", got + list[2], Value(got) + Value(list[2])},
            {"number local - member", Number(2) - manager[flag][cam_h], Value(2) - Value(Value(manager[flag])[cam_h])},
            {"var < element", Value(cam_h < list[1]), Value(Value(cam_h) < Value(list[1]))},
            {"element <= number", Value(list[1] <= 0.75000001), Value(Value(list[1]) <= Value(0.75000001))},
            {"member == var", Value(manager[cam_h] == cam_h), Value(true)},
            {"text var != text", Value(got != list[2]), Value(Value(got) != Value(list[2]))},
            {"var > number local", Value(cam_h > Number(143.99999)), Value(Value(cam_h) > Value(143.99999))},
            {"number >= member", Value(145 >= manager[cam_h]), Value(Value(145) >= Value(manager[cam_h]))},
        };
        for (const Case& c : cases) {
            // Checked on its own because numbers of two kinds, such as an integer and a real, can
            // compare equal.
            EXPECT_EQ(c.inPlace.Kind(), c.copied.Kind()) << c.form;
            EXPECT_TRUE(c.inPlace == c.copied) << c.form << ": " << RValue_TextOf(&c.inPlace.v) << " against "
                                               << RValue_TextOf(&c.copied.v);
        }
    });
    // A read that adds to self's table (a variable self lacks) beside one read
    // in place, and operands that cannot meet, fail as their copies do.
    const char* const forms[] = {"unset on the right", "unset on the left", "text plus number", "order of texts"};
    for (const char* form : forms) {
        const std::string name = form;
        auto run = [name](bool inPlace) {
            // Reading missing may make self's table grow, and an address of cam_h's cell taken
            // before that may then no longer hold. The in-place form must not lean on one across
            // the other read.
            if (name == "unset on the right") return inPlace ? Value(cam_h + missing) : Value(cam_h) + Value(missing);
            if (name == "unset on the left") return inPlace ? Value(missing < cam_h) : Value(Value(missing) < Value(cam_h));
            if (name == "text plus number") return inPlace ? Value(got + cam_h) : Value(got) + Value(cam_h);
            return inPlace ? Value(got < 5) : Value(Value(got) < Value(5));
        };
        // The two text forms need got to be a string on the manager. It is set in a unit of its
        // own, outside the calls whose errors are compared.
        RunUnit(manager_, [] { got = "text"_s; });
        EXPECT_EQ(ErrorOf(manager_, [&] { (void)run(true); }), ErrorOf(manager_, [&] { (void)run(false); })) << form;
        EXPECT_NE(ErrorOf(manager_, [&] { (void)run(true); }), "<not thrown>") << form;
    }
}

TEST_F(KitCallSiteFormsTest, SelfVariablesAreTestedAsTheirValues)
{
    RunUnit(manager_, [] {
        // The edge of the truth rule: 0.5 itself is still false and 0.51 is true.
        got = 0.5;
        EXPECT_FALSE(got.Truth());
        got = 0.51;
        EXPECT_TRUE(got.Truth());
    });
    EXPECT_NE(ErrorOf(manager_, [] { (void)missing.Truth(); }), "<not thrown>");
    EXPECT_EQ(ErrorOf(manager_, [] { (void)missing.Truth(); }), ErrorOf(manager_, [] { (void)Value(missing).Truth(); }));
}

} // namespace
