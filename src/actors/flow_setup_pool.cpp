#include "actors/flow_setup_pool.h"

#include <bit>
#include <unordered_map>

#include "actors/flow_setup.h"
#include "stage/flow.h"
#include "stage/flow_same.h"
#include "records/weak_pool.h"
#include "world/play_shortcuts.h"
#include "database/global_objects.h"

namespace {

// The set-ups by what they were made from.
struct SETUPKEY {
    const cFlow* lpFlow;
    int32_t nClone, nFacing, nSteps;
    uint64_t nGravity;
    bool operator==(const SETUPKEY&) const = default;
};
struct SETUPKEYHASH {
    size_t operator()(const SETUPKEY& k) const {
        uint64_t h = reinterpret_cast<uintptr_t>(k.lpFlow);
        for (uint64_t v : {uint64_t{uint32_t(k.nClone)}, uint64_t{uint32_t(k.nFacing)}, uint64_t{uint32_t(k.nSteps)},
                           k.nGravity})
            h = (h ^ v) * 0x100000001b3ULL;
        return static_cast<size_t>(h);
    }
};
using SETUPPOOL = WEAKPOOL<std::unordered_map<SETUPKEY, std::weak_ptr<const FLOWSETUP>, SETUPKEYHASH>>;

SETUPPOOL& Pool() {
    static SETUPPOOL pool;
    return pool;
}

// The tables of like commands by the flow they count, each with the list
// that holds the flow: an entry whose list is gone names no flow any more.
struct LIKETABLE {
    std::weak_ptr<const cSafeVector<cFlow>> wpList;
    std::shared_ptr<const std::vector<int32_t>> spTable;
};
using LIKEPOOL = WEAKPOOL<std::unordered_map<const cFlow*, LIKETABLE>>;

LIKEPOOL& Likes() {
    static LIKEPOOL pool;
    return pool;
}

// Per command of `flow`, how many commands right after it hold the same
// values: from the end, a command like the one after it has one more.
std::vector<int32_t> CountLikeAfter(const cFlow& flow) {
    const cSafeVector<cFlowCmd>& cmds = flow.vCmd;
    const int32_t n = static_cast<int32_t>(cmds.size());
    std::vector<int32_t> like(static_cast<size_t>(n), 0);
    for (int32_t k = n - 2; k >= 0; --k)
        if (SameCmd(cmds.data()[k], cmds.data()[k + 1])) like[k] = like[k + 1] + 1;
    return like;
}

// The table of like commands of the set-up's flow: the one counted for
// another set-up of the flow while its list lives (the clones of a record,
// and the generations summoned while one before them lives), else a new one.
std::shared_ptr<const std::vector<int32_t>> ShareLikeTable(const FLOWSETUP& setup) {
    LIKEPOOL& pool = Likes();
    std::lock_guard<std::mutex> lock(pool.Lock);
    if (auto it = pool.Entries.find(setup.lpFlow); it != pool.Entries.end())
        if (it->second.wpList.lock() == setup.spList) {
            TookShortcut<&PLAYSHORTCUTS::bShareLikeTable>();
            return it->second.spTable;
        }
    auto table = std::make_shared<const std::vector<int32_t>>(CountLikeAfter(*setup.lpFlow));
    pool.SweepIfGrown([](const auto& e) { return e.second.wpList.expired(); });
    pool.Entries.insert_or_assign(setup.lpFlow, LIKETABLE{setup.spList, table});
    return table;
}

// A new set-up of `key`'s flow of `list`.
std::shared_ptr<FLOWSETUP> MakeFlowSetup(const FLOWDEFS& list, const SETUPKEY& key) {
    auto setup = std::make_shared<FLOWSETUP>();
    setup->spList = list;
    setup->lpFlow = key.lpFlow;
    setup->nClone = key.nClone;
    setup->nFacing = key.nFacing;
    setup->nSteps = key.nSteps;
    setup->dGravity = PlayStage.dGravityStep;
    setup->vAnimeSchedule = ScheduleFlowAnimes(*setup);
    const int32_t n = static_cast<int32_t>(key.lpFlow->vCmd.size());
    if (n <= static_cast<int32_t>(FLOWSETUP_STATES_MAX)) {
        setup->vStates.resize(n);
        for (int32_t i = 0; i < n; ++i) {
            setup->vStates[i].nIndex = i;
            SetUpCmdState(setup->vStates[i], *setup);
        }
    }
    return setup;
}

}  // namespace

FLOWSETUPREF ShareFlowSetup(const FLOWDEFS& list, int32_t flow, int32_t clone, int32_t facing) {
    const SETUPKEY key{&(*list)[flow], clone, facing, SubStepFactor(), std::bit_cast<uint64_t>(PlayStage.dGravityStep)};
    if (!PlayShortcuts.bShareFlows) return MakeFlowSetup(list, key);
    SETUPPOOL& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.Lock);
    // A live set-up holds its list: the flow it names is still that flow.
    if (auto it = pool.Entries.find(key); it != pool.Entries.end())
        if (FLOWSETUPREF live = it->second.lock()) {
            TookShortcut<&PLAYSHORTCUTS::bShareFlows>();
            return live;
        }
    auto setup = MakeFlowSetup(list, key);
    pool.SweepIfGrown([](const auto& e) { return e.second.expired(); });
    pool.Entries.insert_or_assign(key, setup);
    return setup;
}

int32_t LikeAfter(const FLOWSETUP& setup, int32_t i) {
    const int32_t n = static_cast<int32_t>(setup.lpFlow->vCmd.size());
    if (i < 0 || i >= n) return 0;
    if (!setup.spLikeAfter)
        setup.spLikeAfter = PlayShortcuts.bShareLikeTable
                                ? ShareLikeTable(setup)
                                : std::make_shared<const std::vector<int32_t>>(CountLikeAfter(*setup.lpFlow));
    return (*setup.spLikeAfter)[static_cast<size_t>(i)];
}
