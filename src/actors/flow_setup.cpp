/*
 * Turns a character's flow definitions into what they run with. Loops in each flow are unrolled
 * once. Each command's length and its move or jump state are worked out in sub-steps, v × 6 per
 * time unit, and the animations the commands start are laid out on that timeline. cChara::SetFlows
 * gets the prepared list through SharePreparedFlowDefs with PrepareFlowList, then a shared set-up
 * per flow. The remove methods reset each run and drop its overlays before erasing it, and
 * RemoveFlow erases the same index from both the definitions and the runs.
 */
#include "actors/flow_setup.h"

#include <algorithm>
#include <cmath>

#include "actors/chara.h"
#include "actors/flow_check.h"
#include "actors/flow_setup_pool.h"
#include "database/database_work.h"
#include "database/global_objects.h"
#include "stage/code_table.h"
#include "stage/flow.h"
#include "records/services.h"

#include <string>

// A stage with nSteps of 0 or less counts as 1 sub-step, so the divisions by this factor elsewhere
// do not divide by zero.
int32_t SubStepFactor() {
    return PlayStage.nSteps > 0 ? PlayStage.nSteps : 1;
}

// Handles only the first loop command found; item commands compare against ITEMCMD_LOOP and others
// against CMD_LOOP. PrepareFlowList calls this until it returns 0, so later or nested loops unroll
// on later passes. Example: [L(3,2), A, B, C] becomes [A, B, A, B, A, B, C].
int32_t ExpandLoopCmds(cSafeVector<cFlowCmd>& cmds) {
    const int n = static_cast<int>(cmds.size());
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i) {
        const cFlowCmd& c = cmds[i];
        if (c.nCode == (c.IsItemCmd() ? ITEMCMD_LOOP : CMD_LOOP)) at = i;
    }
    if (at < 0) return 0;
    const cFlowCmd& loop = cmds[at];
    const int32_t repeat = loop.vParam[0];
    int32_t span = loop.vParam[1];
    // A span reaching past the end is cut to the commands that remain; a loop that is the last
    // command gets span 0 and is only removed.
    if (at + span >= n) span = n - 1 - at;
    // With a repeat of 1 or less, or a span of 0 or less, the body stays once and only the loop
    // command is dropped.
    if (span > 0 && repeat > 1) {
        // A flow never grows past MAX_FLOW_CMDS commands: a larger repeat is cut with a line.
        int64_t copies = repeat - 1;
        // room is how many extra copies still fit. Example: n 65000 and span 100 give room 5. With
        // n already over the limit it is negative, and it is clamped to 0 below.
        const int64_t room = (MAX_FLOW_CMDS - n) / span;
        if (copies > room) {
            RecWriteEC("loop of " + std::to_string(repeat) + " x " + std::to_string(span) +
                       " commands cut to fit a flow");
            copies = std::max<int64_t>(room, 0);
        }
        cSafeVector<cFlowCmd> unrolled;
        unrolled.reserve(static_cast<size_t>(n + copies * span));
        // The first part copies everything up to and including the first pass of the body, so the
        // loop command keeps its index at.
        unrolled.insert(unrolled.end(), cmds.begin(), cmds.begin() + at + 1 + span);
        for (int64_t r = 0; r < copies; ++r)
            unrolled.insert(unrolled.end(), cmds.begin() + at + 1, cmds.begin() + at + 1 + span);
        unrolled.insert(unrolled.end(), cmds.begin() + at + 1 + span, cmds.end());
        cmds.swap(unrolled);
    }
    // The loop command is still at index at after the swap, because everything before it was
    // copied unchanged.
    cmds.erase(cmds.begin() + at);
    return 1;
}

namespace {

// Follows v² = 2gh with h = height16 × 16 dots: the upward speed that gravity g brings to 0 at the
// top. Example: g 0.5 and height16 2 give h 32 and a speed of −√32 ≈ −5.66.
double JumpSpeed(int32_t height16, double g) {
    if (g <= 0 || height16 <= 0) return 0;
    return -std::sqrt(2.0 * g * height16 * 16.0);
}

}  // namespace

double CalcJumpSpeed(int32_t height16) { return JumpSpeed(height16, PlayStage.dGravityStep); }

