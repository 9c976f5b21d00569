#include "play/hit_reach.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A character over more cells than this is asked of every attack.
constexpr int kMaxCellsWide = 16;
// The cells of a grid at most.
constexpr std::size_t kMaxCells = std::size_t{1} << 16;

bool AnyNaN(const double r[4]) { return std::isnan(r[0]) || std::isnan(r[1]) || std::isnan(r[2]) || std::isnan(r[3]); }

bool AllFinite(const double r[4]) {
    return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]) && std::isfinite(r[3]);
}

}  // namespace

bool cCharaReach::MayMeet(const cHitBucket& b, int side, const cAttack& atk) {
    if (!PassesByBox(m_bShortcuts)) return true;
    const double* box = Made(b, side);
    return atk.Overlaps(box[0], box[1], box[2], box[3]);
}

bool cCharaReach::UnionOf(const cHitBucket* const* buckets, unsigned sides, double out[4]) {
    if (!PassesByBox(m_bShortcuts)) return false;
    out[0] = out[1] = kInf;
    out[2] = out[3] = -kInf;
    for (; sides != 0; sides &= sides - 1) {
        const int side = std::countr_zero(sides);
        const double* box = Made(*buckets[side], side);
        for (int k = 0; k < 2; ++k) {
            if (box[k] < out[k]) out[k] = box[k];
            if (box[k + 2] > out[k + 2]) out[k + 2] = box[k + 2];
        }
    }
    return true;
}

