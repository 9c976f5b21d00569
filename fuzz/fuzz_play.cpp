// libFuzzer harness over play: every input is a stage file of the sample
// game (the seeds are its stages), mutated as bytes and as a stage (see
// play_mutate.h), and played from the command line as the program does it
// (the whole program in this process, headless) for a few hundred frames
// with keys pressed at random. A crash, a sanitizer finding, a frame that
// takes more than three seconds of the game thread's time (or blocks for half
// a minute), an input that takes more than INPUT_CPU_LIMIT of the process's
// time, or more memory than the run allows fails it.
// Each input is played twice, with the play shortcuts on and off (the plain
// rules, see world/play_shortcuts.h), and a digest of the whole play state
// (support/play_digest.h) is compared after every frame: the first frame that
// differs is played a third time to name the field, and fails the input. A
// first play that differs from the plain play and from that third play, which
// agree there, is play that differs from run to run: it fails the input too,
// its line naming the part of the state (no retry passes it). The
// plain play runs in a child process, ended once it has taken more than its
// budget of processor time (a hostile stage may take minutes a frame without
// the shortcuts): the frames it reached are compared. Before each play the
// stage and key files are compared with the bytes of the input in memory
// (the child's came with the fork): an input written over them from outside
// fails the run. A kept input (a file of
// the folder QV_FUZZ_KEPT) is compared whole, and a line says so. The plays
// open no audio device: the mixer's rendering on the wall clock would count
// in the processor time the limits measure, the more the longer a busy
// machine stretches a play.
// The game folder is QV_FUZZ_GAME (fuzz_seeds writes it beside the corpus).
// A harness takes it for its whole run (flock on fuzz_play.lock in it, before
// anything is written there or the game starts; the plain play's child shares
// the lock and leaves it with the harness): a second harness given the same
// folder ends at once, writing nothing there and starting no game (whose
// single-instance lock would end the first's plain play).
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/win_main.h"
#include "database/global_objects.h"
#include "platform/graphics/dd_present.h"
#include "platform/input/input_script.h"
#include "platform/sound/sound_device.h"
#include "platform/system/clock.h"
#include "platform/window/main_thread_messages.h"
#include "play/play_scene.h"
#include "player/player_records.h"
#include "play_mutate.h"
#include "support/play_digest.h"
#include "support/play_fuzz_keys.h"
#include "world/play_shortcuts.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t SHOWN_FRAMES_MAX = 3000;       // frames shown (waits included) before the run is closed
// A frame may take three seconds of the game thread's processor time: a
// loaded machine slows the clock on the wall, and that one too, less (a
// drawing frame of a kept input takes 150-400 ms alone under the coverage
// counters, over a second beside the other harnesses). A thread that blocks
// uses none, so a frame also may not take longer than WAIT_LIMIT on the wall.
// Beside a busy processor on all 8 cores a kept input's slowest frame took
// 4.6 s on the wall, and the program's start up to its first frame 15 s.
constexpr int64_t FRAME_CPU_LIMIT_NS = 3'000'000'000;
constexpr auto WAIT_LIMIT = std::chrono::seconds(30);
constexpr auto START_LIMIT = std::chrono::seconds(60);  // until the first frame
// A whole input may take this much of the process's processor time (all its
// threads), however long it takes on the wall: the slowest kept input,
// shot_wider_than_the_stage, takes 72-121 s of it (summons_in_a_loop 16 s,
// hits_sound_each_pair 7 s, the others 5-6 s). libFuzzer's own limit, on the
// wall, is only a backstop.
constexpr int64_t INPUT_CPU_LIMIT_NS = 360'000'000'000;
// The plain play may take this many times the processor time of the play
// with shortcuts (at least PLAIN_CPU_MIN_NS, at most PLAIN_CPU_MAX_NS), and
// PLAIN_WALL_LIMIT on the wall: then it is ended. A kept input's plain play
// is compared to its end, however long it takes (libFuzzer's own limit is
// the backstop): the kept inputs are made small enough for that.
constexpr int64_t PLAIN_CPU_FACTOR = 2;
constexpr int64_t PLAIN_CPU_MIN_NS = 10'000'000'000;
constexpr int64_t PLAIN_CPU_MAX_NS = 240'000'000'000;
constexpr auto PLAIN_WALL_LIMIT = std::chrono::minutes(10);
// The exit status of a plain play that differs from the play with shortcuts,
// and of one that agrees with a second play with shortcuts where the first
// differs from both (a difference of one play, not of the shortcuts).
constexpr int PLAIN_DIFFERS = 3;
constexpr int PLAIN_UNREPEATED = 4;
// The exit status of a plain play whose stage or key file is not the input's.
constexpr int PLAIN_INPUT_CHANGED = 5;

