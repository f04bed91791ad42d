// The with statement through the kit: the instances it visits, self and
// other inside it, and the scope it leaves behind on every exit.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_PendingChanges.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var visits{"visits"};
Builtin with_fail{"kit_with_fail"};

void F_WithFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("failed inside with");
}

class KitWithTest : public KitWorld {
protected:
    void RegisterTestBuiltins() override { Function_Add("kit_with_fail", F_WithFail, 0, false); }
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(1);
        MakeObject(2, 1); // a child of object 1
        MakeObject(3);    // no instances
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
        a_ = Instance_AsObject(Spawn(1));
        b_ = Instance_AsObject(Spawn(2));
    }

    ZQObjectBase* player_ = nullptr;
    ZQObjectBase* a_ = nullptr;
    ZQObjectBase* b_ = nullptr;
};

TEST_F(KitWithTest, TheBodyRunsOnEachInstanceOfTheObjectAndItsChildrenWithOtherTheOldSelf)
{
    std::vector<ZQObjectBase*> selves;
    std::vector<ZQObjectBase*> others;
    RunUnit(player_, [&] {
        with(ObjectAsset{1}, [&] {
            selves.push_back(SelfObject());
            others.push_back(OtherObject());
            visits = 1;
        });
        EXPECT_EQ(SelfObject(), player_);
        with(noone, [&] { selves.push_back(nullptr); });
        // false from the body ends the statement
        with(ObjectAsset{1}, [&] {
            visits += 1;
            return false;
        });
    });
    ASSERT_EQ(selves.size(), 2u);
    EXPECT_NE(selves[0], selves[1]);
    for (ZQObjectBase* s : selves) EXPECT_TRUE(s == a_ || s == b_);
    EXPECT_EQ(others, (std::vector<ZQObjectBase*>{player_, player_}));
    const double total = a_->FindSlot(visits.slot())->val + b_->FindSlot(visits.slot())->val;
    EXPECT_EQ(total, 3.0) << "the stopped statement visited one instance";
}

TEST_F(KitWithTest, AScriptErrorInTheBodyLeavesSelfAndOtherAsTheyWere)
{
    ZQObjectBase* selfAfter = nullptr;
    ZQObjectBase* otherAfter = nullptr;
    RunUnit(player_, [&] {
        try {
            with(ObjectAsset{1}, [] { with_fail(); });
        } catch (const ZQQVLException&) {
            selfAfter = SelfObject();
            otherAfter = OtherObject();
        }
    });
    EXPECT_EQ(selfAfter, player_);
    EXPECT_EQ(otherAfter, player_);
}

} // namespace

namespace {

TEST_F(KitWithTest, AStructIsVisitedOnceAsSelfWithOtherTheOldSelfAndTheScopeComesBackOnAnError)
{
    ZQObjectBase* held = nullptr;
    std::vector<ZQObjectBase*> selves;
    std::vector<ZQObjectBase*> others;
    ZQObjectBase* selfAfterError = nullptr;
    ZQObjectBase* otherAfterError = nullptr;
    RunUnit(player_, [&] {
        const Value s = Struct({});
        held = s.v.pObj;
        with(s, [&] {
            selves.push_back(SelfObject());
            others.push_back(OtherObject());
            visits = 1;
        });
        // an instance held as a struct value is visited the same way
        with(Value::Object(a_), [&] {
            selves.push_back(SelfObject());
            others.push_back(OtherObject());
            return false;
        });
        EXPECT_EQ(SelfObject(), player_);
        EXPECT_EQ(s[visits].get().Real(), 1.0);
        try {
            with(s, [] { with_fail(); });
        } catch (const ZQQVLException&) {
            selfAfterError = SelfObject();
            otherAfterError = OtherObject();
        }
    }, b_);
    EXPECT_EQ(selves, (std::vector<ZQObjectBase*>{held, a_}));
    EXPECT_EQ(others, (std::vector<ZQObjectBase*>{player_, player_}));
    EXPECT_EQ(selfAfterError, player_);
    EXPECT_EQ(otherAfterError, b_);
}

} // namespace

namespace {

// One instance named by its id: visited once, with other the old self; a
// deactivated one, noone and an id no instance has visit nothing; an error
// in the body leaves the scope as it was.
TEST_F(KitWithTest, AnInstanceIdIsVisitedOnceAndAnAbsentOneNotAtAll)
{
    CInstance* target = Object_AsInstance(a_);
    const Value id = Value(static_cast<double>(target->m_ID));
    std::vector<ZQObjectBase*> selves;
    std::vector<ZQObjectBase*> others;
    ZQObjectBase* selfAfterError = nullptr;
    ZQObjectBase* otherAfterError = nullptr;
    RunUnit(player_, [&] {
        with(id, [&] {
            selves.push_back(SelfObject());
            others.push_back(OtherObject());
        });
        EXPECT_EQ(SelfObject(), player_);
        with(Value(static_cast<double>(target->m_ID + 999999)), [&] { selves.push_back(nullptr); });
        with(Value(-4.0), [&] { selves.push_back(nullptr); });
        try {
            with(id, [] { with_fail(); });
        } catch (const ZQQVLException&) {
            selfAfterError = SelfObject();
            otherAfterError = OtherObject();
        }
        target->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
        with(id, [&] { selves.push_back(nullptr); });
        target->m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;
    }, b_);
    EXPECT_EQ(selves, (std::vector<ZQObjectBase*>{a_}));
    EXPECT_EQ(others, (std::vector<ZQObjectBase*>{player_}));
    EXPECT_EQ(selfAfterError, player_);
    EXPECT_EQ(otherAfterError, b_);
}

// An object without instances, or no object at all, is visited not at all;
// an instance waiting to become one of the object's is visited, as is one
// made for it.
TEST_F(KitWithTest, AnObjectWithoutInstancesIsVisitedNotAtAllButAWaitingOneIs)
{
    std::vector<ZQObjectBase*> selves;
    const auto visit = [&](int32_t object) {
        selves.clear();
        RunUnit(player_, [&] {
            with(ObjectAsset{object}, [&] { selves.push_back(SelfObject()); });
            EXPECT_EQ(SelfObject(), player_);
        });
        return selves;
    };
    EXPECT_TRUE(visit(3).empty());
    EXPECT_TRUE(visit(50).empty()) << "no such object";

    // The player's object changes to 3 and waits to be listed there.
    CInstance* player = Object_AsInstance(player_);
    CObject* own = player->m_pObject;
    player->m_pObject = Object_Find(3);
    PendingObjectChanges_Add(player);
    EXPECT_EQ(visit(3), (std::vector<ZQObjectBase*>{player_}));
    PendingObjectChanges_Remove(player);
    player->m_pObject = own;

    ZQObjectBase* made = Instance_AsObject(Spawn(3));
    EXPECT_EQ(visit(3), (std::vector<ZQObjectBase*>{made}));
}

} // namespace
