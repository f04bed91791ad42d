#pragma once

// A suite of checks over a run's committed trace: the trace is read once for
// the whole suite, since several runs' traces are thousands of lines long.

#include <gtest/gtest.h>

#include <vector>

template <class Frame, std::vector<Frame> (*Read)()>
class TraceSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = new std::vector<Frame>(Read()); }
    static void TearDownTestSuite()
    {
        delete frames_;
        frames_ = nullptr;
    }
    static const std::vector<Frame>& Frames() { return *frames_; }

private:
    static inline std::vector<Frame>* frames_ = nullptr;
};