// What the frame notice does with the digest of each frame.
enum eDigestUse {
    DIGEST_RECORD,   // the play with shortcuts: its hash kept per frame
    DIGEST_COMPARE,  // the plain play: compared with those; the first that differs is kept whole
    DIGEST_CAPTURE,  // the play with shortcuts again: the frame that differed kept whole
};
std::atomic<eDigestUse> g_DigestUse{DIGEST_RECORD};
std::vector<uint64_t> g_vHashes;      // per frame shown, of the play with shortcuts
std::vector<std::vector<PLAYPART>> g_vParts;  // the same frames' parts
std::vector<PLAYPART> g_vDiffParts;   // the parts of the first frame that differs, of the plain play
uint64_t g_nDiffHash = 0;             // and its hash
std::atomic<int64_t> g_nDiffFrame{-1};  // the first frame that differs, once found
std::vector<PLAYFIELD> g_vDiffFields;  // that frame's fields, of the play reading them
std::atomic<bool> g_bDigestDone{false};  // nothing more to read in this play
// What the plain play found, shared with the process that waits for it: the
// frames it compared, and the first that differs (-1 none yet).
struct PLAINSEEN {
    std::atomic<uint32_t> nCompared{0};
    std::atomic<int64_t> nDiffFrame{-1};
};
PLAINSEEN* g_lpPlainSeen = nullptr;

// The frames shown in this run and when the last one came (the watchdog's view):
// on the wall and on the processor clock of the thread that shows them.
std::atomic<uint32_t> g_nShown{0};
std::atomic<int64_t> g_nLastFrame{0};
// The thread that shows frames changes (the pause thread shows those of a
// wait): its clock and its time at the last frame are read and written
// together, or the watchdog could measure one thread's time from another's.
struct FRAMEMARK {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    int64_t nCpu = -1;  // -1: no frame yet
};
std::mutex g_FrameMarkLock;
FRAMEMARK g_FrameMark;
std::atomic<bool> g_bRunning{false};
std::atomic<int64_t> g_nInputCpu{0};  // the process's processor time when this input began

int64_t Now() { return Clock::now().time_since_epoch().count(); }

// The processor time of the thread behind clock, or -1 once it has ended.
int64_t CpuNow(clockid_t clock) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return -1;
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The digest of the play state after frame `frame` (counted from 0), used
// as g_DigestUse says; on the game thread.
void DigestFrame(uint32_t frame) {
    if (g_bDigestDone.load()) return;
    const eDigestUse use = g_DigestUse.load();
    const bool bKeep = use == DIGEST_CAPTURE ? static_cast<int64_t>(frame) == g_nDiffFrame.load() : false;
    cPlayDigest digest(bKeep);
    if (use != DIGEST_CAPTURE || bKeep) DigestPlayState(digest);
    if (use == DIGEST_RECORD) {
        g_vHashes.push_back(digest.Hash());
        g_vParts.push_back(digest.Parts());
        return;
    }
    if (use == DIGEST_CAPTURE) {
        if (!bKeep) return;
        g_vDiffFields = digest.Fields();
    } else {
        if (frame >= g_vHashes.size()) return;
        if (digest.Hash() == g_vHashes[frame]) {
            if (g_lpPlainSeen) g_lpPlainSeen->nCompared = frame + 1;
            return;
        }
        cPlayDigest kept(true);
        DigestPlayState(kept);
        g_vDiffFields = kept.Fields();
        g_vDiffParts = kept.Parts();
        g_nDiffHash = kept.Hash();
        g_nDiffFrame = frame;
        if (g_lpPlainSeen) g_lpPlainSeen->nDiffFrame = frame;
    }
    g_bDigestDone = true;
    PostCloseMain();
}

// Called on the game thread as each frame is handed over.
void OnFrame() {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
        const std::lock_guard<std::mutex> marking(g_FrameMarkLock);
        g_FrameMark = FRAMEMARK{clock, CpuNow(clock)};
    }
    g_nLastFrame = Now();
    DigestFrame(g_nShown.load());
    // A stage that waits without end (a game wait of hours, a message for a
    // key never pressed) keeps showing frames: the run is closed instead.
    if (++g_nShown == SHOWN_FRAMES_MAX) PostCloseMain();
}

