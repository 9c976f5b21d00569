#include "actors/flow_run.h"

#include <algorithm>

#include "actors/flow_setup.h"
#include "actors/flow_setup_pool.h"
#include "stage/flow.h"

void cFlowCmdRun::ClearWork() {
    dVelX = dVelY = 0;
    nDir = 0;
    dPosX = dPosY = 0;
    // The radius, the angles and the jump speed come from the flow set-up and
    // stay for every run of the command.
    nStepCounter = 0;
    for (int32_t& w : nWork) w = 0;
    bCodeErrorShown = 0;
    Move = {};
}

void cFlowRun::Bind(const cFlow& flow) {
    def = &flow;
    trigger = flow.nTrigger;
    const int nKeys = static_cast<int>(flow.vKeyCond.size());
    vKeyStep.resize(nKeys);
    for (int k = 0; k < nKeys; ++k) vKeyStep[k].lpStep = &flow.vKeyCond[k];
    nCmds = static_cast<int32_t>(flow.vCmd.size());
    std::erase_if(open, [this](const cFlowCmdRun& st) { return st.nIndex >= nCmds; });
    for (cFlowCmdRun& st : open) st.cmd = &flow.vCmd[st.nIndex];
    nBegun = std::min(nBegun, nCmds);
    // The command list may have changed length: the run passes over its done
    // commands again from the first.
    firstOpen = 0;
    lastDone = nCmds > 0 && IsDone(nCmds - 1);
}

const cSafeVector<ANIMESCHEDULE>& cFlowRun::AnimeSchedule() const {
    static const cSafeVector<ANIMESCHEDULE> kNone;
    return spSetup ? spSetup->vAnimeSchedule : kNone;
}

namespace {

// The first open state of a command from i on.
template <class V>
auto OpenFrom(V& open, int32_t i) {
    return std::lower_bound(open.begin(), open.end(), i, [](const cFlowCmdRun& st, int32_t k) { return st.nIndex < k; });
}

}  // namespace

const cFlowCmdRun* cFlowRun::FindOpen(int32_t i) const {
    const auto it = OpenFrom(open, i);
    return it != open.end() && it->nIndex == i ? &*it : nullptr;
}

int32_t cFlowRun::FirstNotDone(int32_t i) const {
    // Every begun command without an open state is done; none after them is.
    const int32_t unbegun = std::min(std::max(i, nBegun), nCmds);
    const auto it = OpenFrom(open, i);
    return it != open.end() ? std::min(it->nIndex, unbegun) : unbegun;
}

cFlowCmdRun& cFlowRun::AddSetUpState(cSafeVector<cFlowCmdRun>& to, int32_t i) const {
    const bool bMade = spSetup && i >= 0 && i < static_cast<int32_t>(spSetup->vStates.size());
    cFlowCmdRun& st = bMade ? to.emplace_back(spSetup->vStates.data()[i]) : to.emplace_back();
    if (!bMade) {
        st.nIndex = i;
        if (spSetup) SetUpCmdState(st, *spSetup);
    }
    if (def && i >= 0 && i < nCmds) st.cmd = &def->vCmd[i];
    return st;
}

cFlowCmdRun& cFlowRun::OpenState(int32_t i) {
    // Begun and not done: its state is open.
    if (i < nBegun) return *OpenFrom(open, i);
    // Commands begin in order: the next one to begin is the last open.
    nBegun = i + 1;
    return AddSetUpState(open, i);
}

void cFlowRun::MarkDone(int32_t i) {
    if (!open.empty() && open.back().nIndex == i) {
        open.pop_back();
    } else {
        const auto it = OpenFrom(open, i);
        if (it != open.end() && it->nIndex == i) open.erase(it);
    }
    if (i == firstOpen) ++firstOpen;
    if (i == nCmds - 1) lastDone = 1;
}
