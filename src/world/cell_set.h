#pragma once
// A set of block grid cells kept as one stamp per cell: asking whether a
// cell is in the set reads one stamp, and emptying the set moves the stamp
// value on instead of clearing the stamps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class cCellSet {
public:
    bool Contains(int32_t cell) const {
        return cell >= 0 && static_cast<std::size_t>(cell) < m_vStamp.size() && m_vStamp[cell] == m_nStamp;
    }
    // Adds cell (>= 0).
    void Add(int32_t cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (at >= m_vStamp.size()) m_vStamp.resize(std::max(at + 1, m_vStamp.size() * 2), 0);
        m_vStamp[at] = m_nStamp;
    }
    void clear() {
        if (++m_nStamp != 0) return;
        // The stamp value came round: stamps of long ago could match it.
        std::fill(m_vStamp.begin(), m_vStamp.end(), 0);
        m_nStamp = 1;
    }

private:
    std::vector<uint32_t> m_vStamp;  // m_nStamp: in the set
    uint32_t m_nStamp = 1;
};
