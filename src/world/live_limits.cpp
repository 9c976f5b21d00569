/*
 * Marks a kind full and logs only the first refusal of a run.
 */
#include "world/live_limits.h"

#include "platform/system/log.h"

bool g_bLiveFull[LIVE_KIND_NUM] = {};

bool LiveRoomRefused(eLiveKind kind) {
    static constexpr const char* NAMES[LIVE_KIND_NUM] = {"shots", "characters", "items"};
    if (!g_bLiveFull[kind]) WriteECf("live %s at the limit of %zu: no more are made", NAMES[kind], LIVE_MAX[kind]);
    g_bLiveFull[kind] = true;
    // Always false: LiveRoomFor passes it on as the refusal.
    return false;
}
