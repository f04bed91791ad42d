#pragma once
// The save data's fixture as the game manager's tests use it: the sample
// game run as it ships, booting itself through its first room's manager,
// the loader and the title room; and kit code run with self an instance.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Kit.h"
#include "tests/game/core/SaveGame.h"

namespace manager_test {

class ManagerGame : public save_test::SaveGame {
protected:
    // Starts the sample and runs frames until the manager of the title room
    // has run its first room start (at most maxFrames); whether it did. The
    // title scene's intro takes every key pressed before its end: unless a
    // test keeps it (KeepTitleIntro), the scene is then put at that end, as
    // a player who waited finds it, so the room takes keys as a stage.
    // From then on the game's own surfaces are not rasterized either
    // (SkipSurfaceRasterizing) unless the test keeps its draws.
    bool BootSample(const std::vector<std::string>& options = {}, int maxFrames = 40);
    void KeepTitleIntro() { keepTitleIntro_ = true; }
    // The game's audio on from the next start, on SDL's dummy output.
    void EnableDummyAudio();
    // The title room as it ships runs its menu, its title figure, its
    // title scene and its background shapes, which take the keys, play
    // sounds and make instances; tests that use the room as an empty stage
    // remove them (the splats the menu made, its background and title
    // scene layers) and run a frame; whether that went cleanly.
    bool EmptyTitleRoom();
    // For a suite whose tests share one game (GameFixture::KeepGame): the
    // ids of the current room's instances, active or deactivated; and the
    // removal (their Destroy events run) of every instance of the room not
    // among them, made since by the test or by the game for it.
    std::vector<int32_t> InstanceIds() const;
    void DestroyInstancesOtherThan(const std::vector<int32_t>& ids);
    // The manager's variables a test changes: their values now, held where
    // the collector sees them, and put back (the manager's own structs and
    // arrays, not copies) by RestoreManagerVars.
    void KeepManagerVars(const std::vector<kit::Var*>& vars);
    void RestoreManagerVars();
    // A test of a suite that shares one game: takes up the game the suite's
    // last test kept, or boots one with boot (false when that fails); then
    // notes the room, its instances and the manager's variables given. At
    // the test's end (TearDown), in the same room, what the test made is
    // removed, the variables put back and the game kept for the next test.
    bool StartShared(const std::function<bool()>& boot, const std::vector<kit::Var*>& vars = {});
    void TearDown() override;
    // The title scene's sequence instance on its layer (the layer also holds
    // the instances of the scene's instance tracks); undefined without one.
    // Game code: run with a scope.
    static kit::Value TitleSceneInstance();

    // The live game manager (null when there is none).
    CInstance* Manager() const { return InstanceOf("QV"); }

    // Runs body as game code with self (and other) the instance; the message
    // of the script error it raised, or "" when none.
    template <class Body>
    std::string RunOn(CInstance* instance, const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_manager_test_0", 1);
        kit::ScopeGuard scope(instance, instance, &frame.frame, nullptr);
        std::string error;
        kit::try_catch(body, [&](const kit::Value& e) { error = ErrorText(e); });
        return error;
    }

    // A variable of an instance read as a number, a truth or a value, or
    // written; a script error in the access fails the test.
    double Num(CInstance* instance, const kit::Var& var);
    bool Truth(CInstance* instance, const kit::Var& var);
    kit::Value Get(CInstance* instance, const kit::Var& var);
    void Set(CInstance* instance, const kit::Var& var, const kit::Value& value);
    // A pressure button put in its down phase, as a press leaves it, and kept
    // there until let up (true), or back in its up phase (false), wherever
    // the test placed it: its "pressed" follows at the signals' next update.
    void HoldDown(CInstance* button, bool down);

    // Runs body as game code on the manager; a script error fails the test.
    template <class Body>
    void OnManager(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }

    // The analytics client on as live with nothing to send to, so what the
    // game reports from here on lands in its queue, which starts empty.
    void CaptureStats();
    // The icon the input library's tables give the verb's first binding for
    // the device kind and pad type.
    double BindingIcon(double verb, bool gamepad, double type);

    static std::string ErrorText(const kit::Value& e);

private:
    bool keepTitleIntro_ = false;
    std::vector<kit::Var*> keptVars_;
    bool shared_ = false;
    std::string sharedRoom_;
    std::vector<int32_t> sharedIds_;
};

// A file of this folder (the models), and Debian's python3 run on a model
// with arguments: its output.
std::string Model(const std::string& name);
std::string RunModel(const std::string& model, const std::vector<std::string>& arguments);

} // namespace manager_test
