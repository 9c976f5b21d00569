/*
 * Runs a play probe in a child copy of this program: the parent spawns itself with a flag and the
 * run's fields as arguments, polls until the child exits, then reads the figures the child wrote
 * to a file. ProbeChildMain parses those arguments in the same order, plays the run and writes its
 * result. The argument order in both functions must match.
 */
#include "bench/probe/probe_child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFlag = "--play-probed-child";

}  // namespace

PLAYPROBE PlayProbedInChild(PROBERUN run) {
    PLAYPROBE probe;
    // This very program, even when its file was built again meanwhile.
    const char* self = "/proc/self/exe";
    std::error_code ec;
    // Set here so the parent knows where to read; removing it first keeps an earlier run's figures
    // from passing for this one's.
    run.resultFile = run.game / "probe.bin";
    fs::remove(run.resultFile, ec);
    std::vector<std::string> args = {self,
                                     kChildFlag,
                                     run.game.string(),
                                     run.strStage,
                                     run.strName,
                                     std::to_string(run.nFrames),
                                     run.bPressC ? "1" : "0",
                                     std::to_string(run.dCpuCapS),
                                     run.resultFile.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0) return probe;
    // A cap of 2 s gives 5 minutes plus 20 s on the clock.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5) +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(run.dCpuCapS * 10));
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        // A run without a cap is never killed here.
        if (run.dCpuCapS > 0 && std::chrono::steady_clock::now() > limit) {
            std::fprintf(stderr, "%s: the run passed its time on the clock and was killed\n", run.strName.c_str());
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A child that was killed, or ended without writing, leaves no file, so the figures read as
    // failed.
    if (!ReadProbe(run.resultFile, probe)) probe.nEnd = PROBE_FAILED;
    return probe;
}

int ProbeChildMain(int argc, char** argv) {
    // Nine arguments: the program's path, the flag, and the seven fields in the order the parent
    // wrote them.
    if (argc != 9 || std::strcmp(argv[1], kChildFlag) != 0) return -1;
    PROBERUN run;
    run.game = argv[2];
    run.strStage = argv[3];
    run.strName = argv[4];
    run.nFrames = std::stoi(argv[5]);
    run.bPressC = std::strcmp(argv[6], "1") == 0;
    run.dCpuCapS = std::stod(argv[7]);
    run.resultFile = argv[8];
    return WriteProbe(run.resultFile, PlayProbed(run)) ? 0 : 1;
}
