// ブロック召喚, キャラ召喚 and アイテム召喚: the records of the chosen palette
// placed with the formation of the command's settings.
#include <algorithm>
#include <vector>

#include "actors/chara.h"
#include "actors/cmd/cmd_bodies.h"
#include "actors/cmd/cmd_exec.h"
#include "actors/flow_run.h"
#include "actors/item.h"
#include "actors/shot_cmds.h"
#include "actors/shot_emit.h"
#include "actors/stage_chara.h"
#include "database/common_palette.h"
#include "database/global_objects.h"
#include "records/crt_rand.h"
#include "stage/flow_cmd.h"
#include "world/live_limits.h"
#include "world/play_shortcuts.h"
#include "world/scene_services.h"
#include "world/world_state.h"

namespace {

// Palette choice 0 the common palette's list, 1 the stage's own list.
template <class T>
const T* PaletteRecord(const cSafeVector<T>& common, const cSafeVector<T>& stage, const cEdShot& s) {
    const cSafeVector<T>& list = s.nSummonKind == 0 ? common : stage;
    if (s.nSummonIndex < 0 || s.nSummonIndex >= static_cast<int32_t>(list.size())) return nullptr;
    return &list[s.nSummonIndex];
}

const cBlockData* BlockRecord(const cEdShot& s) { return PaletteRecord(CommonPalette.vBlock, PlayStage.vBlock, s); }
const cCharaData* CharaRecord(const cEdShot& s) {
    const cCharaData* lpRec = PaletteRecord(CommonPalette.vChara, PlayStage.vChara, s);
    return lpRec && lpRec->byController == 1 ? lpRec : nullptr;
}
const cItemData* ItemRecord(const cEdShot& s) { return PaletteRecord(CommonPalette.vItem, PlayStage.vItem, s); }

// What the building routines take from the settings: the lifetime of
// summoned characters and items (its switch and 存在時間), the block mode
// and protections, the no-score switch and the two bytes kept by a
// summoned character.
SUMMONSETTINGS SummonSettings(const cEdShot& s) {
    SUMMONSETTINGS out;
    out.bLifeTime = s.bRangeOn;
    out.nTime = s.nRange;
    out.nBlockMode = s.nBlockMode;
    out.bProtectPlayer = s.bProtectPlayer;
    out.bProtectChara = s.bProtectChara;
    out.bNoScore = s.bNoScore;
    out.bySetting1 = s.bySetting1;
    out.bySetting2 = s.bySetting2;
    return out;
}

// A volley refused whole: the list of `kind` (`count` objects) is full and
// the volley holds objects. Its formation is not laid out; the refusal is
// logged as its first object's would be.
bool VolleyRefused(eLiveKind kind, size_t count, cChara& chara, const cEdShot& s) {
    if (!PlayShortcuts.bVolleyRefusedWhole || s.nShotNum == 0 || LiveRoomFor(kind, count)) return false;
    TookShortcut<&PLAYSHORTCUTS::bVolleyRefusedWhole>();
    chara.UpdateScreenRect();
    return true;
}

}  // namespace

// What is the same for every object of one summon command: the record, the
// settings passed on, and for a character its facing and side.
struct SUMMONPREP {
    const cBlockData* lpBlock = nullptr;
    const cCharaData* lpChara = nullptr;
    const cItemData* lpItem = nullptr;
    SUMMONSETTINGS settings;
    uint8_t byFacing = 0;
    uint8_t bySide = 0;
    SUMMONAREA area;
    // The point of the last creation that made nothing, while none made
    // anything since: the scene would make nothing there again (nothing its
    // answer reads has changed), so a volley laid out at one point asks once.
    // Not when that creation drew a random number (a block's conditions
    // judged by the stay test): asked again, it would draw again.
    bool bNoneMade = false;
    double dNoneX = 0, dNoneY = 0;
    bool MadeNoneAt(double x, double y) const {
        if (!(bNoneMade && x == dNoneX && y == dNoneY && PlayShortcuts.bNoneMadeAtPoint)) return false;
        TookShortcut<&PLAYSHORTCUTS::bNoneMadeAtPoint>();
        return true;
    }
    void Made(bool bAny, bool bDrew, double x, double y) {
        bNoneMade = !bAny && !bDrew;
        dNoneX = x;
        dNoneY = y;
    }
};

