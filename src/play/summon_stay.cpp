#include "play/summon_stay.h"

#include "actors/stage_chara.h"
#include "play/block_collision.h"
#include "world/game_object.h"

cCharaSummonStay::cCharaSummonStay(const cCharaData& record, int32_t facing, int32_t side)
    : m_Record(record), m_nFacing(facing), m_nSide(side == 0 ? 1 : side),
      m_bPassesBlocks(cGameObject::NewPassesBlocks(record.byFlying)) {
    const BODYBOX body = CharaBodyBox(record);
    const int32_t scale = record.chSize < 1 ? 1 : record.chSize;
    m_nLeft = body.nOffX * scale;
    m_nTop = body.nOffY * scale;
    m_nW = body.nW * scale;
    m_nH = body.nH * scale;
    m_dFirstX = record.GetOffsetX(0, facing);
    m_dFirstY = record.GetOffsetY(0, facing);
}

bool cCharaSummonStay::Stays(double x, double y, int32_t n, int32_t id) const {
    // The corners as the set-up leaves them: the cell offsets, the far
    // corner from the size, then the placement offset added to both.
    const double left = x + m_nLeft, top = y + m_nTop;
    const double right = left + m_nW - 1, bottom = top + m_nH - 1;
    const double dx = n == 0 ? m_dFirstX : m_Record.GetOffsetX(n, m_nFacing);
    const double dy = n == 0 ? m_dFirstY : m_Record.GetOffsetY(n, m_nFacing);
    const double x1 = left + dx, y1 = top + dy;
    if (!cGameObject::IsInGrid(x1, y1, right + dx, bottom + dy)) return false;
    if (m_bPassesBlocks) return true;
    // Within the grid the clamps keep the left and top edges; the far edges
    // follow from them.
    return !IsBoxInsideBlock(x1, y1, x1 + m_nW - 1, y1 + m_nH - 1, m_nSide, id);
}
