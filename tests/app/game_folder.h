#pragma once
// The game folder the whole-program tests run in: the sample game (written
// once per test program by its generator, then copied), with the System.ini
// the test asks for.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/env_guard.h"

namespace apptest {

// Copies the sample game into folder (which must exist), data\ made from
// default\ already. systemIni: the text of System.ini ("" keeps the
// sample's own).
void MakeGameFolder(const std::filesystem::path& folder, const std::string& systemIni);
// A System.ini for automated runs: DirectDraw in a window, no frame-rate text.
std::string WindowedIni(const std::string& extra = std::string());

// What a run of the game program gave.
struct GAMERUN {
    int nExitCode = -1;    // -1: killed by a signal, did not end in time or passed its memory cap
    std::string strReport;  // Report_Game.txt (CP932)
    std::string strError;   // what it wrote to its standard error (UTF-8)
    long nPeakKb = 0;       // its peak resident memory (at least the cap when it passed it)
    double dCpuSeconds = 0;  // the processor time its threads used
};
// Runs the game program in folder with the environment variables given on
// top of the test's own, and the arguments; lets it use timeoutMs of processor
// time (see cGameProcess::Wait) and, with a cap, its resident memory pass
// capKb no further.
GAMERUN RunGame(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                const std::vector<std::string>& args = {}, int timeoutMs = 60000, long capKb = 0);
// A started game program. Unless it was waited for, it is killed and reaped
// when this goes: a test left early (a failed assertion, an exception) leaves
// no game running.
class cGameProcess {
public:
    explicit cGameProcess(int pid = -1) : m_nPid(pid) {}
    ~cGameProcess() { End(); }
    cGameProcess(cGameProcess&& other) noexcept : m_nPid(std::exchange(other.m_nPid, -1)) {}
    cGameProcess& operator=(cGameProcess&& other) noexcept;
    cGameProcess(const cGameProcess&) = delete;
    cGameProcess& operator=(const cGameProcess&) = delete;

    // Its process id; -1 when it could not be started or was waited for.
    int Pid() const { return m_nPid; }
    // Waits for it: its exit code, -1 when it did not end in time or its
    // resident memory passed capKb (0: no cap; it is killed then) or it was
    // killed by a signal. In time: within timeoutMs of its processor time
    // (more in the sanitizer builds), and a few times that on the wall.
    int Wait(int timeoutMs, long capKb = 0);
    // Waits until done() holds, as long as Wait would: false when it did not,
    // or the game ended first.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) const;
    // Its peak resident memory once it has ended.
    long PeakKb() const { return m_nPeakKb; }
    double CpuSeconds() const { return m_dCpuSeconds; }

private:
    // When a wait that began now is over.
    class cLimit {
    public:
        explicit cLimit(int timeoutMs);
        bool Over(int pid) const;

    private:
        long m_nCpuMs;
        std::chrono::steady_clock::time_point m_WallEnd;
    };
    void End();
    int m_nPid;
    long m_nPeakKb = 0;
    double m_dCpuSeconds = 0;
};
// Starts the game program without waiting. errorFile: where its standard
// error goes ("" leaves it on the test's).
cGameProcess StartGame(const std::filesystem::path& folder, const std::map<std::string, std::string>& env,
                       const std::vector<std::string>& args = {}, const std::filesystem::path& errorFile = {});
// The environment of an automated headless run.
std::map<std::string, std::string> HeadlessEnv(int maxFrames);
// The environment of a whole program run in this process with a real window:
// the test's X server when there is one (else the dummy driver), no sound
// card, software rendering, fast frames, the error log on, no frame limit.
void SetWindowRunEnv(cEnvGuard& env);
// The same for the play benchmarks: no window, the error log off, every
// question answered, and a run that never reaches play ended at 3,000 frames.
void SetBenchRunEnv(cEnvGuard& env);

// The lines of a log (CR LF ends).
std::vector<std::string> Lines(const std::string& text);
// Index of the first line at or after `from` that starts with prefix; -1 when none.
int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from = 0);
std::string ReadText(const std::filesystem::path& file);
// The one replay file the program saved in the game folder (empty: none).
std::filesystem::path SavedReplay(const std::filesystem::path& game);
// The loudness (RMS) of the 32-bit float samples that SDL's disk audio
// driver wrote to `file`, and their count in `samples`.
double AudioRms(const std::filesystem::path& file, size_t& samples);

}  // namespace apptest