namespace {

// One volley of the formation with objects of `size` dots.
void Summon(int32_t code, int32_t size, SUMMONPREP& prep, cChara& chara, const cFlowRun* lpFlow,
            const cEdShot& s, cWorldState* world) {
    const int32_t startDir = lpFlow ? lpFlow->startDir : 0;
    SHOTWORK work;
    work.nCode = code;
    work.dSpeed = 1.0;
    work.nDir = ResolveShotDirection(s.nByte5, chara.nFacing, startDir);
    work.nW = work.nH = size;
    work.lpSummon = &prep;
    work.area = prep.area;
    work.dOfsX = s.GetOffsetX(0, chara.nFacing);
    work.dOfsY = s.GetOffsetY(0, chara.nFacing);
    chara.UpdateScreenRect();
    RunFormation(nullptr, chara, s, work, world);
}

// Entries kept before the ones of objects gone are first dropped.
constexpr size_t SUMMONED_KEEP = 256;

// The ids of the objects there, sorted: the characters, or the items not used.
std::vector<int32_t> LiveIds(const cWorldState& world, int32_t kind) {
    std::vector<int32_t> ids;
    if (kind == SUMMONED_KIND_ITEM) {
        for (const cItem& it : world.lstItem)
            if (!it.bUsed) ids.push_back(it.nId);
    } else {
        for (const cStageChara& c : world.lstStageChara) ids.push_back(c.nId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The objects with ids first..end-1 join what the character summoned.
void RecordSummoned(cChara& chara, int32_t kind, int32_t first, int32_t end, const cWorldState& world) {
    if (first >= end) return;
    // The entries of objects gone are dropped once the list has doubled since
    // they were last dropped: each drop looks through every object, and the
    // entries added in between pay for it. An entry of an object gone names
    // no object (ids are not handed out again), so when it goes is not seen.
    if (chara.vSummoned.size() >= std::max(SUMMONED_KEEP, chara.nSummonedDropAt)) {
        // Each list looked through once, not once per entry.
        const std::vector<int32_t> charas = LiveIds(world, SUMMONED_KIND_CHARA);
        const std::vector<int32_t> items = LiveIds(world, SUMMONED_KIND_ITEM);
        std::erase_if(chara.vSummoned, [&](const SUMMONED& e) {
            const std::vector<int32_t>& ids = e.nKind == SUMMONED_KIND_ITEM ? items : charas;
            return !std::binary_search(ids.begin(), ids.end(), e.nId);
        });
        chara.nSummonedDropAt = chara.vSummoned.size() * 2;
    }
    for (int32_t id = first; id < end; ++id) chara.vSummoned.push_back({kind, id});
}

int32_t CellsOf(int8_t size) { return (size < 1 ? 1 : size) * 32; }

// Whether a like block-summon command right after one that named a cell
// would change nothing: the same blocks put or erased again, nothing having
// moved, leave every cell as it is and meet only objects met already. Not
// so for a toggle (it would toggle back), nor where conditions are asked: of
// the block put, of the empty block, or of a cell handled (bCondsAsked);
// they are judged anew each time, and what they latched would go.
bool LikeBlockCmdChangesNothing(const cEdShot& settings, const cBlockData& record, bool bCondsAsked) {
    const bool bEmptyHasConds = !PlayStage.vBlock.empty() && !PlayStage.vBlock[0].vCond.empty();
    return settings.nBlockMode != 2 && record.vCond.empty() && !bEmptyHasConds && !bCondsAsked;
}

}  // namespace

bool SummonBlockCmd(cChara& chara, const cFlowRun* lpFlow, const cEdShot& settings, cWorldState* world) {
    SUMMONPREP prep;
    prep.lpBlock = BlockRecord(settings);
    if (!prep.lpBlock || !world) return false;
    if (settings.nBlockMode == 2) world->vChangedCells.clear();
    prep.settings = SummonSettings(settings);
    prep.area = SceneServices().BlockSummonArea();
    // Nothing moves between the positions of one volley: a cell handled once
    // by it is not handled again.
    world->vSummonedCells.clear();
    world->nBlockSummonCells = 0;
    world->bBlockSummonAsksAgain = 0;
    Summon(SPAWN_BLOCK, 32, prep, chara, lpFlow, settings, world);
    const int32_t nCells = world->nBlockSummonCells;
    world->nBlockSummonCells = -1;
    // A command none of whose positions named a cell is refused whole again
    // by a like one (the positions do not move).
    if (nCells == 0) return true;
    return LikeBlockCmdChangesNothing(settings, *prep.lpBlock, world->bBlockSummonAsksAgain != 0);
}

bool SummonCharaCmd(cChara& chara, const cFlowRun* lpFlow, const cEdShot& settings, cWorldState* world) {
    SUMMONPREP prep;
    const cCharaData* lpRec = prep.lpChara = CharaRecord(settings);
    if (!lpRec || !world) return false;
    if (VolleyRefused(LIVE_CHARA, world->lstStageChara.size(), chara, settings)) return true;
    prep.settings = SummonSettings(settings);
    const bool bOpposite = settings.nByte62 != 0;
    prep.byFacing = static_cast<uint8_t>(bOpposite ? (chara.nFacing ? 0 : 1) : (chara.nFacing ? 1 : 0));
    int32_t side = settings.nByte60 == 1 ? chara.Side() : settings.nByte60 == 2 ? settings.nForce : lpRec->byForce;
    if (side < 0 || side >= HIT_SIDE_NUM) side = side < 0 ? 0 : HIT_SIDE_NUM - 1;
    prep.bySide = static_cast<uint8_t>(side);
    const int32_t first = world->nNextObjectId;
    Summon(SPAWN_CHARA, CellsOf(lpRec->chSize), prep, chara, lpFlow, settings, world);
    return world->nNextObjectId == first;
}

bool SummonItemCmd(cChara& chara, const cFlowRun* lpFlow, const cEdShot& settings, cWorldState* world) {
    SUMMONPREP prep;
    const cItemData* lpRec = prep.lpItem = ItemRecord(settings);
    if (!lpRec || !world) return false;
    if (VolleyRefused(LIVE_ITEM, world->lstItem.size(), chara, settings)) return true;
    prep.settings = SummonSettings(settings);
    const int32_t first = world->nNextItemId;
    Summon(SPAWN_ITEM, CellsOf(lpRec->chSize), prep, chara, lpFlow, settings, world);
    return world->nNextItemId == first;
}

void SpawnSummoned(const SHOTWORK& work, cChara& chara, const cEdShot&, cWorldState* world) {
    if (!world || !work.lpSummon) return;
    SUMMONPREP& p = *work.lpSummon;
    switch (work.nCode) {
    case SPAWN_BLOCK:
        // Each of the objects at the point is put in turn: every put judges
        // the conditions it meets anew. Once a put says the same put again
        // would change nothing, the rest of the volley there is passed over.
        for (int32_t k = 0; p.lpBlock && k < work.nAtPoint; ++k)
            if (!SceneServices().SummonBlock(work.dPosX, work.dPosY, *p.lpBlock, p.settings)) break;
        break;
    case SPAWN_CHARA:
        for (int32_t k = 0; p.lpChara && k < work.nAtPoint && !p.MadeNoneAt(work.dPosX, work.dPosY); ++k) {
            const int32_t first = world->nNextObjectId;
            const crt::cRandMark drawn;
            SceneServices().SummonChara(work.dPosX, work.dPosY, p.settings, *p.lpChara, p.byFacing, p.bySide, &chara);
            RecordSummoned(chara, SUMMONED_KIND_CHARA, first, world->nNextObjectId, *world);
            p.Made(world->nNextObjectId != first, drawn.Drew(), work.dPosX, work.dPosY);
        }
        break;
    case SPAWN_ITEM:
        for (int32_t k = 0; p.lpItem && k < work.nAtPoint && !p.MadeNoneAt(work.dPosX, work.dPosY); ++k) {
            const int32_t first = world->nNextItemId;
            const crt::cRandMark drawn;
            SceneServices().SummonItem(work.dPosX, work.dPosY, p.settings, *p.lpItem);
            RecordSummoned(chara, SUMMONED_KIND_ITEM, first, world->nNextItemId, *world);
            p.Made(world->nNextItemId != first, drawn.Drew(), work.dPosX, work.dPosY);
        }
        break;
    default:
        break;
    }
}

namespace {

using SUMMONBODY = bool (*)(cChara&, const cFlowRun*, const cEdShot&, cWorldState*);

void SummonStep(const FLOWSTEP& step, SUMMONBODY body) {
    cFlowCmdRun& state = step.state;
    if (!CmdActingStep(state) || !state.cmd || !state.cmd->spShot) return;
    PlayCmdSound(step.chara, state);
    // Without a sound, and a like command right after it would change
    // nothing (see the bodies): nothing else runs in between. A body that
    // drew a random number is never idle: the like command would draw again.
    const crt::cRandMark drawn;
    if (body(step.chara, &step.flow, *state.cmd->spShot, step.world) && state.cmd->nSE == 0 && !drawn.Drew())
        step.flow.nIdleCmd = state.nIndex;
}

}  // namespace

void SummonBlockProc(const FLOWSTEP& step) { SummonStep(step, SummonBlockCmd); }
void SummonCharaProc(const FLOWSTEP& step) { SummonStep(step, SummonCharaCmd); }
void SummonItemProc(const FLOWSTEP& step) { SummonStep(step, SummonItemCmd); }
