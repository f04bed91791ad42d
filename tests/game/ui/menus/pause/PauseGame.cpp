/*
 * Backs a test fixture with one file-wide log of callback runs. Note appends the current frame
 * number and the text returned by the reader that SetSeen installed, and Calls hands out that same
 * log by reference. Only Step updates the frame number, so a callback that fires while GoTo runs
 * its frames is logged under an older one. SetUp empties the log and drops the reader, so SetSeen
 * has to come after it.
 */
#include "tests/game/ui/menus/pause/PauseGame.h"

#include <cstdlib>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"

namespace pause_test {

namespace {

std::vector<Noted> calls;
std::string (*seenBy)() = nullptr;
int64_t frameNow = 0;

RValue* Note(CInstance* self, CInstance* other, RValue* result, int, RValue**)
{
    std::string seen;
    if (seenBy != nullptr) {
        StackTraceFrameGuard frame("qvl_Object_pause_test_0", 1);
        kit::ScopeGuard scope(self, other, &frame.frame, nullptr);
        seen = seenBy();
    }
    calls.push_back({frameNow, seen});
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

kit::Builtin string_of{"string"}, room_goto{"room_goto"};
kit::Var ran_room_start{"ran_room_start"};

} // namespace

void PauseGame::SetUp()
{
    calls.clear();
    seenBy = nullptr;
}

void PauseGame::Step(int n)
{
    for (int i = 0; i < n; ++i) {
        // Set before the frame runs because callbacks fire inside RunFrames: with Frames() at 41,
        // they log 42.
        frameNow = Frames() + 1;
        RunFrames(1);
    }
}

kit::Value PauseGame::NotingCallback()
{
    kit::Value out;
    MakeMethod(&out.v, &Note, nullptr);
    return out;
}

std::vector<Noted>& PauseGame::Calls()
{
    return calls;
}

void PauseGame::SetSeen(std::string (*seen)())
{
    seenBy = seen;
}

bool PauseGame::BootWithAudio()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    return BootSample();
}

bool PauseGame::GoTo(const kit::RoomAsset& room, const std::string& name)
{
    if (RunOn(Manager(), [&] { room_goto(room); }) != "") return false;
    for (int i = 0; i < 10 && CurrentRoomName() != name; ++i) RunFrames(1);
    return CurrentRoomName() == name && RunFrames(2);
}

std::string Text(const kit::Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

} // namespace pause_test
