#pragma once
// Recording fakes for every entry of the frame stage table: each logs its
// name (with its arguments) and answers from a small configuration, so a
// test sees exactly which calls the frame, a room change or the shutdown
// made, in order. StageRecorder installs them and puts the owners' functions
// back at the end of the scope, with the room table, the pending room code
// and the frame switches reset.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Run/FrameStages.h"

namespace stage_test {

struct FakeAnswers {
    bool gamePaused = false;
    bool windowVisible = true;
    bool physicsWorld = false;
    bool anyTimeline = false;
    bool anyPath = false;
    bool revisit = false; // what roomActivate answers (overrides the room table when set)
    bool useRoomTable = true;
    bool extensionsStart = true;
    bool loadSucceeds = true;
    int64_t measuredFrameTime = -1;
    bool profiling = true; // what the frame start makes of g_ProfilerActive
};

extern std::vector<std::string> Log;
extern FakeAnswers Answers;
// Called with each logged entry (after it is logged); tests use it to request
// a room change or throw from a chosen stage.
extern std::function<void(const std::string&)> OnCall;

// A table of recording fakes.
FrameStageTable RecordingTable();

// The log with every complete flush (its profiler stage and six steps)
// written as "flush". A flush cut short is left as it is.
std::vector<std::string> Compressed(const std::vector<std::string>& log);

// The entries of log from the first equal to `from` (inclusive), or empty.
std::vector<std::string> From(const std::vector<std::string>& log, const std::string& from);

class StageRecorder {
public:
    StageRecorder();
    ~StageRecorder();
    StageRecorder(const StageRecorder&) = delete;
    StageRecorder& operator=(const StageRecorder&) = delete;

private:
    FrameStageTable saved_;
};

} // namespace stage_test
