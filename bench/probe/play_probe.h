#pragma once
// Frames of play measured in this process: the whole program (window on the
// dummy video driver, sound on the dummy driver) plays a stage of a game
// folder while a play scene of its own times each frame of play on the game
// thread's processor clock and by the clock. A watch stops the process when
// it holds more than 6 GB, or when its play has used more processor time
// than the run's cap, and leaves what was measured until then.
#include <cstdint>
#include <filesystem>
#include <string>

enum eProbeEnd { PROBE_DONE = 0, PROBE_CPU_CAP = 1, PROBE_MEMORY_CAP = 2, PROBE_FAILED = 3 };

// What a run of play measured. Plain data: a child process hands it over as bytes.
struct PLAYPROBE {
    int32_t nFrames = 0;      // frames of play done
    int32_t nEnd = PROBE_FAILED;
    double dMaxCpuMs = 0;     // the longest frame done, on the game thread's processor clock
    double dMaxWallMs = 0;    // the longest frame done, by the clock
    double dRunningCpuMs = 0;  // a run stopped within a frame: that frame's processor time so far
    double dPlayCpuMs = 0;    // every frame's processor time, the running one's included
    double dPlayWallMs = 0;   // from the first frame's start to the last one's end (or the stop)
    double dPeakMb = 0;       // the process's peak resident memory
    uint64_t nWaits = 0;      // sends of the frames that waited for the main thread
    uint64_t nCharas = 0, nItems = 0, nShots = 0;  // the most live at the end of a frame
};

struct PROBERUN {
    std::filesystem::path game;  // the game folder
    std::string strStage;        // the stage, as the command line names it in the folder
    std::string strName;         // of the run, in the lines printed
    int nFrames = 10;            // frames of play to measure
    bool bPressC = false;        // C goes down in the first frame of play
    double dCpuCapS = 0;         // the play's processor time that stops the run; 0 none
    std::filesystem::path resultFile;  // where a run stopped by a cap leaves its figures ("" nowhere)
};

// Plays `run`. A run stopped by a cap prints a line and ends the process
// with exit code 3, its figures written to the run's result file.
PLAYPROBE PlayProbed(const PROBERUN& run);

// The figures as bytes in `file`, and back; false when that failed.
bool WriteProbe(const std::filesystem::path& file, const PLAYPROBE& probe);
bool ReadProbe(const std::filesystem::path& file, PLAYPROBE& probe);
