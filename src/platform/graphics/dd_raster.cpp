/*
 * Software rasterizer for the blits. ClipAxes turns a destination and a source rectangle into one
 * clipped AXIS per direction, and RasterizeAxes walks the destination rows with them. Scaled or
 * mirrored rows are first gathered into a row buffer, then one pixel kernel runs per row;
 * PickKernel chooses it from the raster kind, the flags and the draw states. Index8 surfaces only
 * copy or key. 32-bit surfaces copy, key, copy texels with alpha, blend by texel alpha, or shade
 * through DDShadePixel, and on AVX2 processors an unscaled keyed or blended rectangle runs as one
 * rectangle kernel. Blits and fills flush the sprite list before drawing, so sprites held back are
 * drawn first.
 */
#include "platform/graphics/dd_raster.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/dd_blit.h"
#include "platform/graphics/dd_internal.h"
#include "platform/graphics/dd_sprite_list.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QV_AVX2_KERNELS 1
#endif

namespace dd {

namespace {

// Division rounding toward minus infinity, for the positive divisors every caller here passes: -3
// / 2 truncates to -1, the remainder is nonzero and a is negative, so the result is -2.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

// Source position of destination position i. The quad samples at pixel centres (as a
// rasterizer with the half-pixel offset does); the pixel copies step by whole pixels.
int64_t MapIndex(int64_t i, int64_t w, int64_t sx, int64_t sw, bool centre) {
    // Centre sampling: w = 4, sw = 2, sx = 0 gives floor(1/8, 3/8, 5/8, 7/8 * 2) = 0, 0, 1, 1.
    // With negative sw, sx is the exclusive right edge: sw = -2, w = 2, sx = 5 gives 4, 3.
    if (centre) return sx + FloorDiv((2 * i + 1) * sw, 2 * w);
    if (sw > 0) return sx + FloorDiv(i * sw, w);
    // Mirrored pixel copy: i = 0 reads sx - 1, and each step moves left by |sw| / w.
    return sx - 1 - FloorDiv(i * -sw, w);
}

// Fills a with the destination start d0, the count n and either a constant source step (s0 + step
// * k) or, with step 0, a table of absolute source indices. Returns false when no destination
// index lies inside both limits. Both paths assume the mapping is monotonic, so the valid indices
// form one unbroken range.
bool BuildAxis(int64_t x, int64_t w, int64_t sx, int64_t sw, int64_t dLim, int64_t sLim, bool centre, AXIS* a) {
    if (w < 1 || sw == 0 || dLim < 1 || sLim < 1) return false;
    // Clip to the destination first: x = -3, w = 10, dLim = 5 keeps i from 3 to 5.
    int64_t i0 = std::max<int64_t>(0, -x), i1 = std::min<int64_t>(w, dLim - x);
    if (i1 <= i0) return false;
    if (sw % w == 0) {
        // A whole-number scale r: MapIndex comes to base + r * i, and the source's
        // edges cut the range in one step each.
        const int64_t r = sw / w;
        // The closed form of MapIndex at scale r. Centre gives sx + r*i + floor(r/2); a forward
        // copy gives sx + r*i; a mirrored copy gives sx - 1 + r*i.
        const int64_t base = sx + (centre ? FloorDiv(r, 2) : (r > 0 ? 0 : -1));
        // The source limit 0 <= base + r*i <= sLim - 1 becomes lo <= |r|*i <= hi. Example: r = 2,
        // sx = -3, no centre: base = -3, lo = 3, so i0 = ceil(3/2) = 2 and s0 = 1.
        const int64_t lo = r > 0 ? -base : base - (sLim - 1), hi = r > 0 ? sLim - 1 - base : base;
        const int64_t m = r > 0 ? r : -r;
        i0 = std::max(i0, -FloorDiv(-lo, m));  // first i with |r| * i >= lo
        i1 = std::min(i1, FloorDiv(hi, m) + 1);
        if (i1 <= i0) return false;
        a->d0 = static_cast<int>(x + i0);
        a->n = static_cast<int>(i1 - i0);
        a->step = static_cast<int>(r);
        a->s0 = static_cast<int>(base + r * i0);
        return true;
    }
    // A fractional scale has no closed form, so indices are tested one by one from each end.
    auto inside = [&](int64_t i) {
        const int64_t s = MapIndex(i, w, sx, sw, centre);
        return s >= 0 && s < sLim;
    };
    while (i0 < i1 && !inside(i0)) ++i0;
    while (i1 > i0 && !inside(i1 - 1)) --i1;
    if (i1 <= i0) return false;
    a->d0 = static_cast<int>(x + i0);
    a->n = static_cast<int>(i1 - i0);
    a->step = 0;
    // Up to AXIS::kInline entries live inside the AXIS; longer tables go to its vector.
    int* t = a->small;
    if (a->n > AXIS::kInline) {
        a->big.resize(static_cast<size_t>(a->n));
        t = a->big.data();
    }
    for (int64_t k = 0; k < a->n; ++k) t[k] = static_cast<int>(MapIndex(i0 + k, w, sx, sw, centre));
    return true;
}

// Rounds v / 255 to nearest: 255 * 128 = 32640 gives 32767 / 255 = 128.
inline uint32_t Div255(uint32_t v) { return (v + 127) / 255; }

// Source-over blend by alpha a, applied to the alpha channel too. Example: a = 128 over an opaque
// destination gives alpha Div255(16384 + 32385) = 191, and a red channel of 255 over 0 gives 128.
inline uint32_t Blend(uint32_t c, uint32_t d, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t r = Div255(((c >> 16) & 255) * a + ((d >> 16) & 255) * ia);
    const uint32_t g = Div255(((c >> 8) & 255) * a + ((d >> 8) & 255) * ia);
    const uint32_t b = Div255((c & 255) * a + (d & 255) * ia);
    const uint32_t al = Div255(a * a + (d >> 24) * ia);
    return (al << 24) | (r << 16) | (g << 8) | b;
}

// One texture-stage operation on one 0..255 channel. DISABLE returns current, which callers pass
// as the diffuse value. Every other op, MODULATE included, falls to the product: MODULATE2X of 200
// and 200 gives Div255(40000) * 2 = 314, clamped to 255.
inline uint32_t Op(uint32_t op, uint32_t a1, uint32_t a2, uint32_t current) {
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    switch (op) {
        case D3DTOP_DISABLE: return current;
        case D3DTOP_SELECTARG1: return a1;
        case D3DTOP_SELECTARG2: return a2;
        case D3DTOP_MODULATE2X: return clamp(static_cast<int>(Div255(a1 * a2) * 2));
        case D3DTOP_MODULATE4X: return clamp(static_cast<int>(Div255(a1 * a2) * 4));
        case D3DTOP_ADD: return clamp(static_cast<int>(a1 + a2));
        case D3DTOP_ADDSIGNED: return clamp(static_cast<int>(a1 + a2) - 128);
        case D3DTOP_ADDSIGNED2X: return clamp((static_cast<int>(a1 + a2) - 128) * 2);
        case D3DTOP_SUBTRACT: return clamp(static_cast<int>(a1) - static_cast<int>(a2));
        default: return Div255(a1 * a2);
    }
}

// ---- row kernels -------------------------------------------------------------

void Copy32(uint32_t* d, const uint32_t* s, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 4); }
// Copy32 and Copy8 are plain copies for the kernels with no key or alpha test.
void Copy8(uint8_t* d, const uint8_t* s, int n) { std::memcpy(d, s, static_cast<size_t>(n)); }

// Equals DDShadePixel when the colour result is the texel's colour and the alpha result is the
// diffuse alpha of 255 (the K_COPYOPAQUE case).
void CopyOpaque32(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

// DirectDraw colour key: pixels whose colour equals key are left out. Branch-free:
// the destination is read and written whole, which costs less than mispredicted jumps
// at the edges of sprites.
void Key32(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
    // The key is compared with the low 24 bits only; the caller masks the key the same way, so a
    // texel's alpha never affects the match.
    int i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF), k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        const __m128i e0 = _mm_cmpeq_epi32(_mm_and_si128(s0, mask), k);
        const __m128i e1 = _mm_cmpeq_epi32(_mm_and_si128(s1, mask), k);
        const __m128i d0 = _mm_loadu_si128(dp), d1 = _mm_loadu_si128(dp + 1);
        // Lanes equal to the key keep the destination; the others take the source.
        _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(e0, d0), _mm_andnot_si128(e0, s0)));
        _mm_storeu_si128(dp + 1, _mm_or_si128(_mm_and_si128(e1, d1), _mm_andnot_si128(e1, s1)));
    }
