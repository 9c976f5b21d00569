// A close that comes in the middle of a frame of play cuts it: the frame
// applies no death and no stage end, on every path that would apply them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/system/thread.h"
#include "platform/system/thread_messages.h"
#include "records/services.h"
#include "stage_setup_fixture.h"

namespace {

using namespace stagetest;

// Sound 7 of the data asks for the close: the frame that plays it waits
// until the test's thread ends the frame's thread (cThread::Exit), as the
// main window ends the game thread on a close.
constexpr int kClosingSound = 7;
std::atomic<bool> g_bCloseAsked{false};

int CloseOnSound(int n) {
    if (n != kClosingSound + 16) return 0;
    g_bCloseAsked = true;
    while (!IsQuitRequested()) std::this_thread::yield();
    return 0;
}

// Frames of play until the close or the play's end, at most 300.
unsigned PlayUntilClosed(void* scene) {
    cPlayScene& s = *static_cast<cPlayScene*>(scene);
    for (int i = 0; i < 300 && s.nState == PLAYSTATE_PLAY && !IsQuitRequested(); ++i) s.Play();
    return 0;
}

using FrameCloseTest = cStageSetupTest;

TEST_F(FrameCloseTest, AFrameCutByTheCloseAppliesNoDeathAndNoStageEnd) {
    // A death flow, and an item, that clear the stage and then play the
    // closing sound; each case reaches them on one of the frame's paths to a
    // death or a stage end.
    cFlowCmd clear = Cmd(17, 0);
    clear.vParam.assign(1, 0);
    clear.bNoWait = 1;
    cFlowCmd sound = Cmd(35, 0);
    sound.vParam.assign(1, kClosingSound);
    sound.bSEOnScreen = 0;
    const cFlow deathFlow = Flow(3, {clear, sound});
    enum { FALLS, TIME_UP, HERO_HP, CHARA_HP, ITEM_CLEARS };
    const char* const paths[] = {"the hero falls out of the stage", "the stage's time runs out",
                                 "the hero's HP is found spent", "a character's HP is found spent",
                                 "the hero takes an item that clears the stage"};
    for (int path = FALLS; path <= ITEM_CLEARS; ++path) {
        StartAgain();
        RECORDSERVICES services;
        services.SendPlaySE = CloseOnSound;
        SetRecordServices(services);
        PlaceHero(2, 5).vFlow.push_back(deathFlow);
        for (int x = 0; x < 5 && path != FALLS; ++x) PlaceBlock(x, 6);
        if (path == CHARA_HP) PlayStage.vPlacedChara.push_back(Enemy(8, 5, {deathFlow}));
        if (path == TIME_UP) PlayStage.bTimeLimit = 1, PlayStage.nTimeLimit = 1;
        if (path == ITEM_CLEARS) {
            cItemData goal;
            goal.wSound = kClosingSound;
            goal.vCmd.push_back(Cmd(2, 0));  // the item's stage clear
            goal.vCmd.back().vParam.assign(1, 0);
            goal.vCmd.back().nNumbering = CMDNUMBERING_ITEM;
            goal.wCellX = 2, goal.wCellY = 5;
            PlayStage.vPlacedItem.push_back(goal);
        }
        m_lpScene->SetStage(0, 1);
        m_lpScene->nState = PLAYSTATE_PLAY;
        cWorldState& world = m_lpScene->World;
        if (path == HERO_HP) world.Hero()->hp = 0;
        if (path == CHARA_HP) world.lstStageChara.front().hp = 0;
        world.bDeathCheck = path == HERO_HP || path == CHARA_HP;
        g_bCloseAsked = false;
        cThread th;
        ASSERT_EQ(th.Create(PlayUntilClosed, m_lpScene.get()), 1u);
        while (!g_bCloseAsked && !th.HasEnded()) std::this_thread::yield();
        th.Exit();
        ASSERT_TRUE(g_bCloseAsked) << paths[path];
        EXPECT_EQ(m_lpScene->nState, PLAYSTATE_PLAY) << paths[path];
        EXPECT_EQ(world.Hero()->dying, 0) << paths[path];
        for (const cStageChara& c : world.lstStageChara) EXPECT_EQ(c.dying, 0) << paths[path];
    }
}

}  // namespace
