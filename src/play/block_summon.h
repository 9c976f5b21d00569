#pragma once
// Blocks summoned into the grid during play: put, erased or toggled cell by
// cell, and the objects a block put into a cell meets.
#include <cstdint>

#include "world/scene_services.h"

class cBlockCell;
class cBlockData;

// While 0, a block's protection applies only to cells whose block is present.
extern int32_t bProtectAllCells;

// The positions that name a cell of the grid: the cell holding the point
// 16.5 dots right of and below one.
SUMMONAREA BlockSummonArea();
// Puts, erases or toggles the block of the grid cell at grid dots (x, y);
// nothing at a position outside BlockSummonArea(). False when the same call
// again within the running command would change nothing (no cell named, or
// the cell handled already), so that a volley at one point may stop there.
bool SummonBlock(double x, double y, const cBlockData& record, const SUMMONSETTINGS& settings);
// The players, then the stage characters, that the block of `cell` (grid
// cell col, row) hits and overlaps get block-death state 2; 1 as soon as one
// of a protected kind is met.
int32_t BlockMeetsObjects(cBlockCell& cell, int32_t col, int32_t row, const SUMMONSETTINGS& settings);