#endif
    for (; i < n; ++i)
        if ((s[i] & 0xFFFFFF) != key) d[i] = s[i];
}

// Index8 keying compares whole bytes: a group of sixteen key bytes is skipped, a group with none
// is stored straight, and a mixed group is merged with the destination.
void Key8(uint8_t* d, const uint8_t* s, int n, uint8_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi8(static_cast<char>(key));
    for (; i + 16 <= n; i += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i eq = _mm_cmpeq_epi8(sv, k);
        const int m = _mm_movemask_epi8(eq);
        if (m == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        if (m == 0) {
            _mm_storeu_si128(dp, sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(dp);
        _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(eq, dv), _mm_andnot_si128(eq, sv)));
    }
#endif
    for (; i < n; ++i)
        if (s[i] != key) d[i] = s[i];
}

// Pixel copy of the Direct3D rules with flags 1: only pixels with alpha.
void AlphaNonZero32(uint32_t* d, const uint32_t* s, int n) {
    // No blending here: any nonzero alpha copies the whole texel, alpha included.
    for (int i = 0; i < n; ++i)
        if (s[i] >> 24) d[i] = s[i];
}

// Alpha blending by the texel's own alpha (the untinted quad). Groups whose texels are
// all opaque or clear (keyed pictures) are a branch-free select; the rest blend.
void Blend32(uint32_t* d, const uint32_t* s, int n) {
    // The select and scalar paths agree: alpha 255 copies the texel (Blend by 255 gives the same),
    // alpha 0 keeps the destination.
    int i = 0;
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
        const __m128i a0 = _mm_and_si128(s0, full), a1 = _mm_and_si128(s1, full);
        const __m128i c0 = _mm_cmpeq_epi32(a0, zero), c1 = _mm_cmpeq_epi32(a1, zero);
        const __m128i ok = _mm_and_si128(_mm_or_si128(c0, _mm_cmpeq_epi32(a0, full)),
                                         _mm_or_si128(c1, _mm_cmpeq_epi32(a1, full)));
        // All sixteen bytes set means each of the eight texels is fully opaque or fully clear.
        if (_mm_movemask_epi8(ok) == 0xFFFF) {
            __m128i* dp = reinterpret_cast<__m128i*>(d + i);
            const __m128i d0 = _mm_loadu_si128(dp), d1 = _mm_loadu_si128(dp + 1);
            _mm_storeu_si128(dp, _mm_or_si128(_mm_and_si128(c0, d0), _mm_andnot_si128(c0, s0)));
            _mm_storeu_si128(dp + 1, _mm_or_si128(_mm_and_si128(c1, d1), _mm_andnot_si128(c1, s1)));
            continue;
        }
        for (int k = i; k < i + 8; ++k) {
            const uint32_t al = s[k] >> 24;
            if (al == 255) d[k] = s[k];
            else if (al) d[k] = Blend(s[k], d[k], al);
        }
    }
#endif
    for (; i < n; ++i) {
        const uint32_t al = s[i] >> 24;
        if (al == 255) d[i] = s[i];
        else if (al) d[i] = Blend(s[i], d[i], al);
    }
}

