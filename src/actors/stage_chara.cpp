/*
 * Builds stage characters from a character record and keeps their copies, hit ranges and grid
 * moves in step with the character base. SetupBody fills the base from the record, then derives
 * the body box, the two hit ranges A and B, the scale, the carried item and the activity switches.
 * Setup adds the flows on top of that. The scale and cell-position calls rebuild ranges A and B
 * and the rectangles derived from them, and the step overrides turn base clamp results into the
 * stage character's own result codes.
 */
#include "actors/stage_chara.h"

#include <cmath>

#include "database/global_objects.h"
#include "world/world_state.h"

// The base starts empty and the assignment below fills both the base and the stage members.
cStageChara::cStageChara(const cStageChara& src) : cChara() {
    cStageChara::operator=(src);
}

cStageChara& cStageChara::operator=(const cStageChara& src) {
    if (this == &src) return *this;
    cChara::operator=(static_cast<const cChara&>(src));
    CopyStageMembers(src);
    return *this;
}

// Through a base reference, only the base is copied when src is a plain character; the stage
// members keep their values.
cChara& cStageChara::operator=(const cChara& src) {
    if (this == &src) return *this;
    cChara::operator=(src);
    if (const auto* lpStage = dynamic_cast<const cStageChara*>(&src)) CopyStageMembers(*lpStage);
    return *this;
}

// Every stage member must be listed here, or copies made through either assignment lose it.
void cStageChara::CopyStageMembers(const cStageChara& src) {
    item = src.item;
    rangeA = src.rangeA;
    rangeB = src.rangeB;
    for (int i = 0; i < 4; ++i) {
        dRectA[i] = src.dRectA[i];
        dRectB[i] = src.dRectB[i];
    }
    nCounter1 = src.nCounter1;
    nCounter2 = src.nCounter2;
    bIgnoreX = src.bIgnoreX;
    bIgnoreY = src.bIgnoreY;
    bOnScreen = src.bOnScreen;
    bActivated = src.bActivated;
    nActivityWord = src.nActivityWord;
    bGroup = src.bGroup;
    nGroup = src.nGroup;
    bAlwaysActive = src.bAlwaysActive;
    bKeepRunning = src.bKeepRunning;
    nActivationMode = src.nActivationMode;
    nIconCounter = src.nIconCounter;
    bTakesPartInCollision = src.bTakesPartInCollision;
    bySummonSetting1 = src.bySummonSetting1;
    bySummonSetting2 = src.bySummonSetting2;
    push = src.push;
    byBlockChara = src.byBlockChara;
    bCondHeld = src.bCondHeld;
}

BODYBOX CharaBodyBox(const cCharaData& record) {
    BODYBOX b;
    // A whole-cell character keeps the default box: offset 0, 32 × 32.
    if (record.bWholeCell) return b;
    const cStageData& st = PlayStage;
    const bool bFly = record.byFlying != 0;
    b.nW = bFly ? st.nCharaBodyBW : st.nCharaBodyAW;
    b.nH = bFly ? st.nCharaBodyBH : st.nCharaBodyAH;
    const bool bBottom = (bFly ? st.bCharaBodyBAlign : st.bCharaBodyAAlign) != 0;
    // Centred across the cell; for example nW 20 gives (32 − 20) >> 1 = 6, and nH 24 gives 8 when
    // bottom-aligned or 4 when centred.
    b.nOffX = (32 - b.nW) >> 1;
    b.nOffY = bBottom ? 32 - b.nH : (32 - b.nH) >> 1;
    return b;
}

void cStageChara::Setup(int32_t id, cCharaData& record, const cItem* lpItem, double px, double py, int32_t n,
                        uint16_t valueB) {
    SetupBody(id, record, lpItem, px, py, n, valueB);
    SetFlows(data.vFlow, 0, -1);
}

