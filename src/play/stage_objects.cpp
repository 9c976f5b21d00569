#include "play/stage_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "database/global_objects.h"
#include "play/block_collision.h"
#include "play/block_summon.h"
#include "play/play_scene.h"
#include "play/summon_stay.h"
#include "world/block_grid.h"
#include "world/live_limits.h"
#include "world/play_shortcuts.h"

int32_t bOffsetsKeepPos2 = 0;

namespace {

// Life time in steps of `time` tenths of a second.
int32_t LifeSteps(int32_t time) {
    const int64_t steps = int64_t{time} * PlayStage.nSteps * 6;
    return static_cast<int32_t>(std::clamp<int64_t>(steps, INT32_MIN, INT32_MAX));
}

// Adds the n-th placement offset of `rec` to both corners (and, while the
// switch is 0, to the second position pair).
void AddPlacementOffset(cStageChara& c, const cCharaData& rec, int32_t n) {
    const double dx = rec.GetOffsetX(n, rec.byFacing);
    const double dy = rec.GetOffsetY(n, rec.byFacing);
    c.x += dx;
    c.x2 += dx;
    c.y += dy;
    c.y2 += dy;
    if (!bOffsetsKeepPos2) {
        c.dPos2X += dx;
        c.dPos2Y += dy;
    }
}

void AddItemOffset(cItem& it) {
    it.x += it.data.nOffsetX;
    it.x2 += it.data.nOffsetX;
    it.y += it.data.nOffsetY;
    it.y2 += it.data.nOffsetY;
}

// Appends a copy of `obj` when it lies in the grid, clamped, with its screen
// rectangle; the new element or null.
template <class List, class T>
T* AddIfInStage(List& list, T& obj) {
    if (!obj.IsInStage(true)) return nullptr;
    obj.ClampX(2);
    obj.ClampY(2);
    list.push_back(obj);
    list.back().UpdateScreenRect();
    return &list.back();
}

// A character made and placed stands inside a block (the plain test of a
// summoned character, after its set-up).
bool StandsInBlock(const cStageChara& c) {
    if (c.bScreen && c.nBlockMode == BLOCKMODE_PASS) return false;
    return IsBoxInsideBlock(c.x, c.y, c.x2, c.y2, c.Side(), c.nId);
}

}  // namespace

void CreateStageCharas(cObjectList<cStageChara>& list, int32_t col, int32_t row, int32_t& idCounter,
                       const cCharaData& record, const cItem* lpItem) {
    cCharaData rec = record;
    const double px = (col + CurScrollX().nMargin) * 32 + 16;
    const double py = (row + CurScrollY().nMargin) * 32 + 16;
    for (int32_t n = 0; n <= rec.byRepeat; ++n) {
        cStageChara c;
        c.Setup(idCounter, rec, lpItem, px, py, n);
        c.SetCellPos(col, row);
        AddPlacementOffset(c, rec, n);
        if (AddIfInStage(list, c)) ++idCounter;
    }
}

void CreateStageItem(std::list<cItem>& list, int32_t col, int32_t row, int32_t& idCounter, const cItemData& record) {
    const cItemData rec = record;
    cItem it;
    it.Setup(idCounter, rec);
    it.SetCellPos(col, row);
    AddItemOffset(it);
    if (AddIfInStage(list, it)) ++idCounter;
}

void SummonItem(std::list<cItem>& list, double x, double y, const SUMMONSETTINGS& settings, const cItemData& record,
                int32_t& idCounter) {
    // Refused before the record is copied.
    if (!LiveRoomFor(LIVE_ITEM, list.size())) return;
    if (PlayShortcuts.bStayBeforeCopy && !cItem::SummonedLandsInGrid(record, x, y)) {
        TookShortcut<&PLAYSHORTCUTS::bStayBeforeCopy>();
        return;
    }
    cItem it;
    it.Setup(idCounter, record);
    it.x = x + it.nCellOffX;
    it.y = y + it.nCellOffY;
    it.x2 = it.x + it.nHitW - 1;
    it.y2 = it.y + it.nHitH - 1;
    AddItemOffset(it);
    if (!it.IsInStage(true)) return;
    if (settings.bLifeTime) it.nLifeTime = LifeSteps(settings.nTime);
    if (AddIfInStage(list, it)) ++idCounter;
}

int32_t SummonChara(cObjectList<cStageChara>& list, double x, double y, const SUMMONSETTINGS& settings,
                    const cCharaData& record, uint8_t facing, uint8_t side, cChara* lpSummoner, int32_t& idCounter) {
    // Refused before the record and its flows are copied.
    if (!LiveRoomFor(LIVE_CHARA, list.size())) return 0;
    // Whether each character stays is found from the record and its body
    // first: only one that stays has the record and its flows copied and
    // set up, so that one refused costs a few comparisons.
    const cCharaSummonStay stay(record, facing, side);
    std::unique_ptr<cCharaData> rec;  // made for the first that stays
    cSafeVector<cFlow> flows;
    int32_t added = 0;
    for (int32_t n = 0; n <= record.byRepeat && LiveRoomFor(LIVE_CHARA, list.size()); ++n) {
        if (PlayShortcuts.bStayBeforeCopy && !stay.Stays(x, y, n, idCounter)) {
            TookShortcut<&PLAYSHORTCUTS::bStayBeforeCopy>();
            continue;
        }
        if (!rec) {
            rec = std::make_unique<cCharaData>(record);
            flows = std::exchange(rec->vFlow, {});
            rec->byFacing = facing;
            rec->byForce = side;
            if (settings.bNoScore) rec->nScore = 0;
        }
        cStageChara c;
        c.SetupBody(idCounter, *rec, nullptr, x, y, n);
        c.x = x + c.nCellOffX;
        c.y = y + c.nCellOffY;
        c.x2 = c.x + c.nHitW - 1;
        c.y2 = c.y + c.nHitH - 1;
        AddPlacementOffset(c, *rec, n);
        cStageChara* lpNew = AddIfInStage(list, c);
        if (!lpNew) continue;
        if (!PlayShortcuts.bStayBeforeCopy && StandsInBlock(*lpNew)) {
            list.pop_back();
            continue;
        }
        lpNew->data.vFlow = flows;
        lpNew->SetFlows(lpNew->data.vFlow, 0, -1);
        lpNew->InitTargets(lpSummoner, lpWorld);
        if (settings.bLifeTime) lpNew->nLifeTime = LifeSteps(settings.nTime);
        lpNew->bySummonSetting1 = settings.bySetting1;
        lpNew->bySummonSetting2 = settings.bySetting2;
        if (lpPlayScene) {
            lpPlayScene->World.CharaBucket(lpNew->Side()).Add(lpNew, HITKIND_STAGECHARA);
            lpPlayScene->BlockCharas.Add(lpNew);
        }
        ++idCounter;
        ++added;
    }
    return added;
}

void ResetStageObjects() {
    bOffsetsKeepPos2 = 0;
    bProtectAllCells = 0;
}
