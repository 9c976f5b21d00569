#include "play/block_summon.h"

#include <algorithm>
#include <vector>

#include "database/global_objects.h"
#include "play/play_scene.h"
#include "records/crt_rand.h"
#include "world/block_grid.h"
#include "world/play_shortcuts.h"

int32_t bProtectAllCells = 0;

namespace {

// What handling a cell did to it.
enum eCellOutcome {
    CELL_REFUSED,  // not touched: no entry of the hit table to bring up to date
    CELL_KEPT,     // left as it was
    CELL_CHANGED,
};

// Whether putting `b` into `cell` (state 0) would leave the cell as it is.
// Only a certain yes: a block with conditions is never taken as the same, as
// what its conditions latched lives in the cell. The stored fields are
// compared through the record's field table, so that a field added to the
// record is compared too; the cell and the inheritance flags lie outside it.
bool HoldsAlready(const cBlockCell& cell, const cBlockData& b) {
    return cell.byState == 0 && cell.bCondLatched == 0 && cell.vCond.empty() && b.vCond.empty() &&
           cell.wGraphic == b.wGraphic && cell.wCellX == b.wCellX && cell.wCellY == b.wCellY &&
           cell.vInherit == b.vInherit && RowsEqual<cBlockData>(cBlockData::Rows(), cell, b);
}

// Whether `cell`, just handled with `record` by the running command, would
// come out as it is and meet only what it met if handled again by it:
// neither it nor the record asks conditions, which are judged anew each
// time they are asked, and the handling drew no random number (a repeat
// would draw again).
bool HandledAgainLeavesItSo(const cBlockCell& cell, const cBlockData& record, const crt::cRandMark& drawn) {
    return cell.vCond.empty() && record.vCond.empty() && !drawn.Drew();
}

// A cell's square in grid dots, edges inclusive.
struct SQUARE {
    double dLeft, dTop, dRight, dBottom;
};

bool SquareHits(cChara& obj, cBlockCell& cell, const SQUARE& sq) {
    return GetBlockHitKind(cell, obj.Side()) != 0 && obj.OverlapsRect(sq.dLeft, sq.dTop, sq.dRight, sq.dBottom);
}

// The players come first, in order: true when the walk stops at one.
bool PlayerStops(cWorldState& world, cBlockCell& cell, const SQUARE& sq, const SUMMONSETTINGS& settings) {
    for (cPlayer& p : world.vPlayer) {
        if (p.dying || !SquareHits(p, cell, sq)) continue;
        p.byBlockDeath = 2;
        if (settings.bProtectPlayer) return true;
    }
    return false;
}

// Every player, then every stage character, one after the other.
int32_t MeetInOrder(cWorldState& world, cBlockCell& cell, const SQUARE& sq, const SUMMONSETTINGS& settings) {
    if (PlayerStops(world, cell, sq, settings)) return 1;
    for (cStageChara& c : world.lstStageChara) {
        if (c.dying || !c.bTakesPartInCollision || !SquareHits(c, cell, sq)) continue;
        c.byBlockDeath = 2;
        if (settings.bProtectChara) return 1;
    }
    return 0;
}

// Whether the character buckets hold every player and stage character.
// Play puts each into the bucket of its side when it sets the stage up or
// summons it, takes it out only with the character, and never changes a
// side; a scene filled by other means is walked in order.
bool AllInBuckets(const cWorldState& world) {
    if (world.vCharaBucket.size() != HIT_SIDE_NUM) return false;
    std::size_t n = 0;
    for (const cHitBucket& b : world.vCharaBucket) n += b.Size();
    return n == world.vPlayer.size() + world.lstStageChara.size();
}

// The answer of MeetInOrder for a block without conditions (no object's
// test changes anything), the stage characters found in the buckets of the
// sides that the block hits. Only a protection switch makes their order
// matter: the walk stops at the first in the list.
int32_t MeetThroughBuckets(cWorldState& world, cBlockCell& cell, const SQUARE& sq, const SUMMONSETTINGS& settings) {
    if (PlayerStops(world, cell, sq, settings)) return 1;
    thread_local std::vector<cStageChara*> hits;
    hits.clear();
    for (int32_t side = 0; side < HIT_SIDE_NUM; ++side) {
        if (side == cell.byPassGroup) continue;
        const cHitBucket& bucket = world.vCharaBucket[side];
        for (std::size_t i = 0; i < bucket.Slots(); ++i) {
            const HITENTRY& e = bucket.At(i);
            if (e.nKind != HITKIND_STAGECHARA) continue;
            auto* lpChara = static_cast<cStageChara*>(e.lpObj);
            if (lpChara->dying || !lpChara->bTakesPartInCollision || !SquareHits(*lpChara, cell, sq)) continue;
            hits.push_back(lpChara);
        }
    }
    if (hits.empty()) return 0;
    if (!settings.bProtectChara) {
        for (cStageChara* lpChara : hits) lpChara->byBlockDeath = 2;
        return 0;
    }
    cStageChara* lpFirst = hits.front();
    if (hits.size() > 1) {
        std::sort(hits.begin(), hits.end());
        for (cStageChara& c : world.lstStageChara) {
            if (!std::binary_search(hits.begin(), hits.end(), &c)) continue;
            lpFirst = &c;
            break;
        }
    }
    lpFirst->byBlockDeath = 2;
    return 1;
}

// Puts `record` into the cell; with a protection switch set, the old cell
// comes back when the block would meet a protected object.
eCellOutcome PutBlock(cBlockCell& cell, int32_t col, int32_t row, const cBlockData& record,
                      const SUMMONSETTINGS& settings) {
    if (PlayShortcuts.bSkipSamePut && HoldsAlready(cell, record)) {
        TookShortcut<&PLAYSHORTCUTS::bSkipSamePut>();
        // The old cell and the new one are the same: only the meet is left.
        BlockMeetsObjects(cell, col, row, settings);
        return CELL_KEPT;
    }
    if (!settings.bProtectPlayer && !settings.bProtectChara) {
        cell = record;
        cell.byState = 0;
        BlockMeetsObjects(cell, col, row, settings);
        return CELL_CHANGED;
    }
    const cBlockCell old = cell;
    cell = record;
    cell.byState = 0;
    if (BlockMeetsObjects(cell, col, row, settings) != 1) return CELL_CHANGED;
    cell = old;
    return CELL_KEPT;
}

eCellOutcome EraseBlock(cBlockCell& cell) {
    if (PlayStage.vBlock.empty()) {
        cell = cBlockData();
    } else {
        const cBlockData& empty = PlayStage.vBlock[0];
        if (PlayShortcuts.bSkipSamePut && HoldsAlready(cell, empty)) {
            TookShortcut<&PLAYSHORTCUTS::bSkipSamePut>();
            return CELL_KEPT;
        }
        cell = empty;
    }
    cell.byState = 0;
    return CELL_CHANGED;
}

eCellOutcome HandleCell(cBlockCell& cell, int32_t index, int32_t col, int32_t row, const cBlockData& record,
                        const SUMMONSETTINGS& settings) {
    if (cell.bProtect != 0) {
        const bool bPresent = cell.wGraphic != 0 && cell.ConditionsHold();
        if (bProtectAllCells || bPresent) return CELL_REFUSED;
    }
    switch (settings.nBlockMode) {
    case 0:
        return PutBlock(cell, col, row, record, settings);
    case 1:
        return EraseBlock(cell);
    case 2: {
        // Toggle, each cell at most once per command.
        if (!lpPlayScene) return CELL_REFUSED;
        cCellSet& changed = lpPlayScene->World.vChangedCells;
        if (changed.Contains(index)) return CELL_REFUSED;
        const eCellOutcome out = cell.wGraphic == 0 ? PutBlock(cell, col, row, record, settings) : EraseBlock(cell);
        changed.Add(index);
        return out;
    }
    default:
        return CELL_KEPT;
    }
}

// Whether the hit table's entry of a cell left as it was already says what
// the cell holds.
bool HitEntryHolds(int32_t index) {
    return static_cast<std::size_t>(index) < BlockHits.size() &&
           BlockHits.data()[index] == BlockHitOf(BlockGrid.data()[index]);
}

}  // namespace

