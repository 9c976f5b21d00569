// A stage of 15,000 copies of the hero, each firing a star with its sound
// when C goes down, played on a game thread of its own while this thread
// serves the main window: the frame asks the main window for each of its
// sounds without waiting, once, and the sound layer plays each once; a sound
// asked for again in a later frame plays again.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/built_stage.h"
#include "app/heavy_stage.h"
#include "app/main_window.h"
#include "database/database.h"
#include "database/global_objects.h"
#include "database/system_sounds.h"
#include "platform/input/input.h"
#include "platform/sound/sound_device.h"
#include "platform/sound/sound_effects.h"
#include "platform/system/thread.h"
#include "platform/window/main_thread_messages.h"
#include "platform/window/platform_services.h"
#include "records/services.h"
#include "records/utility.h"
#include "sample_game/audio/audio.h"
#include "sample_game/data/game_data.h"
#include "scene/scene_manager.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

constexpr int kCopies = 15000;

// The first frame as the game thread saw it: shots, sends that waited for
// the main thread, its processor time and the time it took (ms).
struct GAMEFRAMES {
    cPlayScene* scene;
    size_t nShots = 0;
    uint64_t nWaits = 0;
    double dCpuMs = 0, dWallMs = 0;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The frame with C down, counted as the scene manager counts it; then two
// frames that ask for one sound twice each.
unsigned PlayFrames(void* param) {
    GAMEFRAMES& g = *static_cast<GAMEFRAMES*>(param);
    const uint64_t waits = CountSendsWaited();
    const double cpu = ThreadCpuMs();
    const auto wall = std::chrono::steady_clock::now();
    CountFrame();
    InputList[0].m_nButton = 4;  // C
    g.scene->Play();
    g.dCpuMs = ThreadCpuMs() - cpu;
    g.dWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    g.nWaits = CountSendsWaited() - waits;
    g.nShots = g.scene->World.lstShots.size();
    for (int frame = 0; frame < 2; ++frame) {
        CountFrame();
        PlaySE(SE_CONFIRM);
        PlaySE(SE_CONFIRM);
    }
    return 0;
}

class ShotSoundRun : public cBuiltStageTest {
protected:
    void SetUp() override {
        m_Env.Set("SDL_VIDEODRIVER", "dummy");
        m_Env.Set("SDL_AUDIODRIVER", "dummy");
        SetSoundOutputOffline(true);
    }
    void TearDown() override {
        DS_End();
        SetSoundOutputOffline(false);
        SoundList.clear();
        ResetRecordServices();
    }
    cEnvGuard m_Env;
    cTempDir m_Dir;
};

TEST_F(ShotSoundRun, EachSoundOfAFrameIsAskedForOnceWithoutWaitingAndPlayedOnce) {
    cWindowSystem windows;
    ASSERT_TRUE(windows.Ok());
    SetMainWindow(&MainWindow);
    ASSERT_TRUE(MainWindow.Create("", 0, 0));
    bInitDone = 1;
    InstallPlatformRecordServices();
    ASSERT_TRUE(DS_Init(nullptr, 22050, 16, 1));
    const std::string wave = m_Dir.File("shot.wav");
    ASSERT_TRUE(sample::WriteSoundEffect(wave, sample::eSound::Shot));
    std::vector<DSSOUNDINFO> infos(Database.vSound.size() + 16);
    for (DSSOUNDINFO& i : infos) {
        std::snprintf(i.name, sizeof i.name, "%s", wave.c_str());
        i.copies = 8;  // a sound's plays are counted by the copy its next play takes
    }
    SoundList.clear();
    SoundList.resize(infos.size());
    DS_LoadSoundList(SoundList, infos, 0);

    cStageData stage;
    apptest::BuildHeroCopies(stage, kCopies);
    Start(stage);
    GAMEFRAMES game{&Scene()};
    ASSERT_TRUE(thGame.Create(PlayFrames, &game));
    while (!thGame.HasEnded()) WaitMainMessage(1);
    thGame.Exit();
    PumpMainMessages();
    std::printf("first frame: %zu shots, %llu waits, game thread %.1f ms of processor time, %.1f ms\n",
                game.nShots, static_cast<unsigned long long>(game.nWaits), game.dCpuMs, game.dWallMs);
    EXPECT_GT(game.nShots, static_cast<size_t>(kCopies * 99 / 100));  // a star may hit at once
    EXPECT_EQ(game.nWaits, 0u);
    // The stars' sound and their hit on the copies beside their shooters,
    // once each; the sound asked for twice in each of two frames, twice.
    for (size_t n = 0; n < SoundList.size(); ++n) {
        const bool bOnce = n == SE_HIT || n == SE_DATA_BASE + static_cast<size_t>(sample::SND_SHOT);
        EXPECT_EQ(SoundList[n].nNext, n == SE_CONFIRM ? 2 : bOnce ? 1 : 0) << "sound " << n;
    }
}

}  // namespace
