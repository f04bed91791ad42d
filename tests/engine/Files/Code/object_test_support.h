#pragma once
// Shared pieces of the script-object tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/RunnerState.h"

// Runs on the "main thread" with the variable names loaded, so that runtime
// errors are thrown. Objects made through Keep() are destroyed at the end
// (newest first), as the collector would once nothing reached them.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }
    void TearDown() override
    {
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) delete *it;
        kept_.clear();
    }

    template <class T>
    T* Keep(T* object)
    {
        kept_.push_back(object);
        return object;
    }
    ZQObjectBase* NewStruct() { return Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT)); }

    static int32_t Slot(const char* name) { return Code_Variable_FindOrAdd(name); }

    static RValue StructValue(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }

    // The message of the runtime error a call raises ("" when none).
    template <class F>
    static std::string ErrorOf(F&& call)
    {
        try {
            call();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "";
    }

private:
    std::vector<ZQObjectBase*> kept_;
};