int32_t BlockMeetsObjects(cBlockCell& cell, int32_t col, int32_t row, const SUMMONSETTINGS& settings) {
    if (!lpPlayScene) return 0;
    cWorldState& world = lpPlayScene->World;
    const SQUARE sq{col * 32.0, row * 32.0, (col + 1) * 32.0 - 0.1, (row + 1) * 32.0 - 0.1};
    // A block with conditions judges them for each object in turn.
    if (!cell.vCond.empty() || !PlayShortcuts.bMeetThroughBuckets || !AllInBuckets(world))
        return MeetInOrder(world, cell, sq, settings);
    TookShortcut<&PLAYSHORTCUTS::bMeetThroughBuckets>();
    if (cell.wGraphic == 0 || cell.byHitKind == 0) return 0;
    return MeetThroughBuckets(world, cell, sq, settings);
}

SUMMONAREA BlockSummonArea() {
    return {-17.5, -17.5, 32.0 * CurScrollX().nPitch - 16.5, 32.0 * CurScrollY().nCells - 16.5};
}

bool SummonBlock(double x, double y, const cBlockData& record, const SUMMONSETTINGS& settings) {
    const cScrollAxis& sx = CurScrollX();
    // Far outside the grid (or not a number) names no cell: the position is
    // never wrapped into one.
    const SUMMONAREA area = BlockSummonArea();
    if (!(x > area.dLeft && y > area.dTop && x < area.dRight && y < area.dBottom)) return false;
    const int32_t col = static_cast<int32_t>(x + 16.5) >> 5;
    const int32_t row = static_cast<int32_t>(y + 16.5) >> 5;
    // A column beyond the row pitch would name a cell of the next row.
    if (col < 0 || row < 0 || col >= sx.nPitch) return false;
    const int32_t index = (row << sx.nPitchShift) + col;
    if (BlockGrid.empty() || index >= static_cast<int32_t>(BlockGrid.size())) return false;
    // Within one command, a cell handled again would come out as it is.
    cWorldState* const lpCmdWorld =
        lpPlayScene && lpPlayScene->World.nBlockSummonCells >= 0 ? &lpPlayScene->World : nullptr;
    if (lpCmdWorld) ++lpCmdWorld->nBlockSummonCells;
    const bool bMemo = lpCmdWorld && PlayShortcuts.bCellOncePerCmd;
    if (bMemo && lpCmdWorld->vSummonedCells.Contains(index)) {
        TookShortcut<&PLAYSHORTCUTS::bCellOncePerCmd>();
        return false;
    }
    cBlockCell& cell = BlockGrid[index];
    const crt::cRandMark drawn;
    const eCellOutcome out = HandleCell(cell, index, col, row, record, settings);
    if (out == CELL_CHANGED || (out == CELL_KEPT && !HitEntryHolds(index))) SyncBlockHit(index);
    if (!lpCmdWorld) return true;
    if (!HandledAgainLeavesItSo(cell, record, drawn)) {
        lpCmdWorld->bBlockSummonAsksAgain = 1;
        return true;
    }
    if (!bMemo) return true;
    lpCmdWorld->vSummonedCells.Add(index);
    return false;
}
