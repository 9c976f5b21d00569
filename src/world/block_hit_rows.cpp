#include "world/block_hit_rows.h"

#include <vector>

#include "world/block_grid.h"

namespace {

// Cells of each kind before a column (COUNTS of index c covers columns
// 0..c-1): those that stop each side, those with conditions.
struct COUNTS {
    int32_t nStop[HIT_SIDE_NUM] = {};
    int32_t nAsk = 0;
};

struct ROWS {
    int32_t nShift = -1;                 // the layout counted; -1 none
    std::size_t nCells = 0;              // the size of BlockHits counted
    std::vector<COUNTS> vCounts;         // (1 << nShift) + 1 per row
    std::vector<uint8_t> vStale;         // per row: to be counted again
} Rows;

const COUNTS* RowCounts(int32_t shift, int32_t row) {
    const std::size_t width = (std::size_t{1} << shift) + 1;
    if (shift != Rows.nShift || BlockHits.size() != Rows.nCells) {
        Rows.nShift = shift;
        Rows.nCells = BlockHits.size();
        const std::size_t rows = (Rows.nCells + width - 2) >> shift;
        Rows.vCounts.assign(rows * width, COUNTS{});
        Rows.vStale.assign(rows, 1);
    }
    COUNTS* counts = Rows.vCounts.data() + static_cast<std::size_t>(row) * width;
    if (Rows.vStale[row]) {
        Rows.vStale[row] = 0;
        // A last row cut short counts its missing cells as empty.
        const std::size_t first = static_cast<std::size_t>(row) << shift;
        for (std::size_t col = 0; col + 1 < width; ++col) {
            COUNTS next = counts[col];
            const BLOCKHIT h = first + col < Rows.nCells ? BlockHits.data()[first + col] : BLOCKHIT{};
            if (h.byKind == BLOCKHIT_ASK) ++next.nAsk;
            else if (h.byKind != 0)
                for (int32_t side = 0; side < HIT_SIDE_NUM; ++side) next.nStop[side] += h.byPassGroup != side;
            counts[col + 1] = next;
        }
    }
    return counts;
}

// The cells before column c of a row that stop `side` or have conditions.
int32_t Before(const COUNTS* counts, int32_t c, int32_t side) { return counts[c].nStop[side] + counts[c].nAsk; }

}  // namespace

BLOCKSPAN CountBlockSpan(int32_t shift, int32_t row, int32_t c0, int32_t c1, int32_t side) {
    if (c1 < c0) return {};
    const COUNTS* counts = RowCounts(shift, row);
    return {counts[c1 + 1].nStop[side] - counts[c0].nStop[side], counts[c1 + 1].nAsk - counts[c0].nAsk};
}

int32_t NextBlockInSpan(int32_t shift, int32_t row, int32_t c0, int32_t c1, int32_t side) {
    if (c1 < c0) return c1 + 1;
    const COUNTS* counts = RowCounts(shift, row);
    const int32_t before = Before(counts, c0, side);
    if (Before(counts, c1 + 1, side) == before) return c1 + 1;
    // The first column whose running count passes the one at c0.
    int32_t lo = c0, hi = c1;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (Before(counts, mid + 1, side) > before) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

void BlockHitChanged(int32_t index) {
    if (Rows.nShift < 0 || index < 0) return;
    const std::size_t row = static_cast<std::size_t>(index) >> Rows.nShift;
    if (row < Rows.vStale.size()) Rows.vStale[row] = 1;
}

void BlockHitsChanged() {
    Rows.nShift = -1;
    Rows.vCounts.clear();
    Rows.vCounts.shrink_to_fit();
    Rows.vStale.clear();
    Rows.vStale.shrink_to_fit();
}
