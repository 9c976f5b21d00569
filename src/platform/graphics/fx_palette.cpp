/*
 * Palette helpers: blending a range of entries toward a colour, rotating a range, building
 * numbered variants, loading the hbt table from a file, reading a palette from a 32-bit picture,
 * and packing entries into the primary's pixel layout. The palette functions index arrays of 256
 * PALETTEENTRY. DDReadPixelFormat fills the PIXELLAYOUT that DDPalToRGB16 packs with, and
 * DDHbtTable hands out one table that lasts for the whole program.
 */
#include "platform/graphics/fx_palette.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/graphics/dd_internal.h"
#include "platform/graphics/fx_lock.h"
#include "platform/system/file_owner.h"
#include "platform/system/log.h"
#include "records/services.h"

namespace {

// Entries first..last cut to the palette; false when nothing of the range is left.
bool ClipRange(int* first, int* last) {
    *first = std::max(*first, 0);
    *last = std::min(*last, 255);
    return *first <= *last;
}

// Weight 256 gives s, 0 gives c; e.g. s=200, c=0, weight 128: 25600 >> 8 = 100.
uint8_t Mix(uint8_t s, uint8_t c, int weight) { return static_cast<uint8_t>((s * weight + c * (256 - weight)) >> 8); }

}  // namespace

void DDBlendPalette(PALETTEENTRY* dst, int first, int last, int weight, uint8_t r, uint8_t g, uint8_t b,
                    const PALETTEENTRY* src) {
    if (!dst || !src || !ClipRange(&first, &last)) return;
    // Clamped so each result stays between the source channel and the colour.
    weight = std::clamp(weight, 0, 256);
    for (int i = first; i <= last; ++i) {
        const PALETTEENTRY s = src[i];
        dst[i] = PALETTEENTRY{Mix(s.peRed, r, weight), Mix(s.peGreen, g, weight), Mix(s.peBlue, b, weight), 1};
    }
}

