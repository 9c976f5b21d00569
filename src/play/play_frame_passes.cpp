// The passes of a frame of play: timers, activity, deaths and item pick-up.
// A closing program stops each walk over the characters and items between
// two of them: the frame is cut, and nothing of it is kept.
#include "actors/cond_judge.h"
#include "actors/damage.h"
#include "database/global_objects.h"
#include "database/system_data.h"
#include "database/system_sounds.h"
#include "database/system_switches.h"
#include "platform/system/timer.h"
#include "platform/system/thread_messages.h"
#include "play/block_collision_util.h"
#include "play/flow_cond.h"
#include "play/play_scene.h"
#include "records/utility.h"
#include "stage/stage_data.h"

// A definition with no conditions is always met. With byCondLatch set, a definition once met stays
// met without being judged again, because bHeldOnce stays 1. The world is taken from lpWorld.
int32_t CheckFlowCond(const cDefinition& def, int32_t& bHeldOnce, cChara* lpChara) {
    if (def.vCond.empty()) return 1;
    if (def.byCondLatch && bHeldOnce) return 1;
    if (!JudgeCondList(def.byCondMode, def.vCond, lpChara, lpWorld)) return 0;
    bHeldOnce = 1;
    return 1;
}

int32_t cPlayScene::StepStageTimer(int32_t delta) {
    // The time moves only when the timer is not stopped and TickCounter(1, 60) reports a tick.
    if (World.bTimeStop || !TickCounter(1, 60)) return 0;
    World.nStageTime += delta;
    if (World.nStageTime > STAGE_TIME_MAX) World.nStageTime = STAGE_TIME_MAX;
    // For example, time 1 with delta -1 becomes 0: it is stored as 0 and 1 is returned. A stopped
    // timer returns 0.
    if (World.nStageTime >= 1) return 0;
    World.nStageTime = 0;
    return 1;
}

void cPlayScene::StepElapsed() {
    if (nElapsedTime >= ELAPSED_TIME_MAX) return;
    ++nElapsedFrames;
    // Frames become hundredths of a second at 60 frames a second. For example, 90 frames give 150.
    // The 64-bit product keeps the multiplication from overflowing.
    const int64_t t = static_cast<int64_t>(nElapsedFrames) * 100 / 60;
    nElapsedTime = t > ELAPSED_TIME_MAX ? ELAPSED_TIME_MAX : static_cast<int32_t>(t);
}

void cPlayScene::UpdateActiveFlags() {
    MarkActiveOnScreen(false);
    // Groups are judged only after every character has been marked, since UpdateGroupActive reads
    // the vCondFlags that CheckOnScreen fills.
    for (cStageChara& c : World.lstStageChara) UpdateGroupActive(c);
    UpdateItemsActive();
}

void cPlayScene::StartActivityJudgement() {
    cChara* lpHero = World.Hero();
    if (lpHero) lpHero->bActive = lpHero->nActiveState = lpHero->bGroupCondsMet = 1;
    for (uint8_t& f : vCondFlags) f = 0;
}

void cPlayScene::MarkActiveOnScreen(bool bFrameStart) {
    StartActivityJudgement();
    // A close stops the walk, leaving the remaining characters unjudged.
    for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end() && !IsQuitRequested(); ++it) {
        cStageChara& c = *it;
        if (bFrameStart) StartCharaFrame(c);
        c.bActive = CheckFlowCond(c.data, c.bCondHeld, &c);
        // An inactive character keeps its previous nActiveState.
        if (c.bActive) c.nActiveState = c.CheckOnScreen(vCondFlags);
    }
}

void cPlayScene::StartCharaSteps(bool bLifetimes) {
    for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end() && !IsQuitRequested();) {
        // A character whose lifetime ran out is removed before any judging or step start.
        if (bLifetimes && LifetimeRunsOut(*it)) {
            it = RemoveStageChara(it);
            continue;
        }
        UpdateGroupActive(*it);
        StartStep(*it);
        ++it;
    }
}

void cPlayScene::UpdateItemsActive() {
    cChara* lpHero = World.Hero();
    for (cItem& it : World.lstItem)
        it.bActive = CheckFlowCond(it.data, it.bCondHeld, lpHero);
}

