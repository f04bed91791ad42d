#pragma once
// A running world with the layer group and the camera built-ins registered,
// and helpers that read a result as a number, an id or a reference index.

#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Support/Camera_Functions.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Types.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

namespace world_test {

class LayerBuiltinTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        TileWorldTest::SetUp();
        // The camera group registers first, as at start-up.
        Function_FreeAll();
        Function_Camera_Register();
        Function_Layer_Register();
        Object_CreateInternal(1000);
        MakeObject(0);
        MakeObject(1, 0);
        MakeObject(2);
        FinishObjects();
        // Warnings still reach Logged; test failures stay on standard output.
        RuntimeTest::EndLogCapture();
        RuntimeTest::Logged.clear();
        ConsoleOutputHook = RuntimeTest::LogText;
    }
    void TearDown() override
    {
        ::testing::internal::CaptureStdout();
        TileWorldTest::TearDown();
    }

    // The index of a reference result.
    static int32_t RefIndex(const RValue& r) { return static_cast<int32_t>(static_cast<uint32_t>(r.v64)); }
    static int32_t RefType(const RValue& r) { return static_cast<int32_t>(r.v64 >> 32); }

    // A layer reference argument.
    static RValue LayerRef(const CLayer* layer) { return Ref(RefType_Layer, layer->m_ID); }

    int32_t Id(const char* name, std::vector<RValue> args) { return static_cast<int32_t>(Real(name, std::move(args))); }

    CInstance* InstanceAt(int32_t objectIndex, float depth)
    {
        CInstance* instance = new CInstance(0, 0, Room_NextInstanceId(), objectIndex, false);
        instance->i_depth = depth;
        room_->AddInstance(instance);
        return instance;
    }

    bool Warned(const char* text) const { return RuntimeTest::Logged.find(text) != std::string::npos; }
};

} // namespace world_test
