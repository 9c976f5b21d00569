#pragma once
// Set-up of a character's flows: loop unrolling, command lengths, the
// preparation of moves and jumps, and the animation schedule.
#include <cstdint>

#include "records/safe_container.h"

class cFlow;
class cFlowCmd;
class cFlowCmdRun;
struct ANIMESCHEDULE;
struct FLOWSETUP;

// The loop and arrange commands in item numbering.
constexpr int32_t ITEMCMD_ARRANGE = 23;
constexpr int32_t ITEMCMD_LOOP = 24;
// The most commands one flow holds once its loops are unrolled.
constexpr int64_t MAX_FLOW_CMDS = 65536;
// Trigger codes the runner treats apart.
enum : int32_t { TRIGGER_ALWAYS = 0, TRIGGER_DEATH = 3, TRIGGER_BEFORE_START = 21 };

// Logic sub-steps per frame of the stage in play (at least 1).
int32_t SubStepFactor();
// Unrolls the first loop command of `cmds`: the `span` (parameter 1)
// commands after it stand `repeat` (parameter 0) times, the loop command
// goes. 0 when the list holds no loop command.
int32_t ExpandLoopCmds(cSafeVector<cFlowCmd>& cmds);
// The starting vertical speed (dots per sub-step, negative = up) of a jump
// `height16` × 16 dots high under the stage's gravity; 0 without gravity.
double CalcJumpSpeed(int32_t height16);
// Checks the flows and unrolls their loops: what a character's flows go
// through before they run.
void PrepareFlowList(cSafeVector<cFlow>& flows);
// State `st` (its command and index set) as the set-up leaves it before its
// command first begins: made from the command at that place in the set-up's
// flow (a place past that flow leaves the state as it is).
void SetUpCmdState(cFlowCmdRun& st, const FLOWSETUP& setup);
// The animations the set-up's flow schedules.
cSafeVector<ANIMESCHEDULE> ScheduleFlowAnimes(const FLOWSETUP& setup);
