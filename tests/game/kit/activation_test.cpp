// Instances switched off and on through the kit, held to what the
// built-ins do with the same target, in every form a target comes in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "game/kit/Activation.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

// Runs deactivate and then activate on one target twice, first with the engine's built-ins and
// then with the kit's functions, and demands equal results. Each run records the states after both
// of its calls, which gives ten numbers: four live flags and a pending count, twice over. Both
// runs use the same instances, so what the first leaves waiting is taken away before the second
// starts.
Builtin instance_activate_object{"instance_activate_object"};
Builtin instance_deactivate_object{"instance_deactivate_object"};

class KitActivationTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        MakeObject(1);
        MakeObject(2, 1); // a child of object 1
        FinishObjects();
        // Index 0 is of object 0, index 1 of object 1, indexes 2 and 3 of object 2. Object 1 as a
        // target therefore has two more instances to find through its child.
        for (int object : {0, 1, 2, 2}) instances_.push_back(Spawn(object));
    }

    // Which instances are live, and how many changes wait for the flush.
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (const CInstance* instance : instances_) states.push_back(instance->IsLive() ? 1 : 0);
        // Compared as well, since a change that still waits may not show in the live flags.
        states.push_back(Activation_PendingCount());
        return states;
    }

    std::vector<CInstance*> instances_;
};

Value RefOf(const CInstance* instance)
{
    // The type tag sets this apart from a plain real holding the same id.
    Value ref;
    BuiltinSupport::SetRef(&ref.v, BuiltinSupport::RefType_Instance, instance->m_ID);
    return ref;
}

TEST_F(KitActivationTest, EachTargetFormSwitchesWhatTheBuiltInsSwitch)
{
    // Targets are functions, so each call gets a value built afresh inside the running unit.
    const std::vector<std::pair<const char*, std::function<Value()>>> targets = {
        {"an instance's reference", [&] { return RefOf(instances_[2]); }},
        {"an instance id as a real", [&] { return Value(static_cast<double>(instances_[3]->m_ID)); }},
        {"an instance id as text", [&] { return Value::String(std::to_string(instances_[1]->m_ID)); }},
        {"an object with a child", [] { return Value(1.0); }},
        {"self", [] { return Value(-1.0); }},
        {"all", [] { return Value(-3.0); }},
        {"noone", [] { return Value(noone); }},
        {"an id no instance has", [] { return Value(999999.0); }},
        {"a reference to no instance", [] {
             Value ref;
             BuiltinSupport::SetRef(&ref.v, BuiltinSupport::RefType_Instance, 999999);
             return ref;
         }},
    };
    for (const auto& entry : targets) {
        SCOPED_TRACE(entry.first);
        const std::function<Value()>& target = entry.second;
        ZQObjectBase* self = Instance_AsObject(instances_[0]);
        std::vector<int> builtin, viaKit;
        RunUnit(self, [&] {
            instance_deactivate_object(target());
            builtin = States();
            instance_activate_object(target());
            const std::vector<int> after = States();
            builtin.insert(builtin.end(), after.begin(), after.end());
        });
        // Changes left by the built-ins would otherwise be counted in the kit's states and make
        // equal behaviour look different.
        Activation_TakePending();
        RunUnit(self, [&] {
            kit::instance_deactivate(target());
            viaKit = States();
            kit::instance_activate(target());
            const std::vector<int> after = States();
            viaKit.insert(viaKit.end(), after.begin(), after.end());
        });
        Activation_TakePending();
        EXPECT_EQ(viaKit, builtin);
    }
}

} // namespace
