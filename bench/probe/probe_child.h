#pragma once
// Runs of play in a child process of this program: a run stopped by a cap,
// even within a frame, ends that child only, and each run has a process and
// a peak memory of its own.
#include "bench/probe/play_probe.h"

// Plays `run` (its result file set here) in a child process and waits for
// it: a child with a cap that runs 5 minutes and ten times its cap on the
// clock is killed. nEnd PROBE_FAILED when the child left no figures.
PLAYPROBE PlayProbedInChild(PROBERUN run);

// The main of such a child: plays and gives the exit code. -1 when this
// process was not started as one; the program goes on as itself.
int ProbeChildMain(int argc, char** argv);
