// The first frames of play of stages made to strain the game, in this process
// with the whole program (window on the dummy video driver, sound on the
// dummy driver): the sample game's first stage for reference; the summon
// chain (hostile_stages.h), whose villager and every jumping slime it
// summons summon 255 more in their first frame; 15,000 copies of the hero,
// each throwing a star with its sound when C goes down; and, over 600 frames,
// summons that never stay (far below the stage, in the ground) and coins that
// come and go, 255 with each command of a loop of 10,000. For each: the longest of the first frames of
// play on the game thread's processor clock, the sends in those frames that
// waited for the main thread, and the process's peak resident memory (reset
// before each run), and the run's time by the clock. A stage that takes more
// than kCapMb is stopped there, and its figures are those it had reached.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/app_state.h"
#include "app/game_folder.h"
#include "app/heavy_stage.h"
#include "app/hostile_stages.h"
#include "app/standard_scenes.h"
#include "app/win_main.h"
#include "platform/input/input_script.h"
#include "platform/window/main_thread_messages.h"
#include "play/play_scene.h"
#include "scene/scene_manager.h"
#include "stage/stage_data.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 10;         // frames of play measured
constexpr int kLongFrames = 600;    // for the stages that summon without end
constexpr double kCapMb = 6144;     // a run past this much resident memory is stopped
constexpr int kCopies = 15000;

struct FIRSTFRAMES {
    double dMaxCpuMs = 0, dMaxWallMs = 0;  // the longest frame, by processor time and by the clock
    uint64_t nWaits = 0;
    size_t nCharas = 0, nShots = 0;
    std::atomic<int> nPlayed{0};
    bool bPressC = false;
    int nFrames = kFrames;  // frames of play measured in this run
};
FIRSTFRAMES g_Frames;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class cFirstFramesPlay : public cPlayScene {
public:
    void Run() override {
        if (nState != PLAYSTATE_PLAY || g_Frames.nPlayed >= g_Frames.nFrames) {
            cPlayScene::Run();
            return;
        }
        if (g_Frames.nPlayed == 0 && g_Frames.bPressC) {
            const uint32_t next = GetFrameCount() + 1;
            ParseInputScript(std::to_string(next) + " C down\n" + std::to_string(next + 2) + " C up\n");
        }
        const uint64_t waits = CountSendsWaited();
        const double t0 = ThreadCpuMs();
        const auto wall = std::chrono::steady_clock::now();
        cPlayScene::Run();
        const double ms = ThreadCpuMs() - t0;
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        g_Frames.dMaxWallMs = std::max(g_Frames.dMaxWallMs, wallMs);
        g_Frames.nWaits += CountSendsWaited() - waits;
        g_Frames.dMaxCpuMs = std::max(g_Frames.dMaxCpuMs, ms);
        g_Frames.nCharas = std::max(g_Frames.nCharas, World.lstStageChara.size());
        g_Frames.nShots = std::max(g_Frames.nShots, World.lstShots.size());
        if (++g_Frames.nPlayed == g_Frames.nFrames) PostCloseMain();
    }
};

cScene* FirstFramesScenes(int n) { return n == SCENE_PLAY ? new cFirstFramesPlay() : CreateStandardScene(n); }

double StatusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::char_traits<char>::length(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stod(line.substr(n)) / 1024.0;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Stops the process once it holds more than kCapMb, with what was measured.
class cMemoryCap {
public:
    explicit cMemoryCap(const std::string& name) : m_strName(name), m_Watch([this] { Watch(); }) {}
    ~cMemoryCap() {
        m_bDone = true;
        m_Watch.join();
    }

private:
    void Watch() {
        const auto start = std::chrono::steady_clock::now();
        while (!m_bDone) {
            if (StatusMb("VmRSS:") > kCapMb) {
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%-20s stopped: over %.0f MB resident after %.1f s, %d frames of play done\n",
                            m_strName.c_str(), kCapMb, s, g_Frames.nPlayed.load());
                std::fflush(stdout);
                _exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string m_strName;
    std::atomic<bool> m_bDone{false};
    std::thread m_Watch;
};

// Plays `stage` (a command-line path in the game folder) to its `frames`-th frame of play.
bool PlayFirstFrames(const fs::path& game, const std::string& stage, const std::string& name, bool bPressC,
                     int frames) {
    ResetAppState();
    g_Frames.dMaxCpuMs = g_Frames.dMaxWallMs = 0;
    g_Frames.nWaits = 0;
    g_Frames.nCharas = g_Frames.nShots = 0;
    g_Frames.nPlayed = 0;
    g_Frames.bPressC = bPressC;
    g_Frames.nFrames = frames;
    cEnvGuard env;
    apptest::SetBenchRunEnv(env);
    cWorkDirGuard cwd(game);
    SetSceneFactory(FirstFramesScenes);
    ResetPeak();
    int code = 0;
    {
        cMemoryCap cap(name);
        code = WinMain(stage, 1);
    }
    SetSceneFactory(CreateStandardScene);
    if (g_Frames.nPlayed != frames)
        std::fprintf(stderr, "%s: the program ended with %d after %d frames of play\n", stage.c_str(), code,
                     g_Frames.nPlayed.load());
    return g_Frames.nPlayed == frames;
}

void FirstFrames(benchmark::State& state, const std::string& name, const std::string& file,
                 void (*write)(const fs::path&), bool bPressC, int frames = kFrames) {
    cTempDir dir;
    apptest::MakeGameFolder(dir.Path(), apptest::WindowedIni());
    std::string stage = "data\\stg4\\stage1-1.stg4";
    if (write) {
        write(dir.Path() / "data" / "stg4" / file);
        stage = "data\\stg4\\" + file;
    }
    double cpu = 0, wall = 0, peak = 0, seconds = 0;
    uint64_t waits = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!PlayFirstFrames(dir.Path(), stage, name, bPressC, frames)) {
            state.SkipWithError("the stage did not play");
            return;
        }
        cpu = g_Frames.dMaxCpuMs;
        wall = g_Frames.dMaxWallMs;
        waits = g_Frames.nWaits;
        peak = StatusMb("VmHWM:");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(cpu / 1e3);
    }
    state.counters["frame_cpu_ms"] = cpu;
    state.counters["frame_wall_ms"] = wall;
    state.counters["waits"] = static_cast<double>(waits);
    state.counters["peak_MB"] = peak;
    std::printf("%-20s longest of %d first frames: %7.1f ms of the game thread's processor time, %7.1f ms"
                " by the clock; %5llu waits; peak %7.1f MB (%zu characters, %zu shots); %.1f s in all\n",
                name.c_str(), frames, cpu, wall, static_cast<unsigned long long>(waits), peak, g_Frames.nCharas,
                g_Frames.nShots, seconds);
}

void WriteSummonChain(const fs::path& to) {
    if (!apptest::WriteBuiltStage(to, apptest::BuildSummonChainStage))
        std::fprintf(stderr, "%s was not written\n", to.c_str());
}

void WriteHeroCopies(const fs::path& to) {
    cStageData stage;
    apptest::BuildHeroCopies(stage, kCopies);
    if (stage.SaveToFile(to.string()) != 1) std::fprintf(stderr, "%s was not written\n", to.c_str());
}

template <apptest::eSummonStorm KIND>
void WriteSummonStorm(const fs::path& to) {
    cStageData stage;
    apptest::BuildSummonStorm(stage, KIND);
    if (stage.SaveToFile(to.string()) != 1) std::fprintf(stderr, "%s was not written\n", to.c_str());
}

void BM_SampleFirstStage(benchmark::State& state) { FirstFrames(state, "sample first stage", "", nullptr, false); }
void BM_SummonChain(benchmark::State& state) {
    FirstFrames(state, "summon chain", "chain.stg4", WriteSummonChain, false);
}
void BM_HeroCopiesShoot(benchmark::State& state) {
    FirstFrames(state, "15,000 heroes shoot", "copies.stg4", WriteHeroCopies, true);
}

// Summons that never stay and coins that come and go, over 600 frames of play.
void BM_SummonsBelow(benchmark::State& state) {
    FirstFrames(state, "summons below", "below.stg4", WriteSummonStorm<apptest::STORM_BELOW>, false, kLongFrames);
}
void BM_SummonsInGround(benchmark::State& state) {
    FirstFrames(state, "summons in ground", "ground.stg4", WriteSummonStorm<apptest::STORM_GROUND>, false,
                kLongFrames);
}
void BM_ItemsComeAndGo(benchmark::State& state) {
    FirstFrames(state, "coins come and go", "coins.stg4", WriteSummonStorm<apptest::STORM_ITEMS>, false,
                kLongFrames);
}

BENCHMARK(BM_SampleFirstStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SummonChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeroCopiesShoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SummonsBelow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SummonsInGround)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ItemsComeAndGo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
