/*
 * Implements the shared behaviour of every stage object: set-up and copying, scale changes, clamps
 * to the scroll, stage and grid limits, per-step speed handling, screen rectangles and the
 * velocity maths for launches, aiming and waves. Positions are the top-left of the hit rectangle
 * in dots. Each clamp reads the current scroll axes and ends in SetExtentX or SetExtentY, so x2 or
 * y2, the derived hit rectangles and the edge cells follow every move made through it. A scale
 * change rebuilds sizes from their base values before the position is adjusted, so the clamp
 * inside the adjustment sees the new size. Timing values come from the stage's steps per frame,
 * PlayStage.dSteps.
 */
#include "world/game_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "database/global_objects.h"
#include "stage/stage_data_records.h"
#include "world/world_state.h"

// Each axis of a diagonal flee in CalcAimVelocity gets -speed times this, so the diagonal's length
// is |speed|.
double dHalfRoot2 = 0.7071067811865476;
int32_t bScrollFollowSwitch = 0;

// Assigns field by field rather than through operator=, which itself calls CopyFrom. Derived parts
// are left as they were. The id, life time, screen switch and block mode are taken as they stand,
// so the copy shares src's id.
void cGameObject::CopyFrom(const cGameObject& src) {
    if (this == &src) return;
    nId = src.nId;
    nLifeTime = src.nLifeTime;
    nSetupA = src.nSetupA;
    wSetupB = src.wSetupB;
    nSetupC = src.nSetupC;
    Anime = src.Anime;
    for (int i = 0; i < 3; ++i) nWord[i] = src.nWord[i];
    nScrLeft = src.nScrLeft;
    nScrTop = src.nScrTop;
    nScrRight = src.nScrRight;
    nScrBottom = src.nScrBottom;
    nCellOffX = src.nCellOffX;
    nCellOffY = src.nCellOffY;
    nCellW = src.nCellW;
    nCellH = src.nCellH;
    nBaseCellOffX = src.nBaseCellOffX;
    nBaseCellOffY = src.nBaseCellOffY;
    nBaseCellW = src.nBaseCellW;
    nBaseCellH = src.nBaseCellH;
    nKind = src.nKind;
    nKind2 = src.nKind2;
    nKind3 = src.nKind3;
    x = src.x;
    y = src.y;
    x2 = src.x2;
    y2 = src.y2;
    nColL = src.nColL;
    nRowT = src.nRowT;
    nColR = src.nColR;
    nRowB = src.nRowB;
    dSpeedX = src.dSpeedX;
    dSpeedY = src.dSpeedY;
    dPushX = src.dPushX;
    dPushY = src.dPushY;
    dDecel = src.dDecel;
    dMotion = src.dMotion;
    bDecelPushX = src.bDecelPushX;
    bDecelPushY = src.bDecelPushY;
    bCentreFollow = src.bCentreFollow;
    nHitW = src.nHitW;
    nHitH = src.nHitH;
    nBaseHitW = src.nBaseHitW;
    nBaseHitH = src.nBaseHitH;
    bScreen = src.bScreen;
    nBlockMode = src.nBlockMode;
    nWordZ = src.nWordZ;
    nKeep = src.nKeep;
    byFlagZ = src.byFlagZ;
    nFacing = src.nFacing;
    nScale = src.nScale;
    maxSpeed = src.maxSpeed;
}

// Each scaled size is set equal to its base, as at scale 1. Position, x2 and y2, the edge cells,
// facing and dDecel are not touched here.
void cGameObject::Setup(int32_t id, int32_t kind, int32_t kind2, int32_t kind3, int32_t valueC,
                        const FRAMEITEMTABLE* lpAnimeSet, int32_t anime, int32_t cellOffX, int32_t cellOffY,
                        int32_t hitW, int32_t hitH, int32_t cellW, int32_t cellH, int32_t valueA, int32_t blockHit,
                        uint16_t valueB) {
    nId = id;
    nLifeTime = LIFETIME_UNLIMITED;
    nKind = kind;
    nKind2 = kind2;
    nKind3 = kind3;
    nSetupC = valueC;
    // With a null table the cursor keeps whatever state it held.
    if (lpAnimeSet) {
        Anime.Init(lpAnimeSet);
        Anime.Restart(anime, true);
    }
    nBaseCellOffX = nCellOffX = cellOffX;
    nBaseCellOffY = nCellOffY = cellOffY;
    nBaseHitW = nHitW = hitW;
    nBaseHitH = nHitH = hitH;
    nBaseCellW = nCellW = cellW;
    nBaseCellH = nCellH = cellH;
    dSpeedX = dSpeedY = 0;
    dPushX = dPushY = 0;
    nSetupA = valueA;
    wSetupB = valueB;
    nWordZ = 0;
    nKeep = 0;
    byFlagZ = 0;
    // A setting outside 0..3 leaves bScreen and nBlockMode as they were; for a new object that is
    // 0 and BLOCKMODE_PASS.
    SetBlockHit(blockHit);
}

