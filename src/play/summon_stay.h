#pragma once
// Whether a summoned character stays, decided from its record and the body
// it would land with before anything of it is made: its body must lie in the
// grid, and it must not stand inside a block (a corner in a cell that hits
// its side, or a block character over it). One that does not stay is never
// copied or set up, and takes no id.
#include <cstdint>

class cCharaData;

class cCharaSummonStay {
public:
    // Characters of `record` summoned facing `facing` on side `side` (0 is
    // made 1, as a character's set-up makes it).
    cCharaSummonStay(const cCharaData& record, int32_t facing, int32_t side);
    // Whether the n-th character summoned at (x, y) stays, numbered `id`.
    bool Stays(double x, double y, int32_t n, int32_t id) const;

private:
    const cCharaData& m_Record;
    int32_t m_nFacing;
    int32_t m_nSide;
    bool m_bPassesBlocks;                 // no block stops it
    int32_t m_nLeft, m_nTop, m_nW, m_nH;  // the body box scaled
    double m_dFirstX, m_dFirstY;          // the placement offset of the first
};
