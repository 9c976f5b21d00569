/*
 * Sets up items from their records and places them on the grid of 32-dot cells, keeping the scale
 * and the grid bounds in step with the position.
 */
#include "actors/item.h"

#include "world/world_state.h"

namespace {

// A size below 1 counts as scale 1.
int32_t ScaleOf(const cItemData& record) { return record.chSize < 1 ? 1 : record.chSize; }

}  // namespace

cItem::cItem() {
    nKind = OBJKIND_ITEM;
    // vInherit holds one zero per item group.
    data.vInherit.assign(ITEM_GROUP_NUM, 0);
}

cItem& cItem::operator=(const cItem& src) {
    if (this == &src) return *this;
    cGameObject::CopyFrom(src);
    CopyItemMembers(src);
    return *this;
}

void cItem::CopyItemMembers(const cItem& src) {
    data = src.data;
    nIndex = src.nIndex;
    bShow1 = src.bShow1;
    bShow2 = src.bShow2;
    nLayer = src.nLayer;
    bActive = src.bActive;
    bUsed = src.bUsed;
    bHighlight = src.bHighlight;
    nHighlightCount = src.nHighlightCount;
    bCondHeld = src.bCondHeld;
}

void cItem::Setup(int32_t id, const cItemData& record) {
    data = record;
    data.vInherit.resize(ITEM_GROUP_NUM, 0);
    nIndex = 1;
    cGameObject::Setup(id, OBJKIND_ITEM, 0, 0, 0, nullptr, 0, 0, 0, ITEM_BOX, ITEM_BOX, ITEM_BOX, ITEM_BOX, 0, 0, 0);
    nScale = ScaleOf(data);
    // An item's moves leave the view alone: no world to follow.
    SetScale(nScale, 1, nullptr);
    // bMark 1 turns the highlight on, and wMark picks its cell on the common sheet, as cItem::Draw
    // reads it.
    bHighlight = data.bMark == 1;
    nHighlightCount = data.wMark;
}

bool cItem::SummonedLandsInGrid(const cItemData& record, double x, double y) {
    // No cell offset; the far corner from the scaled box, then the offsets
    // added to both corners.
    const int32_t size = ITEM_BOX * ScaleOf(record);
    // Example: at scale 2 the box is 64 dots, so x2 = x + 63.
    const double x2 = x + size - 1, y2 = y + size - 1;
    return IsInGrid(x + record.nOffsetX, y + record.nOffsetY, x2 + record.nOffsetX, y2 + record.nOffsetY);
}

void cItem::SetCellPos(int32_t cellX, int32_t cellY) {
    // Example: margin 1, cell 3 and offset 0 give x = 4 × 32 + 0.5 = 128.5.
    x = (CurScrollX().nMargin + cellX) * 32 + nCellOffX + 0.5;
    y = (CurScrollY().nMargin + cellY) * 32 + nCellOffY;
    x2 = x + nHitW - 1;
    y2 = y + nHitH - 1;
    AdjustPosOnScale(nScale, 1, nullptr);
    ClampX(2);
    ClampY(2);
}

void cItem::AdjustYOnScale(int32_t newScale, int32_t oldScale, cWorldState* /*world*/) {
    // Example: a base hit height of 32 with offset 0, going from scale 1 to scale 2, moves y up by
    // 32.
    y -= (nBaseHitH + nBaseCellOffY) * (newScale - oldScale);
    ClampY(2);
}