namespace {

// Block-hit setting → (screen switch, block mode).
constexpr int32_t kBlockHitTable[4][2] = {{0, BLOCKMODE_HIT}, {1, BLOCKMODE_PASS}, {1, BLOCKMODE_HIT}, {1, BLOCKMODE_DIE}};

}  // namespace

void cGameObject::SetBlockHit(int32_t setting) {
    // Guards the table index; rows exist only for 0..3.
    if (setting < 0 || setting > 3) return;
    bScreen = kBlockHitTable[setting][0];
    nBlockMode = kBlockHitTable[setting][1];
}

bool cGameObject::NewPassesBlocks(int32_t setting) {
    // A new object's screen switch is 0, and a setting outside 0..3 leaves it so.
    if (setting < 0 || setting > 3) return false;
    // Only row 1, (1, BLOCKMODE_PASS), gives true. Setting 0 has a screen switch of 0, and
    // settings 2 and 3 hit or die.
    return kBlockHitTable[setting][0] != 0 && kBlockHitTable[setting][1] == BLOCKMODE_PASS;
}

void cGameObject::SetScale(int32_t newScale, int32_t oldScale, cWorldState* world) {
    if (newScale == oldScale) return;
    // Sizes come first because AdjustXOnScale ends in ClampX(2), which reads nHitW. Example: a
    // base hit width of 16 at new scale 2 gives nHitW 32.
    nHitW = nBaseHitW * newScale;
    nHitH = nBaseHitH * newScale;
    nCellOffX = nBaseCellOffX * newScale;
    nCellOffY = nBaseCellOffY * newScale;
    nCellW = nBaseCellW * newScale;
    nCellH = nBaseCellH * newScale;
    AdjustPosOnScale(newScale, oldScale, world);
    OnScale(newScale);
}

void cGameObject::AdjustPosOnScale(int32_t newScale, int32_t oldScale, cWorldState* world) {
    if (newScale == oldScale) return;
    AdjustXOnScale(newScale, oldScale);
    AdjustYOnScale(newScale, oldScale, world);
}

void cGameObject::AdjustXOnScale(int32_t newScale, int32_t oldScale) {
    // Keeps the horizontal centre. For a base width of 16, scale 1 to 2: x falls by 8, and the
    // centre stays at old x + 8 as the width grows to 32. An odd base width is halved down, so 15
    // moves x by 7 per scale step.
    x -= (nBaseHitW >> 1) * (newScale - oldScale);
    ClampX(2);
}

