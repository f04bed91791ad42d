#pragma once
// A group of sounds that play as sample-aligned tracks of one piece. Until
// groups play their tracks, a group holds its loop flag and its per-tick
// check finds nothing to do.

#include <cstdint>

class SyncGroup {
public:
    explicit SyncGroup(int32_t loop) : m_loop(loop) {}
    SyncGroup(const SyncGroup&) = delete;
    SyncGroup& operator=(const SyncGroup&) = delete;

    int32_t GetLoop() const { return m_loop; }
    // Called once per library tick.
    void CheckFinished() {}

private:
    int32_t m_loop;
};
