#pragma once
// Waiting for something another thread does: polls the condition until it
// holds or a deadline generous enough for a busy machine has passed. A
// condition that is costly to ask (one that reads and scans a screen) is
// asked less often, every `every`: what it waits for takes far longer.

#include <chrono>
#include <thread>

template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(30),
             std::chrono::milliseconds every = std::chrono::milliseconds(2))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}
