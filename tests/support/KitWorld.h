#pragma once
// A running world for game code written with the kit: the world of
// WorldFixture.h (objects, a room, instances), every built-in function and
// variable registered, a global object, and the kit's reference lists bound
// by the runtime's own start-up lookup pass. RunUnit runs a piece of game
// code as the body of an event unit of self.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "tests/support/WorldFixture.h"

namespace kit_test {

class KitWorld : public ::testing::Test, public world_test::WorldHarness {
protected:
    void SetUp() override
    {
        Begin();
        Function_RegisterAll();
        RegisterTestBuiltins();
        Variable_BuiltIn_Init();
        Variable_Global_Init();
        Variable_Global_CreateObject(0);
        info_ = world_test::Game;
        info_.variableRefs = kit::References_VariableList();
        info_.functionRefs = kit::References_FunctionList();
        info_.variableCount = kit::References_VariableCount();
        CompiledGame_Set(&info_);
        CompiledGame_LookupPass();
        rootDepth_ = GCRoots_Depth();
    }
    void TearDown() override
    {
        EXPECT_EQ(StackTraceHead, nullptr) << "a frame stayed linked";
        EXPECT_EQ(kit::Current.frame, nullptr) << "a scope stayed current";
        EXPECT_EQ(kit::Current.self, nullptr) << "a scope stayed current";
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is unbalanced";
        GlobalObject = nullptr;
        End();
        Variable_BuiltIn_Free();
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }

    // Built-ins of the test's own, registered before the references are bound.
    virtual void RegisterTestBuiltins() {}

    // Runs body as game code of an event unit with self and other the
    // instance (or struct) given.
    template <class Body>
    void RunUnit(ZQObjectBase* self, const Body& body, ZQObjectBase* other = nullptr)
    {
        StackTraceFrameGuard frame("qvl_Object_kit_test_0", 1);
        kit::ScopeGuard scope(Object_AsInstance(self), Object_AsInstance(other != nullptr ? other : self),
                              &frame.frame, nullptr);
        body();
    }

    // The message of the script error body raises, or "<not thrown>".
    template <class Body>
    std::string ErrorOf(ZQObjectBase* self, const Body& body)
    {
        try {
            RunUnit(self, body);
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<not thrown>";
    }

    CompiledGameInfo info_{};
    int rootDepth_ = 0;
};

// The world with one object and one instance of it, which game code runs
// as self.
class KitSelfWorld : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        self_ = Instance_AsObject(Spawn(0));
    }
    ZQObjectBase* self_ = nullptr;
};

} // namespace kit_test