#if defined(QV_AVX2_KERNELS)
// The keyed kernels again, sixteen pixels a step on processors with AVX2 (chosen once
// at run time): the same results, each group merged with the destination without a
// branch.
__attribute__((target("avx2"))) void Key32Avx2(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
    // _mm256_blendv_epi8 takes its second operand where the mask is set, so lanes matching the key
    // keep the destination. The remainder of fewer than sixteen pixels goes to Key32.
    int i = 0;
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF), k = _mm256_set1_epi32(static_cast<int>(key));
    for (; i + 16 <= n; i += 16) {
        const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i e0 = _mm256_cmpeq_epi32(_mm256_and_si256(s0, mask), k);
        const __m256i e1 = _mm256_cmpeq_epi32(_mm256_and_si256(s1, mask), k);
        _mm256_storeu_si256(dp, _mm256_blendv_epi8(s0, _mm256_loadu_si256(dp), e0));
        _mm256_storeu_si256(dp + 1, _mm256_blendv_epi8(s1, _mm256_loadu_si256(dp + 1), e1));
    }
    Key32(d + i, s + i, n - i, key);
}

__attribute__((target("avx2"))) void Blend32Avx2(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm256_setzero_si256();
    for (; i + 16 <= n; i += 16) {
        const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        const __m256i a0 = _mm256_and_si256(s0, full), a1 = _mm256_and_si256(s1, full);
        const __m256i c0 = _mm256_cmpeq_epi32(a0, zero), c1 = _mm256_cmpeq_epi32(a1, zero);
        const __m256i ok = _mm256_and_si256(_mm256_or_si256(c0, _mm256_cmpeq_epi32(a0, full)),
                                            _mm256_or_si256(c1, _mm256_cmpeq_epi32(a1, full)));
        // Any texel with partial alpha sends the whole group of sixteen to the scalar blend.
        if (_mm256_movemask_epi8(ok) != -1) {
            Blend32(d + i, s + i, 16);
            continue;
        }
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(dp, _mm256_blendv_epi8(s0, _mm256_loadu_si256(dp), c0));
        _mm256_storeu_si256(dp + 1, _mm256_blendv_epi8(s1, _mm256_loadu_si256(dp + 1), c1));
    }
    Blend32(d + i, s + i, n - i);
}