// Held by the watchdog while it looks, and across the fork of the plain
// play's child: the child's only thread must not find a lock of the game's
// (the game thread's own, which the watchdog takes) held by a thread that
// did not come with it.
std::mutex g_WatchLock;

// Ends the process when a frame takes longer than its limits.
void Watchdog() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::lock_guard<std::mutex> watching(g_WatchLock);
        const int64_t inputCpu = CpuNow(CLOCK_PROCESS_CPUTIME_ID) - g_nInputCpu.load();
        if (g_bRunning.load() && inputCpu > INPUT_CPU_LIMIT_NS) {
            std::fprintf(stderr, "==fuzz_play== the input took more than %lld s of the process's time (frame %u)\n",
                         static_cast<long long>(INPUT_CPU_LIMIT_NS / 1'000'000'000), g_nShown.load());
            std::abort();
        }
        // Frames are due only while the game thread runs (not while the
        // program starts, nor once it has begun to close).
        if (!g_bRunning.load() || !thGame.IsRunning() || thGame.HasEnded()) {
            if (g_nShown.load() != 0 || !g_bRunning.load()) {
                g_nLastFrame = Now();
                const std::lock_guard<std::mutex> marking(g_FrameMarkLock);
                g_FrameMark.nCpu = -1;
            }
            continue;
        }
        const auto since = Clock::duration(Now() - g_nLastFrame.load());
        const auto wallLimit = g_nShown.load() == 0 ? START_LIMIT : WAIT_LIMIT;
        FRAMEMARK mark;
        {
            const std::lock_guard<std::mutex> marking(g_FrameMarkLock);
            mark = g_FrameMark;
        }
        const int64_t lastCpu = mark.nCpu;
        const int64_t cpu = lastCpu < 0 ? -1 : CpuNow(mark.clock);
        if (cpu >= 0 && cpu - lastCpu > FRAME_CPU_LIMIT_NS) {
            std::fprintf(stderr, "==fuzz_play== a frame took more than %lld ms of the game thread's time (frame %u)\n",
                         static_cast<long long>(FRAME_CPU_LIMIT_NS / 1'000'000), g_nShown.load());
            std::abort();
        }
        if (since > wallLimit) {
            std::fprintf(stderr, "==fuzz_play== no frame for %lld s (frame %u)\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(wallLimit).count()),
                         g_nShown.load());
            std::abort();
        }
    }
}

fs::path g_Game;
pid_t g_nHarness = 0;  // this harness's process (not the plain play's child)
// The input as written into the game folder: every play checks its files against these.
std::string g_Stage, g_Keys;
std::map<std::string, std::string> g_Kept;  // the kept inputs' bytes, to their file names

