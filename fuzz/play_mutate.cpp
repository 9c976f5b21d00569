#include "play_mutate.h"

#include <climits>
#include <random>
#include <string>

#include "actors/shot_emit.h"
#include "fuzz_support.h"
#include "stage/block_data.h"
#include "stage/code_table.h"
#include "stage/cond.h"
#include "stage/flow.h"
#include "stage/flow_cmd.h"
#include "stage/shot.h"
#include "stage/stage_data.h"

namespace fuzz {

namespace {

constexpr int32_t EXTREMES[] = {INT_MIN, INT_MIN + 1, -65536, -1, 0, 1, 255, 65535, 1 << 27, 715827883, INT_MAX};

// What a flood of objects that never stay is made of: the command, the
// repeat count of the loop around it, where its objects land (offsets in
// dots from the summoner: far outside the stage, in the ground under it or
// the wall beside it, or on its own cell) and the formation.
constexpr int FLOOD_CODES[] = {CMD_SUMMON_BLOCK, CMD_SUMMON_CHARA, CMD_SUMMON_ITEM, CMD_SHOT};
constexpr int32_t FLOOD_REPEATS[] = {1000, 10000, 65535, INT_MAX};
constexpr int16_t FLOOD_OFFSETS[][2] = {
    {0, INT16_MAX}, {0, INT16_MIN}, {INT16_MAX, 0}, {INT16_MIN, INT16_MIN},  // outside the stage
    {0, 32},        {0, 64},        {8, 40},        {40, 0},        {-40, 8},   // in the ground or a wall
    {0, 0},         {1, 0},         {0, -1},                                   // on its own cell
};
// The formations that place every object at one point, and the others.
constexpr uint8_t FLOOD_FORMATIONS[] = {FORMATION_FAN, FORMATION_BURST, FORMATION_FAN, FORMATION_BURST,
                                        FORMATION_ROW, FORMATION_COLUMN, FORMATION_STRIKE, FORMATION_RING};

class cMutator {
public:
    cMutator(cStageData& s, uint32_t seed) : m_Stage(s), m_Rand(seed) {}

    void Run() {
        switch (Pick(16)) {
        case 0: ExtremeParam(); break;
        case 1: HugeCounts(); break;
        case 2: SelfStarting(); break;
        case 3: AddFlow(SummonSelf()); break;
        case 4: AddFlow(EndlessShots()); break;
        case 5: OutsideTheStage(); break;
        case 6: StageSize(); break;
        case 7: AddFlow(DeepCode()); break;
        case 8: NeverStaying(); break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: BlockVolleys(); break;
        default: ExtremeStageValue(); break;
        }
    }

private:
    uint32_t Pick(uint32_t n) { return n ? static_cast<uint32_t>(m_Rand() % n) : 0; }
    int32_t Extreme() { return EXTREMES[Pick(std::size(EXTREMES))]; }

    // A character of the stage (placed or of the palette), or null.
    cCharaData* AnyChara() {
        const size_t placed = m_Stage.vPlacedChara.size(), palette = m_Stage.vChara.size();
        if (placed + palette == 0) return nullptr;
        const size_t k = Pick(static_cast<uint32_t>(placed + palette));
        return k < placed ? &m_Stage.vPlacedChara[k] : &m_Stage.vChara[k - placed];
    }
    cFlowCmd* AnyCmd() {
        cCharaData* c = AnyChara();
        if (!c || c->vFlow.empty()) return nullptr;
        cFlow& f = c->vFlow[Pick(static_cast<uint32_t>(c->vFlow.size()))];
        if (f.vCmd.empty()) return nullptr;
        return &f.vCmd[Pick(static_cast<uint32_t>(f.vCmd.size()))];
    }
    static cFlowCmd NewCmd(int code) {
        cFlowCmd c;
        c.nCode = static_cast<uint8_t>(code);
        if (const CMDTABLEROW* row = GetCmdTableRow(CMDNUMBERING_CHARA, code))
            c.vParam.assign(static_cast<size_t>(row->nParamNum), 0);
        return c;
    }
    // A flow that starts by itself every frame, without waiting between commands.
    static cFlow NewFlow(std::initializer_list<cFlowCmd> cmds) {
        cFlow f;
        f.nTrigger = 0;
        for (const cFlowCmd& c : cmds) f.vCmd.push_back(c);
        for (cFlowCmd& c : f.vCmd) c.bNoWait = 1;
        return f;
    }
    void AddFlow(const cFlow& f) {
        if (cCharaData* c = AnyChara()) c->vFlow.push_back(f);
    }

