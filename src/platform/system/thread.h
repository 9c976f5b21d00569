#pragma once
// One worker thread. Its body reads its own message queue
// (thread_messages.h) and ends when it takes WM_QUIT. Suspend and Resume
// close and open the thread's cooperative gate; Exit asks the thread to end
// (WM_QUIT and the quit request) and waits for it to end. A thread is never
// killed nor let go: every long loop of a thread body ends early on its quit
// request (IsQuitRequested), so the wait is short. A thread blocked in a
// read that never returns is left to the close's bound (close_bound.h).
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

struct cThreadControl;

class cThread {
public:
    using StartRoutine = unsigned (*)(void* param);

    cThread() = default;
    // Ends a thread that still runs (Exit).
    ~cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Starts startRoutine(param) at once; 1 on success, 0 when the thread cannot
    // start or a thread of this object still runs.
    uint32_t Create(StartRoutine startRoutine, void* param);
    // Blocks until the thread has ended, then forgets it.
    void Wait();
    // Closes the gate: the thread stops at its next gate; true (also without a thread).
    bool Suspend();
    // Opens the gate once more (suspensions are counted); true (also without a thread).
    bool Resume();
    // Asks the thread to end and waits until it has: WM_QUIT again in every
    // pass of 1 ms, a report line once nTries passes have gone by. Opens the
    // gate of a suspended thread; does nothing without a thread.
    void Exit(int nTries = EXIT_TRIES);

    // The id that PostThreadMessage takes; 0 when no thread runs.
    uint32_t GetThreadId() const;
    // True while a thread exists (started and not yet waited for).
    bool IsRunning() const;
    // True while the thread is held at its gate.
    bool IsParked() const;
    // True once the thread body has returned.
    bool HasEnded() const;

    // Passes of 1 ms after which Exit names a thread that is slow to end.
    static constexpr int EXIT_TRIES = 200;

private:
    // Joins and forgets the thread, once: the game thread's wait and the main
    // thread's exit may both finish one worker.
    void Finish();
    // The thread's control block, or null once it is forgotten.
    std::shared_ptr<cThreadControl> Control() const;
    bool IsCallerTheThread() const;

    mutable std::mutex m_FinishLock;  // guards the three members below
    uint32_t m_nThreadId = 0;
    std::thread m_hThread;
    std::shared_ptr<cThreadControl> m_pControl;
};
