#pragma once
// A profiler on a clock the test drives: each read returns the current time
// and then advances it by `perRead` microseconds, so a test can give the
// profiler's own clock reads a cost and check that it is taken out.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Debug/Profiler_State.h"

namespace profiler_test {

inline int64_t Now = 0;
inline int64_t PerRead = 0;

inline int64_t FakeClock()
{
    const int64_t t = Now;
    Now += PerRead;
    return t;
}

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Now = 1000;
        PerRead = 0;
        Profiler_SetClock(&FakeClock);
        Profiler::SetPaused(false);
        Profiler::Init(nullptr, 0);
        Profiler::SetEnabled(true);
    }
    void TearDown() override
    {
        Profiler::Shutdown();
        Profiler::SetPaused(false);
        Profiler_SetClock(nullptr);
        g_ProfilerLastOverhead = 0;
    }

    static void Stage(ProfileStage stage) { Profiler::Push(ProfilerKind_Stage, static_cast<uint32_t>(stage)); }
    static const ProfileNode& Node(int32_t i) { return g_Profiler.nodes.nodes[i]; }
    static int32_t NodeCount() { return g_Profiler.nodes.count; }
};

// Reads back the little-endian values of a profile block.
class BlockReader {
public:
    BlockReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint32_t U32()
    {
        uint32_t v = 0;
        Take(&v);
        return v;
    }
    float F32()
    {
        float v = 0;
        Take(&v);
        return v;
    }
    size_t Remaining() const { return size_ - at_; }

private:
    template <typename T>
    void Take(T* v)
    {
        ASSERT_LE(at_ + sizeof(T), size_) << "the block ends early";
        std::memcpy(v, data_ + at_, sizeof(T));
        at_ += sizeof(T);
    }
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace profiler_test