    void ExtremeParam() {
        cFlowCmd* cmd = AnyCmd();
        if (!cmd) return;
        if (!cmd->vParam.empty()) cmd->vParam[Pick(static_cast<uint32_t>(cmd->vParam.size()))] = Extreme();
        cmd->nTime = static_cast<int16_t>(Pick(2) ? INT16_MAX : INT16_MIN);
        if (cmd->spShot) {
            cmd->spShot->nPower = Extreme();
            cmd->spShot->nRange = Extreme();
            cmd->spShot->nLife = static_cast<int16_t>(Pick(2) ? INT16_MAX : INT16_MIN);
            cmd->spShot->nFormParam[Pick(3)] = static_cast<int16_t>(Pick(2) ? INT16_MAX : INT16_MIN);
        }
    }
    void HugeCounts() {
        if (cFlowCmd* cmd = AnyCmd(); cmd && cmd->spShot) {
            cmd->spShot->nShotNum = 255;
            cmd->spShot->nCloneNum = 255;
        }
        if (cCharaData* c = AnyChara()) c->byRepeat = 255;
    }
    void SelfStarting() {
        cCharaData* c = AnyChara();
        if (!c) return;
        for (cFlow& f : c->vFlow) {
            f.nTrigger = 0;
            for (cFlowCmd& cmd : f.vCmd) cmd.bNoWait = 1;
        }
    }
    cFlow SummonSelf() {
        cFlowCmd c = NewCmd(CMD_SUMMON_CHARA);
        cEdShot::Create(c.spShot);
        c.spShot->nShotNum = static_cast<uint8_t>(1 + Pick(8));
        c.spShot->nSummonKind = 1;
        c.spShot->nSummonIndex = static_cast<int16_t>(Pick(static_cast<uint32_t>(m_Stage.vChara.size())));
        c.spShot->nFormation = static_cast<uint8_t>(Pick(FORMATION_NUM));
        return NewFlow({c});
    }
    cFlow EndlessShots() {
        cFlowCmd c = NewCmd(CMD_SHOT);
        cEdShot::Create(c.spShot);
        c.spShot->nShotNum = 255;
        c.spShot->nCloneNum = static_cast<uint8_t>(Pick(256));
        c.spShot->nFormation = static_cast<uint8_t>(Pick(FORMATION_NUM));
        c.spShot->nMoveType = static_cast<uint8_t>(Pick(SHOT_MOVE_NUM));
        return NewFlow({c});
    }
    // A placed character, mostly the player's: the others start far from
    // the view, where their flows do not run.
    cCharaData* Summoner() {
        cSafeVector<cCharaData>& placed = m_Stage.vPlacedChara;
        if (placed.empty()) return nullptr;
        if (Pick(4))
            for (cCharaData& c : placed)
                if (c.IsPlayer()) return &c;
        return &placed[Pick(static_cast<uint32_t>(placed.size()))];
    }
    // A loop of a large repeat count around a summon (of every kind, block
    // mode and protection) or a shot of up to 255 objects, every command
    // without wait, whose objects land where they cannot stay or on the same
    // cells, or vanish at once (a life of 0 or 1 tenth of a second). A
    // character summoned from the stage's palette summons the same.
    void NeverStaying() {
        cCharaData* summoner = Summoner();
        if (!summoner) return;
        const int code = FLOOD_CODES[Pick(std::size(FLOOD_CODES))];
        cFlowCmd c = NewCmd(code);
        cEdShot::Create(c.spShot);
        cEdShot& s = *c.spShot;
        s.nShotNum = static_cast<uint8_t>(Pick(2) ? 255 : 1 + Pick(255));
        s.nFormation = FLOOD_FORMATIONS[Pick(std::size(FLOOD_FORMATIONS))];
        const auto& at = FLOOD_OFFSETS[Pick(std::size(FLOOD_OFFSETS))];
        s.nOfsX = at[0];
        s.nOfsY = at[1];
        s.nBlockMode = static_cast<uint8_t>(Pick(3));
        s.bProtectPlayer = static_cast<uint8_t>(Pick(2));
        s.bProtectChara = static_cast<uint8_t>(Pick(2));
        s.bRangeOn = static_cast<uint8_t>(Pick(2));  // summons: a life of 存在時間; shots: a range
        s.nRange = static_cast<int16_t>(Pick(2));
        s.nByte41 = 1;  // shots: removed once their life of 0 or 1 tenth is over
        s.nLife = static_cast<int16_t>(Pick(2));
        s.nSummonKind = static_cast<uint8_t>(Pick(4) ? 1 : 0);
        const size_t palette = code == CMD_SUMMON_BLOCK  ? m_Stage.vBlock.size()
                               : code == CMD_SUMMON_CHARA ? m_Stage.vChara.size()
                                                          : m_Stage.vItem.size();
        // The common palette is not in the stage: a small index into it.
        const uint32_t index = Pick(s.nSummonKind ? static_cast<uint32_t>(palette) : 8);
        s.nSummonIndex = static_cast<int16_t>(index);
        cFlowCmd loop = NewCmd(CMD_LOOP);
        loop.vParam = {FLOOD_REPEATS[Pick(std::size(FLOOD_REPEATS))], 1};
        const cFlow flow = NewFlow({loop, c});
        summoner->vFlow.push_back(flow);
        if (code == CMD_SUMMON_CHARA && s.nSummonKind == 1 && index < palette)
            m_Stage.vChara[index].vFlow.push_back(flow);
    }
    // A condition that draws a random number each time it is judged (a
    // status against a random operand): about one time in two it holds.
    cEdCond RandomCond() {
        cEdCond c;
        c.nKind = 4;
        c.nOperandKind = 1;
        c.nRandMin = 0;
        c.nRandMax = static_cast<int32_t>(1 + Pick(100));
        c.nStatus = static_cast<uint8_t>(Pick(4));
        c.nCompare = static_cast<uint8_t>(Pick(8));
        return c;
    }
    void GiveRandomConds(cBlockData& b) {
        b.vCond.clear();
        for (uint32_t k = 1 + Pick(2); k > 0; --k) b.vCond.push_back(RandomCond());
        b.byCondMode = static_cast<uint8_t>(Pick(2));
        b.byCondLatch = static_cast<uint8_t>(Pick(4) == 0);
    }
    // Blocks summoned close to a summoner, as a burst or fan of n at one
    // point or another formation, put, erased or toggled, with either
    // protection switch, by the same command several times in a row and
    // beside waits without an executor (no-wait or not); the summoned block,
    // or the cells it lands on (protected), with conditions that draw random
    // numbers. Or characters summoned the same way, their record repeated on
    // placement. A third of the time one of three set-ups: a burst or fan
    // putting a block with conditions; puts or erases without conditions
    // onto protected cells with them; a summon beside a no-wait wait.
    void BlockVolleys() {
        cCharaData* summoner = Summoner();
        if (!summoner || m_Stage.vBlock.empty()) return;
        const uint32_t recipe = Pick(6);  // 0..2 the set-ups above, else any
        const bool bChara = recipe > 2 && Pick(5) == 0 && !m_Stage.vChara.empty();
        cFlowCmd c = NewCmd(bChara ? CMD_SUMMON_CHARA : CMD_SUMMON_BLOCK);
        cEdShot::Create(c.spShot);
        cEdShot& s = *c.spShot;
        static constexpr uint8_t forms[] = {FORMATION_FAN, FORMATION_BURST, FORMATION_FAN, FORMATION_BURST,
                                            FORMATION_ROW, FORMATION_COLUMN, FORMATION_STRIKE, FORMATION_RING};
        s.nFormation = forms[Pick(std::size(forms))];
        s.nShotNum = static_cast<uint8_t>(Pick(4) ? 2 + Pick(8) : 1 + Pick(255));
        s.nFormParam[0] = static_cast<int16_t>(Pick(4));
        s.nFormParam[1] = static_cast<int16_t>(Pick(4));
        s.nOfsX = static_cast<int16_t>(static_cast<int32_t>(Pick(193)) - 96);
        s.nOfsY = static_cast<int16_t>(static_cast<int32_t>(Pick(193)) - 96);
        s.nBlockMode = static_cast<uint8_t>(Pick(3));
        if (recipe == 0) {
            s.nFormation = Pick(2) ? FORMATION_FAN : FORMATION_BURST;
            s.nBlockMode = 0;
        } else if (recipe < 3) {
            s.nBlockMode = static_cast<uint8_t>(Pick(2));
        }
        s.bProtectPlayer = static_cast<uint8_t>(Pick(2));
        s.bProtectChara = static_cast<uint8_t>(Pick(2));
        s.nSummonKind = 1;
        const uint32_t palette = static_cast<uint32_t>(bChara ? m_Stage.vChara.size() : m_Stage.vBlock.size());
        const uint32_t index = palette > 1 ? 1 + Pick(palette - 1) : 0;
        s.nSummonIndex = static_cast<int16_t>(index);
        if (bChara) {
            m_Stage.vChara[index].byRepeat = static_cast<uint8_t>(Pick(6));
        } else {
            cBlockData& b = m_Stage.vBlock[index];
            if (b.wGraphic == 0) b.wGraphic = static_cast<uint16_t>(1 + Pick(8));
            if (recipe == 0 || (recipe > 2 && Pick(2))) GiveRandomConds(b);
            else b.vCond.clear();
            b.bProtect = static_cast<uint8_t>(Pick(2));
        }
        if (recipe == 1 || recipe == 2) m_Stage.vBlock[0].vCond.clear();
        // Protected cells with random conditions around the summoner, not in its column.
        if (recipe == 1 || recipe == 2 || (recipe > 2 && Pick(2))) {
            cBlockData cell = m_Stage.vBlock[Pick(static_cast<uint32_t>(m_Stage.vBlock.size()))];
            if (cell.wGraphic == 0) cell.wGraphic = static_cast<uint16_t>(1 + Pick(8));
            cell.bProtect = 1;
            GiveRandomConds(cell);
            for (uint32_t k = 1 + Pick(24); k > 0; --k) {
                const int32_t x = summoner->wCellX + (Pick(2) ? 1 : -1) * static_cast<int32_t>(1 + Pick(3));
                const int32_t y = summoner->wCellY + static_cast<int32_t>(Pick(7)) - 3;
                if (x < 0 || y < 0 || x >= m_Stage.nWidth || y >= m_Stage.nHeight) continue;
                cell.wCellX = static_cast<uint16_t>(x);
                cell.wCellY = static_cast<uint16_t>(y);
                m_Stage.vPlacedBlock.push_back(cell);
            }
        }
        // The command a few times in a row, waits without an executor beside.
        cFlow f;
        f.nTrigger = 0;
        if (Pick(2)) {
            cFlowCmd loop = NewCmd(CMD_LOOP);
            loop.vParam = {static_cast<int32_t>(1 + Pick(1000)), 1};
            loop.bNoWait = 1;
            f.vCmd.push_back(loop);
        }
        for (uint32_t k = (recipe == 2 ? 3 : 2) + Pick(5), at = 0; k > 0; --k, ++at) {
            cFlowCmd cmd = c;
            // Recipe 1: the same command twice first; recipe 2: a no-wait
            // wait that lasts, then the command waiting for its end, twice.
            if (recipe == 1 ? at >= 2 && Pick(3) == 0 : recipe == 2 ? at == 0 || (at > 2 && Pick(3) == 0)
                                                                    : Pick(3) == 0) {
                cmd = NewCmd(Pick(2) ? CMD_WAIT : CMD_NONE);
                cmd.nTime = static_cast<int16_t>((recipe == 2) * 2 + Pick(30));
            }
            cmd.bNoWait = static_cast<uint8_t>(recipe == 2 && at < 3 ? at == 0 : Pick(4) != 0);
            f.vCmd.push_back(cmd);
        }
        summoner->vFlow.push_back(f);
    }
    void OutsideTheStage() {
        if (m_Stage.vPlacedChara.empty()) return;
        cCharaData& c = m_Stage.vPlacedChara[Pick(static_cast<uint32_t>(m_Stage.vPlacedChara.size()))];
        c.wCellX = static_cast<uint16_t>(Pick(2) ? 65535 : m_Stage.nWidth);
        c.wCellY = static_cast<uint16_t>(Pick(2) ? 65535 : m_Stage.nHeight - 1);
        c.nOffsetXBase = static_cast<int16_t>(Pick(2) ? INT16_MAX : INT16_MIN);
        c.nOffsetYBase = static_cast<int16_t>(Pick(2) ? INT16_MAX : INT16_MIN);
    }
    void StageSize() {
        const int32_t sizes[] = {0, 1, 2, 20, 10000};
        m_Stage.nWidth = sizes[Pick(5)];
        m_Stage.nHeight = sizes[Pick(5)];
    }
    cFlow DeepCode() {
        cFlowCmd c = NewCmd(CMD_CODE);
        const size_t depth = 1 + Pick(20000);
        switch (Pick(3)) {
        case 0: c.strText = "S1 = " + std::string(depth, '(') + "1" + std::string(depth, ')'); break;
        case 1: {
            c.strText = "S1 = 1";
            for (size_t i = 0; i < depth; ++i) c.strText += " + 1";
            break;
        }
        default: c.strText = "S1 = " + std::string(depth, '-') + "1"; break;
        }
        return NewFlow({c});
    }
    void ExtremeStageValue() {
        int32_t* fields[] = {&m_Stage.nOuterX,     &m_Stage.nOuterY,      &m_Stage.nHeroBodyAW, &m_Stage.nHeroBodyAH,
                             &m_Stage.nHeroRange0W, &m_Stage.nShotRangeW, &m_Stage.nTimeLimit, &m_Stage.nScrollLeft,
                             &m_Stage.nAutoScrollX, &m_Stage.nHeroInvincible};
        *fields[Pick(std::size(fields))] = Extreme();
        if (cCharaData* c = AnyChara()) {
            c->nBodyPower = Extreme();
            c->nMaxHP = Extreme();
            c->byForce = static_cast<uint8_t>(Pick(256));
        }
    }

    cStageData& m_Stage;
    std::mt19937 m_Rand;
};

}  // namespace

bool MutateStage(std::vector<uint8_t>& bytes, uint32_t seed) {
    const std::string path = WriteScratch("mutate.stg4", bytes.data(), bytes.size());
    cStageData stage;
    if (stage.LoadFromFile(path) != 1) return false;
    cMutator(stage, seed).Run();
    if (stage.SaveToFile(path) != 1) return false;
    bytes = ReadAll(path);
    return !bytes.empty();
}

}  // namespace fuzz