// The DirectDraw colour key over a whole rectangle (rows `dp` and `sp` pixels apart):
// eight pixels a step, the row's last few through masked loads and stores.
__attribute__((target("avx2"))) void KeyRect32Avx2(uint32_t* d, ptrdiff_t dp, const uint32_t* s, ptrdiff_t sp, int w,
                                                   int h, uint32_t key) {
    // dp and sp are in pixels. For w = 13, full = 8 and the tail mask enables lanes 0 to 4. Masked
    // loads read zero and masked stores write nothing in the disabled lanes, so no memory past the
    // row's end is touched.
    const __m256i mask = _mm256_set1_epi32(0x00FFFFFF), k = _mm256_set1_epi32(static_cast<int>(key));
    const int full = w & ~7;
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(w & 7), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (int y = 0; y < h; ++y, d += dp, s += sp) {
        int i = 0;
        for (; i < full; i += 8) {
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            __m256i* dv = reinterpret_cast<__m256i*>(d + i);
            const __m256i e = _mm256_cmpeq_epi32(_mm256_and_si256(sv, mask), k);
            _mm256_storeu_si256(dv, _mm256_blendv_epi8(sv, _mm256_loadu_si256(dv), e));
        }
        if (i < w) {
            int* dv = reinterpret_cast<int*>(d + i);
            const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), tail);
            const __m256i e = _mm256_cmpeq_epi32(_mm256_and_si256(sv, mask), k);
            _mm256_maskstore_epi32(dv, tail, _mm256_blendv_epi8(sv, _mm256_maskload_epi32(dv, tail), e));
        }
    }
}

