#pragma once
// For hit detection's walk of attacks against characters: which characters of
// a side an attack may meet. Per side, the box around the rectangles (against
// attacks) of the characters that can take an attack, and for a side of many
// characters a grid of those rectangles, both made when first asked. After
// a hit (whose code may move, kill or add characters) each side is looked
// over again: its box taken anew, and the places that changed asked of every
// attack until there are enough of them to make the grid again. An attack
// that misses a side's box misses each of its characters; one that meets the
// box meets only characters the grid names for the cells it covers and those
// that changed. With the shortcuts off every side is walked whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/attack.h"
#include "actors/stage_chara.h"
#include "world/hit_bucket.h"
#include "world/play_shortcuts.h"

inline bool IsHitChara(const HITENTRY& e) { return e.nKind == HITKIND_CHARA || e.nKind == HITKIND_STAGECHARA; }

inline bool IsActiveChara(const cChara& c) { return c.nKind == 0 || c.bActive; }

// A character that attacks are judged against. Attacks pass through a
// character whose invincibility is 2 as if it were not there (one of 1 is
// hit, and keeps its HP).
inline bool CanTakeAttack(const cChara& c) {
    return IsActiveChara(c) && !c.dying && c.nKind != 2 && c.data.byInvincible != 2;
}

// The character's rectangle against attacks (bVsShot) or against characters.
inline void CharaRect(const cChara& c, uint64_t kind, bool bVsShot, double r[4]) {
    if (kind == HITKIND_STAGECHARA) {
        const auto& s = static_cast<const cStageChara&>(c);
        const double* src = bVsShot ? s.dRectB : s.dRectA;
        for (int i = 0; i < 4; ++i) r[i] = src[i];
        return;
    }
    r[0] = c.dBoxLeft;
    r[1] = c.dBoxTop;
    r[2] = c.dBoxRight;
    r[3] = c.dBoxBottom;
}

class cCharaReach {
public:
    // Sides of at most this many places are walked whole past their box.
    static constexpr std::size_t kMaxWalked = 16;

    // bShortcuts false: no box and no grid, every side walked whole.
    explicit cCharaReach(bool bShortcuts) : m_bShortcuts(bShortcuts) {}

    // False when atk meets no character of `side` that can take it.
    bool MayMeet(const cHitBucket& b, int side, const cAttack& atk);
    // The box around the boxes of `sides` (a bit each) into out: an attack
    // that misses it misses each of them. False when there is none to ask.
    bool UnionOf(const cHitBucket* const* buckets, unsigned sides, double out[4]);
    // The places of `side` whose characters atk may meet, in place order,
    // into out; false when the side is to be walked whole.
    bool Reach(const cHitBucket& b, int side, const cAttack& atk, std::vector<uint32_t>& out);
    // The characters may have changed (a hit ran code): each side is looked
    // over again when next asked, its grid taking only the places that changed.
    void Forget() { m_nMade = 0; }

private:
    // A place as the side's box and grid last took it.
    struct KEPT {
        const cGameObject* lpObj = nullptr;
        double r[4] = {};     // its rectangle against attacks, when bTaker
        bool bTaker = false;  // a character that can take an attack
        bool bMoved = false;  // in vMoved
    };
    struct GRID {
        double dLeft = 0, dTop = 0, dRight = 0, dBottom = 0;  // the bounds of the rectangles in numbers
        // Cells are counted in halves of coordinates, whose differences
        // never overflow.
        double dHalfLeft = 0, dHalfTop = 0, dCellW = 1, dCellH = 1;
        int nCols = 0, nRows = 0;  // 0: no grid, the side is walked whole
        std::vector<uint32_t> vStart;  // per cell, its first place in vPlace (one more at the end)
        std::vector<uint32_t> vPlace;  // the places of each cell's characters, in order
        std::vector<uint32_t> vWide;   // places of characters over many cells or beyond numbers
        std::vector<uint32_t> vMoved;  // places changed since the grid was made, in order
    };
    struct SIDE {
        double dBox[4];
        std::vector<KEPT> vKept;  // per place
        bool bGrid = false;       // grid made from vKept, vMoved following the changes
        GRID grid;
    };
    // The cells of the grid covering [lo, hi] along one axis.
    static void CellSpan(double lo, double hi, double halfOrigin, double cell, int count, int& first, int& last);
    // The box (and the grid) of `side`, brought up to date when first asked.
    const double* Made(const cHitBucket& b, int side);
    void LookOver(const cHitBucket& b, SIDE& s);
    void MakeGrid(SIDE& s);

    bool m_bShortcuts;
    unsigned m_nMade = 0;  // a bit a side looked over since the last hit
    SIDE m_Side[HIT_SIDE_NUM];
    std::vector<uint32_t> m_vSeen;  // characters met while a grid is made (place, first cell, last cell)
};

// Whether a side is passed by the box around its characters, and the
// characters of a side found through its grid: each only with the shortcuts on
// (counted as a use of bHitBoundingBoxes).
inline bool PassesByBox(bool bShortcuts) {
    if (bShortcuts) TookShortcut<&PLAYSHORTCUTS::bHitBoundingBoxes>();
    return bShortcuts;
}
inline bool FindsThroughGrid(std::size_t slots, bool bShortcuts) {
    if (!bShortcuts || slots <= cCharaReach::kMaxWalked) return false;
    TookShortcut<&PLAYSHORTCUTS::bHitBoundingBoxes>();
    return true;
}
