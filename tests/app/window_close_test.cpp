// The whole program in this process with a real window (under the test's X
// server when there is one): it opens, shows frames of the first scene, and
// closes in order when the window's close button is pressed, also in the
// middle of a frame of play that would run for a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/game_folder.h"
#include "app/hostile_stages.h"
#include "app/main_window.h"
#include "app/standard_scenes.h"
#include "app/title_picture_scene.h"
#include "app/win_main.h"
#include "database/global_objects.h"
#include "platform/system/thread_messages.h"
#include "play/play_scene.h"
#include "player/player_records.h"
#include "records/data_file.h"
#include "scene/scene_manager.h"
#include "stage/code_table.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

constexpr int kCloseAt = 30;

// The first scene, which presses the window's close button after some frames.
class cClosingTitle : public cTitlePictureScene {
public:
    void Run() override {
        cTitlePictureScene::Run();
        if (++m_nFrames == kCloseAt) PushCloseButtonEvent(MainWindow);
    }

private:
    int m_nFrames = 0;
};

cScene* ClosingFactory(int n) { return n == SCENE_TITLE ? new cClosingTitle() : CreateStandardScene(n); }

// The whole program in a new game folder, closed by its first scene; its exit code.
int RunClosingGame(const cTempDir& dir) {
    apptest::MakeGameFolder(dir.Path(), apptest::WindowedIni());
    cEnvGuard env;
    apptest::SetWindowRunEnv(env);
    env.Set("QV_AUTO_ANSWER", "1");
    cWorkDirGuard cwd(dir.Path());
    SetSceneFactory(ClosingFactory);
    return WinMain("", 1);
}

class WindowCloseTest : public ::testing::Test {
protected:
    WindowCloseTest() { ResetAppState(); }
    ~WindowCloseTest() override {
        SetFileStepHook(nullptr);
        ResetAppState();
    }
};

// A save that is slow to reach the disk: the frame counts before and after
// its sync of the last file saved.
std::atomic<uint32_t> g_nFrameBeforeSync{0}, g_nFrameAfterSync{0};
bool SlowSync(int nStep, size_t) {
    if (nStep != FILESTEP_SYNC) return true;
    g_nFrameBeforeSync = GetFrameCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    g_nFrameAfterSync = GetFrameCount();
    return true;
}

// The sample's first stage whose hero has one more flow, started every frame:
// the stage cleared at once, then a loop of 65,535 (its length cut to fit a
// flow) of a no-wait toggle of blocks in strikes of 50 columns x 255 over the
// stage. Each of its frames is real work of a minute or more.
void BuildLongFrameStage(cStageData& s) {
    sample::BuildMeadowStage(s);
    cFlowCmd toggle = sample::Cmd(CMD_SUMMON_BLOCK, 0);
    toggle.bNoWait = 1;
    cEdShot::Create(toggle.spShot);
    cEdShot& shot = *toggle.spShot;
    shot.nShotNum = 255;
    shot.nFormation = 3;  // strikes lined up with the hero
    shot.nByte4 = 1;
    shot.nFormParam[1] = 50;
    shot.nSummonKind = 1;  // the stage's palette
    shot.nSummonIndex = 1;
    shot.nBlockMode = 2;
    cFlowCmd clear = sample::Cmd(CMD_STAGE_CLEAR, 0, {3});
    clear.bNoWait = 1;
    s.vPlacedChara[s.FindHero()].vFlow.push_back(
        sample::Flow(sample::TRG_ALWAYS, {clear, sample::Cmd(CMD_LOOP, 0, {100000, 1}), toggle}));
}

// How far the hero's long flow came in the frame the close cut (-1: no such
// frame), and of how many commands; whether that frame was left with its
// thread's quit asked; what it left of the stage's end.
int g_nLongFlowAt = -1, g_nLongFlowCmds = 0;
bool g_bCutByQuit = false;
std::array<int, 4> g_CutEnd{};  // the stage end asked, the play state, the clear time added, the hero dying