namespace {

// The distance of a move given by distance: half blocks × 16 unless in dots.
double MoveDistance(const cEdMove& m, int32_t clone) {
    // The clone index adds nDistInc per clone. Example: nDist 4, nDistInc 1 and clone 2 give 6,
    // which is 96 dots unless the unit is 1.
    const double d = m.nDist + m.nDistInc * clone;
    return m.nDistUnit == 1 ? d : d * 16.0;
}

// nGiven chooses what the distance derives. 0 leaves the time and speed as PrepareCmd made them. 1
// spreads the distance over the time, so 96 dots over 48 sub-steps gives 2 per sub-step. 2 keeps
// the speed and derives the time. A zero total or speed leaves the other value unchanged.
void SetupStraight(cFlowCmdRun& st, const cEdMove& m, int32_t clone) {
    if (m.nGiven == 0) return;
    const double dist = MoveDistance(m, clone);
    if (m.nGiven == 1) {
        if (st.total != 0) st.speed = dist / st.total;
    } else if (m.nGiven == 2 && st.speed != 0) {
        // The time is truncated toward zero and made positive, so a negative speed still gives a
        // positive length.
        st.total = std::abs(static_cast<int32_t>(dist / st.speed));
    }
}

// The radius is clamped to 0..20, then scaled by 16 dots and by v. The angles are kept multiplied
// by v, while dAngleStep is the unscaled angle per sub-step. Example: nAngle 90, v 2 and total 60
// give span 180 and step 1.5.
void SetupCircle(cFlowCmdRun& st, const cEdMove& m, int32_t clone, int32_t facing, int32_t v) {
    const int32_t r = std::clamp<int32_t>(m.nDist + m.nDistInc * clone, 0, 20);
    st.dRadius = r * 16.0 * v;
    double start = 0;
    const double span = (m.nAngle + m.nAngleInc * clone) * static_cast<double>(v);
    st.nDir = m.nDir;
    // Written for a left-facing character: a right-placed one turns the other way round.
    if (m.bMirrorX && facing == 1) {
        start += 180.0 * v;
        // Only directions 0 and 1 are swapped with each other; any other direction stays.
        if (st.nDir <= 1) st.nDir ^= 1;
    }
    st.dAngle = start;
    st.dAngleEnd = start + span;
    // Unlike a straight move, nGiven 0 here means the time is given and the step comes from it;
    // any other value keeps the speed and derives the time.
    if (m.nGiven == 0) {
        if (st.total != 0) st.dAngleStep = span / st.total / v;
    } else if (st.speed != 0) {
        st.total = std::abs(static_cast<int32_t>(span / v / st.speed));
        st.dAngleStep = st.speed;
    }
}

// The length becomes the sub-steps to the top, rounded up to the next whole unit of v × 6.
// Example: speed −5.66 and g 0.5 give 11 steps; with v 1 that is 11/6 + 1 = 2 units, a total of
// 12. Without gravity, PrepareCmd's time stays.
void SetupJump(cFlowCmdRun& st, const cFlowCmd& c, int32_t v, double g) {
    const int32_t height = c.vParam.size() > 2 ? c.vParam[2] : 0;
    st.dJumpSpeed = JumpSpeed(height, g);
    if (g <= 0) return;
    const int32_t steps = static_cast<int32_t>(-st.dJumpSpeed / g);
    const int32_t time = steps / v / 6 + 1;
    st.total = time * v * 6;
}

// The set-up of `st` from command `c` for the character and stage of `s`.
void PrepareCmd(cFlowCmdRun& st, const cFlowCmd& c, const FLOWSETUP& s) {
    // Times come in units of 6 × v sub-steps. Example: nTime 5, nTimeInc 1, clone 2 and v 2 give
    // (5 + 2) × 12 = 84.
    const int32_t clone = s.nClone, v = s.nSteps;
    st.total = (c.nTime + c.nTimeInc * clone) * v * 6;
    st.counter = 0;
    st.done = 0;
    if (c.spMove) {
        const cEdMove& m = *c.spMove;
        st.moveKind = static_cast<int8_t>(m.nMode);
        // Speeds are tenths per frame, turned into a value per sub-step. Example: nSpeed 20 with v
        // 2 gives 1.0.
        st.speed = (m.nSpeed + m.nSpeedInc * clone) * 0.1 / v;
        if (m.bInertia) st.speed2 = m.nSpeed2 * 0.1 / v;
    }
    // Item commands get only the time and the common speed: the cases below are character command
    // codes.
    if (c.IsItemCmd()) return;
    switch (c.nCode) {
    case CMD_STRAIGHT_MOVE: case CMD_GROUND_TURN_MOVE: case CMD_CHARGE_MOVE: case CMD_AVOID_MOVE:
        if (c.spMove) SetupStraight(st, *c.spMove, clone);
        break;
    case CMD_CIRCLE_MOVE:
        if (c.spMove) SetupCircle(st, *c.spMove, clone, s.nFacing, v);
        break;
    case CMD_HOMING_MOVE:
        if (c.spMove) {
            st.dRadius = (c.spMove->nHoming + c.spMove->nHomingInc * clone) * static_cast<double>(v);
            SetupStraight(st, *c.spMove, clone);
        }
        break;
    case CMD_JUMP:
        SetupJump(st, c, v, s.dGravity);
        break;
    default:
        break;
    }
}

// Sub-steps before the hold frame of animation `anime` (N × 6 × D).
int32_t AnimeLeadIn(int32_t anime, int32_t v, int32_t& sixD) {
    // sixD sums nFrames of the leading frames up to the first one with a flag or a negative cell.
    // An animation number outside the table gives 0.
    sixD = 0;
    if (anime < 0 || anime >= static_cast<int32_t>(AnimeWorkTable.size())) return 0;
    for (const FRAMEITEM& f : AnimeWorkTable[anime]) {
        if (f.nFlag != 0 || f.nCell < 0) break;
        sixD += f.nFrames;
    }
    // Example: two frames of 3 and 4 before the hold with v 2 give sixD 7 and a lead-in of 14
    // sub-steps.
    return v * sixD;
}

}  // namespace