void cStageChara::SetupBody(int32_t id, cCharaData& record, const cItem* lpItem, double px, double py, int32_t n,
                            uint16_t valueB) {
    const cStageData& st = PlayStage;
    // Writes into the caller's record, so later set-ups from it see 1.
    if (record.byForce == 0) record.byForce = 1;
    const int32_t rect[4] = {TruncDots(px), TruncDots(py), TruncDots(px) + 31, TruncDots(py) + 31};
    cChara::Setup(&record, rect, static_cast<int16_t>(n));

    // Read from data, the record copy that cChara::Setup has just made.
    const BODYBOX body = CharaBodyBox(data);
    const int32_t offX = body.nOffX, offY = body.nOffY;
    cGameObject::Setup(id, data.byController, data.byKeyInput, data.byForce, 0, nullptr, 0, offX, offY, body.nW,
                       body.nH, 32, 32, 0, data.byFlying, valueB);
    x = px;
    y = py;
    // Right and bottom are inclusive: a 32-dot hit spans x to x + 31.
    x2 = x + nHitW - 1;
    y2 = y + nHitH - 1;

    // Hit ranges against characters (A) and against shots (B).
    if (data.bWholeCell) {
        // Range A empty; range B covers the whole cell.
        rangeA.Set(0, 0, 0, 0);
        rangeB.Set(0, 0, 32, 32);
    } else {
        bool bSet = true;
        int32_t rw = 0, rh = 0;
        bool bBottom = false;
        switch (data.byHitRangeKind) {
        case 0:
            // Kind 0 picks its sizes by the screen switch, not by flying.
            rw = bScreen ? st.nCharaRange0FlyW : st.nCharaRange0W;
            rh = bScreen ? st.nCharaRange0FlyH : st.nCharaRange0H;
            bBottom = (bScreen ? st.bCharaRange0FlyAlign : st.bCharaRange0Align) != 0;
            break;
        case 1:
            rw = st.nCharaRange1W;
            rh = st.nCharaRange1H;
            break;
        case 2:
            rw = st.nShotRangeW;
            rh = st.nShotRangeH;
            break;
        case 3:
            rw = nCellW;
            rh = nCellH;
            break;
        default:
            // An unknown kind leaves range A and the hit box as they were.
            bSet = false;
            break;
        }
        if (bSet) {
            SetHitBox(rw, rh, bBottom);
            rangeA.Set(nBoxX - offX, nBoxY - offY, rw, rh);
        }
        // Range B is the kind-1 size centred in the cell, relative to the body offset; for example
        // width 16 and offX 6 give 16 − 8 − 6 = 2.
        rangeB.Set((16 - (st.nCharaRange1W >> 1)) - offX, (16 - (st.nCharaRange1H >> 1)) - offY, st.nCharaRange1W,
                   st.nCharaRange1H);
    }
    // nScale is 1 while SetScale runs and takes the clamped size only afterwards; a size below 1
    // counts as 1.
    nScale = 1;
    const int32_t scale = data.chSize < 1 ? 1 : data.chSize;
    // A stage character's moves leave the view alone: no world to follow.
    SetScale(scale, 1, nullptr);
    nScale = scale;
    nCounter1 = nCounter2 = 0;
    // A whole-cell character is solid over its cell and touches no one: it
    // moves as a block for the others to stand on.
    byBlockChara = data.bWholeCell ? 1 : 0;

    if (lpItem) item = *lpItem;
    else item = cItem();

    // Activity area: 画面内, X座標のみ画面内, Y座標のみ画面内, 全範囲.
    static const int32_t kIgnore[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // A value of 4 or above falls back to area 0, where both axes count.
    const int32_t area = data.bySetting52 < 4 ? data.bySetting52 : 0;
    bIgnoreX = kIgnore[area][0];
    bIgnoreY = kIgnore[area][1];
    nActivationMode = data.bySetting53;
    bGroup = data.bySetting50 != 0;
    nGroup = data.wSetting51;
    bKeepRunning = data.bySetting49 != 0;
    bActivated = 0;
    nActivityWord = 0;
    // Rectangles are taken last, from the final position and the scaled ranges.
    Anime.Restart(0, true);
    UpdateHitRectX();
    UpdateHitRectY();
}

void cStageChara::OnScale(int32_t newScale) {
    if (!data.bWholeCell) {
        rangeA.Scale(newScale);
        rangeB.Scale(newScale);
        return;
    }
    // Whole-cell ranges stay at offset 0 and follow the scaled hit size.
    rangeA.nOffX = rangeA.nOffY = rangeB.nOffX = rangeB.nOffY = 0;
    rangeA.nW = rangeB.nW = nHitW;
    rangeA.nH = rangeB.nH = nHitH;
}

// A stage character's FixAfterMoveX is ClampX(2), which the speed limit
// has just done.
int32_t cStageChara::MoveStepX(cWorldState* /*world*/) {
    const int32_t r = MoveBySpeedX();
    ReclampX();
    return r == CLAMP_GRID ? 4 : r;
}

int32_t cStageChara::FallStep(cWorldState* /*world*/) {
    UpdateFall();
    // A pending push adds to the vertical speed only when no vertical acceleration acts and the
    // screen switch is on.
    if (dAccelY == 0 && bScreen) AddPushY();
    const int32_t r = LimitFallSpeed(2);
    ReclampY();
    if (!bScreen) return r == CLAMP_STAGE_FAR || r == CLAMP_GRID_FAR ? 7 : r;
    return r == CLAMP_GRID || r == CLAMP_GRID_FAR ? 8 : r;
}

void cStageChara::SetCellPos(int32_t col, int32_t row) {
    // Only X gets the 0.5; Y sits exactly on the cell offset.
    x = (CurScrollX().nMargin + col) * 32 + nCellOffX + 0.5;
    y = (CurScrollY().nMargin + row) * 32 + nCellOffY;
    x2 = x + nHitW - 1;
    y2 = y + nHitH - 1;
    // A stage character's moves leave the view alone: no world to follow.
    AdjustPosOnScale(nScale, 1, nullptr);
    // X is clamped before Y, once the scale has moved the position.
    FixAfterMoveX(nullptr);
    FixAfterMoveY(nullptr);
}
