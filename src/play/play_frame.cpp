// One frame of play: input, timers, the logic sub-steps in which every
// character acts and meets blocks, then the picture.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "actors/flow_setup.h"
#include "actors/shot.h"
#include "database/global_objects.h"
#include "database/system_data.h"
#include "database/system_sounds.h"
#include "database/system_switches.h"
#include "platform/input/input.h"
#include "platform/system/log.h"
#include "platform/system/thread_messages.h"
#include "play/block_collision.h"
#include "play/play_run.h"
#include "play/play_scene.h"
#include "play/replay_end.h"
#include "play/walk_step.h"
#include "player/player_records.h"
#include "player/replay_service.h"
#include "records/services.h"
#include "records/utility.h"
#include "stage/stage_data.h"
#include "world/play_shortcuts.h"

namespace {

// True when the character touches blocks on both left and right, or on both top and bottom. The
// hero and the stage characters treat this as being crushed.
bool Squeezed(const cChara& c) { return (c.bContactL && c.bContactR) || (c.bContactU && c.bContactD); }

// Frames end by returning: 0 go on, anything else ends the frame.
constexpr int32_t FRAME_ON = 0;
constexpr int32_t FRAME_END = 1;

}  // namespace

// Records the ranking and moves to the after-play sub-state. Every caller returns right after
// this, so nothing more of the frame runs.
void cPlayScene::EndWithResults() {
    CheckRanking();
    nState = PLAYSTATE_AFTERPLAY;
}

// The caller passes true when it has already played the death sound. Die returning 1 ends play
// with results. The result is always FRAME_END, so the caller stops the frame.
int32_t cPlayScene::HeroDeath(bool bSoundPlayed) {
    if (!bSoundPlayed) PlaySE(SE_DEATH);
    if (World.Hero()->Die(&World) == 1) EndWithResults();
    return FRAME_END;
}

// A hero with nProtect > 0 survives and FRAME_ON (0) comes back, so a caller's `&&` chain goes on
// with the frame. With bRescue set, the hero is first moved to the four-value rescue rectangle,
// and the flag is cleared so the rescue happens once. An unprotected hero may have its rectangle
// restored (bRestore), then the text is logged and the hero dies.
int32_t cPlayScene::HeroDiesUnlessProtected(const char* text, bool bRestore) {
    cPlayer& hero = *World.Hero();
    if (hero.nProtect > 0) {
        if (hero.bRescue) {
            hero.x = hero.dRescuePos[0];
            hero.y = hero.dRescuePos[1];
            hero.x2 = hero.dRescuePos[2];
            hero.y2 = hero.dRescuePos[3];
            // Both axes are fixed against the new rectangle, since all four edges changed at once.
            hero.FixAfterMoveX(&World);
            hero.FixAfterMoveY(&World);
            hero.bRescue = 0;
        }
        return FRAME_ON;
    }
    if (bRestore) hero.RestoreRect();
    WriteEC(text);
    return HeroDeath(false);
}

