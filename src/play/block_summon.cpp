#include "play/block_summon.h"

#include "database/global_objects.h"
#include "play/play_scene.h"
#include "world/block_grid.h"

int32_t bProtectAllCells = 0;

namespace {

bool SquareHits(cChara& obj, cBlockCell& cell, double left, double top, double right, double bottom) {
    return GetBlockHitKind(cell, obj.Side()) != 0 && obj.OverlapsRect(left, top, right, bottom);
}

// Puts `record` into the cell; with a protection switch set, the old cell
// comes back when the block would meet a protected object.
void PutBlock(cBlockCell& cell, int32_t col, int32_t row, const cBlockData& record, const SUMMONSETTINGS& settings) {
    if (!settings.bProtectPlayer && !settings.bProtectChara) {
        cell = record;
        cell.byState = 0;
        BlockMeetsObjects(cell, col, row, settings);
        return;
    }
    const cBlockCell old = cell;
    cell = record;
    cell.byState = 0;
    if (BlockMeetsObjects(cell, col, row, settings) == 1) cell = old;
}

void EraseBlock(cBlockCell& cell) {
    cell = PlayStage.vBlock.empty() ? cBlockData() : PlayStage.vBlock[0];
    cell.byState = 0;
}

}  // namespace

int32_t BlockMeetsObjects(cBlockCell& cell, int32_t col, int32_t row, const SUMMONSETTINGS& settings) {
    if (!lpPlayScene) return 0;
    const double left = col * 32.0, top = row * 32.0;
    const double right = (col + 1) * 32.0 - 0.1, bottom = (row + 1) * 32.0 - 0.1;
    for (cPlayer& p : lpPlayScene->World.vPlayer) {
        if (p.dying || !SquareHits(p, cell, left, top, right, bottom)) continue;
        p.byBlockDeath = 2;
        if (settings.bProtectPlayer) return 1;
    }
    for (cStageChara& c : lpPlayScene->World.lstStageChara) {
        if (c.dying || !c.bTakesPartInCollision || !SquareHits(c, cell, left, top, right, bottom)) continue;
        c.byBlockDeath = 2;
        if (settings.bProtectChara) return 1;
    }
    return 0;
}

void SummonBlock(double x, double y, const cBlockData& record, const SUMMONSETTINGS& settings) {
    const cScrollAxis& sx = CurScrollX();
    // Far outside the grid (or not a number) names no cell: the position is
    // never wrapped into one.
    const double fx = x + 16.5, fy = y + 16.5;
    if (!(fx > -1 && fy > -1 && fx < 32.0 * sx.nPitch && fy < 32.0 * CurScrollY().nCells)) return;
    const int32_t col = static_cast<int32_t>(fx) >> 5;
    const int32_t row = static_cast<int32_t>(fy) >> 5;
    // A column beyond the row pitch would name a cell of the next row.
    if (col < 0 || row < 0 || col >= sx.nPitch) return;
    const int32_t index = (row << sx.nPitchShift) + col;
    if (BlockGrid.empty() || index >= static_cast<int32_t>(BlockGrid.size())) return;
    cBlockCell& cell = BlockGrid[index];
    if (cell.bProtect != 0) {
        const bool bPresent =
            cell.wGraphic != 0 && cell.ConditionsHold();
        if (bProtectAllCells || bPresent) return;
    }
    switch (settings.nBlockMode) {
    case 0:
        PutBlock(cell, col, row, record, settings);
        break;
    case 1:
        EraseBlock(cell);
        break;
    case 2: {
        // Toggle, each cell at most once per command.
        if (!lpPlayScene) return;
        cCellSet& changed = lpPlayScene->World.vChangedCells;
        if (changed.Contains(index)) return;
        if (cell.wGraphic == 0) PutBlock(cell, col, row, record, settings);
        else EraseBlock(cell);
        changed.push_back(index);
        break;
    }
    default:
        break;
    }
    SyncBlockHit(index);
}
