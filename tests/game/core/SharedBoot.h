#pragma once
// One booted game for every test of a fixture: the boot is most of a game
// suite's time. The game lives in a fixture object of its own, outside the
// tests, made by the first test's SetUp and ended by Release() (from the
// fixture's TearDownTestSuite, or at the program's end).
//
// The fixture keeps a protected `bool Boot()` that starts and stages its
// game, calls Ensure() in its SetUp, runs the game's frames through
// Frames() and asks Booted() before it tidies up in its TearDown.

#include <gtest/gtest.h>

namespace manager_test {

template <class Fixture>
class SharedBoot final : public Fixture {
public:
    void TestBody() override {}

    // Boots the shared game the first time; whether it is up.
    static bool Ensure()
    {
        if (game_ == nullptr) {
            game_ = new SharedBoot;
            booted_ = game_->Boot();
        }
        return booted_;
    }

    static bool Booted() { return booted_; }

    // Runs n frames of the shared game; whether it still runs.
    static bool Frames(int n) { return game_->game_test::GameFixture::RunFrames(n); }

    static void Release()
    {
        delete game_;
        game_ = nullptr;
        booted_ = false;
    }

    // Ends the shared game when the test program ends, for fixtures whose
    // game outlives their suites; true, for a namespace-scope initializer.
    static bool ReleaseAtExit()
    {
        class End final : public ::testing::Environment {
        public:
            void TearDown() override { Release(); }
        };
        ::testing::AddGlobalTestEnvironment(new End);
        return true;
    }

private:
    static inline SharedBoot* game_ = nullptr;
    static inline bool booted_ = false;
};

} // namespace manager_test
