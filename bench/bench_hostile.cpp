// Frames of play of stages made to strain the game, with the whole program
// (bench/probe/play_probe.h). The first frames, in this process: the sample
// game's first stage for reference; the summon chain (hostile_stages.h),
// whose villager and every jumping slime it summons summon 255 more in their
// first frame; 15,000 copies of the hero, each throwing a star with its
// sound when C goes down. For each: the longest of the first frames on the
// game thread's processor clock, the sends in those frames that waited for
// the main thread, the peak resident memory and the run's time by the clock.
//
// Then 600 frames of play, each run in a child process: the sample's first
// stage, and stages that summon or fire without end what never stays
// (summon_storms.h), and any stage files named in QV_BENCH_STAGES, played
// in the sample game. A run whose play uses more than a cap of processor time
// (kPlayCapS, or QV_BENCH_PLAY_CAP seconds) is stopped there, within its
// frame if need be, with the figures it had reached. The runs end with one
// table of them all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "app/heavy_stage.h"
#include "app/hostile_stages.h"
#include "app/summon_storms.h"
#include "bench/probe/play_probe.h"
#include "bench/probe/probe_child.h"
#include "stage/stage_data.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 10;        // first frames of play measured
constexpr int kLongFrames = 600;   // frames of play of the table's runs
constexpr double kPlayCapS = 20;   // processor time of play that stops a run of the table
constexpr int kCopies = 15000;

using BUILD = std::function<void(cStageData&)>;

// `frames` frames of play of `build`'s stage (without one, the sample's first
// stage) in a new game folder in `dir`; no stage named when it was not written.
PROBERUN MakeRun(const fs::path& dir, const std::string& name, const BUILD& build, int frames) {
    PROBERUN run;
    run.game = dir;
    run.strName = name;
    run.nFrames = frames;
    apptest::MakeGameFolder(dir, apptest::WindowedIni());
    run.strStage = "data\\stg4\\stage1-1.stg4";
    if (build) {
        cStageData stage;
        build(stage);
        const bool bWritten = stage.SaveToFile((dir / "data" / "stg4" / "built.stg4").string()) == 1;
        run.strStage = bWritten ? "data\\stg4\\built.stg4" : "";
    }
    return run;
}

void FirstFrames(benchmark::State& state, const std::string& name, const BUILD& build, bool bPressC) {
    cTempDir dir;
    PROBERUN run = MakeRun(dir.Path(), name, build, kFrames);
    run.bPressC = bPressC;
    if (run.strStage.empty()) {
        state.SkipWithError("the stage was not written");
        return;
    }
    PLAYPROBE r;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        r = PlayProbed(run);
        if (r.nEnd != PROBE_DONE) {
            state.SkipWithError("the stage did not play");
            return;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(r.dMaxCpuMs / 1e3);
    }
    state.counters["frame_cpu_ms"] = r.dMaxCpuMs;
    state.counters["frame_wall_ms"] = r.dMaxWallMs;
    state.counters["waits"] = static_cast<double>(r.nWaits);
    state.counters["peak_MB"] = r.dPeakMb;
    std::printf("%-20s longest of %d first frames: %7.1f ms of the game thread's processor time, %7.1f ms"
                " by the clock; %5llu waits; peak %7.1f MB (%llu characters, %llu shots); %.1f s in all\n",
                name.c_str(), kFrames, r.dMaxCpuMs, r.dMaxWallMs, static_cast<unsigned long long>(r.nWaits),
                r.dPeakMb, static_cast<unsigned long long>(r.nCharas), static_cast<unsigned long long>(r.nShots),
                seconds);
}

void BM_SampleFirstStage(benchmark::State& state) { FirstFrames(state, "sample first stage", nullptr, false); }
void BM_SummonChain(benchmark::State& state) {
    FirstFrames(state, "summon chain", apptest::BuildSummonChainStage, false);
}
void BM_HeroCopiesShoot(benchmark::State& state) {
    FirstFrames(state, "15,000 heroes shoot", [](cStageData& s) { apptest::BuildHeroCopies(s, kCopies); }, true);
}

