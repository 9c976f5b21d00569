#include "play/hit_reach.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

// The characters of a side that can take an attack, each with its
// rectangle (against attacks), in place order: f(place, rect).
template <class F>
void EachTaker(const cHitBucket& b, F f) {
    for (std::size_t i = 0; i < b.Slots(); ++i) {
        const HITENTRY& e = b.At(i);
        if (!IsHitChara(e) || !CanTakeAttack(*static_cast<const cChara*>(e.lpObj))) continue;
        double r[4];
        CharaRect(*static_cast<const cChara*>(e.lpObj), e.nKind, true, r);
        f(static_cast<uint32_t>(i), r);
    }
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
    const GRID& g = m_Grid[side];
    if (g.nCols == 0) return false;
    out.clear();
    // An attack with a coordinate that is no number meets nothing.
    const double* r = atk.dRect;
    if (AnyNaN(r)) return true;
    // Only the order of two coordinates decides a meeting, so each span is
    // taken from the lower to the higher.
    const double l = std::min(r[0], r[2]), t = std::min(r[1], r[3]);
    const double rt = std::max(r[0], r[2]), bt = std::max(r[1], r[3]);
    if (l <= g.dRight && g.dLeft <= rt && t <= g.dBottom && g.dTop <= bt) {
        int c0, c1, r0, r1;
        CellSpan(l, rt, g.dLeft, g.dCellW, g.nCols, c0, c1);
        CellSpan(t, bt, g.dTop, g.dCellH, g.nRows, r0, r1);
        // Over more cells than the grid has characters, a walk costs less.
        if (std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 1) > g.vPlace.size() + 1) return false;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) {
                const std::size_t cell = std::size_t(y) * std::size_t(g.nCols) + std::size_t(x);
                out.insert(out.end(), g.vPlace.begin() + g.vStart[cell], g.vPlace.begin() + g.vStart[cell + 1]);
            }
    }
    out.insert(out.end(), g.vWide.begin(), g.vWide.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

void cCharaReach::CellSpan(double lo, double hi, double origin, double cell, int count, int& first, int& last) {
    const auto at = [&](double v) {
        const double k = (v - origin) / cell;
        if (!(k > 0)) return 0;
        if (k >= count - 1) return count - 1;
        return static_cast<int>(k);
    };
    first = at(lo);
    last = at(hi);
}

const double* cCharaReach::Made(const cHitBucket& b, int side) {
    double* box = m_dBox[side];
    if (m_nMade & (1u << side)) return box;
    m_nMade |= 1u << side;
    // A rectangle with a coordinate that is no number meets nothing and
    // widens no box.
    box[0] = box[1] = kInf;
    box[2] = box[3] = -kInf;
    EachTaker(b, [box](uint32_t, const double r[4]) {
        for (int k = 0; k < 2; ++k) {
            if (r[k] < box[k]) box[k] = r[k];
            if (r[k + 2] > box[k + 2]) box[k + 2] = r[k + 2];
        }
    });
    if (FindsThroughGrid(b.Slots(), m_bShortcuts)) MakeGrid(b, m_Grid[side]);
    return box;
}

void cCharaReach::MakeGrid(const cHitBucket& b, GRID& g) {
    g.nCols = g.nRows = 0;
    g.vStart.clear();
    g.vPlace.clear();
    g.vWide.clear();
    // The bounds of the rectangles in numbers, each taken lower to higher.
    double bounds[4] = {kInf, kInf, -kInf, -kInf};
    std::size_t nFinite = 0;
    EachTaker(b, [&](uint32_t place, const double r[4]) {
        if (AnyNaN(r)) return;
        if (!AllFinite(r)) {
            g.vWide.push_back(place);
            return;
        }
        ++nFinite;
        bounds[0] = std::min({bounds[0], r[0], r[2]});
        bounds[1] = std::min({bounds[1], r[1], r[3]});
        bounds[2] = std::max({bounds[2], r[0], r[2]});
        bounds[3] = std::max({bounds[3], r[1], r[3]});
    });
    if (nFinite == 0) return;
    g.dLeft = bounds[0], g.dTop = bounds[1], g.dRight = bounds[2], g.dBottom = bounds[3];
    // About a cell a character, shaped as the bounds are.
    const std::size_t target = std::min(nFinite, kMaxCells);
    const double w = g.dRight - g.dLeft, h = g.dBottom - g.dTop;
    const auto count = [target](double v) {
        return static_cast<int>(std::clamp<double>(std::round(v), 1, static_cast<double>(target)));
    };
    if (!(w > 0) && !(h > 0)) {
        g.nCols = g.nRows = 1;
    } else if (!(h > 0) || !std::isfinite(w / h)) {
        g.nCols = count(double(target)), g.nRows = 1;
    } else if (!(w > 0)) {
        g.nCols = 1, g.nRows = count(double(target));
    } else {
        g.nCols = count(std::sqrt(double(target) * w / h));
        g.nRows = count(double(target) / g.nCols);
    }
    g.dCellW = w > 0 ? w / g.nCols : 1;
    g.dCellH = h > 0 ? h / g.nRows : 1;
    // Each character's cells, then the cells' lists in place order.
    const std::size_t cells = std::size_t(g.nCols) * std::size_t(g.nRows);
    g.vStart.assign(cells + 1, 0);
    m_vSeen.clear();
    EachTaker(b, [&](uint32_t place, const double r[4]) {
        if (AnyNaN(r) || !AllFinite(r)) return;
        int c0, c1, r0, r1;
        CellSpan(std::min(r[0], r[2]), std::max(r[0], r[2]), g.dLeft, g.dCellW, g.nCols, c0, c1);
        CellSpan(std::min(r[1], r[3]), std::max(r[1], r[3]), g.dTop, g.dCellH, g.nRows, r0, r1);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsWide) {
            g.vWide.push_back(place);
            return;
        }
        m_vSeen.insert(m_vSeen.end(), {place, uint32_t(c0), uint32_t(c1), uint32_t(r0), uint32_t(r1)});
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) ++g.vStart[std::size_t(y) * std::size_t(g.nCols) + std::size_t(x) + 1];
    });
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