// Alpha blending by the texel's alpha over a whole rectangle, as KeyRect32Avx2 walks it:
// a group of opaque and clear texels only is a select, any other blends pixel by pixel.
__attribute__((target("avx2"))) void BlendRect32Avx2(uint32_t* d, ptrdiff_t dp, const uint32_t* s, ptrdiff_t sp,
                                                     int w, int h) {
    const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm256_setzero_si256();
    const int whole = w & ~7;
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(w & 7), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    // Lanes past the row's end count as plain, so only real texels can force the scalar path.
    const __m256i outside = _mm256_xor_si256(tail, _mm256_set1_epi32(-1));
    for (int y = 0; y < h; ++y, d += dp, s += sp) {
        int i = 0;
        for (; i < whole; i += 8) {
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i a = _mm256_and_si256(sv, full), c = _mm256_cmpeq_epi32(a, zero);
            if (_mm256_movemask_epi8(_mm256_or_si256(c, _mm256_cmpeq_epi32(a, full))) != -1) {
                Blend32(d + i, s + i, 8);
                continue;
            }
            __m256i* dv = reinterpret_cast<__m256i*>(d + i);
            _mm256_storeu_si256(dv, _mm256_blendv_epi8(sv, _mm256_loadu_si256(dv), c));
        }
        if (i < w) {
            int* dv = reinterpret_cast<int*>(d + i);
            const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), tail);
            const __m256i a = _mm256_and_si256(sv, full), c = _mm256_cmpeq_epi32(a, zero);
            const __m256i plain = _mm256_or_si256(outside, _mm256_or_si256(c, _mm256_cmpeq_epi32(a, full)));
            // With a partial-alpha texel in the tail, the last w - i pixels are blended by the
            // scalar loop.
            if (_mm256_movemask_epi8(plain) != -1) Blend32(d + i, s + i, w - i);
            else _mm256_maskstore_epi32(dv, tail, _mm256_blendv_epi8(sv, _mm256_maskload_epi32(dv, tail), c));
        }
    }
}

// Evaluated once during static initialisation; every dispatcher below reads it.
const bool bAvx2 = __builtin_cpu_supports("avx2");
#endif

void KeyRow32(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
#if defined(QV_AVX2_KERNELS)
    if (bAvx2) return Key32Avx2(d, s, n, key);
#endif
    Key32(d, s, n, key);
}

void BlendRow32(uint32_t* d, const uint32_t* s, int n) {
#if defined(QV_AVX2_KERNELS)
    if (bAvx2) return Blend32Avx2(d, s, n);
#endif
    Blend32(d, s, n);
}

// Runs the full per-pixel state rules; used only when PickKernel finds no shortcut.
void Shade32(uint32_t* d, const uint32_t* s, int n, const STATES& st) {
    for (int i = 0; i < n; ++i) d[i] = DDShadePixel(s[i], d[i], st.diffuse, st.colorOp, st.alphaOp);
}

// Source pixels of one row in destination order (mirrored or scaled).
template <class T>
void Gather(T* out, const T* row, const AXIS& ax) {
    // step -1 reads backward from s0 and any other nonzero step reads with that stride. A table
    // (step 0) holds absolute indices, so it indexes row, not p.
    const T* p = row + ax.s0;
    if (ax.step == -1) {
        for (int i = 0; i < ax.n; ++i) out[i] = p[-i];
    } else if (ax.step) {
        for (int i = 0; i < ax.n; ++i) out[i] = p[static_cast<ptrdiff_t>(ax.step) * i];
    } else {
        const int* t = ax.Table();
        for (int i = 0; i < ax.n; ++i) out[i] = row[t[i]];
    }
}

// A row buffer for gathered pixels: on the stack for the rows of small blits.
template <class T>
class cRowBuffer {
public:
    // Rows of up to 256 pixels use the member array; a count of 0, passed for unscaled rows,
    // allocates nothing.
    explicit cRowBuffer(int n) {
        if (n > kInline) big.resize(static_cast<size_t>(n));
    }
    T* Data() { return big.empty() ? small : big.data(); }

private:
    static constexpr int kInline = 256;
    T small[kInline];
    std::vector<T> big;
};

// The pixel kernels that RasterizeAxes runs per row.
enum KERNEL { K_COPY, K_COPYOPAQUE, K_KEY, K_ALPHANZ, K_BLEND, K_SHADE };

