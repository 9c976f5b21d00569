#pragma once
// The set-up of a flow as a character runs it: the flow as it was set up
// (read-only), what its command lengths and moves were made with, and the
// animations it schedules. Shared between the characters that set up the
// same flow alike (every character summoned from one record), so that a
// character keeps no copy of the set-up of each of its commands: a command's
// state is made from it when the command begins.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/flow_defs.h"
#include "actors/flow_run.h"
#include "records/safe_container.h"

struct FLOWSETUP {
    FLOWDEFS spList;              // holds the flow
    const cFlow* lpFlow = nullptr;  // the flow as it was set up (in spList)
    int32_t nClone = 0;           // 分身値
    int32_t nFacing = 0;          // the facing of the definition record
    int32_t nSteps = 1;           // sub-steps per frame (v)
    double dGravity = 0;          // gravity per sub-step
    cSafeVector<ANIMESCHEDULE> vAnimeSchedule;
    // Each command's state as the set-up leaves it, made ahead for a flow of
    // at most FLOWSETUP_STATES_MAX commands (a longer one's are made as its
    // commands begin).
    cSafeVector<cFlowCmdRun> vStates;
    // Per command, how many commands right after it hold the same values
    // (SameCmd); counted when first asked (LikeAfter), once for every set-up
    // of the same flow (every clone index and facing).
    mutable std::shared_ptr<const std::vector<int32_t>> spLikeAfter;
};

// The commands right after command i of the set-up's flow that hold the
// same values as it.
int32_t LikeAfter(const FLOWSETUP& setup, int32_t i);
constexpr size_t FLOWSETUP_STATES_MAX = 1024;
using FLOWSETUPREF = std::shared_ptr<const FLOWSETUP>;

// The set-up of flow `flow` of `list` (a list no character writes) for a
// character of clone index `clone` and facing `facing`, under the stage in
// play: one made before and still held, else a new one.
FLOWSETUPREF ShareFlowSetup(const FLOWDEFS& list, int32_t flow, int32_t clone, int32_t facing);
