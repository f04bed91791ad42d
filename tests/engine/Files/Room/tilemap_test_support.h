/*
 * Turns a built-in's name and a list of plain values into a call, and its outcome into a number or
 * an error text. Num, Str and Ref make the arguments; Call passes them on, frees them and leaves
 * the answer in result_, and Real and Error are built on Call. SetUp must have run first, since it
 * fills the function table and starts the log capture. LoadTiles is an extra step for tests that
 * need rooms read from game data.
 */
#pragma once
// A loaded world with tile sets and the layer group's built-ins registered,
// called by name with any values as arguments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Room/room_test_support.h"

namespace world_test {

inline RValue Num(double d)
{
    return RuntimeTest::Real(d);
}

inline RValue Str(const char* text)
{
    RValue v = RuntimeTest::Undefined();
    RValue_MakeString(&v, text);
    return v;
}

inline RValue Ref(int32_t type, int32_t index)
{
    RValue v = RuntimeTest::Undefined();
    v.kind = KIND_REF;
    // The index goes through uint32_t so that a negative one can't spread into the type: -1 fills
    // the low 32 bits and leaves the high half alone.
    v.v64 = static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 | static_cast<uint32_t>(index);
    return v;
}

class TileWorldTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        LoadedWorldTest::SetUp();
        // Emptying the table first leaves only the layer group's functions to be found by name.
        Function_FreeAll();
        Function_Layer_Register();
        result_ = RuntimeTest::Undefined();
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override
    {
        RuntimeTest::EndLogCapture();
        // The last result is freed while the world still stands; the base is torn down last.
        result_.Free();
        Layer_SetTargetRoom(-1);
        Background_FreeAll();
        TPAG_Reset();
        CCameraSet::DestroyRoomCameras();
        CCameraSet::DestroyAll();
        LoadedWorldTest::TearDown();
    }

    // Reads the chunks as start-up does, tile sets and texture pages included.
    void LoadTiles(const GameDataProject& project)
    {
        // The image is kept outside this function's locals, so the bytes passed on by address
        // outlast the call.
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("BGND", BGND_Load);
        ChunkTable_Register("OBJT", OBJT_Load, true);
        ChunkTable_Register("ROOM", ROOM_Load);
        ChunkTable_Register("TPAG", TPAG_Load);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        // A failed ASSERT leaves only this function, not the test that called it, so a caller
        // should check what it loaded before using it.
        ASSERT_TRUE(Form_Open(&error)) << error;
        ASSERT_TRUE(ChunkTable_Read("GEN8", &error)) << error;
        ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
    }

    // The result stays valid until the next call.
    RValue& Call(const char* name, std::vector<RValue> values)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        std::vector<RValue*> pointers;
        // These pointers lead into values, which must not grow or shrink until the call is over.
        for (RValue& v : values) pointers.push_back(&v);
        result_.Free();
        result_ = RuntimeTest::Undefined();
        // Freeing in a destructor covers the case where the built-in leaves by an exception
        // instead of returning.
        struct FreeArgs {
            std::vector<RValue>& args;
            ~FreeArgs()
            {
                for (RValue& v : args) v.Free();
            }
        } freeArgs{values};
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id,
                    pointers.empty() ? nullptr : pointers.data());
        return result_;
    }

    double Real(const char* name, std::vector<RValue> values)
    {
        const RValue& r = Call(name, std::move(values));
        // For a reference the low 32 bits are read as a signed index, dropping the type; other
        // kinds give their number.
        return r.Kind() == KIND_REF ? static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(r.v64))) : r.val;
    }

    std::string Error(const char* name, std::vector<RValue> values)
    {
        // When no error is raised the text is "<not thrown>", which tests compare against.
        return RuntimeTest::ErrorOf([&] { Call(name, std::move(values)); });
    }

    // A tile set made at run time (not from the data).
    static int32_t AddTileSet(int32_t tileW, int32_t tileH, int32_t tiles, int32_t frames, int64_t frameLength)
    {
        auto* set = new CBackground();
        set->tile_width = tileW;
        set->tile_height = tileH;
        set->tile_count = tiles;
        set->frame_count = frames;
        set->m_FrameLength = frameLength;
        // Each set gets the same name, so tests tell them apart by the index returned.
        return Background_Add(set, "ts_test");
    }

    // Holds the answer of the latest Call, which frees the one before it.
    RValue result_;
};

} // namespace world_test