// The pixel kernel of a 32-bit blit.
KERNEL PickKernel(int flags, RASTER kind, const STATES& st) {
    // The DirectDraw rules key or copy; the software rules copy only texels with alpha, or copy.
    // Any other kind ignores flags and follows the states.
    if (kind == RASTER_DD) return flags == DDBLT_COLORKEY ? K_KEY : K_COPY;
    if (kind == RASTER_SOFT) return flags == DDBLT_COLORKEY ? K_ALPHANZ : K_COPY;
    // plainColour: the colour result is the texel's own colour, since MODULATE by a diffuse
    // channel of 255 gives Div255(t * 255) = t. texAlpha: the alpha result is the texel's alpha,
    // by the same reasoning.
    const bool plainColour =
        st.colorOp == D3DTOP_SELECTARG1 || (st.colorOp == D3DTOP_MODULATE && (st.diffuse & 0xFFFFFF) == 0xFFFFFF);
    const bool texAlpha = st.alphaOp == D3DTOP_SELECTARG1 || (st.alphaOp == D3DTOP_MODULATE && st.diffuse >> 24 == 255);
    // With both true, DDShadePixel reduces to Blend32's rule of copying at 255, keeping at 0 and
    // blending otherwise.
    if (plainColour && texAlpha) return K_BLEND;
    if (plainColour && st.alphaOp == D3DTOP_DISABLE && st.diffuse >> 24 == 255) return K_COPYOPAQUE;
    return K_SHADE;
}

// A quad is also held to the record's nWidth and nHeight when they are smaller than the pixel
// buffer; the other kinds use the buffer size alone.
void Limits(const DDSURFACEDATA* dst, const DDSURFACEDATA* src, RASTER kind, int* dw, int* dh, int* sw, int* sh) {
    const DDPIXELS& D = dst->Surface;
    const DDPIXELS& S = src->Surface;
    if (kind == RASTER_QUAD) {
        *dw = std::min(dst->nWidth, D.width);
        *dh = std::min(dst->nHeight, D.height);
        *sw = std::min(src->nWidth, S.width);
        *sh = std::min(src->nHeight, S.height);
    } else {
        *dw = D.width;
        *dh = D.height;
        *sw = S.width;
        *sh = S.height;
    }
}

}  // namespace

// Negative source sizes are allowed and mirror; a zero size or an empty destination draws nothing.
// Centre sampling applies only to quads.
bool ClipAxes(const DDSURFACEDATA* dst, int x, int y, int w, int h, const DDSURFACEDATA* src, int sx, int sy, int sw,
              int sh, RASTER kind, AXIS* ax, AXIS* ay) {
    if (!dst || !src || w < 1 || h < 1 || sw == 0 || sh == 0) return false;
    int dW, dH, sW, sH;
    Limits(dst, src, kind, &dW, &dH, &sW, &sH);
    const bool centre = kind == RASTER_QUAD;
    return BuildAxis(x, w, sx, sw, dW, sW, centre, ax) && BuildAxis(y, h, sy, sh, dH, sH, centre, ay);
}

// Sets exactly the destination pixels a quad with these rectangles would draw, since it clips
// through the same ClipAxes call. dst must not be null.
void ClearQuadArea(DDSURFACEDATA* dst, int x, int y, int w, int h, const DDSURFACEDATA* src, int sx, int sy, int sw,
                   int sh, uint32_t value) {
    AXIS ax, ay;
    if (!dst->HasSurface() || !ClipAxes(dst, x, y, w, h, src, sx, sy, sw, sh, RASTER_QUAD, &ax, &ay)) return;
    FillPixels(dst->Surface, ax.d0, ay.d0, ax.n, ay.n, value);
}

// Split from RasterizeAxes so callers holding clipped axes can draw them again without clipping
// twice.
void Rasterize(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
               int flags, RASTER kind, const STATES& st) {
    AXIS ax, ay;
    if (ClipAxes(dst, x, y, w, h, src, sx, sy, sw, sh, kind, &ax, &ay)) RasterizeAxes(dst, src, ax, ay, flags, kind, st);
}