BENCHMARK(BM_SampleFirstStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SummonChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeroCopiesShoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

double PlayCapS() {
    const char* cap = std::getenv("QV_BENCH_PLAY_CAP");
    return cap && std::atof(cap) > 0 ? std::atof(cap) : kPlayCapS;
}

struct TABLEROW {
    std::string strName;
    PLAYPROBE probe;
};
std::vector<TABLEROW> g_Table;

// 600 frames of play in a child process, into the table: the run that
// `make` lays out in a new folder.
using MAKERUN = std::function<PROBERUN(const fs::path&)>;
void LongRun(benchmark::State& state, const std::string& name, const MAKERUN& make) {
    cTempDir dir;
    PROBERUN run = make(dir.Path());
    run.dCpuCapS = PlayCapS();
    if (run.strStage.empty()) {
        state.SkipWithError("the stage was not written");
        return;
    }
    PLAYPROBE r;
    for (auto _ : state) {
        r = PlayProbedInChild(run);
        state.SetIterationTime(std::max(r.dMaxCpuMs, r.dRunningCpuMs) / 1e3);
    }
    g_Table.push_back({name, r});
    if (r.nEnd == PROBE_FAILED) {
        state.SkipWithError("the stage did not play");
        return;
    }
    state.counters["frames"] = r.nFrames;
    state.counters["frame_cpu_ms"] = std::max(r.dMaxCpuMs, r.dRunningCpuMs);
    state.counters["play_cpu_s"] = r.dPlayCpuMs / 1e3;
    state.counters["play_wall_s"] = r.dPlayWallMs / 1e3;
    state.counters["peak_MB"] = r.dPeakMb;
}

// The name as a benchmark's: words joined by '_', commas left out.
std::string Slug(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (c != ',') out += c == ' ' ? '_' : c;
    return out;
}

void RegisterLongRun(const std::string& name, const MAKERUN& make) {
    benchmark::RegisterBenchmark(("BM_Play600/" + Slug(name)).c_str(),
                                 [name, make](benchmark::State& state) { LongRun(state, name, make); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void RegisterLongRun(const std::string& name, const BUILD& build) {
    RegisterLongRun(name, [name, build](const fs::path& dir) { return MakeRun(dir, name, build, kLongFrames); });
}

// A stage file played as it is, in the sample game: the run names no stage
// when the file could not be copied.
void RegisterStageFileRun(const fs::path& file) {
    const std::string name = file.filename().string();
    RegisterLongRun(name, [name, file](const fs::path& dir) {
        PROBERUN run = MakeRun(dir, name, nullptr, kLongFrames);
        std::error_code err;
        fs::copy_file(file, dir / "data" / "stg4" / "given.stg4", fs::copy_options::overwrite_existing, err);
        run.strStage = err ? "" : "data\\stg4\\given.stg4";
        return run;
    });
}

void RegisterLongRuns() {
    RegisterLongRun("sample first stage", BUILD());
    const struct {
        const char* name;
        apptest::eSummonStorm kind;
    } storms[] = {{"summons below, waiting", apptest::STORM_BELOW},
                  {"summons in ground, waiting", apptest::STORM_GROUND},
                  {"coins come and go, waiting", apptest::STORM_ITEMS}};
    for (const auto& s : storms)
        RegisterLongRun(s.name, BUILD([kind = s.kind](cStageData& stage) { apptest::BuildSummonStorm(stage, kind); }));
    for (const apptest::NOSTAYSTORM& storm : apptest::kNoStayStorms)
        RegisterLongRun(storm.strName, BUILD([&storm](cStageData& stage) { apptest::BuildNoStayStorm(stage, storm); }));
    // Stage files of any source, named in QV_BENCH_STAGES (separated by ':').
    const char* files = std::getenv("QV_BENCH_STAGES");
    std::string list = files ? files : "";
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find(':', at), list.size());
        if (end > at) RegisterStageFileRun(list.substr(at, end - at));
        at = end + 1;
    }
}

// Figures of a stopped run are at least what it had reached.
std::string Figure(double v, bool bAtLeast, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return (bAtLeast ? ">= " : "") + std::string(text);
}

void PrintTable() {
    if (g_Table.empty()) return;
    std::printf("\n%d frames of play (a run is stopped once its play has used %.0f s of the game thread's"
                " processor time)\n\n",
                kLongFrames, PlayCapS());
    std::printf("| stage | frames played | longest frame, ms of processor time | %d frames, s of processor time"
                " | %d frames, s by the clock | peak MB | most characters / items / shots |\n",
                kLongFrames, kLongFrames);
    std::printf("|---|---|---:|---:|---:|---:|---|\n");
    for (const TABLEROW& row : g_Table) {
        const PLAYPROBE& r = row.probe;
        const bool bStopped = r.nEnd != PROBE_DONE;
        const char* how = r.nEnd == PROBE_CPU_CAP ? "stopped after " : r.nEnd == PROBE_MEMORY_CAP ? "over memory after "
                                                                     : "failed after ";
        const std::string frames = bStopped ? how + std::to_string(r.nFrames) : std::to_string(r.nFrames);
        // A frame cut by the stop is at least as long as it had run.
        const bool bCut = r.dRunningCpuMs > r.dMaxCpuMs;
        std::printf("| %s | %s | %s | %s | %s | %.0f | %llu / %llu / %llu |\n", row.strName.c_str(), frames.c_str(),
                    Figure(std::max(r.dMaxCpuMs, r.dRunningCpuMs), bCut, "%.1f").c_str(),
                    Figure(r.dPlayCpuMs / 1e3, bStopped, "%.2f").c_str(),
                    Figure(r.dPlayWallMs / 1e3, bStopped, "%.2f").c_str(), r.dPeakMb,
                    static_cast<unsigned long long>(r.nCharas), static_cast<unsigned long long>(r.nItems),
                    static_cast<unsigned long long>(r.nShots));
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int child = ProbeChildMain(argc, argv);
    if (child >= 0) return child;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterLongRuns();
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    return 0;
}
