/*
 * Shares equal flow lists between characters through two pools of weak pointers. ShareFlowDefs
 * finds a candidate by FlowListHash, confirms it with SameFlowList, and otherwise stores the new
 * list. SharePreparedFlowDefs keys on the source's hash and the prepare function and keeps a copy
 * of the unprepared source, so a like source gets the prepared list without preparing again; the
 * prepared result itself goes through ShareFlowDefs. Entries hold no ownership, so a list lives
 * only while characters hold it, and expired entries are passed to SweepIfGrown before an insert.
 * With bShareFlows off, each call builds a list of its own.
 */
#include "actors/flow_defs.h"

#include <unordered_map>

#include "records/weak_pool.h"
#include "stage/flow_same.h"
#include "world/play_shortcuts.h"

namespace {

// The shared lists by the hash of their flows.
using FLOWDEFPOOL = WEAKPOOL<std::unordered_multimap<uint64_t, std::weak_ptr<const cSafeVector<cFlow>>>>;

FLOWDEFPOOL& Pool() {
    static FLOWDEFPOOL pool;
    return pool;
}

// The prepared lists by the hash of the flows they were prepared from, each
// with a copy of those flows.
struct PREPARED {
    cSafeVector<cFlow> vSource;
    void (*lpPrepare)(cSafeVector<cFlow>&);
    std::weak_ptr<const cSafeVector<cFlow>> wpList;
};
using PREPAREDPOOL = WEAKPOOL<std::unordered_multimap<uint64_t, PREPARED>>;

PREPAREDPOOL& Prepared() {
    static PREPAREDPOOL pool;
    return pool;
}

}  // namespace

FLOWDEFS ShareFlowDefs(cSafeVector<cFlow>&& flows) {
    if (!PlayShortcuts.bShareFlows) return std::make_shared<const cSafeVector<cFlow>>(std::move(flows));
    const uint64_t h = FlowListHash(flows);
    FLOWDEFPOOL& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.Lock);
    // The hash only narrows the search; different lists with one hash sit side by side in the
    // multimap and SameFlowList tells them apart.
    auto [it, end] = pool.Entries.equal_range(h);
    for (; it != end; ++it) {
        FLOWDEFS live = it->second.lock();
        if (live && SameFlowList(*live, flows)) {
            TookShortcut<&PLAYSHORTCUTS::bShareFlows>();
            return live;
        }
    }
    pool.SweepIfGrown([](const auto& e) { return e.second.expired(); });
    auto list = std::make_shared<const cSafeVector<cFlow>>(std::move(flows));
    pool.Entries.emplace(h, list);
    return list;
}

FLOWDEFS SharePreparedFlowDefs(const cSafeVector<cFlow>& source, void (*prepare)(cSafeVector<cFlow>&)) {
    if (!PlayShortcuts.bShareFlows) {
        cSafeVector<cFlow> flows = source;
        prepare(flows);
        return std::make_shared<const cSafeVector<cFlow>>(std::move(flows));
    }
    const uint64_t h = FlowListHash(source);
    PREPAREDPOOL& pool = Prepared();
    {
        std::lock_guard<std::mutex> lock(pool.Lock);
        auto [it, end] = pool.Entries.equal_range(h);
        for (; it != end; ++it) {
            // The same source prepared by another function is another list.
            if (it->second.lpPrepare != prepare) continue;
            FLOWDEFS live = it->second.wpList.lock();
            if (live && SameFlowList(it->second.vSource, source)) {
                TookShortcut<&PLAYSHORTCUTS::bShareFlows>();
                return live;
            }
        }
    }
    // The pool's lock is not held while preparing; ShareFlowDefs then takes the other pool's lock.
    cSafeVector<cFlow> flows = source;
    prepare(flows);
    FLOWDEFS list = ShareFlowDefs(std::move(flows));
    std::lock_guard<std::mutex> lock(pool.Lock);
    pool.SweepIfGrown([](const auto& e) { return e.second.wpList.expired(); });
    // The source is copied, since later lookups compare against the unprepared flows.
    pool.Entries.emplace(h, PREPARED{source, prepare, list});
    return list;
}
