/*
 * Measures frames of play in this process. A play scene swapped in through the scene factory times
 * each frame on the game thread's processor clock and on the steady clock, counts the sends that
 * waited, and keeps the largest counts of characters, items and shots, all in one shared state.
 * PlayProbed resets the app, the probe and the peak memory, then runs WinMain while a watch thread
 * polls every 20 ms, and returns a snapshot of the figures. The watch ends the process early on a
 * memory or processor cap. WriteProbe and ReadProbe carry the figures as raw bytes.
 */
#include "bench/probe/play_probe.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/app_state.h"
#include "app/game_folder.h"
#include "app/standard_scenes.h"
#include "app/win_main.h"
#include "platform/input/input_script.h"
#include "platform/window/main_thread_messages.h"
#include "play/play_scene.h"
#include "scene/scene_manager.h"
#include "support/env_guard.h"

namespace {

// StatusMb turns the kB of /proc into MB, so 6144 here is 6 GiB resident.
constexpr double kCapMb = 6144;  // a run past this much resident memory is stopped

using Clock = std::chrono::steady_clock;

// The frames measured so far: written by the game thread, read by the watch.
struct PROBESTATE {
    // The target count of frames; plain fields because only the game thread reads them after the
    // reset.
    int nFrames = 0;
    bool bPressC = false;
    // Atomics, because the watch thread reads them while the game thread writes.
    std::atomic<int> nPlayed{0};
    std::atomic<bool> bClock{false};
    // The game thread's processor clock, so the watch can read it from its own thread; valid only
    // while bClock is true.
    std::atomic<clockid_t> gameClock{};
    std::atomic<double> dFrameStartMs{-1};  // the running frame's start on the game thread's clock; -1 none
    std::atomic<double> dMaxCpuMs{0}, dMaxWallMs{0}, dPlayCpuMs{0};
    // Steady-clock ticks; nPlayStart stays 0 until the first timed frame starts.
    std::atomic<Clock::rep> nPlayStart{0}, nPlayEnd{0};
    std::atomic<uint64_t> nWaits{0}, nCharas{0}, nItems{0}, nShots{0};
};
PROBESTATE g_Probe;

// g_Probe is global, so this must run before each play. gameClock is left as it was, and bClock =
// false marks it invalid.
void ResetProbe(int frames, bool bPressC) {
    PROBESTATE& p = g_Probe;
    p.nFrames = frames;
    p.bPressC = bPressC;
    p.nPlayed = 0;
    p.bClock = false;
    p.dFrameStartMs = -1;
    p.dMaxCpuMs = p.dMaxWallMs = p.dPlayCpuMs = 0;
    p.nPlayStart = p.nPlayEnd = 0;
    p.nWaits = p.nCharas = p.nItems = p.nShots = 0;
}

double ClockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Clock::rep Now() { return Clock::now().time_since_epoch().count(); }

// A load and then a store, not one atomic step; only the play scene's Run calls it.
template <class T>
void KeepMax(std::atomic<T>& v, T x) {
    if (x > v.load()) v = x;
}

class cProbedPlay : public cPlayScene {
public:
    void Run() override {
        PROBESTATE& p = g_Probe;
        // Frames outside play, or past the target, run untimed while the program closes.
        if (nState != PLAYSTATE_PLAY || p.nPlayed >= p.nFrames) {
            cPlayScene::Run();
            return;
        }
        // First timed frame. With bPressC, a frame count of 100 scripts "101 C down" and "103 C
        // up".
        if (p.nPlayed == 0) {
            clockid_t id{};
            if (pthread_getcpuclockid(pthread_self(), &id) == 0) {
                p.gameClock = id;
                p.bClock = true;
            }
            p.nPlayStart = Now();
            if (p.bPressC) {
                const uint32_t next = GetFrameCount() + 1;
                ParseInputScript(std::to_string(next) + " C down\n" + std::to_string(next + 2) + " C up\n");
            }
        }
        // The difference across the frame gives the sends that waited in this frame alone.
        const uint64_t waits = CountSendsWaited();
        const double t0 = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        const auto wall = Clock::now();
        // Set before the frame so a snapshot taken mid-frame can count its time so far; reset to
        // -1 after it.
        p.dFrameStartMs = t0;
        cPlayScene::Run();
        const double ms = ClockMs(CLOCK_THREAD_CPUTIME_ID) - t0;
        p.dPlayCpuMs = p.dPlayCpuMs + ms;
        p.dFrameStartMs = -1;
        p.nPlayEnd = Now();
        KeepMax(p.dMaxCpuMs, ms);
        KeepMax(p.dMaxWallMs, std::chrono::duration<double, std::milli>(Clock::now() - wall).count());
        p.nWaits += CountSendsWaited() - waits;
        KeepMax<uint64_t>(p.nCharas, World.lstStageChara.size());
        KeepMax<uint64_t>(p.nItems, World.lstItem.size());
        KeepMax<uint64_t>(p.nShots, World.lstShots.size());
        // Reaching the target asks the main thread to close, which ends WinMain.
        if (++p.nPlayed == p.nFrames) PostCloseMain();
    }
};

cScene* ProbedScenes(int n) { return n == SCENE_PLAY ? new cProbedPlay() : CreateStandardScene(n); }

// Matches the key as a prefix and parses the number after it; 0 when the key is absent.
double StatusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::char_traits<char>::length(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stod(line.substr(n)) / 1024.0;
    return 0;
}
// Writing 5 to clear_refs resets VmHWM on Linux.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The figures now; a frame still running counts with its time so far.
PLAYPROBE Snapshot(eProbeEnd end) {
    const PROBESTATE& p = g_Probe;
    PLAYPROBE r;
    r.nFrames = p.nPlayed;
    r.nEnd = end;
    r.dMaxCpuMs = p.dMaxCpuMs;
    r.dMaxWallMs = p.dMaxWallMs;
    const double start = p.dFrameStartMs;
    const bool bRunning = start >= 0 && p.bClock;
    // A running frame counts only when its start is set and the clock is known, clamped at 0.
    if (bRunning) r.dRunningCpuMs = std::max(ClockMs(p.gameClock) - start, 0.0);
    r.dPlayCpuMs = p.dPlayCpuMs + r.dRunningCpuMs;
    if (p.nPlayStart != 0) {
        // Wall time of play runs to now mid-frame, else to the last frame's end; it stays 0 when
        // no frame started.
        const Clock::duration played((bRunning ? Now() : p.nPlayEnd.load()) - p.nPlayStart);
        r.dPlayWallMs = std::chrono::duration<double, std::milli>(played).count();
    }
    r.dPeakMb = StatusMb("VmHWM:");
    r.nWaits = p.nWaits;
    r.nCharas = p.nCharas;
    r.nItems = p.nItems;
    r.nShots = p.nShots;
    return r;
}

// Stops the process once it holds more than kCapMb, or once the play has
// used more than the run's cap of processor time, with what was measured.
class cProbeWatch {
public:
    // The members are declared m_Run, m_bDone, m_Watch, so the thread starts only after the other
    // two are set.
    explicit cProbeWatch(const PROBERUN& run) : m_Run(run), m_Watch([this] { Watch(); }) {}
    // Joined when WinMain returns, so no stop can come after the final snapshot.
    ~cProbeWatch() {
        m_bDone = true;
        m_Watch.join();
    }

private:
    void Watch() {
        const auto start = Clock::now();
        while (!m_bDone) {
            if (StatusMb("VmRSS:") > kCapMb) {
                const double s = std::chrono::duration<double>(Clock::now() - start).count();
                std::printf("%-20s stopped: over %.0f MB resident after %.1f s, %d frames of play done\n",
                            m_Run.strName.c_str(), kCapMb, s, g_Probe.nPlayed.load());
                Stop(PROBE_MEMORY_CAP);
            }
            // The processor cap applies only when positive and once the game clock is known.
            if (m_Run.dCpuCapS > 0 && g_Probe.bClock) {
                const PLAYPROBE now = Snapshot(PROBE_CPU_CAP);
                if (now.dPlayCpuMs > m_Run.dCpuCapS * 1e3) {
                    std::printf("%-20s stopped: over %.0f s of play's processor time after %d frames of play,"
                                " the longest %.1f ms\n",
                                m_Run.strName.c_str(), m_Run.dCpuCapS, now.nFrames,
                                std::max(now.dMaxCpuMs, now.dRunningCpuMs));
                    Stop(PROBE_CPU_CAP);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    void Stop(eProbeEnd end) {
        if (!m_Run.resultFile.empty()) WriteProbe(m_Run.resultFile, Snapshot(end));
        std::fflush(stdout);
        // _exit runs no destructors and does not flush stdio, hence the flush first; exit code 3.
        _exit(3);
    }
    const PROBERUN& m_Run;
    std::atomic<bool> m_bDone{false};
    std::thread m_Watch;
};

}  // namespace

PLAYPROBE PlayProbed(const PROBERUN& run) {
    ResetAppState();
    ResetProbe(run.nFrames, run.bPressC);
    cEnvGuard env;
    apptest::SetBenchRunEnv(env);
    cWorkDirGuard cwd(run.game);
    SetSceneFactory(ProbedScenes);
    ResetPeak();
    int code = 0;
    {
        // Scoped to WinMain alone, so the watch is joined before the snapshot is taken.
        cProbeWatch watch(run);
        code = WinMain(run.strStage, 1);
    }
    SetSceneFactory(CreateStandardScene);
    const bool bDone = g_Probe.nPlayed == run.nFrames;
    if (!bDone)
        std::fprintf(stderr, "%s: the program ended with %d after %d frames of play\n", run.strStage.c_str(), code,
                     g_Probe.nPlayed.load());
    return Snapshot(bDone ? PROBE_DONE : PROBE_FAILED);
}

// Raw bytes of PLAYPROBE, so the reader must share its layout; false when the stream failed.
bool WriteProbe(const std::filesystem::path& file, const PLAYPROBE& probe) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&probe), sizeof probe);
    return static_cast<bool>(out);
}

bool ReadProbe(const std::filesystem::path& file, PLAYPROBE& probe) {
    std::ifstream in(file, std::ios::binary);
    PLAYPROBE read;
    in.read(reinterpret_cast<char*>(&read), sizeof read);
    // A short or missing file leaves probe unchanged.
    if (in.gcount() != static_cast<std::streamsize>(sizeof read)) return false;
    probe = read;
    return true;
}
