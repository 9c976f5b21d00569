// Fewer walks over the stage characters in a sub-step, where nothing can tell.
// bench_play heavy 1000 / 2000, frame: 0.88 / 1.83 ms with the walks fused, 0.96 / 1.98 ms without.
#include "play/walk_fusion.h"

#include "actors/flow_exec.h"
#include "actors/player.h"
#include "platform/system/thread_messages.h"
#include "play/play_scene.h"
#include "stage/flow.h"
#include "stage/flow_cmd.h"

namespace {

// A character whose activity depends on no other object.
bool Plain(const cStageChara& c) { return c.data.vCond.empty() && !c.bGroup; }

bool KeepsToRunner(const cFlowCmd& c) {
    return !c.IsItemCmd() && !c.HasSubFlows() && !c.HasCondList() && FlowCmdTable[c.nCode].reach == CMDREACH_SELF;
}

// Flows without conditions or partners whose commands all keep to their runner.
bool FlowsKeepToRunner(const cChara& c) {
    for (const cFlow& f : c.FlowDefs()) {
        if (!f.vCond.empty() || f.bTargetPartner) return false;
        for (const cFlowCmd& cmd : f.vCmd)
            if (!KeepsToRunner(cmd)) return false;
    }
    return true;
}

bool KeepsToItself(const cStageChara& c) {
    return c.nLifeTime == LIFETIME_UNLIMITED && !c.item.IsSet() && !c.byBlockChara && FlowsKeepToRunner(c);
}

}  // namespace

bool cWalkFusion::WATCH::StillHolds(const cObjectList<cStageChara>& list, bool (*pred)(const cStageChara&)) {
    if (!bHolds) return false;
    // The characters added since are the last ones (with perhaps some older
    // ones, where removals left fewer).
    std::size_t fresh = list.Added() - nSeen;
    for (std::size_t i = list.Places(); fresh > 0 && i-- > 0;) {
        const cStageChara* c = list.At(i);
        if (!c) continue;
        if (!pred(*c)) return bHolds = false;
        --fresh;
    }
    nSeen = list.Added();
    return true;
}

eStepWalks cWalkFusion::Walks(cWorldState& world, bool bBlockCharas) {
    for (const cItem& item : world.lstItem)
        if (!item.data.vCond.empty()) return STEPWALKS_SEPARATE;
    if (!m_Plain.StillHolds(world.lstStageChara, Plain)) return STEPWALKS_SEPARATE;
    const cPlayer* lpHero = world.Hero();
    if (bBlockCharas || world.bDeathCheck || !lpHero || lpHero->dying || !FlowsKeepToRunner(*lpHero) ||
        !m_Self.StillHolds(world.lstStageChara, KeepsToItself))
        return STEPWALKS_ONE;
    return STEPWALKS_IN_UPDATE;
}

void cPlayScene::StartSubStepWalks(eStepWalks walks, bool bFrameStart, bool bLifetimes) {
    switch (walks) {
    case STEPWALKS_SEPARATE:
        MarkActiveOnScreen(bFrameStart);
        UpdateItemsActive();
        StartCharaSteps(bLifetimes);
        return;
    case STEPWALKS_ONE: {
        UpdateItemsActive();
        StartActivityJudgement();
        // Nothing here scrolls (a removal neither): the scroll's place is read once.
        const SCROLLPLACE at = CurScrollPlace();
        for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end() && !IsQuitRequested();) {
            // A character whose lifetime runs out goes before it is judged:
            // with no group, its judgement is its own.
            if (bLifetimes && LifetimeRunsOut(*it)) {
                it = RemoveStageChara(it);
                continue;
            }
            StartPlainStep(*it, bFrameStart, at);
            ++it;
        }
        return;
    }
    case STEPWALKS_IN_UPDATE:
        UpdateItemsActive();
        StartActivityJudgement();
        return;
    }
}

void cPlayScene::StartPlainStep(cStageChara& c, bool bFrameStart, const SCROLLPLACE& at) {
    if (bFrameStart) StartCharaFrame(c);
    c.bActive = 1;  // no conditions
    c.nActiveState = c.CheckOnScreen(vCondFlags, at);
    UpdateGroupActive(c, at);
    StartStep(c);
}

cOwedStepStarts::cOwedStepStarts(cPlayScene& scene, eStepWalks walks, bool bFrameStart)
    : m_Scene(scene), m_bFrameStart(bFrameStart), m_At(CurScrollPlace()) {
    if (walks == STEPWALKS_IN_UPDATE) m_nOwed = scene.World.lstStageChara.Places();
}

void cOwedStepStarts::Start(cStageChara& c) { m_Scene.StartPlainStep(c, m_bFrameStart, m_At); }

void cOwedStepStarts::ScrollStepped() {
    if (m_nOwed == 0) return;
    const SCROLLPLACE now = CurScrollPlace();
    if (now.dX != m_At.dX || now.dY != m_At.dY) StartRest();
}

void cOwedStepStarts::StartRest() {
    // A closing program starts no more: its frame is cut.
    for (; m_nStarted < m_nOwed && !IsQuitRequested(); ++m_nStarted)
        if (cStageChara* c = m_Scene.World.lstStageChara.At(m_nStarted)) Start(*c);
}
