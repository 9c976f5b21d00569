/*
 * Copies a once-generated sample game into a test folder and runs the game program in it as a
 * child process. StartGame spawns the program with the test's environment plus overrides, inside
 * the folder, optionally sending standard error to a file. cGameProcess owns the child's pid; End
 * kills and reaps it, and Wait polls it against a cLimit (processor time read from /proc plus a
 * wall deadline) and an optional resident-memory cap. RunGame chains start, wait and reading the
 * report and standard-error text. The remaining helpers read logs, find replays, measure audio
 * loudness and set in-process run environments.
 */
#include "app/game_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "sample_game/sample_game.h"
#include "support/temp_dir.h"

// The test's own environment, copied into each child's environment by StartGame.
extern char** environ;

namespace apptest {

namespace fs = std::filesystem;

namespace {

// The sample game, written once per test program and copied from there.
const fs::path& SampleGame() {
    // Function-local statics are built once, on first call, in order: the directory exists before
    // the game is written into it, and lives until the test program ends.
    static cTempDir cache;
    static const bool written = sample::WriteSampleGame(cache.Path() / "game");
    (void)written;  // a failed file shows in the runs that need it
    static const fs::path game = cache.Path() / "game";
    return game;
}

}  // namespace

void MakeGameFolder(const fs::path& folder, const std::string& systemIni) {
    fs::copy(SampleGame(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Binary and truncating, so the given text replaces the sample's file byte for byte, CR LF
    // kept.
    if (!systemIni.empty()) std::ofstream(folder / "System.ini", std::ios::binary | std::ios::trunc) << systemIni;
}

std::string WindowedIni(const std::string& extra) {
    // extra goes just before the closing line and must end with its own CR LF;
    // WindowedIni("Foo=1\r\n") gives "...ShowFps=0\r\nFoo=1\r\nExit\r\n".
    return "Direct3D=0\r\nWindowMode=1\r\nBpp=0\r\nShowFps=0\r\n" + extra + "Exit\r\n";
}

std::map<std::string, std::string> HeadlessEnv(int maxFrames) {
    return {{"SDL_VIDEODRIVER", "dummy"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"SDL_RENDER_DRIVER", "software"},
            {"QV_FAST", "1"},
            {"QV_AUTO_ANSWER", "1"},
            {"QV_EC_LOG", "1"},
            {"QV_MAX_FRAMES", std::to_string(maxFrames)}};
}

cGameProcess StartGame(const fs::path& folder, const std::map<std::string, std::string>& env,
                       const std::vector<std::string>& args, const fs::path& errorFile) {
    std::map<std::string, std::string> all;
    // Entries without '=' are dropped; a name seen twice keeps its last value.
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // The caller's values win over the inherited ones.
    for (const auto& [k, v] : env) all[k] = v;
    std::vector<std::string> envText;
    for (const auto& [k, v] : all) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    // envp points into envText's strings, so envText must not change or go away before the spawn.
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string program = QV_GAME_PROGRAM;
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argText) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order in the child: this open happens before the chdir, so a relative
    // errorFile names a path under the test's directory.
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A glibc extension: the child enters folder before exec, so the game's relative paths resolve
    // there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn gives pid -1, for which Wait returns -1 and End does nothing.
    return cGameProcess(rc == 0 ? pid : -1);
}

// The sanitizer builds run the game several times slower; the time limit only
// tells a hang from a slow run, so it grows with them.
#if defined(__SANITIZE_THREAD__)
constexpr int kSlowBuild = 6;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kSlowBuild = 3;
#else
constexpr int kSlowBuild = 1;
#endif
// A game that blocks (a lost message, a window that never maps) uses no
// processor time: on the wall it may take this many times its limit.
constexpr int kWallRoom = 5;

cGameProcess& cGameProcess::operator=(cGameProcess&& other) noexcept {
    if (this != &other) {
        End();
        // End first kills and reaps any game this object already holds, so assigning over a
        // running game leaves no orphan.
        m_nPid = std::exchange(other.m_nPid, -1);
    }
    return *this;
}

namespace {

double UsedSeconds(const rusage& use) {
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(use.ru_utime) + s(use.ru_stime);
}

// The resident memory of process pid in kB (0 when it cannot be read).
long ResidentKb(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// The processor time process pid has used, all its threads, in ms (0 when it
// cannot be read).
long ProcessorMs(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(f, stat);
    const size_t name = stat.rfind(')');  // the program's name may hold spaces
    if (name == std::string::npos) return 0;
    std::istringstream fields(stat.substr(name + 1));
    std::string skip;
    // Fields 3 to 13 are skipped, leaving utime and stime (fields 14 and 15) in clock ticks.
    for (int n = 3; n < 14; ++n) fields >> skip;  // the state to the major faults
    long user = 0, system = 0;
    fields >> user >> system;
    // 250 ticks at 100 ticks per second give 250 * 1000 / 100 = 2500 ms.
    return (user + system) * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace

// The limit counts the game's processor time: a loaded machine stretches a
// run on the wall, not the work it does.
cGameProcess::cLimit::cLimit(int timeoutMs)
    : m_nCpuMs(static_cast<long>(timeoutMs) * kSlowBuild),
      m_WallEnd(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs) * kSlowBuild * kWallRoom) {}

bool cGameProcess::cLimit::Over(int pid) const {
    return std::chrono::steady_clock::now() > m_WallEnd || ProcessorMs(pid) > m_nCpuMs;
}

int cGameProcess::Wait(int timeoutMs, long capKb) {
    if (m_nPid <= 0) return -1;
    const cLimit limit(timeoutMs);
    int status = 0;
    for (;;) {
        rusage use{};
        // WNOHANG returns 0 while the game runs; on reaping, use holds the child's totals,
        // ru_maxrss in kB on Linux.
        const pid_t r = ::wait4(m_nPid, &status, WNOHANG, &use);
        if (r == m_nPid) {
            m_nPeakKb = use.ru_maxrss;
            m_dCpuSeconds = UsedSeconds(use);
            break;
        }
        // Without a cap rss stays 0, and 0 > 0 never trips the test below.
        const long rss = capKb > 0 ? ResidentKb(m_nPid) : 0;
        if (limit.Over(m_nPid) || rss > capKb) {
            End();
            // End sets the peak from the reaped rusage; the last sampled rss keeps the reported
            // peak above the cap it passed.
            m_nPeakKb = std::max(m_nPeakKb, rss);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_nPid = -1;
    // A death by signal also gives -1, like a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool cGameProcess::WaitUntil(const std::function<bool()>& done, int timeoutMs) const {
    const cLimit limit(timeoutMs);
    while (!done()) {
        siginfo_t ended{};  // left to be reaped by Wait
        // WNOWAIT leaves the ended child waitable so Wait or End can still reap it; a nonzero
        // si_pid means it has ended.
        if (m_nPid <= 0 || ::waitid(P_PID, static_cast<id_t>(m_nPid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            ended.si_pid != 0 || limit.Over(m_nPid))
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void cGameProcess::End() {
    if (m_nPid <= 0) return;
    ::kill(m_nPid, SIGKILL);
    int status = 0;
    rusage use{};
    ::wait4(m_nPid, &status, 0, &use);
    m_nPeakKb = use.ru_maxrss;
    m_dCpuSeconds = UsedSeconds(use);
    m_nPid = -1;
}

GAMERUN RunGame(const fs::path& folder, const std::map<std::string, std::string>& env,
                const std::vector<std::string>& args, int timeoutMs, long capKb) {
    GAMERUN run;
    cTempDir scratch;
    // The scratch directory is removed when RunGame returns, after the file has been read.
    const fs::path errorFile = scratch.File("stderr.txt");
    cGameProcess game = StartGame(folder, env, args, errorFile);
    run.nExitCode = game.Wait(timeoutMs, capKb);
    run.nPeakKb = game.PeakKb();
    run.dCpuSeconds = game.CpuSeconds();
    // ReadText gives an empty string when the game wrote no report.
    run.strReport = ReadText(folder / "Report_Game.txt");
    run.strError = ReadText(errorFile);
    // The program's own complaints still show beside the test's output.
    std::fputs(run.strError.c_str(), stderr);
    return run;
}

std::string ReadText(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream s;
    // Copies every byte untranslated; a file that cannot be opened yields "".
    s << f.rdbuf();
    return s.str();
}

fs::path SavedReplay(const fs::path& game) {
    fs::path found;
    std::error_code ec;
    // The error_code makes a missing folder give no entries instead of throwing; with several
    // matches, the last in directory order is kept.
    for (const auto& e : fs::directory_iterator(game / "user_data" / "rpl4", ec))
        if (e.path().extension() == ".rpl4_825") found = e.path();
    return found;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream s(text);
    while (std::getline(s, line)) {
        // Strips the CR of CR LF; a final newline adds no empty line, and a last line without one
        // is kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from) {
    // A negative from starts at 0; a line shorter than prefix never matches.
    for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    return -1;
}

double AudioRms(const std::filesystem::path& file, size_t& samples) {
    const std::string raw = ReadText(file);
    // Trailing bytes short of a whole float are ignored: 10 bytes give 2 samples.
    samples = raw.size() / sizeof(float);
    double sum = 0;
    for (size_t i = 0; i < samples; ++i) {
        float f;
        std::memcpy(&f, raw.data() + i * sizeof(float), sizeof f);
        sum += static_cast<double>(f) * f;
    }
    // An empty file gives 0 rather than dividing by zero.
    return samples ? std::sqrt(sum / static_cast<double>(samples)) : 0.0;
}

void SetWindowRunEnv(cEnvGuard& env) {
    const char* display = std::getenv("DISPLAY");
    // A real display is kept when DISPLAY is set and non-empty.
    if (!display || !*display) env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("SDL_AUDIODRIVER", "dummy");
    env.Set("SDL_RENDER_DRIVER", "software");
    env.Set("QV_FAST", "1");
    env.Set("QV_EC_LOG", "1");
    env.Unset("QV_MAX_FRAMES");
}

void SetBenchRunEnv(cEnvGuard& env) {
    SetWindowRunEnv(env);
    env.Set("QV_EC_LOG", "0");
    // Must come after SetWindowRunEnv, overriding the display it may have kept.
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("QV_AUTO_ANSWER", "1");
    env.Set("QV_MAX_FRAMES", "3000");
}

}  // namespace apptest