namespace {

// Clamps pos (extent w) on one axis; far-side results are raised by `far`
// (0 on X, 3 on Y). Always inline in ClampX and ClampY: every object runs
// them each step, and a call of its own costs as much as the fast test.
[[gnu::always_inline]] inline int32_t ClampAxis(double& pos, int32_t w, const cScrollAxis& a, int32_t mode, int32_t far) {
    const auto beyondLow = [&](double lo) { return pos < lo; };
    // True when the last dot reaches hi; the clamp then sets pos = hi - w. Example: hi 640, w 32,
    // pos 620 gives last dot 651, so pos becomes 608 and the last dot 639.
    const auto beyondHigh = [&](double hi) { return pos + w - 1 >= hi; };
    switch (mode) {
    // Pushes back at the scroll limits and always reports CLAMP_INSIDE.
    case 0:
        if (beyondLow(a.nMin)) pos = a.nMin;
        else if (beyondHigh(a.nMax)) pos = a.nMax - w;
        return CLAMP_INSIDE;
    // Moves the object only at the stage limits. Crossing the scroll limits is only reported.
    case 1:
        if (beyondLow(a.nBaseMin)) {
            pos = a.nBaseMin;
            return CLAMP_INSIDE;
        }
        if (beyondHigh(a.nBaseMax)) {
            pos = a.nBaseMax - w;
            return CLAMP_INSIDE;
        }
        if (beyondLow(a.nMin)) return CLAMP_SCROLL;
        // far is 3 on Y, so CLAMP_SCROLL + 3 is CLAMP_SCROLL_FAR, and likewise for stage and grid.
        // On X both sides share one code.
        if (beyondHigh(a.nMax)) return CLAMP_SCROLL + far;
        return CLAMP_INSIDE;
    case 2: {
        // Within every limit, as nearly every object is: one test against
        // the tightest of them answers as the six below would (a position
        // that is no number fails it and takes them, as before).
        if (a.HoldsInGrid(pos, w)) return CLAMP_INSIDE;
        // Mode 2 moves the object only at the grid edges, dot 0 and nOuter. After those it reports
        // stage and scroll crossings in that order, and the first one met decides the code.
        if (pos < 0) {
            pos = 0;
            return CLAMP_GRID;
        }
        if (beyondHigh(a.nOuter)) {
            pos = a.nOuter - w;
            return CLAMP_GRID + far;
        }
        if (beyondLow(a.nBaseMin)) return CLAMP_STAGE;
        if (beyondHigh(a.nBaseMax)) return CLAMP_STAGE + far;
        if (beyondLow(a.nMin)) return CLAMP_SCROLL;
        if (beyondHigh(a.nMax)) return CLAMP_SCROLL + far;
        return CLAMP_INSIDE;
    }
    default:
        return CLAMP_INSIDE;
    }
}

}  // namespace

int32_t cGameObject::ClampX(int32_t mode) {
    const int32_t r = ClampAxis(x, nHitW, CurScrollX(), mode, 0);
    // The extent is refreshed in every mode, including one that does not move x, so x2 and the
    // columns always follow the last move.
    SetExtentX();
    return r;
}

int32_t cGameObject::ClampY(int32_t mode) {
    const int32_t r = ClampAxis(y, nHitH, CurScrollY(), mode, 3);
    SetExtentY();
    return r;
}

void cGameObject::ReclampX() {
    if (nHitW > CurScrollX().nOuter) ClampX(2);
}

void cGameObject::ReclampY() {
    if (nHitH > CurScrollY().nOuter) ClampY(2);
}

namespace {

// The limit is PlayStage.dSpeedLimitStep, per logic step.
void LimitSpeed(double& speed) { speed = WithinSpeedLimit(speed, PlayStage.dSpeedLimitStep); }

}  // namespace

// Limits, moves, then clamps. The clamp code is returned, so a caller of LimitFallSpeed sees for
// example CLAMP_STAGE_FAR.
int32_t cGameObject::LimitMoveSpeed(int32_t mode) {
    LimitSpeed(dSpeedX);
    x += dSpeedX;
    return ClampX(mode);
}

int32_t cGameObject::LimitFallSpeed(int32_t mode) {
    LimitSpeed(dSpeedY);
    y += dSpeedY;
    return ClampY(mode);
}

void cGameObject::Decelerate(double& speed, int32_t bOn) const {
    if (!bOn) return;
    // The speed never crosses zero. Example: speed 0.3 with dDecel 0.5 becomes -0.2, then 0. A
    // speed of 0 is left alone.
    if (speed > 0) {
        speed -= dDecel;
        if (speed < 0) speed = 0;
    } else if (speed < 0) {
        speed += dDecel;
        if (speed > 0) speed = 0;
    }
}

void cGameObject::UpdateScreenRectHeld() {
    const cScrollAxis& sx = CurScrollX();
    const cScrollAxis& sy = CurScrollY();
    // Differences of truncated coordinates are taken in doubles (exact at
    // these sizes) and truncated again: a far coordinate cannot overflow them.
    const auto t = [](double v) { return static_cast<double>(TruncDots(v)); };
    if (sx.IsScrollingFreely()) {
        // A centre-follower truncates x - dPos as one difference; the others truncate the scroll
        // position on its own first. Example: x 100.6 and dPos 10.8 give 89 the first way but 90
        // the second.
        nScrLeft = TruncDots(bCentreFollow ? t(x - sx.dPos) - nCellOffX : t((x - nCellOffX) - t(sx.dPos)));
    } else {
        nScrLeft = TruncDots(t(x) - t(sx.dPos) - nCellOffX);
    }
    nScrRight = nScrLeft + nCellW - 1;
    if (sy.IsScrollingFreely()) {
        // On a freely scrolling Y axis the truncated difference is taken whole and one dot is
        // added.
        nScrTop = TruncDots(t(y - sy.dPos) - nCellOffY + 1);
    } else {
        nScrTop = TruncDots(t(y) - t(sy.dPos) - nCellOffY);
    }
    nScrBottom = nScrTop + nCellH - 1;
}