bool cCharaReach::Reach(const cHitBucket& b, int side, const cAttack& atk, std::vector<uint32_t>& out) {
    if (!FindsThroughGrid(b.Slots(), m_bShortcuts)) return false;
    Made(b, side);
    const GRID& g = m_Side[side].grid;
    if (g.nCols == 0) return false;
    out.clear();
    // An attack with a coordinate that is no number meets nothing.
    const double* r = atk.dRect;
    if (AnyNaN(r)) return true;
    // Only the order of two coordinates decides a meeting, so each span is
    // taken from the lower to the higher.
    const double l = std::min(r[0], r[2]), t = std::min(r[1], r[3]);
    const double rt = std::max(r[0], r[2]), bt = std::max(r[1], r[3]);
    const bool bInGrid = l <= g.dRight && g.dLeft <= rt && t <= g.dBottom && g.dTop <= bt;
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    if (bInGrid) {
        CellSpan(l, rt, g.dHalfLeft, g.dCellW, g.nCols, c0, c1);
        CellSpan(t, bt, g.dHalfTop, g.dCellH, g.nRows, r0, r1);
    }
    // The cells of a row lie together in vPlace. Past a quarter of the
    // places, gathering and sorting cost more than a walk of the side.
    const auto rowAt = [&](int y, int x) { return g.vStart[std::size_t(y) * std::size_t(g.nCols) + std::size_t(x)]; };
    std::size_t nGathered = g.vWide.size() + g.vMoved.size();
    for (int y = r0; y <= r1; ++y) nGathered += rowAt(y, c1 + 1) - rowAt(y, c0);
    if (nGathered * 4 > b.Slots()) return false;
    for (int y = r0; y <= r1; ++y) out.insert(out.end(), g.vPlace.begin() + rowAt(y, c0), g.vPlace.begin() + rowAt(y, c1 + 1));
    out.insert(out.end(), g.vWide.begin(), g.vWide.end());
    out.insert(out.end(), g.vMoved.begin(), g.vMoved.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

void cCharaReach::CellSpan(double lo, double hi, double halfOrigin, double cell, int count, int& first, int& last) {
    // Halves keep the difference in numbers; rounding keeps the order, so a
    // rectangle and an attack that meet share a cell.
    const auto at = [&](double v) {
        const double k = (v * 0.5 - halfOrigin) / cell;
        if (!(k > 0)) return 0;
        if (k >= count - 1) return count - 1;
        return static_cast<int>(k);
    };
    first = at(lo);
    last = at(hi);
}

const double* cCharaReach::Made(const cHitBucket& b, int side) {
    SIDE& s = m_Side[side];
    if (!(m_nMade & (1u << side))) {
        m_nMade |= 1u << side;
        LookOver(b, s);
    }
    return s.dBox;
}

void cCharaReach::LookOver(const cHitBucket& b, SIDE& s) {
    const std::size_t n = b.Slots();
    // A bucket closed up or cleared keeps no place: every place is new.
    if (n < s.vKept.size()) {
        s.vKept.clear();
        s.bGrid = false;
    }
    // A rectangle with a coordinate that is no number meets nothing and
    // widens no box.
    double* box = s.dBox;
    box[0] = box[1] = kInf;
    box[2] = box[3] = -kInf;
    s.vKept.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const HITENTRY& e = b.At(i);
        KEPT now;
        now.lpObj = e.lpObj;
        if (IsHitChara(e) && CanTakeAttack(*static_cast<const cChara*>(e.lpObj))) {
            now.bTaker = true;
            CharaRect(*static_cast<const cChara*>(e.lpObj), e.nKind, true, now.r);
            for (int k = 0; k < 2; ++k) {
                if (now.r[k] < box[k]) box[k] = now.r[k];
                if (now.r[k + 2] > box[k + 2]) box[k + 2] = now.r[k + 2];
            }
        }
        KEPT& was = s.vKept[i];
        if (was.lpObj == now.lpObj && was.bTaker == now.bTaker &&
            (!now.bTaker || std::memcmp(was.r, now.r, sizeof now.r) == 0))
            continue;
        now.bMoved = was.bMoved;
        if (s.bGrid && now.bTaker && !now.bMoved) {
            now.bMoved = true;
            s.grid.vMoved.push_back(static_cast<uint32_t>(i));
        }
        was = now;
    }
    if (!FindsThroughGrid(n, m_bShortcuts)) {
        s.bGrid = false;
        return;
    }
    // Made again once the changed places cost every attack more than an
    // eighth of a walk.
    if (!s.bGrid || s.grid.vMoved.size() > std::max(kMaxWalked, n / 8)) MakeGrid(s);
}

void cCharaReach::MakeGrid(SIDE& s) {
    GRID& g = s.grid;
    s.bGrid = true;
    g.nCols = g.nRows = 0;
    g.vStart.clear();
    g.vPlace.clear();
    g.vWide.clear();
    g.vMoved.clear();
    for (KEPT& k : s.vKept) k.bMoved = false;
    // The bounds of the rectangles in numbers, each taken lower to higher.
    double bounds[4] = {kInf, kInf, -kInf, -kInf};
    std::size_t nFinite = 0;
    for (std::size_t i = 0; i < s.vKept.size(); ++i) {
        const KEPT& k = s.vKept[i];
        if (!k.bTaker || AnyNaN(k.r)) continue;
        if (!AllFinite(k.r)) {
            g.vWide.push_back(static_cast<uint32_t>(i));
            continue;
        }
        ++nFinite;
        bounds[0] = std::min({bounds[0], k.r[0], k.r[2]});
        bounds[1] = std::min({bounds[1], k.r[1], k.r[3]});
        bounds[2] = std::max({bounds[2], k.r[0], k.r[2]});
        bounds[3] = std::max({bounds[3], k.r[1], k.r[3]});
    }
    if (nFinite == 0) return;
    g.dLeft = bounds[0], g.dTop = bounds[1], g.dRight = bounds[2], g.dBottom = bounds[3];
    g.dHalfLeft = g.dLeft * 0.5, g.dHalfTop = g.dTop * 0.5;
    // About a cell a character, shaped as the bounds are (in halves: finite).
    const std::size_t target = std::min(nFinite, kMaxCells);
    const double w = g.dRight * 0.5 - g.dHalfLeft, h = g.dBottom * 0.5 - g.dHalfTop;
    const auto count = [target](double v) {
        if (!(v >= 1)) return 1;
        if (v >= double(target)) return static_cast<int>(target);
        return static_cast<int>(std::round(v));
    };
    if (!(w > 0) && !(h > 0)) {
        g.nCols = g.nRows = 1;
    } else if (!(h > 0)) {
        g.nCols = count(double(target)), g.nRows = 1;
    } else if (!(w > 0)) {
        g.nCols = 1, g.nRows = count(double(target));
    } else {
        g.nCols = count(std::sqrt(double(target) * (w / h)));
        g.nRows = count(double(target) / g.nCols);
    }
    g.dCellW = w > 0 ? w / g.nCols : 1;
    g.dCellH = h > 0 ? h / g.nRows : 1;
    // Each character's cells, then the cells' lists in place order.
    const std::size_t cells = std::size_t(g.nCols) * std::size_t(g.nRows);
    g.vStart.assign(cells + 1, 0);
    m_vSeen.clear();
    for (std::size_t i = 0; i < s.vKept.size(); ++i) {
        const double* r = s.vKept[i].r;
        if (!s.vKept[i].bTaker || AnyNaN(r) || !AllFinite(r)) continue;
        int c0, c1, r0, r1;
        CellSpan(std::min(r[0], r[2]), std::max(r[0], r[2]), g.dHalfLeft, g.dCellW, g.nCols, c0, c1);
        CellSpan(std::min(r[1], r[3]), std::max(r[1], r[3]), g.dHalfTop, g.dCellH, g.nRows, r0, r1);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsWide) {
            g.vWide.push_back(static_cast<uint32_t>(i));
            continue;
        }
        m_vSeen.insert(m_vSeen.end(), {uint32_t(i), uint32_t(c0), uint32_t(c1), uint32_t(r0), uint32_t(r1)});
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) ++g.vStart[std::size_t(y) * std::size_t(g.nCols) + std::size_t(x) + 1];
    }
    std::sort(g.vWide.begin(), g.vWide.end());
    // A side of characters mostly over many cells is walked whole.
    if (g.vWide.size() * 2 > nFinite) {
        g.nCols = g.nRows = 0;
        return;
    }
    for (std::size_t i = 1; i <= cells; ++i) g.vStart[i] += g.vStart[i - 1];
    g.vPlace.resize(g.vStart[cells]);
    std::vector<uint32_t> fill(g.vStart.begin(), g.vStart.end() - 1);
    for (std::size_t i = 0; i < m_vSeen.size(); i += 5)
        for (uint32_t y = m_vSeen[i + 3]; y <= m_vSeen[i + 4]; ++y)
            for (uint32_t x = m_vSeen[i + 1]; x <= m_vSeen[i + 2]; ++x)
                g.vPlace[fill[std::size_t(y) * std::size_t(g.nCols) + x]++] = m_vSeen[i];
}