void cPlayScene::EraseBeyondEdges() {
    const auto& rules = PlayStage.StageIntRec;
    if (bEraseCharaKey || bEraseBlockCharaKey) {
        // A removal moves no scroll.
        const cScrollEdgeLimits chara(rules[INTREC_CHARA]), blockChara(rules[INTREC_BLOCKCHARA]);
        for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end() && !IsQuitRequested();) {
            const bool bBlock = it->byBlockChara != 0;
            const bool bRule = bBlock ? bEraseBlockCharaKey : bEraseCharaKey;
            // Dying or inactive characters are never removed by the edge rules. Characters and
            // block characters each use their own limits.
            if (bRule && !it->dying && it->bActive && (bBlock ? blockChara : chara).Beyond(*it))
                it = RemoveStageChara(it);
            else ++it;
        }
    }
    if (bEraseItemKey)
        World.lstItem.remove_if([&](const cItem& item) { return item.IsBeyondScrollEdge(rules[INTREC_ITEM]); });
}

cObjectList<cStageChara>::iterator cPlayScene::RemoveStageChara(cObjectList<cStageChara>::iterator it) {
    it->ClearTargetLinks();
    BlockCharas.Remove(&*it);
    // A Side outside the bucket range is taken out of the list and the index, but of no bucket.
    if (it->Side() >= 0 && it->Side() < static_cast<int32_t>(World.vCharaBucket.size()))
        World.vCharaBucket[it->Side()].Remove(&*it);
    return World.lstStageChara.erase(it);
}

int32_t cPlayScene::KillStageChara(cStageChara& chara) {
    // A character of nKind 0 counts as the hero: its death is reported as PLAY_HERODIES, and Die
    // is not called.
    if (chara.nKind == 0) return PLAY_HERODIES;
    if (chara.dying) return PLAY_GOON;
    return chara.Die(&World);
}

// The hero is judged first. A return of 1 means play ended or the hero died, and the frame must
// stop.
int32_t cPlayScene::CheckDeaths() {
    cPlayer* lpHero = World.Hero();
    if (lpHero && lpHero->hp < 1) {
        PlaySE(SE_DEATH);
        if (lpHero->Die(&World) == 1) EndWithResults();
        return 1;
    }
    const bool bNoDisplay = GetSysSwitch(SystemData, eSysSwitch::DeathDisplayOff) != 0;
    for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end();) {
        // Erase-flagged characters are removed before their HP is judged.
        if (it->bErase) {
            it = RemoveStageChara(it);
            continue;
        }
        if (it->hp < 1 && !it->dying) {
            const int32_t r = KillStageChara(*it);
            if (r == PLAY_STAGEEND) {
                EndWithResults();
                return 1;
            }
            if (r == PLAY_HERODIES) {
                PlaySE(SE_DEATH);
                if (lpHero && lpHero->Die(&World) == 1) EndWithResults();
                return 1;
            }
            // With DeathDisplayOff, a killed character is removed at once and no kill sound plays.
            if (bNoDisplay) {
                it = RemoveStageChara(it);
                continue;
            }
            PlaySE(SE_KILL);
        }
        ++it;
    }
    return 0;
}

// An item is skipped when it is inactive, used, or never takeable. An ITEMTAKE_AGAIN item stays in
// the list, and the hero remembers its id while touching it. Leaving the item forgets the id, so
// each new touch takes it once more. Any other item is erased when taken.
int32_t cPlayScene::HeroTakesItems() {
    // アイテムに当たった時
    constexpr int32_t TRIGGER_ITEM_CONTACT = 8;
    cPlayer* lpHero = World.Hero();
    if (!lpHero) return PLAY_GOON;
    const COLLRECT pick = RectOf(*lpHero);
    for (auto it = World.lstItem.begin(); it != World.lstItem.end();) {
        // A close returns PLAY_GOON, so the frame's caller sees no result.
        if (IsQuitRequested()) [[unlikely]]
            return PLAY_GOON;
        cItem& item = *it;
        if (!item.bActive || item.bUsed || item.data.byTakeMode == ITEMTAKE_NEVER) {
            ++it;
            continue;
        }
        const bool bTouch = Overlap(pick, RectOf(item));
        const bool bAgain = item.data.byTakeMode == ITEMTAKE_AGAIN;
        if (bAgain && !bTouch) lpHero->ForgetTouchedItem(item.nId);
        // An item taken again is taken once per touch.
        if (!bTouch || (bAgain && !lpHero->IsItemUntouched(item.nId))) {
            ++it;
            continue;
        }
        if (bAgain) lpHero->touchedItems.push_back(item.nId);
        StartCharaTrigger(*lpHero, TRIGGER_ITEM_CONTACT);
        const int32_t r = GiveItemToHero(item);
        if (!bAgain) it = World.lstItem.erase(it);
        else ++it;
        // A nonzero result from giving the item stops the pick-up, leaving the remaining items
        // untouched.
        if (r != 0) return r;
    }
    return PLAY_GOON;
}