// The game reads its folder through the working directory, libFuzzer its
// corpus and artifacts through the folder it was started in (paths given
// relative to it): the game's folder is current only while a run plays.
class cInGameFolder {
public:
    cInGameFolder() : m_Start(fs::current_path()) { fs::current_path(g_Game); }
    ~cInGameFolder() { fs::current_path(m_Start); }
    cInGameFolder(const cInGameFolder&) = delete;
    cInGameFolder& operator=(const cInGameFolder&) = delete;

private:
    fs::path m_Start;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const char* game = std::getenv("QV_FUZZ_GAME");
    if (!game || !fs::exists(fs::path(game) / "data" / "stg4")) {
        std::fprintf(stderr, "fuzz_play: QV_FUZZ_GAME must name the game folder fuzz_seeds wrote\n");
        std::exit(2);
    }
    g_Game = fs::absolute(game);
    g_nHarness = getpid();
    // The folder is this harness's until it ends: the descriptor is never
    // closed (the plain play's child, forked with it, leaves with _exit
    // without unlocking, which would unlock it for both).
    const fs::path lock = g_Game / "fuzz_play.lock";
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "fuzz_play: %s cannot be opened\n", lock.c_str());
        std::exit(2);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char text[32] = {};
        const long pid = pread(fd, text, sizeof text - 1, 0) > 0 ? std::strtol(text, nullptr, 10) : 0;
        std::fprintf(stderr, "fuzz_play: the game folder %s is in use by another play harness (pid %ld)\n",
                     g_Game.c_str(), pid);
        std::exit(2);
    }
    const std::string pid = std::to_string(g_nHarness) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        std::fprintf(stderr, "fuzz_play: %s: the process id could not be written\n", lock.c_str());
    if (const char* kept = std::getenv("QV_FUZZ_KEPT"); kept && fs::is_directory(kept))
        for (const fs::directory_entry& e : fs::directory_iterator(kept)) {
            std::ifstream in(e.path(), std::ios::binary);
            g_Kept.emplace(std::string(std::istreambuf_iterator<char>(in), {}), e.path().filename().string());
        }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("QV_FAST", "1", 1);
    setenv("QV_AUTO_ANSWER", "1", 1);
    setenv("QV_EC_LOG", "1", 1);
    setenv("QV_MAX_FRAMES", std::to_string(PLAY_FUZZ_FRAMES).c_str(), 1);
    setenv("QV_INPUT", (g_Game / "fuzz_keys.txt").c_str(), 1);
    std::thread(Watchdog).detach();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    // Half the time a structured change of the stage; otherwise (or when the
    // bytes are no stage) the bytes are mutated.
    if (seed % 2 == 0) {
        std::vector<uint8_t> bytes(data, data + size);
        if (fuzz::MutateStage(bytes, seed / 2) && bytes.size() <= maxSize) {
            std::copy(bytes.begin(), bytes.end(), data);
            return bytes.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stage and key files must be the input's bytes: else the run fails
// (the plain play's child exits PLAIN_INPUT_CHANGED).
void CheckInputFiles(eDigestUse use) {
    const char* file = ReadFile(g_Game / "data" / "stg4" / "fuzz.stg4") != g_Stage ? "data/stg4/fuzz.stg4"
                       : ReadFile(g_Game / "fuzz_keys.txt") != g_Keys                 ? "fuzz_keys.txt"
                                                                                      : nullptr;
    if (!file) return;
    const char* play = use == DIGEST_RECORD    ? "play with shortcuts"
                       : use == DIGEST_COMPARE ? "plain play"
                                               : "play with shortcuts again";
    std::fprintf(stderr, "==fuzz_play== the %s would play a %s other than the input's: written over from outside\n",
                 play, file);
    if (getpid() != g_nHarness) _exit(PLAIN_INPUT_CHANGED);
    std::abort();
}

// One play of the input written out, with the shortcuts on but for
// DIGEST_COMPARE; the process's time it took.
int64_t Play(eDigestUse use) {
    CheckInputFiles(use);
    ResetAppState();
    SetSoundOutputOffline(true);
    // Each play on a simulated clock of its own from 0: the random seeds
    // taken from the clock are the same in every play.
    static std::unique_ptr<cSimulatedClock> clock;
    clock = std::make_unique<cSimulatedClock>();
    SetTimerClock(clock.get());
    // The plain play turns every shortcut off, or with QV_FUZZ_PLAIN_ONLY=NAME
    // only the one of that name (to tell which a difference needs).
    unsetenv("QV_PLAIN_PLAY");
    const char* only = std::getenv("QV_FUZZ_PLAIN_ONLY");
    SetPlayShortcuts(use != DIGEST_COMPARE || only);
    for (const PLAYSHORTCUTNAME& e : PLAY_SHORTCUT_NAMES)
        if (use == DIGEST_COMPARE && only && std::string_view(only) == e.lpName) PlayShortcuts.*e.lpFlag = false;
    g_DigestUse = use;
    g_bDigestDone = false;
    g_nShown = 0;
    g_nLastFrame = Now();
    g_nInputCpu = CpuNow(CLOCK_PROCESS_CPUTIME_ID);
    DDSetFrameNotify(OnFrame);
    g_bRunning = true;
    {
        cInGameFolder inGame;
        WinMain("data\\stg4\\fuzz.stg4", 1);
    }
    g_bRunning = false;
    DDSetFrameNotify(nullptr);
    SetPlayShortcuts(true);
    return CpuNow(CLOCK_PROCESS_CPUTIME_ID) - g_nInputCpu.load();
}

// In the child process: the plain play, compared frame by frame; when a
// frame differs, the play with shortcuts again up to it, and the first field
// that differs printed. When that second play does not reach the frame or
// agrees with the plain play there, the first play differed from both: play
// that differs from run to run (PLAIN_UNREPEATED). Never returns.
[[noreturn]] void PlainPlayChild() {
    Play(DIGEST_COMPARE);
    const int64_t frame = g_nDiffFrame.load();
    if (frame < 0) _exit(0);
    const std::vector<PLAYFIELD> plain = std::move(g_vDiffFields);
    g_vDiffFields.clear();
    Play(DIGEST_CAPTURE);
    const std::string diff = g_vDiffFields.empty() ? "" : FirstPlayDifference(g_vDiffFields, plain);
    if (diff.empty()) {
        // The recording's parts of that frame came with the fork.
        const std::string part = FirstPartDifference(g_vParts[static_cast<size_t>(frame)],
                                                     g_vHashes[static_cast<size_t>(frame)], g_vDiffParts, g_nDiffHash);
        std::fprintf(stderr,
                     "==fuzz_play== the first play differs after frame %lld (in %s) from the plain play and from "
                     "the play with shortcuts again, which %s: play that differs from run to run\n",
                     static_cast<long long>(frame), part.c_str(),
                     g_vDiffFields.empty() ? "did not reach it" : "agree there");
        _exit(PLAIN_UNREPEATED);
    }
    std::fprintf(stderr,
                 "==fuzz_play== the plain play differs from the play with shortcuts after frame %lld "
                 "(with shortcuts against plain): %s\n",
                 static_cast<long long>(frame), diff.c_str());
    _exit(PLAIN_DIFFERS);
}

// The plain play of the input in a child process given `budget` of
// processor time (`kept`: the kept input's name: no budget, and a line of the
// frames compared): true when a frame it reached differs (from the first play,
// the second with shortcuts repeating it or not) or the play failed.
bool PlainPlayDiffers(int64_t budget, const std::string* kept) {
    void* shared = mmap(nullptr, sizeof(PLAINSEEN), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    PLAINSEEN* const seen = g_lpPlainSeen = new (shared) PLAINSEEN;
    pid_t pid = -1;
    {
        const std::lock_guard<std::mutex> still(g_WatchLock);
        std::fflush(stderr);
        pid = fork();
    }
    if (pid == 0) PlainPlayChild();
    bool bDiffers = false;
    if (pid > 0) {
        clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
        const bool bClock = clock_getcpuclockid(pid, &clock) == 0;
        const auto start = Clock::now();
        int status = 0;
        for (;;) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                bDiffers = code != 0;
                // The child's own line has said why.
                if (code != 0 && code != PLAIN_DIFFERS && code != PLAIN_UNREPEATED && code != PLAIN_INPUT_CHANGED)
                    std::fprintf(stderr, "==fuzz_play== the plain play failed (status %d)\n", status);
                break;
            }
            // Once a frame differs, the play that names the field is not stopped.
            const bool bFound = seen->nDiffFrame.load() >= 0;
            const bool bOverCpu = !kept && bClock && !bFound && CpuNow(clock) > budget;
            if (bOverCpu || (!kept && Clock::now() - start > PLAIN_WALL_LIMIT)) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                std::fprintf(stderr, "==fuzz_play== the plain play compared %u of %zu frames in its time\n",
                             seen->nCompared.load(), g_vHashes.size());
                bDiffers = bFound;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (kept)
        std::fprintf(stderr, "==fuzz_play== kept %s: the plain play compared %u of %zu frames\n", kept->c_str(),
                     seen->nCompared.load(), g_vHashes.size());
    g_lpPlainSeen = nullptr;
    munmap(shared, sizeof(PLAINSEEN));
    return bDiffers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_Stage.assign(reinterpret_cast<const char*>(data), size);
    g_Keys = PlayFuzzKeyScript(data, size);
    {
        std::ofstream(g_Game / "data" / "stg4" / "fuzz.stg4", std::ios::binary)
            .write(g_Stage.data(), static_cast<std::streamsize>(g_Stage.size()));
        std::ofstream(g_Game / "fuzz_keys.txt", std::ios::binary)
            .write(g_Keys.data(), static_cast<std::streamsize>(g_Keys.size()));
    }
    const auto found = g_Kept.find(g_Stage);
    const std::string* kept = found == g_Kept.end() ? nullptr : &found->second;
    g_vHashes.clear();
    g_vParts.clear();
    g_nDiffFrame = -1;
    const int64_t took = Play(DIGEST_RECORD);
    if (PlainPlayDiffers(std::clamp(took * PLAIN_CPU_FACTOR, PLAIN_CPU_MIN_NS, PLAIN_CPU_MAX_NS), kept)) std::abort();
    return 0;
}
