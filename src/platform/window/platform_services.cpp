#include "platform/window/platform_services.h"

#include <mutex>
#include <set>

#include "platform/system/log.h"
#include "platform/window/main_thread_messages.h"
#include "platform/window/request_messages.h"
#include "platform/system/mesbox.h"
#include "platform/system/messages.h"
#include "platform/system/path.h"
#include "platform/system/thread_messages.h"
#include "records/services.h"

namespace {

// The sound effects asked for in the present frame. A sound asked for again
// in the same frame sounds the same as once, so only its first request goes
// to the main thread: a frame in which thousands of characters fire a shot
// with the same sound asks for it once.
std::mutex g_SoundLock;
std::set<int> g_SoundsAsked;

bool FirstInFrame(int n) {
    std::lock_guard<std::mutex> guard(g_SoundLock);
    return g_SoundsAsked.insert(n).second;
}

}  // namespace

void NewSoundFrame() {
    std::lock_guard<std::mutex> guard(g_SoundLock);
    g_SoundsAsked.clear();
}

void InstallPlatformRecordServices() {
    RECORDSERVICES s;
    s.WriteEC = [](const char* line) { WriteEC(line); };
    s.WriteReport = [](const char* line) { WriteReport("%s", line); };
    s.PostClose = [] { PostCloseMain(); };
    // The main window plays sound effect n. The request is posted: the asking
    // thread goes on while the main thread plays it, in the order asked. The
    // result is the window procedure's answer to it, always 0.
    s.SendPlaySE = [](int n) {
        if (FirstInFrame(n)) PostRequestMain(WM_PLAY_SE, static_cast<WPARAM>(n), 0);
        return 0;
    };
    s.DebugMesBox = [](const char* text) { DebugMesBoxF("%s", text); };
    s.QuitRequested = [] { return IsQuitRequested(); };
    SetPathService(s);
    SetRecordServices(s);
}
