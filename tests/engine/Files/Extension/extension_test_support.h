#pragma once
// Shared helpers of the extension tests: a bundle and a save folder of their
// own for each test (so every test loads fresh copies of the test library),
// console capture, and access to the test library's own record of calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Extension/Extension_Library.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Base/RunnerState.h"
#include "host/os/DynamicLibrary.h"
#include "tests/engine/Files/Extension/testext/testext_state.h"

// Collects everything written to the consoles while it lives.
class ExtensionConsoleCapture {
public:
    ExtensionConsoleCapture() : saved_(ConsoleOutputHook)
    {
        Text().clear();
        ConsoleOutputHook = [](const char* text) { Text() += text; };
    }
    ~ExtensionConsoleCapture() { ConsoleOutputHook = saved_; }
    ExtensionConsoleCapture(const ExtensionConsoleCapture&) = delete;
    ExtensionConsoleCapture& operator=(const ExtensionConsoleCapture&) = delete;

    static std::string& Text()
    {
        static std::string text;
        return text;
    }

private:
    ConsoleOutputHookFn saved_;
};

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        char pattern[] = "/tmp/lh_extension_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        bundle_ = root_ / "bundle";
        save_ = root_ / "save";
        std::filesystem::create_directories(bundle_);
        std::filesystem::create_directories(save_);
        LoadSave_SetAreaFolders(bundle_.c_str(), save_.c_str());
        Extension_SetNativeCallsDisabled(false);
    }

    void TearDown() override
    {
        Extension_FreePackages();
        Extension_SetNativeCallsDisabled(false);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Puts a copy of the test library into a folder under a name.
    static void PlaceLibrary(const std::filesystem::path& folder, const std::string& name)
    {
        std::filesystem::create_directories((folder / name).parent_path());
        std::filesystem::copy_file(LH_TESTEXT_PATH, folder / name, std::filesystem::copy_options::overwrite_existing);
    }
    void PlaceInBundle(const std::string& name) { PlaceLibrary(bundle_, name); }

    std::string BundlePath(const std::string& name) const { return (bundle_ / name).string(); }

    // Loads a library of the bundle through the runtime's search.
    void* Load(const char* name, std::string* resolved = nullptr)
    {
        char path[1024];
        void* module = Extension_LoadLibrary(name, path, sizeof path);
        if (resolved != nullptr) *resolved = path;
        return module;
    }

    // The test library's record of what happened to the copy loaded as module.
    static TestExtState* StateOf(void* module)
    {
        auto state = reinterpret_cast<TestExtStateFn>(HostLibrary_Symbol(module, "testext_state"));
        return state != nullptr ? state() : nullptr;
    }

    // A native call with the values given, returning the result value.
    static RValue Call(int32_t index, std::initializer_list<RValue> values)
    {
        RValue args[20] = {};
        int argc = 0;
        for (const RValue& v : values) args[argc++] = v;
        RValue result{};
        Extension_CallNative(nullptr, nullptr, index, argc, args, &result);
        return result;
    }

    static RValue Real(double d)
    {
        RValue v{};
        v.InitReal(d);
        return v;
    }

    std::filesystem::path root_;
    std::filesystem::path bundle_;
    std::filesystem::path save_;
};