void RasterizeAxes(DDSURFACEDATA* dst, DDSURFACEDATA* src, const AXIS& ax, const AXIS& ay, int flags, RASTER kind,
                   const STATES& st) {
    if (!dst || !src) return;
    // Drawn before this blit so that drawing order is kept.
    DDFlushSpriteList();  // sprites held back are drawn first
    DDPIXELS& D = dst->Surface;
    const DDPIXELS* S = &src->Surface;
    // Mismatched formats or empty surfaces draw nothing.
    if (D.Empty() || S->Empty() || D.format != S->format) return;
    DDPIXELS snapshot;
    if (&D == S) {  // a blit within one surface reads the picture as it was before
        snapshot = *S;
        S = &snapshot;
    }
    const int n = ax.n;
    if (D.format == DDFMT_INDEX8) {
        cRowBuffer<uint8_t> tmp(ax.step == 1 ? 0 : n);
        // An index8 source keys only with flags 1 and a colour key of its own; otherwise it is
        // copied whole.
        const bool key = flags == DDBLT_COLORKEY && S->bColorKey;
        for (int k = 0; k < ay.n; ++k) {
            uint8_t* dr = D.Row(ay.d0 + k) + ax.d0;
            // ay.Src(k) is the source row for destination row k, whatever the vertical scale.
            const uint8_t* sr = S->Row(ay.Src(k));
            const uint8_t* sp = sr + ax.s0;
            // Unscaled rows are read in place; scaled or mirrored rows are first gathered into
            // tmp.
            if (ax.step != 1) {
                Gather(tmp.Data(), sr, ax);
                sp = tmp.Data();
            }
            if (key) Key8(dr, sp, n, static_cast<uint8_t>(S->dwColorKey));
            else Copy8(dr, sp, n);
        }
        return;
    }
    const KERNEL kernel = PickKernel(flags, kind, st);
    // Masked to 24 bits to match the kernels' comparison.
    const uint32_t key = S->dwColorKey & 0xFFFFFF;
#if defined(QV_AVX2_KERNELS)
    // A rectangle copied row after row of the source: one kernel over it all.
    if ((kernel == K_KEY || kernel == K_BLEND) && bAvx2 && ax.step == 1 && ay.step == 1) {
        uint32_t* d = D.Row32(ay.d0) + ax.d0;
        const uint32_t* s = S->Row32(ay.s0) + ax.s0;
        // pitch / 4 gives the row distance in 32-bit pixels.
        if (kernel == K_KEY) KeyRect32Avx2(d, D.pitch / 4, s, S->pitch / 4, n, ay.n, key);
        else BlendRect32Avx2(d, D.pitch / 4, s, S->pitch / 4, n, ay.n);
        return;
    }
#endif
    cRowBuffer<uint32_t> tmp(ax.step == 1 ? 0 : n);
    for (int k = 0; k < ay.n; ++k) {
        uint32_t* dr = D.Row32(ay.d0 + k) + ax.d0;
        const uint32_t* sr = S->Row32(ay.Src(k));
        const uint32_t* sp = sr + ax.s0;
        if (ax.step != 1) {
            Gather(tmp.Data(), sr, ax);
            sp = tmp.Data();
        }
        switch (kernel) {
            case K_COPY: Copy32(dr, sp, n); break;
            case K_COPYOPAQUE: CopyOpaque32(dr, sp, n); break;
            case K_KEY: KeyRow32(dr, sp, n, key); break;
            case K_ALPHANZ: AlphaNonZero32(dr, sp, n); break;
            case K_BLEND: BlendRow32(dr, sp, n); break;
            case K_SHADE: Shade32(dr, sp, n, st); break;
        }
    }
}

