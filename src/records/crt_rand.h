#pragma once
// The runtime's pseudo-random generator, bit for bit the Windows C runtime's:
// state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF.
// Replays depend on it. The state is kept per thread and starts at 1.
#include <cstdint>

namespace crt {

constexpr int RAND_MAX_VALUE = 0x7FFF;

void srand(uint32_t seed);
int rand();
// This thread's state: what srand would set to go on from here.
uint32_t RandState();

// Tells whether this thread drew from the generator since the mark was made:
// each draw moves the state, and no run of fewer than 2^32 draws brings it
// back. A judgement that drew must not be remembered or skipped, since its
// repeat would draw again.
class cRandMark {
public:
    cRandMark() : m_nState(RandState()) {}
    bool Drew() const { return RandState() != m_nState; }

private:
    uint32_t m_nState;
};

}  // namespace crt