bool cGameObject::IsInStage(bool bWholeGrid) const {
    if (bWholeGrid) return IsInGrid(x, y, x2, y2);
    const cScrollAxis& sx = CurScrollX();
    const cScrollAxis& sy = CurScrollY();
    // Stage bounds are inclusive at nBaseMin and exclusive at nBaseMax, tested on the far corners
    // x2 and y2.
    return x >= sx.nBaseMin && x2 < sx.nBaseMax && y >= sy.nBaseMin && y2 < sy.nBaseMax;
}

bool cGameObject::OverlapsRect(double left, double top, double right, double bottom) const {
    return !(x > right || x2 < left || y > bottom || y2 < top);
}

bool cGameObject::IsBeyondScrollEdge(const cStageIntRec& rule) const { return cScrollEdgeLimits(rule).Beyond(*this); }

cScrollEdgeLimits::cScrollEdgeLimits(const cStageIntRec& rule) {
    const cScrollAxis& sx = CurScrollX();
    const cScrollAxis& sy = CurScrollY();
    const int32_t* v = rule.nValue;
    const auto t = [](double d) { return static_cast<double>(TruncDots(d)); };
    constexpr double kOff = std::numeric_limits<double>::quiet_NaN();
    // A limit is worked out only for an edge switched on, as each test asked it.
    dLeft = v[0] != 0 ? t(sx.dPos - v[4] * 32.0) : kOff;
    dRight = v[1] != 0 ? t(v[5] * 32.0 + sx.dPos + SCROLL_VIEW_X) : kOff;
    dUp = v[2] != 0 ? t(sy.dPos - v[6] * 32.0) : kOff;
    dDown = v[3] != 0 ? t(v[7] * 32.0 + sy.dPos + SCROLL_VIEW_Y) : kOff;
    dGridRight = sx.nOuter - 1;
    dGridBottom = sy.nOuter - 1;
}

// A value below 1, or one that is no number, gives 1.0.
double StepsPerFrame() { return PlayStage.dSteps >= 1 ? PlayStage.dSteps : 1.0; }

double cGameObject::DotsPerSecToFrame(double value) {
    // Example: 120 dots a second at v = 2 is 120 / 2 / 60 = 1 dot a step.
    return value / PlayStage.dSteps / 60.0;
}

void cGameObject::CalcLaunchVelocity(double& outX, double& outY, int32_t speed, double dx, double dy) {
    // Only the low byte counts, read as signed: 200 becomes -56. For 0 the outputs keep their
    // earlier values.
    const int8_t s8 = static_cast<int8_t>(speed);
    if (s8 == 0) return;
    const double s = std::fabs(dx) + std::fabs(dy);
    if (s == 0) {
        outX = outY = 0;
        return;
    }
    const double v = PlayStage.dSteps;
    const auto curve = [v](double c) {
        if (c > 0) return (std::sqrt(1 + 128 * v * c) - 1) / (2 * v);
        if (c < 0) return -(std::sqrt(1 - 128 * v * c) - 1) / (2 * v);
        return 0.0;
    };
    // The speed is split by |dx| + |dy|. Then each part c becomes the u with v·u² + u = 32·|c|,
    // keeping c's sign. Example: dx 3, dy 1, speed 40 give parts 30 and 10; at v = 1 the 30
    // becomes about 30.49.
    outX = curve(s8 * dx / s);
    outY = curve(s8 * dy / s);
}

void cGameObject::CalcJudgeRange(double& outL, double& outR, double pos, int32_t size, int32_t before,
                                 int32_t after, bool bWhole) {
    // Example: pos 100, size 32, before 8, after 0 give centre 116 and range [92, 116]. With
    // bWhole and both margins 0 the range is [100, 132].
    const int32_t half = size >> 1;
    const double c = pos + half;
    outL = outR = c;
    if (before != 0) outL = c - half - before;
    if (after != 0) outR = c + half + after;
    if (bWhole && before == 0 && after == 0) {
        outL = c - half;
        outR = c + half;
    }
}

