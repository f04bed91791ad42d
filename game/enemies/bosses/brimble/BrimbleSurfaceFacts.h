#pragma once
// What the Brimble drawings know their own surfaces to hold without reading
// them back, each fact kept beside the surface's write stamp: a stamp names
// one content of one surface, so a fact goes stale by itself once anything
// draws into the surface, or it is freed or made anew. The drawings use it
// to leave out draws that would leave every pixel as it is.

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/kit/Kit.h"

namespace game::enemies::bosses::brimble {

// The last few surfaces' facts; a new fact takes the oldest's place.
template <class Fact, size_t N = 4>
class SurfaceFacts {
public:
    // The fact noted for the surface's present content, or null.
    const Fact* Find(const kit::Value& surface) const
    {
        const uint64_t stamp = kit::surface_write_stamp(surface);
        if (stamp == 0) return nullptr;
        for (const Entry& e : entries_) {
            if (e.stamp == stamp) return &e.fact;
        }
        return nullptr;
    }

    // Call once the surface is no longer a draw target.
    void Note(const kit::Value& surface, const Fact& fact)
    {
        const uint64_t stamp = kit::surface_write_stamp(surface);
        if (stamp == 0) return;
        entries_[next_] = {stamp, fact};
        next_ = (next_ + 1) % N;
    }

private:
    struct Entry {
        uint64_t stamp = 0;
        Fact fact{};
    };
    std::array<Entry, N> entries_{};
    size_t next_ = 0;
};

} // namespace game::enemies::bosses::brimble