int32_t cPlayScene::HeroUpdate() {
    cPlayer& hero = *World.Hero();
    // Unlike HeroDiesUnlessProtected, this path ignores protection: it logs the text and kills the
    // hero.
    const auto dies = [&](const char* text) {
        WriteEC(text);
        return HeroDeath(false);
    };
    hero.StartTriggeredFlows(TRIGGER_ALWAYS, &World);
    // Any nonzero result of the hero's own update counts as a death.
    const int32_t nUpdate = hero.Update(hero.dying, &World);
    if (IsQuitRequested()) [[unlikely]]
        return FRAME_END;
    if (nUpdate != 0) return HeroDeath(false);
    // nStageEnd 1 clears the stage with results; 2 kills the hero.
    if (World.nStageEnd == 1) {
        EndWithResults();
        return FRAME_END;
    }
    if (World.nStageEnd == 2) return HeroDeath(false);
    // CheckDeaths returns nonzero only when it has itself ended play or killed the hero.
    if (World.bDeathCheck && CheckDeaths() != 0) return FRAME_END;
    if (hero.byBlockDeath == 2) return HeroDeath(false);
    const int32_t fx = StepBlockEffect(hero);
    if (fx == PLAY_STAGEEND) {
        EndWithResults();
        return FRAME_END;
    }
    if (fx == PLAY_HERODIES) return HeroDeath(false);
    if (hero.standingOnObject) CarryOnObject(hero);
    hero.MoveStepX(&World);
    // The position is clamped both before and after the horizontal block hit. The hit and every
    // later step therefore see a clamped position.
    ClampScreenX(hero);
    if (BlockHitH(hero) == 2) return dies("Dead 1");
    ClampScreenX(hero);
    hero.ApplyGravity();
    // A FallStep result of 7 is fatal, as is 2 from the vertical clamps and block hits.
    if (hero.FallStep(&World) == 7) return dies("Dead 2");
    if (ClampScreenY(hero) == 2) return dies("Dead 3");
    if (BlockHitV(hero) == 2) return dies("Dead 4");
    if (ClampScreenY(hero) == 2) return dies("Dead 5");
    // The squeeze is checked twice, before and after the block-character hit and the push-outs.
    // Each push can newly set both opposite contacts.
    if (Squeezed(hero) && HeroDiesUnlessProtected("Dead SP", true)) return FRAME_END;
    if (HitBlockChara(hero, BlockCharas) == 2 && !hero.dying && HeroDiesUnlessProtected("Dead 6", false))
        return FRAME_END;
    // Here a protected hero ends the frame without dying and without the rescue move that
    // HeroDiesUnlessProtected performs.
    if ((hero.bContactL || hero.bContactR) && PushOutH(hero) == 2 && !hero.dying) {
        if (hero.nProtect > 0) return FRAME_END;
        return dies("Dead 7");
    }
    if ((hero.bContactU || hero.bContactD) && PushOutV(hero) == 2 && !hero.dying &&
        HeroDiesUnlessProtected("Dead 8", false))
        return FRAME_END;
    if (Squeezed(hero) && HeroDiesUnlessProtected("Dead 9", true)) return FRAME_END;
    // Acceleration decays only for a hero that passed every check in this step.
    hero.DecayAccelX();
    hero.DecayAccelY();
    return FRAME_ON;
}

// When the character is removed, `it` is moved to the next element and bRemoved is set. The caller
// then must not advance `it` itself.
int32_t cPlayScene::StageCharaUpdate(cObjectList<cStageChara>::iterator& it, bool& bRemoved) {
    cStageChara& c = *it;
    bRemoved = false;
    // A zero kill result with DeathDisplayOff removes the character at once. A nonzero result, for
    // example PLAY_HERODIES from a character of nKind 0, ends the frame.
    const auto kill = [&](bool bSound) {
        if (bSound) PlaySE(SE_KILL);
        const int32_t r = KillStageChara(c);
        if (r == 0 && GetSysSwitch(SystemData, eSysSwitch::DeathDisplayOff)) {
            it = RemoveStageChara(it);
            bRemoved = true;
            return FRAME_ON;
        }
        return r != 0 ? FRAME_END : FRAME_ON;
    };
    c.StartTriggeredFlows(TRIGGER_ALWAYS, &World);
    const int32_t nUpdate = c.Update(c.dying, &World);
    if (IsQuitRequested()) [[unlikely]]
        return FRAME_END;
    // A character whose update failed is removed silently when it is erase-flagged and not a block
    // character. Otherwise it is killed without a sound.
    if (nUpdate != 0) {
        if (!c.byBlockChara && c.bErase) {
            it = RemoveStageChara(it);
            bRemoved = true;
            return FRAME_ON;
        }
        return kill(false);
    }
    if (World.bDeathCheck && CheckDeaths() != 0) return FRAME_END;
    // Block characters move, hit, fall and hit again without carrying or push-outs. All four
    // results are gathered before death is judged, so gravity and the fall still run after a fatal
    // horizontal hit.
    if (c.byBlockChara) {
        c.MoveStepX(&World);
        int32_t h = BlockHitH(c);
        c.ApplyGravity();
        const int32_t f = c.FallStep(&World);
        const int32_t v = BlockHitV(c);
        if (h == 2 || f == 7 || v == 2 || c.byBlockDeath == 2) return kill(true);
        c.DecayAccelX();
        c.DecayAccelY();
        return FRAME_ON;
    }
    int32_t h = 0, f = 0, v = 0, b = 0;
    // WALK_DONE skips every move and the decay. WALK_REFUSED runs carrying, the horizontal move
    // and the fall here. Any other value skips those but still does the vertical hit, the
    // block-character hit and the push-out.
    const eWalkStep walk = SettledWalkStep(c, BlockCharas);
    const bool bSettled = walk == WALK_DONE;
    if (!bSettled) {
        if (walk == WALK_REFUSED) {
            if (c.standingOnObject) CarryOnObject(c);
            // A move result of 4 only asks for removal. It is acted on after the death check, so a
            // character killed in this step is killed, not removed.
            if (c.MoveStepX(&World) == 4) c.bRemoveAsked = 1;
            h = BlockHitH(c);
            c.ApplyGravity();
            f = c.FallStep(&World);
        }
        v = BlockHitV(c);
        b = MeetsNoBlockChara(c, BlockCharas) ? 0 : HitBlockChara(c, BlockCharas);
        PushOut(c);
    }
    // h, f, v and b start at 0, so a skipped part can never count as a fatal result.
    if (h == 2 || f == 7 || v == 2 || b == 2 || Squeezed(c) || c.byBlockDeath == 2) return kill(true);
    if (c.bRemoveAsked) {
        it = RemoveStageChara(it);
        bRemoved = true;
        return FRAME_ON;
    }
    if (!bSettled) {
        c.DecayAccelX();
        c.DecayAccelY();
    }
    return FRAME_ON;
}