void SetUpCmdState(cFlowCmdRun& st, const FLOWSETUP& setup) {
    if (st.nIndex < static_cast<int32_t>(setup.lpFlow->vCmd.size()))
        PrepareCmd(st, setup.lpFlow->vCmd[st.nIndex], setup);
}

cSafeVector<ANIMESCHEDULE> ScheduleFlowAnimes(const FLOWSETUP& setup) {
    cSafeVector<ANIMESCHEDULE> out;
    const cSafeVector<cFlowCmd>& cmds = setup.lpFlow->vCmd;
    const int n = static_cast<int>(cmds.size());
    const int32_t v = setup.nSteps;
    // The command lengths come first: a lead-in reaches back over them.
    cSafeVector<int32_t> totals(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        cFlowCmdRun st;
        PrepareCmd(st, cmds[k], setup);
        totals[k] = st.total;
    }
    // t is the sub-step at which command k begins; a bNoWait command adds nothing, so the next
    // command starts with it.
    int32_t t = 0;
    for (int k = 0; k < n; ++k) {
        const cFlowCmd& c = cmds[k];
        // Only commands with an animation are scheduled, and a command with a move only when the
        // move's bAnime is set.
        if (c.nAnime != 0 && (!c.spMove || c.spMove->bAnime)) {
            int32_t sixD = 0;
            const int32_t lead = AnimeLeadIn(c.nAnime, v, sixD);
            int32_t r = lead;
            // Walks back over the earlier waiting commands until their lengths cover the lead-in.
            for (int j = k - 1; j >= 0 && r > 0; --j) {
                if (cmds[j].bNoWait) continue;
                r -= totals[j];
            }
            ANIMESCHEDULE e;
            // When the lead-in is covered, the animation starts lead sub-steps before its command,
            // never before 0. Otherwise it starts at 0 with the uncovered part skipped. Example:
            // lead 14, v 2, sixD 7, with 10 sub-steps before it give r 4, offset 2 and length 5.
            if (r <= 0) {
                e.nStart = t - lead;
                e.nOffset = 0;
                e.nLength = static_cast<int16_t>(sixD);
            } else {
                e.nStart = 0;
                e.nOffset = static_cast<int16_t>(std::min(r / v, sixD));
                e.nLength = static_cast<int16_t>(sixD - e.nOffset);
            }
            e.nStart2 = e.nStart;
            e.nAnime = c.nAnime;
            e.nHoldExt = static_cast<int16_t>(c.nTime * 6);
            const bool bFixed = !c.IsItemCmd() && (c.nCode == CMD_JUMP || c.nCode == CMD_SWORD);
            e.bStretch = bFixed ? 0 : 1;
            out.push_back(e);
        }
        if (!c.bNoWait) t += totals[k];
    }
    return out;
}

void PrepareFlowList(cSafeVector<cFlow>& flows) {
    const int32_t count = static_cast<int32_t>(flows.size());
    CheckFlows(flows, 0, count);
    for (int32_t i = 0; i < count; ++i) {
        // Loops until no loop command is left, one loop per pass.
        while (ExpandLoopCmds(flows[i].vCmd)) {}
    }
}

