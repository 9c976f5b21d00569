#pragma once
// Running counts along each row of BlockHits, so that a span of a row is
// counted by one subtraction: the cells that stop each side of hit detection
// (a drawn block of another pass-through group, without conditions), and
// those that only the cell can tell (BLOCKHIT_ASK). The rows are laid
// out as the scroll lays them, 1 << shift cells each; a row is counted
// again when it is read after one of its cells changed.
#include <cstdint>

#include "world/hit_bucket.h"

// The sides the counts serve; the others are asked cell by cell.
constexpr bool BlockRowsServe(int32_t side) { return side >= 0 && side < HIT_SIDE_NUM; }

struct BLOCKSPAN {
    int32_t nStop = 0;  // cells that stop the side
    int32_t nAsk = 0;   // cells with conditions
};

// Counts over columns c0..c1 of `row` for a served `side`; the row lies in
// BlockHits and 0 <= c0, c1 < 1 << shift.
BLOCKSPAN CountBlockSpan(int32_t shift, int32_t row, int32_t c0, int32_t c1, int32_t side);
// The first column from c0 to c1 of `row` that stops a served `side` or has
// conditions: the cells before it answer 0 for the side. c1 + 1 when none.
int32_t NextBlockInSpan(int32_t shift, int32_t row, int32_t c0, int32_t c1, int32_t side);

// For the writers of BlockHits: the entry `index` changed, or all of them.
void BlockHitChanged(int32_t index);
void BlockHitsChanged();