// The files of the game's user folder and its folders, by name.
std::vector<std::string> UserFiles(const cTempDir& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir.Path() / "user_data", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Play that asks for the close as its first frame of play begins; that frame
// runs the long flow.
class cClosingPlay : public cPlayScene {
public:
    void Run() override {
        const bool bLong = nState == PLAYSTATE_PLAY && !m_bAsked;
        if (bLong) {
            m_bAsked = true;
            PushCloseButtonEvent(MainWindow);
        }
        const int nClearTime = SaveData.nClearTime;
        cPlayScene::Run();
        if (!bLong || !World.Hero()) return;
        g_bCutByQuit = IsQuitRequested();
        g_CutEnd = {World.nStageEnd, nState, SaveData.nClearTime - nClearTime, World.Hero()->dying};
        for (const cFlowRun& f : World.Hero()->flows)
            if (f.nCmds > 1000) {
                g_nLongFlowAt = f.current;
                g_nLongFlowCmds = f.nCmds;
            }
    }

private:
    bool m_bAsked = false;
};

cScene* ClosingPlayFactory(int n) { return n == SCENE_PLAY ? new cClosingPlay() : CreateStandardScene(n); }

}  // namespace

TEST_F(WindowCloseTest, ACloseCutsAFrameOfAMinuteShortAndEndsTheProgramInOrder) {
    cTempDir dir;
    apptest::MakeGameFolder(dir.Path(), apptest::WindowedIni());
    ASSERT_TRUE(apptest::WriteBuiltStage(dir.Path() / "data" / "stg4" / "fz.stg4", BuildLongFrameStage));
    const std::vector<std::string> kept = UserFiles(dir);
    g_nLongFlowAt = -1;
    g_bCutByQuit = false;
    g_CutEnd = {};
    {
        cEnvGuard env;
        apptest::SetWindowRunEnv(env);
        env.Set("QV_AUTO_ANSWER", "1");
        cWorkDirGuard cwd(dir.Path());
        SetSceneFactory(ClosingPlayFactory);
        EXPECT_EQ(WinMain("data\\stg4\\fz.stg4", 1), 0);
    }
    // The frame ran the flow and was cut short between two of its commands:
    // the game thread ended there, not at the frame's end a minute later.
    ASSERT_GT(g_nLongFlowCmds, 60000);
    EXPECT_GT(g_nLongFlowAt, 0);
    EXPECT_LT(g_nLongFlowAt, g_nLongFlowCmds - 1000);
    EXPECT_TRUE(g_bCutByQuit);
    // The flow cleared the stage before the cut; the cut frame applied no
    // end of it: no results, no death, play goes on as it was.
    EXPECT_EQ(g_CutEnd, (std::array<int, 4>{1, PLAYSTATE_PLAY, 0, 0}));
    EXPECT_FALSE(thGame.IsRunning());
    const auto report = apptest::Lines(apptest::ReadText(dir.Path() / "Report_Game.txt"));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "App : end");
    // Nothing of the cut frame was kept: the close saved the window's place,
    // and no other file came.
    std::vector<std::string> after = UserFiles(dir);
    std::erase(after, "Window.dat");
    EXPECT_EQ(after, kept);
}

TEST_F(WindowCloseTest, TheCloseButtonEndsTheProgramInOrder) {
    cTempDir dir;
    EXPECT_EQ(RunClosingGame(dir), 0);
    EXPECT_GE(GetFrameCount(), static_cast<uint32_t>(kCloseAt));
    const auto report = apptest::Lines(apptest::ReadText(dir.Path() / "Report_Game.txt"));
    const int renderer = apptest::FindLine(report, "Renderer : ");
    const int init = apptest::FindLine(report, "InitApp : done", renderer);
    const int end = apptest::FindLine(report, "App : end", init);
    EXPECT_GE(renderer, 0);
    EXPECT_GT(init, renderer);
    EXPECT_GT(end, init);
    const auto ec = apptest::Lines(apptest::ReadText(dir.Path() / "EC_Game.txt"));
    const int close = apptest::FindLine(ec, "WM_CLOSE ");
    const int exited = apptest::FindLine(ec, "thGame.Exit()", close);
    EXPECT_GE(close, 0);
    EXPECT_GT(apptest::FindLine(ec, "WM_DESTROY", exited), exited);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "user_data" / "Window.dat"));
    EXPECT_FALSE(MainWindow.Exists());
}

TEST_F(WindowCloseTest, NoFrameRunsWhileTheCloseSavesTheWindowsPlace) {
    SetFileStepHook(SlowSync);
    cTempDir dir;
    EXPECT_EQ(RunClosingGame(dir), 0);
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "user_data" / "Window.dat"));
    // The window's place was the last file saved: the game stood still while
    // it went to disk and ran no frame after it.
    EXPECT_GE(g_nFrameBeforeSync.load(), static_cast<uint32_t>(kCloseAt));
    EXPECT_EQ(g_nFrameAfterSync.load(), g_nFrameBeforeSync.load());
    EXPECT_EQ(GetFrameCount(), g_nFrameAfterSync.load());
}