// True when drawing the same axes again would change no pixel. A blit within one surface is
// excluded, because the second pass would read pixels the first pass changed.
bool RepeatKeepsPicture(const DDSURFACEDATA* dst, const DDSURFACEDATA* src, const AXIS& ax, const AXIS& ay, int flags,
                        RASTER kind, const STATES& st) {
    if (!dst || !src || &dst->Surface == &src->Surface) return false;
    const DDPIXELS& S = src->Surface;
    if (S.format == DDFMT_INDEX8) return true;  // copies and colour keys only
    const KERNEL kernel = PickKernel(flags, kind, st);
    // Copy, opaque copy, key and alpha-nonzero kernels write source values or leave the
    // destination, so a second pass writes the same result.
    if (kernel != K_BLEND && kernel != K_SHADE) return true;
    // The texel's alpha after the alpha operation decides between the texel's colour (255),
    // the destination (0) and a blend of both, which a second drawing would change again.
    for (int k = 0; k < ay.n; ++k) {
        const uint32_t* row = S.Row32(ay.Src(k));
        for (int i = 0; i < ax.n; ++i) {
            // Uses the alpha operation as DDShadePixel does, with the diffuse alpha as current.
            // Only sampled texels are checked, through the same axes.
            const uint32_t a = Op(st.alphaOp, row[ax.Src(i)] >> 24, st.diffuse >> 24, st.diffuse >> 24);
            if (a != 0 && a != 255) return false;
        }
    }
    return true;
}

// Index8 buffers take value's low byte; 32-bit buffers take the whole value. The rectangle is
// clipped to the buffer.
void FillPixels(DDPIXELS& px, int x, int y, int w, int h, uint32_t value) {
    DDFlushSpriteList();
    if (px.Empty() || !ClipRect(&x, &y, &w, &h, px.width, px.height)) return;
    for (int r = y; r < y + h; ++r) {
        if (px.format == DDFMT_INDEX8) {
            std::memset(px.Row(r) + x, static_cast<int>(value & 0xFF), static_cast<size_t>(w));
        } else {
            uint32_t* row = px.Row32(r) + x;
            std::fill(row, row + w, value);
        }
    }
}

void FillQuad(DDPIXELS& px, int x, int y, int w, int h, uint32_t colour) {
    DDFlushSpriteList();
    // Only ARGB8888 buffers are filled; other formats are left untouched.
    if (px.format != DDFMT_ARGB8888 || !ClipRect(&x, &y, &w, &h, px.width, px.height)) return;
    const uint32_t a = colour >> 24;
    // Opaque colours become a plain fill, and alpha 0 changes nothing; anything else blends each
    // pixel by the colour's alpha.
    if (a == 255) {
        FillPixels(px, x, y, w, h, colour);
        return;
    }
    if (a == 0) return;
    for (int r = y; r < y + h; ++r) {
        uint32_t* row = px.Row32(r) + x;
        for (int i = 0; i < w; ++i) row[i] = Blend(colour, row[i], a);
    }
}

// Computed in 64 bits so x + w cannot overflow. x = -5, w = 10, width = 3 gives x = 0, w = 3. A
// zero or negative size returns false and leaves the arguments as they were.
bool ClipRect(int* x, int* y, int* w, int* h, int width, int height) {
    int64_t x0 = *x, y0 = *y, x1 = x0 + *w, y1 = y0 + *h;
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, width);
    y1 = std::min<int64_t>(y1, height);
    if (x1 <= x0 || y1 <= y0) return false;
    *x = static_cast<int>(x0);
    *y = static_cast<int>(y0);
    *w = static_cast<int>(x1 - x0);
    *h = static_cast<int>(y1 - y0);
    return true;
}

}  // namespace dd

// Texel is argument 1 and diffuse argument 2 of both operations. Example: texel 0x80FF0000 with
// white diffuse and MODULATE for both gives colour 0xFF0000 and alpha 128, which is then blended
// over dst.
uint32_t DDShadePixel(uint32_t texel, uint32_t dst, uint32_t diffuse, uint32_t colorOp, uint32_t alphaOp) {
    uint32_t c = 0;
    // Shifts 0, 8 and 16 cover blue, green and red; alpha is handled apart below.
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t t = (texel >> shift) & 255, f = (diffuse >> shift) & 255;
        c |= dd::Op(colorOp, t, f, f) << shift;
    }
    const uint32_t a = dd::Op(alphaOp, texel >> 24, diffuse >> 24, diffuse >> 24);
    if (a == 255) return c | 0xFF000000u;
    // A fully clear result keeps the destination exactly, alpha included, rather than blending by
    // zero.
    if (a == 0) return dst;
    return dd::Blend(c, dst, a);
}
