#pragma once
// The keys a recorded run presses, as its committed key script writes them;
// read by the replay harness and by the benchmark that plays a run's keys.

#include <cstdint>
#include <string>
#include <vector>

namespace replay_test {

// A key script: lines "<frame> <key> down|up", and one "<frame> end" last,
// frames counted from the first frame of the run's room and never going
// back. Keys: left, right, up, down, z, x. '#' starts a comment.
struct KeyChange {
    int64_t frame;
    int32_t key; // virtual key code
    bool down;
};

struct KeyScript {
    std::vector<KeyChange> changes;
    int64_t end = -1;
};

// False with the line and the fault in *error.
bool KeyScript_Parse(const std::string& text, KeyScript* script, std::string* error);

// A key's name as a script writes it ("" for a key scripts do not name):
// for the bots that write key scripts.
std::string KeyScript_KeyName(int32_t key);

} // namespace replay_test
