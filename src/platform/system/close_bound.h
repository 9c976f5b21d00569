#pragma once
// The bound on a close. A closing program waits for each of its threads to
// end (cThread::Exit), but a thread blocked in a read or a wait that never
// returns (a file on a hung mount) would hold the close without end, and a
// thread cannot be ended safely on its own. So the close is bounded: past
// the bound the report log gets a line and the process ends at once, freeing
// nothing that a thread may still use. Every save is atomic, so a file is the
// old one or the new one, whole.
#include <chrono>

// How long a close may wait for its threads.
constexpr std::chrono::milliseconds CLOSE_BOUND{5000};
// The exit code of a program ended at the bound: not the orderly end's 0, so
// that whoever started the program (a launcher, a test) can tell.
constexpr int CLOSE_BOUND_EXIT = 3;

// Starts the bound at the close request; a later call keeps the first start.
// Unless EndCloseBound comes first, `bound` after the first call the process
// ends with CLOSE_BOUND_EXIT.
void StartCloseBound(std::chrono::milliseconds bound);
// The close is done: the bound is lifted.
void EndCloseBound();