void cChara::SetFlows(const cSafeVector<cFlow>& src, int32_t bAdd, int32_t pos) {
    // The flows checked and unrolled once for every character given the same
    // flows, and shared with them; each flow's set-up too.
    const FLOWDEFS list = SharePreparedFlowDefs(src, PrepareFlowList);
    const int32_t count = static_cast<int32_t>(list->size());
    int32_t first = 0;
    // Setting the character's own record flows replaces every flow and shares the prepared list as
    // it is. Any other source is copied into the character's own list at pos, or appended when pos
    // is negative or past the end.
    if (&src == &data.vFlow) {
        data.vFlow.clear();
        flows.clear();
        spFlowDefs = list;
        bOwnFlowDefs = 0;
    } else {
        cSafeVector<cFlow>& defs = OwnFlowDefs();
        const int32_t size = static_cast<int32_t>(defs.size());
        first = pos < 0 || pos > size ? size : pos;
        defs.insert(defs.begin() + first, list->begin(), list->end());
    }
    const int32_t at = std::min<int32_t>(first, static_cast<int32_t>(flows.size()));
    flows.insert(flows.begin() + at, static_cast<size_t>(count), cFlowRun{});
    // Rebinding comes before the loop, because the loop reads each run's def.
    RebindFlows();
    for (int32_t i = first; i < first + count; ++i) {
        cFlowRun& fr = flows[i];
        fr.uid = ++nNextFlowUid;
        fr.spSetup = ShareFlowSetup(list, i - first, nCloneIndex, data.byFacing);
        // Flows added with bAdd start with their condition marked true, except key-hold flows.
        fr.condWasTrue = bAdd && !fr.def->bKeyHold ? 1 : 0;
        if (!fr.AnimeSchedule().empty()) bAnimeSchedules = 1;
    }
}

void cChara::ClearFlowFrameFlags() {
    for (cFlowRun& fr : flows) fr.claimed = fr.started = fr.changedThisFrame = 0;
    // groupStartedB is reset to FLOW_GROUP_NUM zeros, and reallocated only when its size differs.
    if (groupStartedB.size() == FLOW_GROUP_NUM) std::fill(groupStartedB.begin(), groupStartedB.end(), 0);
    else groupStartedB.assign(FLOW_GROUP_NUM, 0);
}

namespace {

void RemoveFlowOverlays(cChara& c, int32_t uid) {
    c.overlays.remove_if([uid](const OVERLAYANIME& o) { return o.nFlowUid == uid; });
}

}  // namespace

void cChara::RemoveFlow(int32_t index) {
    cFlowRun& fr = flows[index];
    // The run is reset and its overlays removed while its uid and entries are still in place; the
    // definition and run at the same index go afterwards.
    fr.Reset(*this);
    RemoveFlowOverlays(*this, fr.uid);
    cSafeVector<cFlow>& defs = OwnFlowDefs();
    defs.erase(defs.begin() + index);
    flows.erase(flows.begin() + index);
    RebindFlows();
}

int32_t cChara::RemoveFlowsById(int32_t id) {
    // Id 0 removes every flow and drops the definition list, returning 0, or −1 when there were
    // none. Any other id removes each flow with that nFlowID and returns the index of the first
    // one removed, or −1.
    if (id == 0) {
        if (flows.empty()) return -1;
        for (cFlowRun& fr : flows) {
            fr.Reset(*this);
            RemoveFlowOverlays(*this, fr.uid);
        }
        flows.clear();
        spFlowDefs.reset();
        bOwnFlowDefs = 0;
        RebindFlows();
        return 0;
    }
    int32_t firstRemoved = -1;
    // i advances only when nothing was removed, because RemoveFlow shifts the next flow into place
    // i.
    for (int32_t i = 0; i < static_cast<int32_t>(flows.size());) {
        if (flows[i].def && flows[i].def->nFlowID == id) {
            if (firstRemoved < 0) firstRemoved = i;
            RemoveFlow(i);
        } else {
            ++i;
        }
    }
    return firstRemoved;
}

void cChara::RemoveRequestedFlows() {
    if (!deletePending) return;
    // Walks backwards, so erasing does not shift the flows not yet visited.
    for (int32_t i = static_cast<int32_t>(flows.size()) - 1; i >= 0; --i) {
        if (flows[i].deleteRequest) RemoveFlow(i);
    }
    deletePending = 0;
}
