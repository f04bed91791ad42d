#pragma once
// A running rollback game for tests: the rollback built-ins registered, a
// room with an "Instances" layer, managed objects 0 and 1 and an unmanaged
// object 2 (rollback_test_support.h), frames run through the engine's frame
// with a quiet draw, and script calls of the built-ins with any values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Random_Functions.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/multiplayer/Rollback_Driver.h"
#include "engine/multiplayer/Rollback_Functions.h"
#include "engine/multiplayer/Rollback_SessionState.h"
#include "tests/engine/multiplayer/rollback_test_support.h"
#include "tests/support/ConsoleCapture.h"

namespace rollback_test {

// What the quiet draw does each frame; tests set it to draw random numbers.
inline std::function<void()> DrawAction;

inline void QuietStage() {}
inline bool QuietStartFrame() { return true; }
inline void QuietCollect(int32_t) {}
inline void TestDrawPass()
{
    if (DrawAction) DrawAction();
}

class RollbackGame : public RollbackWorld {
protected:
    void SetUp() override
    {
        RollbackWorld::SetUp();
        savedStages_ = g_FrameStages;
        FrameStageTable& s = g_FrameStages;
        s.collect = QuietCollect;
        s.resendRenderStates = QuietStage;
        s.loadPending = QuietStage;
        s.startFrame = QuietStartFrame;
        s.pollInput = QuietStage;
        s.completeAsyncJobs = QuietStage;
        s.textureLoadUpdate = QuietStage;
        s.drawPass = TestDrawPass;
        s.videoUpdate = QuietStage;
        DrawAction = nullptr;
        Rollback_ResetAll();
        Function_Rollback_Register();
        layer_ = Layer_Create(room_, 0, "Instances", 1);
    }
    void TearDown() override
    {
        DrawAction = nullptr;
        Run_SetFrameHook(nullptr);
        Rollback_ResetAll();
        Rollback_SetMultiplayerMode(false);
        Rollback_SetDeferDestroy(false);
        Collision_SetManagedExcluded(false);
        Random_SeedReadOnly = false;
        g_FrameStages = savedStages_;
        RollbackWorld::TearDown();
    }

    // Events need the per-event object lists once every event is added.
    void Ready()
    {
        FinishObjects();
        ObjectLists_Create();
    }

    // A script call; values are taken over (freed after the call).
    RValue Call(const char* name, std::vector<RValue> args = {}, CInstance* self = nullptr)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        RValue result{};
        result.kind = KIND_UNDEFINED;
        RFunction* record = Function_Get(id);
        struct FreeArgs {
            std::vector<RValue>& args;
            ~FreeArgs()
            {
                for (RValue& a : args) a.Free();
            }
        } freeArgs{args};
        if (record == nullptr) return result;
        record->function(result, self, self, static_cast<int>(args.size()), args.data());
        return result;
    }

    // The error text a call raises, or "" when it raises none.
    std::string ErrorOf(const std::function<void()>& body)
    {
        try {
            body();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "";
    }

    static RValue Bool(bool b)
    {
        RValue v{};
        v.InitBool(b);
        return v;
    }

    static const char* TextOf(const RValue* v)
    {
        if (v == nullptr || v->Kind() != KIND_STRING) return "<not a text>";
        const char* text = RValueString::Text(v->pStr);
        return text != nullptr ? text : "";
    }
    static double NumberOf(const RValue* v) { return v == nullptr ? -9999.0 : RValue_AsReal(*v); }

    CLayer* layer_ = nullptr;

private:
    FrameStageTable savedStages_{};
};

} // namespace rollback_test
