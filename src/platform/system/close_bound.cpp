/*
 * Bounds how long a close may take. StartCloseBound starts one watcher thread, which sleeps until
 * EndCloseBound sets the end flag or the deadline passes. At the deadline it writes a log line and
 * ends the process at once. All shared state is guarded by g_Lock.
 */
#include "platform/system/close_bound.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/system/log.h"

namespace {

std::mutex g_Lock;
std::condition_variable g_Ended;
bool g_bEnded = false;
std::thread g_Watcher;  // joinable while a bound runs

void Watch(std::chrono::steady_clock::time_point start, std::chrono::milliseconds bound) {
    {
        std::unique_lock<std::mutex> lock(g_Lock);
        // The predicate covers spurious wakeups and an end that arrived before the wait began.
        if (g_Ended.wait_until(lock, start + bound, [] { return g_bEnded; })) return;
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Every line is on disk once written: the log is whole when the process ends.
    char line[128];
    std::snprintf(line, sizeof line, "Close : still waiting %lld ms after the close; the program ends now",
                  static_cast<long long>(waited.count()));
    WriteReportEC("%s", line);
    std::fprintf(stderr, "%s\n", line);
    // _Exit runs no atexit handlers and no static destructors, so nothing that a blocked thread
    // may still use gets freed.
    std::_Exit(CLOSE_BOUND_EXIT);
}

}  // namespace

void StartCloseBound(std::chrono::milliseconds bound) {
    std::lock_guard<std::mutex> lock(g_Lock);
    // While a watcher exists, a later call keeps the first start time and bound.
    if (g_Watcher.joinable()) return;
    g_bEnded = false;
    g_Watcher = std::thread(Watch, std::chrono::steady_clock::now(), bound);
}

void EndCloseBound() {
    std::thread watcher;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        g_bEnded = true;
        // The thread is taken out under the lock but joined outside it. Watch needs g_Lock to
        // return from its wait, so joining under the lock would deadlock.
        watcher.swap(g_Watcher);
    }
    g_Ended.notify_all();
    if (watcher.joinable()) watcher.join();
}