bool cGameObject::JudgeOverlap(double l1, double r1, double l2, double r2) {
    return l1 <= r2 && l2 <= r1;
}

namespace {

void StepPhase(double& phase, double step) {
    const double v = PlayStage.dSteps;
    phase += step;
    // The wrap subtracts once, so a step above v × 360 can leave the phase past it, and a negative
    // phase is not raised.
    if (phase >= v * 360) phase -= v * 360;
}

}  // namespace

double cGameObject::CalcWaveCos(int32_t amplitude, int32_t rate, double& phase, double step, double start) {
    const double v = PlayStage.dSteps;
    const double r = rate * std::numbers::pi / 180.0;
    // This is the change per phase unit of amplitude·sin((phase / v + start)·r). It is taken at
    // the current phase, before StepPhase moves it on.
    const double out = amplitude * r * std::cos((phase / v + start) * r) / v;
    StepPhase(phase, step);
    return out;
}

double cGameObject::CalcWaveSin(int32_t amplitude, int32_t rate, double& phase, double step, double start) {
    const double v = PlayStage.dSteps;
    const double r = rate * std::numbers::pi / 180.0;
    // The second change of the same wave: -amplitude·r²·sin(...) / v².
    const double out = -amplitude * r * r * std::sin((phase / v + start) * r) / (v * v);
    StepPhase(phase, step);
    return out;
}

int32_t cGameObject::StepToward(double& out, double& other, int32_t& dir, double current, double target,
                                double speed, bool bCheckArrival) const {
    // A target equal to current picks dir 1 and -speed.
    if (target <= current) {
        dir = 1;
        out = -speed;
    } else {
        dir = 2;
        out = speed;
    }
    const cScrollAxis& sx = CurScrollX();
    // Only X is compensated here, and only when the object follows, the global switch is on and X
    // scrolls freely.
    if (bCentreFollow && bScrollFollowSwitch && sx.IsScrollingFreely()) out += sx.dAutoStep;
    other = 0;
    // Arrival is strict: a remaining 3 at speed 3 is not yet arrival.
    return bCheckArrival && std::fabs(target - current) < std::fabs(speed) ? 1 : 0;
}

int32_t cGameObject::CalcAimVelocity(double& vx, double& vy, int32_t& dir, double fromX, double fromY, double toX,
                                     double toY, double speed, bool bAimed, bool bCallerFollows) const {
    const double dx = toX - fromX;
    const double dy = toY - fromY;
    vx = vy = 0;
    double d = std::sqrt(dx * dx + dy * dy);
    if (!bAimed && speed < 0) {
        const double s = -speed * dHalfRoot2;
        // Each axis moves away from the target. At speed -4 each axis gets about 2.83.
        vx = toX <= fromX ? s : -s;
        vy = fromY < toY ? -s : s;
    } else {
        // A zero distance gives zero velocity instead of a division by zero.
        if (d == 0) d = 1;
        vx = dx / d * speed;
        vy = dy / d * speed;
    }
    // dir is read before the scroll compensation changes vx.
    dir = vx < 0 ? 1 : vx > 0 ? 2 : 0;
    const cScrollAxis& sx = CurScrollX();
    const cScrollAxis& sy = CurScrollY();
    if (bScrollFollowSwitch) {
        if (sx.IsScrollingFreely()) vx += sx.dAutoStep;
        if (sy.IsScrollingFreely()) vy += sy.dAutoStep;
    } else if ((bCentreFollow != 0) != bCallerFollows) {
        if (sx.IsScrollingFreely()) vx -= sx.dAutoStep;
        if (sy.IsScrollingFreely()) vy -= sy.dAutoStep;
    }
    // The distance is taken again because d may have been set to 1: at zero distance arrival is
    // reported even for a speed below 1.
    return std::sqrt(dx * dx + dy * dy) <= std::fabs(speed) ? 1 : 0;
}

int32_t cGameObject::MapAltGraphic(int32_t index, int32_t kind) {
    // The option and its graphic tables are not part of this system's data:
    // every graphic keeps its own index.
    (void)kind;
    return index;
}
