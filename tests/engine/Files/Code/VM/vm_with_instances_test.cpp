// with-blocks of bytecode over the instances of the current room: an
// object's instances with those of its child objects, every instance, and
// one instance by id. The body notes who self and other are on each pass.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance_System.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"
#include "tests/support/WorldFixture.h"

namespace {

using vmtest::Real;

std::vector<std::pair<CInstance*, CInstance*>> g_Passes;

void F_NotePass(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    g_Passes.emplace_back(self, other);
    result.InitReal(0);
}

class VMWithInstancesTest : public vmtest::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        Function_Add("lh_vm_note_pass", F_NotePass, 0, false);
        g_Passes.clear();
        room_ = world_test::World_Begin();
        // 0 is the parent of 1; 2 stands apart.
        world_test::World_MakeObject(0);
        world_test::World_MakeObject(1, 0);
        world_test::World_MakeObject(2);
        world_test::World_FinishObjects();
    }
    void TearDown() override
    {
        world_test::World_End(room_);
        VMTest::TearDown();
    }

    CInstance* Spawn(int32_t objectIndex)
    {
        CInstance* instance = room_->CreateInstance(0.0f, 0.0f, objectIndex);
        instance->m_Instflags |= INSTANCE_FLAG_CREATED;
        return instance;
    }

    // A unit that runs a with-block over the target pushed by push and
    // answers 1 after it.
    static std::string WithUnit(const std::string& name, const std::string& push)
    {
        return ".code " + name + "\n    " + push +
               "\n    pushenv done\nbody:\n    call.i lh_vm_note_pass, 0\n    popz.v\n    popenv body\n"
               "done:\n    push.i.e 1\n    conv.i.v\n    ret.v\n";
    }

    // The selves of the body's passes; every pass must have had the
    // caller's self as other.
    std::vector<CInstance*> Selves() const
    {
        std::vector<CInstance*> selves;
        for (const auto& [self, other] : g_Passes) {
            EXPECT_EQ(other, Object_AsInstance(self_));
            selves.push_back(self);
        }
        return selves;
    }

    CRoom* room_ = nullptr;
};

TEST_F(VMWithInstancesTest, AnObjectsInstancesAndItsChildrensRunLastCollectedFirst)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(1);
    CInstance* c = Spawn(1);
    CInstance* apart = Spawn(2);
    CInstance* gone = Spawn(0);
    gone->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    CInstance* asleep = Spawn(1);
    asleep->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    Load(WithUnit("over_parent", "push.i.e 0") + WithUnit("over_child", "push.i.e 1") +
         WithUnit("over_empty", "push.i.e 3") + WithUnit("over_apart", "push.i.e 2"));

    struct Case {
        const char* unit;
        size_t passes;
        std::vector<CInstance*> contains;
    } cases[] = {
        {"over_parent", 3, {a, b, c}},
        {"over_child", 2, {b, c}},
        {"over_empty", 0, {}},
        {"over_apart", 1, {apart}},
    };
    for (const Case& k : cases) {
        g_Passes.clear();
        EXPECT_EQ(RunReal(k.unit), 1.0) << k.unit;
        const std::vector<CInstance*> selves = Selves();
        EXPECT_EQ(selves.size(), k.passes) << k.unit;
        for (CInstance* want : k.contains) {
            EXPECT_EQ(std::count(selves.begin(), selves.end(), want), 1) << k.unit;
        }
    }
    // The walk runs backwards over the order the object's list gives.
    std::vector<CInstance*> listed;
    Object_VisitInstances(
        1,
        [](CInstance* i, void* out) {
            if (i->IsLive()) static_cast<std::vector<CInstance*>*>(out)->push_back(i);
            return true;
        },
        &listed);
    g_Passes.clear();
    RunReal("over_child");
    const std::vector<CInstance*> selves = Selves();
    EXPECT_EQ(std::vector<CInstance*>(listed.rbegin(), listed.rend()), selves);
}

TEST_F(VMWithInstancesTest, AllAndOneInstanceById)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(2);
    CInstance* asleep = Spawn(1);
    asleep->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    Load(WithUnit("over_all", "push.i.e -3") + WithUnit("over_b", "push.i " + std::to_string(b->m_ID)) +
         WithUnit("over_asleep", "push.i " + std::to_string(asleep->m_ID)) +
         WithUnit("over_missing", "push.i 199999"));

    EXPECT_EQ(RunReal("over_all"), 1.0);
    std::vector<CInstance*> selves = Selves();
    ASSERT_EQ(selves.size(), 2u);
    EXPECT_EQ(std::count(selves.begin(), selves.end(), a), 1);
    EXPECT_EQ(std::count(selves.begin(), selves.end(), b), 1);

    g_Passes.clear();
    EXPECT_EQ(RunReal("over_b"), 1.0);
    EXPECT_EQ(Selves(), std::vector<CInstance*>{b});
    for (const char* unit : {"over_asleep", "over_missing"}) {
        g_Passes.clear();
        EXPECT_EQ(RunReal(unit), 1.0) << unit;
        EXPECT_TRUE(g_Passes.empty()) << unit;
    }
}

// The body may end the walk with an error: the with-record is unwound and
// self and other are the caller's again.
TEST_F(VMWithInstancesTest, AnErrorInTheBodyLeavesTheLevelClean)
{
    Spawn(0);
    Spawn(0);
    Spawn(0);
    Load(R"(
.code failing
    push.i.e 0
    pushenv done
body:
    call.i lh_vm_fail, 0
    popz.v
    popenv body
done:
    push.i.e 1
    conv.i.v
    ret.v
)");
    EXPECT_NE(RunError("failing").find("lh_vm_fail was called"), std::string::npos);
}

} // namespace
