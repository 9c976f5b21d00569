#pragma once
// A pool of read-only things shared by key: each entry holds its thing
// weakly, so that it dies with the thing's last holder; the dead entries are
// swept as the pool grows.
#include <algorithm>
#include <cstddef>
#include <mutex>

template <class MAP>
struct WEAKPOOL {
    std::mutex Lock;
    MAP Entries;
    size_t nSweepAt = 64;

    // Before an entry is added: once the pool has doubled since the last
    // sweep, the entries for which dead(entry) holds go.
    template <class DEAD>
    void SweepIfGrown(DEAD dead) {
        if (Entries.size() < nSweepAt) return;
        std::erase_if(Entries, dead);
        nSweepAt = std::max<size_t>(64, Entries.size() * 2);
    }
};