// A closing program (IsQuitRequested) cuts the frame short wherever its long
// loops look: the frame returns at once, and nothing of it is drawn or kept.
void cPlayScene::PlayFrame(bool bFuseWalks) {
    if (IsQuitRequested()) return;
    // A close asked for through bQuit runs RecPostClose and plays no frame.
    if (bQuit) {
        RecPostClose();
        return;
    }
    // Phase 0 makes the pause sub-state run its first-frame part.
    if (MenuKeyPressed()) {
        nPhase = 0;
        nState = PLAYSTATE_PAUSE;
        return;
    }
    const bool bReplay = IsReplayPlay();
    // Replay keys are read before nFrameCount grows, so a saved report counts only the frames
    // already played.
    if (CheckReplayKeys(bReplay)) {
        ReportReplayEnd("saved", nFrameCount, static_cast<uint32_t>(nRandSeed), World.Hero(), SaveData.nScore,
                        World.nStageTime, nElapsedFrames);
        return;
    }
    ++nFrameCount;
    cPlayer* lpHero = World.Hero();
    if (!lpHero) return;
    cInput& in = InputList[0];
    if (bReplay) {
        in.ClearDirection();
        in.ClearButtons();
        if (KeyLog.PlayFrame(in) != 0) {
            // This frame found the log spent: it is no frame of the run.
            ReportReplayEnd("played", nFrameCount - 1, static_cast<uint32_t>(nRandSeed), lpHero, SaveData.nScore,
                            World.nStageTime, nElapsedFrames);
            SaveData.RestoreVars(1);
            SetStage(1, 1);
            nState = PLAYSTATE_BANNER;
            bReplayEnded = 1;
            return;
        }
    } else {
        if (lpHero->bIgnoreDirection) in.ClearDirection();
        if (lpHero->bIgnoreButtons) in.ClearButtons();
        // While bMenuLatch is set, buttons read as 0 until a frame with no buttons clears it. For
        // example, with the latch set, a held button gives 0; after the release, the next press
        // passes.
        if (in.m_nButton == 0) bMenuLatch = 0;
        else if (bMenuLatch) in.m_nButton = 0;
        // The log takes the input after the hero's ignore flags and the latch have filtered it.
        if (GetSysSwitch(SystemData, eSysSwitch::ReplayRecording)) KeyLog.RecordFrame(in);
    }
    in.m_nDigit = in.GetDirectionDigit();
    in.RecordHistory();
    in.RecordPatternHistory();

    StepElapsed();
    // The stage timer running out kills the hero, unless it is already dying.
    if (StepStageTimer(-1) && !lpHero->dying) {
        PlaySE(SE_DEATH);
        if (lpHero->Die(&World) == 1) EndWithResults();
        return;
    }
    lpHero->ClearFlowFrameFlags();
    // Unlike StartCharaFrame, the hero's flow flags are cleared here even while it dies.
    lpHero->nFrameValue1 = -1, lpHero->nFrameValue2 = 1;
    const int32_t steps = PlayStage.nSteps;
    // A frame of sub-steps starts the characters' frames in its first walk.
    if (steps < 1)
        for (cStageChara& c : World.lstStageChara) StartCharaFrame(c);
    for (int32_t i = 1; i <= steps; ++i) {
        nSubStep = i;
        ++nSubStepCount;
        // No bucket is walked here: the holes that removals left close.
        for (cHitBucket& b : World.vCharaBucket) b.Compact();
        for (cHitBucket& b : World.vAttackBucket) b.Compact();
        World.lstStageChara.Compact();
        // Fixed at the start of the sub-step, so a death later in the sub-step does not change it.
        const bool bLifetimes = !lpHero->dying;
        const eStepWalks walks = bFuseWalks && PlayShortcuts.bFuseWalks ? WalkFusion.Walks(World, !BlockCharas.IsEmpty())
                                                                         : STEPWALKS_SEPARATE;
        if (walks != STEPWALKS_SEPARATE) TookShortcut<&PLAYSHORTCUTS::bFuseWalks>();
        // Every way out of the sub-step starts the steps still owed.
        cOwedStepStarts owed(*this, walks, i == 1);
        StartSubStepWalks(walks, i == 1, bLifetimes);
        if (IsQuitRequested()) return;
        if (bLifetimes) {
            for (auto it = World.lstItem.begin(); it != World.lstItem.end();) {
                // For example, an item with nLifeTime 1 drops to 0 and stays. On the next sub-step
                // it drops to -1 and is erased.
                if (it->nLifeTime == LIFETIME_UNLIMITED || --it->nLifeTime >= 0) ++it;
                else it = World.lstItem.erase(it);
            }
        }
        StartStep(*lpHero);
        // Kept before the hero moves, so the block it stood on last sub-step stays known.
        lpHero->lpPrevLastStandBlock = lpHero->lpLastStandBlock;
        World.ScrollX.Step();
        World.ScrollY.Step();
        owed.ScrollStepped();
        // Every character passes through owed.Before, even one that is skipped. Only a living,
        // active character whose group conditions are met and whose kind matches the walk is
        // updated.
        const auto runCharas = [&](bool bBlockCharas) {
            for (auto it = World.lstStageChara.begin(); it != World.lstStageChara.end();) {
                if (IsQuitRequested()) [[unlikely]]
                    return FRAME_END;
                cStageChara& c = *it;
                owed.Before(it.Place(), c);
                bool bRemoved = false;
                if (!c.dying && c.bActive && c.bGroupCondsMet && (c.byBlockChara != 0) == bBlockCharas &&
                    StageCharaUpdate(it, bRemoved) != FRAME_ON)
                    return FRAME_END;
                if (!bRemoved) ++it;
            }
            return FRAME_ON;
        };
        // The list holds block characters only while the index does.
        if (!lpHero->dying && !BlockCharas.IsEmpty() && runCharas(true) != FRAME_ON) return;
        if (!lpHero->dying && HeroUpdate() != FRAME_ON) return;
        if (!lpHero->dying && runCharas(false) != FRAME_ON) return;
        if (IsQuitRequested()) return;
        owed.StartRest();
        UpdateShots(&World);
        if (IsQuitRequested()) return;
        // Edge removal runs only in the first sub-step of a frame.
        if (i == 1 && !lpHero->dying) EraseBeyondEdges();
        if (!lpHero->dying) {
            // The block item step, the hit detection and the pick-up run as a chain. The first
            // result other than PLAY_GOON skips the rest.
            int32_t r = StepBlockItem(*lpHero);
            if (r == PLAY_GOON) r = DetectHits();
            if (r == PLAY_GOON) r = HeroTakesItems();
            // A frame cut on the way applies none of its results.
            if (IsQuitRequested()) return;
            if (r == PLAY_STAGEEND) {
                EndWithResults();
                return;
            }
            if (r == PLAY_HERODIES) {
                HeroDeath(false);
                return;
            }
        }
    }
    // The picture is drawn once, after every sub-step has run.
    if (IsQuitRequested()) return;
    Draw(PLAYDRAW_LIVE);
}
