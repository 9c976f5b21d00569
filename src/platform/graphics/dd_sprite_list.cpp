/*
 * Queues DirectDraw copy and colour-key blits aimed at one destination and draws them later in one
 * pass, dropping each sprite that an equal later sprite repeats. DDBeginSpriteList opens the list
 * for a destination. DDSpriteListTakes queues a blit, or flushes and refuses it when it cannot
 * wait. DDFlushSpriteList draws and empties the list, and DDEndSpriteList flushes and closes it.
 * All state lives in the single g_List.
 */
#include "platform/graphics/dd_sprite_list.h"

#include <cstdint>
#include <vector>

#include "platform/graphics/dd_blit.h"
#include "platform/graphics/dd_internal.h"
#include "platform/graphics/dd_raster.h"
#include "platform/system/thread_messages.h"

namespace {

struct SPRITE {
    DDSURFACEDATA* src;
    int x, y, w, h, sx, sy, sw, sh, flags;
    bool operator==(const SPRITE&) const = default;
};

struct SPRITELIST {
    bool open = false;
    DDSURFACEDATA* dst = nullptr;
    std::vector<SPRITE> sprites;
    std::vector<uint32_t> table;  // open addressing: 1 + index of the latest sprite of a slot, 0 empty
    // One flag per sprite of the flush under way: 0 marks a sprite that an equal later sprite
    // repeats, so it is skipped.
    std::vector<uint8_t> drawn;
} g_List;

// Multiplies the source pointer, then xors each field in and multiplies after each one, and
// finally folds the high bits down, because only the low bits pick a slot.
uint32_t Hash(const SPRITE& s) {
    uint64_t h = reinterpret_cast<uintptr_t>(s.src) * 0x9E3779B97F4A7C15ull;
    for (const int v : {s.x, s.y, s.w, s.h, s.sx, s.sy, s.sw, s.sh, s.flags})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return static_cast<uint32_t>(h ^ (h >> 29));
}

// Marks each sprite that a later one repeats, walking from the last.
void MarkRepeated(std::vector<SPRITE>& sprites, std::vector<uint8_t>& drawn, std::vector<uint32_t>& table) {
    // A power of two, so masking wraps the probe, and at least twice the sprite count, so some
    // slot is always empty and every probe ends; e.g. 100 sprites: 64, 128, 256.
    size_t size = 64;
    while (size < sprites.size() * 2) size *= 2;
    table.assign(size, 0);
    drawn.assign(sprites.size(), 1);
    // Walking from the last, an equal sprite already in the table is always a later one: the later
    // copy stays drawn and the earlier one is dropped.
    for (size_t i = sprites.size(); i-- > 0;) {
        for (size_t slot = Hash(sprites[i]) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            if (table[slot] == 0) {
                table[slot] = static_cast<uint32_t>(i + 1);
                break;
            }
            if (sprites[table[slot] - 1] == sprites[i]) {
                drawn[i] = 0;
                break;
            }
        }
    }
}

}  // namespace

void DDBeginSpriteList(DDSURFACEDATA* dst) {
    // A list still open for another destination is drawn first, so its sprites are not lost.
    DDEndSpriteList();
    // With lpDTCon set or no destination, the list stays closed and DDSpriteListTakes refuses
    // every blit.
    if (lpDTCon || !dst) return;
    g_List.open = true;
    g_List.dst = dst;
}

void DDFlushSpriteList() {
    if (g_List.sprites.empty()) return;
    std::vector<SPRITE> sprites;
    sprites.swap(g_List.sprites);  // drawing below finds the list empty
    MarkRepeated(sprites, g_List.drawn, g_List.table);
    // The picture of a thread asked to end is never shown: it stops between two sprites.
    for (size_t i = 0; i < sprites.size() && !IsQuitRequested(); ++i) {
        if (!g_List.drawn[i]) continue;
        const SPRITE& s = sprites[i];
        dd::Rasterize(g_List.dst, s.x, s.y, s.w, s.h, s.src, s.sx, s.sy, s.sw, s.sh, s.flags, dd::RASTER_DD,
                      dd::STATES{});
    }
    sprites.clear();
    g_List.sprites.swap(sprites);  // keeps the storage
}

void DDEndSpriteList() {
    DDFlushSpriteList();
    g_List.open = false;
    g_List.dst = nullptr;
}

bool DDSpriteListTakes(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                       int sh, int flags) {
    if (!g_List.open) return false;
    // Anything that cannot join the list flushes it first, so the queued sprites land before this
    // blit, which is then refused.
    if (dst != g_List.dst || src == dst || (flags != DDBLT_COPY && flags != DDBLT_COLORKEY)) {
        DDFlushSpriteList();
        return false;
    }
    // Wholly outside the destination: nothing to draw.
    const DDPIXELS& d = dst->Surface;
    // Returning true swallows a blit that would draw nothing; a zero or negative size counts as
    // outside.
    if (w < 1 || h < 1 || x >= d.width || y >= d.height || x + w <= 0 || y + h <= 0) return true;
    // Coordinates are kept unclipped; Rasterize clips them at flush time.
    g_List.sprites.push_back(SPRITE{src, x, y, w, h, sx, sy, sw, sh, flags});
    return true;
}