void DDRotatePalette(PALETTEENTRY* dst, int first, int last, int count, int direction, const PALETTEENTRY* src) {
    if (!dst || !src) return;
    const int depth = DDGetColorBit();
    // At any other depth dst is left untouched.
    if (depth != 8 && depth != 16 && depth != 32) return;
    PALETTEENTRY old[256];
    // src is copied aside first, so dst may be the same array, as DDMakePaletteVariant passes it.
    std::copy(src, src + 256, old);
    // The whole palette goes to dst, so entries outside the range, or every entry when direction
    // or range is bad, end as a copy of src.
    std::copy(old, old + 256, dst);
    if ((direction != 0 && direction != 1) || !ClipRange(&first, &last)) return;
    // A count beyond the range turns it round more than once: only the remainder moves.
    const int n = last - first + 1;
    // Folds negative counts too; e.g. n=192, count=-20: (-20 + 192) % 192 = 172.
    count = ((count % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        // With n=4 and count=1, [a,b,c,d] becomes [d,a,b,c] in direction 0 and [b,c,d,a] in
        // direction 1.
        if (direction == 0) dst[first + (i + count) % n] = old[first + i];
        else dst[first + i] = old[first + (i + count) % n];
    }
}

bool DDMakePaletteVariant(PALETTEENTRY* palette, int n) {
    // 24 variants, numbered 0 to 23.
    if (!palette || n < 0 || n > 23) return false;
    if (n < 12) {
        // Variants 0 to 11 turn entries 16..207 (twelve groups of 16) back by n whole groups.
        DDRotatePalette(palette, 16, 207, n * 16, 1, palette);
        return true;
    }
    PALETTEENTRY group[16];
    // Variants 12 to 23 take group n-11 (n=12: entries 16..31, n=23: 192..207) and repeat it over
    // 16..207; i % 16 lines its first entry up with 16, 32 and so on.
    std::copy(palette + (n - 11) * 16, palette + (n - 11) * 16 + 16, group);
    for (int i = 16; i <= 207; ++i) palette[i] = group[i % 16];
    return true;
}

std::string DDHbtTablePath(int n) {
    char buf[48];
    // Two-digit number; e.g. 3 gives "bmp\hbt\hbt03.dat".
    std::snprintf(buf, sizeof buf, "bmp\\hbt\\hbt%02d.dat", n);
    return buf;
}

bool DDLoadHbtTable(uint8_t* buffer, const char* path) {
    // Under Direct3D no table is loaded, and the call still reports success.
    if (DDIsD3D()) return true;
    if (!buffer || !path) return false;
    const FilePtr f = OpenFileRead(RecNativePath(path, false));
    if (!f) return false;
    // A short file is refused whole: a half-read table would mix with stale entries.
    std::vector<uint8_t> table(HBT_TABLE_SIZE);
    if (std::fread(table.data(), HBT_TABLE_SIZE, 1, f.get()) != 1) return false;
    std::copy(table.begin(), table.end(), buffer);
    return true;
}

uint8_t* DDHbtTable() {
    // Made once, zero-filled, and kept for the whole program.
    static std::vector<uint8_t> table(HBT_TABLE_SIZE);
    return table.data();
}

int DDSetPalette_UnPal(PALETTEENTRY* palette, DDSURFACEDATA* sd) {
    if (!palette || !sd) return 1;
    cSurfaceLock lock(sd);
    if (!lock.Locked()) {
        if (DDIsD3D()) WriteECf("DDSetPalette_UnPal Lock Err");
        return 1;
    }
    if (lock.m_nBitCount != 32) return 1;
    const bool d3d = DDIsD3D();
    for (int i = 0; i < 256; ++i) {
        // Entry i is read from a 16-wide grid starting at row 8; e.g. entry 37 sits at column 5,
        // row 10.
        const int x = i % 16, y = 8 + i / 16;
        // A picture too small to hold the cell leaves the entry as it was.
        if (!lock.Inside(x, y)) continue;
        const uint32_t p = lock.Row32(y)[x];
        // Under Direct3D a pixel with alpha 0 leaves its entry unchanged.
        if (d3d && (p >> 24) == 0) continue;
        palette[i] = PALETTEENTRY{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                  static_cast<uint8_t>(p >> 24)};
    }
    return 1;
}

uint16_t DDPalToRGB16(const PALETTEENTRY& e) {
    if (DDIsD3D()) {
        WriteECf("DDPalToRGB16はDirect3Dでは未対応");
        return 0;
    }
    const PIXELLAYOUT& l = PixelLayout;
    // A shift of 32 or more marks a missing channel and gives 0, so no out-of-range shift is ever
    // made.
    auto put = [](uint32_t v, uint32_t max, uint32_t shift) { return shift < 32 ? (v & max) << shift : 0u; };
    return static_cast<uint16_t>(put(e.peRed, l.dwRMax, l.dwRShift) | put(e.peGreen, l.dwGMax, l.dwGShift) |
                                 put(e.peBlue, l.dwBMax, l.dwBShift));
}

void DDChannelFromMask(uint32_t mask, uint32_t bitCount, uint32_t* shift, uint32_t* max) {
    // Finds the lowest set bit, looking no further than bitCount; e.g. 0x00FF00 gives shift 8 and
    // max 0xFF, while mask 0 at 8 bits gives shift 8 and max 0.
    uint32_t s = 0;
    while (s < bitCount && s < 32 && !((mask >> s) & 1)) ++s;
    *shift = s;
    *max = s < 32 ? mask >> s : 0;
}

void DDReadPixelFormat(PIXELLAYOUT* layout) {
    if (!layout || DDIsD3D()) return;
    // The primary holds 0x00RRGGBB pixels at 32 bits and palette indices at 8.
    const bool rgb = PrimarySD.Surface.format == DDFMT_ARGB8888;
    const uint32_t bits = rgb ? 32 : 8;
    // At 8 bits every mask is 0, so every max is 0 and DDPalToRGB16 packs every entry to 0.
    DDChannelFromMask(rgb ? 0xFF0000u : 0, bits, &layout->dwRShift, &layout->dwRMax);
    DDChannelFromMask(rgb ? 0x00FF00u : 0, bits, &layout->dwGShift, &layout->dwGMax);
    DDChannelFromMask(rgb ? 0x0000FFu : 0, bits, &layout->dwBShift, &layout->dwBMax);
}
