#pragma once
// What the test extension library remembers of the calls the runtime made
// into it; read by the tests through testext_state().

#include <cstdint>

struct ZQRunnerInterface;

struct TestExtState {
    const ZQRunnerInterface* runner;  // as handed to ZQExtensionInitialise
    uint64_t runnerSize;
    int initialiseCalls;
    int registerCallbacksCalls;
    void* callbacks[4];               // as handed to RegisterCallbacks
    int initCalls;                    // testext_init
    int finalCalls;                   // testext_final
    int bumpCalls;                    // bump
    char preGraphicsArgument[64];     // PreGraphicsInitialisation's text
    int preGraphicsCalls;
};

using TestExtStateFn = TestExtState* (*)();
