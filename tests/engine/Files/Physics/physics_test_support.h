#pragma once
// A room with a physics world for the physics tests: objects with physics
// settings made by hand, instances that take their bodies as they are made,
// and the collision pairs listed as the first room start lists them.

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Physics/Physics_Functions.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/WorldFixture.h"

namespace physics_test {

using namespace world_test;

constexpr float kScale = 0.1f;

class PhysicsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        world_ = new CPhysicsWorld(kScale, 60);
        room_->m_pPhysicsWorld = world_;
    }

    void TearDown() override
    {
        WorldTest::TearDown();
        ObjectLists_Free();
        PhysicsFixture_FreeTable();
    }

    // An object whose instances get a box body of half size h pixels.
    CObject* MakeBoxObject(int32_t index, float h, float density, int32_t parent = -1)
    {
        CObject* object = MakeObject(index, parent);
        ObjectPhysics& p = object->m_Physics;
        p.usesPhysics = true;
        p.shape = PhysicsShape_Box;
        p.points = {-h, -h, h, -h, h, h, -h, h};
        p.density = density;
        return object;
    }

    // A box of half sizes hx, hy pixels, as a polygon.
    CObject* MakeRectObject(int32_t index, float hx, float hy, float density)
    {
        CObject* object = MakeBoxObject(index, hx, density);
        object->m_Physics.points = {-hx, -hy, hx, -hy, hx, hy, -hx, hy};
        return object;
    }

    // Objects are complete: parents, inherited events, collision pairs.
    static void Finish()
    {
        FinishObjects();
        ObjectLists_Create();
    }

    b2Body* Body(CInstance* instance) const
    {
        return instance->m_pPhysicsObject != nullptr ? instance->m_pPhysicsObject->m_pBody : nullptr;
    }

    void Frames(int n, int fps = 60)
    {
        for (int i = 0; i < n; ++i) world_->Update(fps, false);
    }

    CPhysicsWorld* world_ = nullptr;
};

// The physics built-ins, called by name for an instance (self and other).
class PhysicsBuiltinTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        Function_Physics_Register();
    }

    void TearDown() override
    {
        Physics_SetAssertReporting(false);
        PhysicsTest::TearDown();
    }

public:
    static double Id(const CInstance* instance) { return instance->m_ID; }

    // The number the built-in gives (NaN for anything else).
    static double Call(const char* name, std::vector<double> args, CInstance* self = nullptr)
    {
        RValue result = CallBuiltinByName(name, self, std::move(args));
        const double value = result.Kind() == KIND_NUMBER ? result.val : std::nan("");
        result.Free();
        return value;
    }

    // The message of the runtime error the call raises, or "<not thrown>".
    static std::string Error(const char* name, std::vector<double> args, CInstance* self = nullptr)
    {
        return RuntimeTest::ErrorOf([&] { Call(name, args, self); });
    }
};

} // namespace physics_test
