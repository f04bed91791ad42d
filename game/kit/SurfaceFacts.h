#pragma once
// Facts game code has worked out about what its own surfaces hold, each kept
// beside the surface's write stamp (Surfaces.h): a stamp names one content
// of one surface, so a fact goes stale by itself once its surface is drawn
// into, made anew or freed. Drawings use them to leave out draws that would
// leave every pixel as it is.
//
//   SurfaceFacts<Held, 24> facts;
//   if (const Held* known = facts.Find(surf)) ...
//   facts.Note(surf, Held::Cleared);     once surf is no draw target
//
// Main thread only.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/kit/Surfaces.h"

namespace kit {

// The last N facts noted. A fact noted again for the same content moves to
// the newest place, so a surface left as it is frame after frame keeps its
// fact; a new one takes the oldest's place.
template <class Fact, size_t N>
class SurfaceFacts {
public:
    // The fact noted for the surface's present content, or null.
    const Fact* Find(const Value& surface) const
    {
        const Entry* known = FindStamp(surface_write_stamp(surface));
        return known != nullptr ? &known->fact : nullptr;
    }

    // Nothing is noted for a value that names no surface, or for a draw
    // target, whose content is still changing.
    void Note(const Value& surface, const Fact& fact)
    {
        const uint64_t stamp = surface_write_stamp(surface);
        if (stamp == 0) return;
        const Entry* known = FindStamp(stamp);
        const auto at = entries_.begin() + (known != nullptr ? known - entries_.data() : 0);
        std::rotate(at, at + 1, entries_.end());
        entries_.back() = {stamp, fact};
    }

private:
    struct Entry {
        uint64_t stamp = 0;
        Fact fact{};
    };

    const Entry* FindStamp(uint64_t stamp) const
    {
        if (stamp == 0) return nullptr;
        for (const Entry& e : entries_) {
            if (e.stamp == stamp) return &e;
        }
        return nullptr;
    }

    std::array<Entry, N> entries_{};
};

} // namespace kit
