#pragma once
// A stage where play draws random numbers wherever the play shortcuts skip,
// remember or reorder work: blocks whose conditions compare with a random
// operand lie under walkers, in the way of shots, under summons and in the
// cells that block summons handle, and a flow's condition draws too. Made
// with the sample game's stage kit; the play fuzzer takes it as a seed.
#include "actors/shot_emit.h"
#include "stage/code_table.h"
#include "stage/stage_data.h"

#include "sample_game/art/sheets.h"
#include "sample_game/stages/stage_kit.h"

namespace apptest {

// Stage variable 1 (0) at least a random number from 0 to 1: holds about
// one time in two, and draws each time it is judged.
inline cEdCond RandomDrawCond() {
    cEdCond c;
    c.nKind = 4;
    c.nTestWhat = 1;
    c.nVarKind = 1;
    c.nVarNum = 1;
    c.nCompare = 2;
    c.nOperandKind = 1;
    c.nRandMin = 0;
    c.nRandMax = 1;
    return c;
}

// Three like summon commands at one point, no wait and no sound between, the
// first looped twenty times: `count` objects of the stage's palette entry
// `index`, `ofsY` dots below the summoner's middle.
inline cFlow LikeSummons(int code, int index, int count, int ofsY) {
    cFlowCmd summon = sample::Cmd(code, 0);
    cEdShot::Create(summon.spShot);
    summon.bNoWait = 1;
    summon.nSE = 0;
    cEdShot& e = *summon.spShot;
    e.nShotNum = static_cast<uint8_t>(count);
    e.nFormation = FORMATION_BURST;
    e.nSummonKind = 1;
    e.nSummonIndex = static_cast<int16_t>(index);
    e.nOfsY = static_cast<int16_t>(ofsY);
    e.bRangeOn = 1;  // what stays lasts a moment
    e.nRange = 1;
    return sample::Flow(sample::TRG_ALWAYS,
                        {sample::Cmd(CMD_LOOP, 0, {20, 1}), summon, summon, summon, sample::Cmd(CMD_WAIT, 3)});
}

inline void BuildRandomDrawStage(cStageData& s) {
    sample::cStageKit k(s, 20, 15, "random draws");
    s.bStageBanner = s.bStartBanner = 0;
    k.AddBlock('G', "grass", sample::BG_GRASS);
    k.AddBlock('R', "random", sample::BG_STONE);
    k.LastBlock().vCond.assign(1, RandomDrawCond());
    k.Fill(0, 13, 20, 2, 'G');
    k.Fill(7, 13, 6, 1, 'R');   // under the walkers and the summons
    k.Fill(15, 10, 1, 3, 'R');  // in the way of the shots
    k.PlaceBlocks();
    k.PlaceHero(3, 12);
    // Walkers over the random floor, one of them jumping when a random
    // condition of its flow holds.
    cCharaData walker = sample::Walker("歩く者", sample::CG_SLIME, 3, 6);
    const int plain = k.AddChara(walker);
    cFlow jump = sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_JUMP, 8, {0, 0, 5, 0, 0}), sample::Cmd(CMD_WAIT, 9)});
    jump.vCond.assign(1, RandomDrawCond());
    walker.vFlow.push_back(jump);
    const int jumping = k.AddChara(walker);
    k.PlaceChara(plain, 6, 12);
    k.PlaceChara(plain, 12, 12, 1);
    k.PlaceChara(jumping, 9, 12);
    // Shots through the random column toward the hero.
    k.PlaceChara(k.AddChara(sample::Shooter("撃つ者", sample::CG_CANNON, 9, sample::SG_SPARK)), 18, 12, 0);
    // A still character summons characters into the random floor under it
    // (the stay test judges the block there), and one puts blocks: grass
    // onto grass under it, random blocks onto the random floor.
    cCharaData still;
    still.wGraphic = sample::CG_SLIME;
    const int stillIndex = k.AddChara(still);
    cCharaData summoner = still;
    summoner.vFlow.assign(1, LikeSummons(CMD_SUMMON_CHARA, stillIndex, 8, 32));
    k.PlaceChara(k.AddChara(summoner), 10, 12);
    cCharaData builder = still;
    builder.vFlow.assign(1, LikeSummons(CMD_SUMMON_BLOCK, 1, 4, 32));  // the grass
    // Random blocks struck down in columns over each other: one command
    // meets each cell several times.
    cFlow strike = LikeSummons(CMD_SUMMON_BLOCK, 2, 6, 0);
    for (cFlowCmd& c : strike.vCmd) {
        if (!c.spShot) continue;
        c.spShot->nFormation = FORMATION_STRIKE;
        c.spShot->nFormParam[1] = 3;
        c.spShot->nFormParam[2] = -2;
        c.spShot->nByte5 = SHOTDIR_DOWN;
    }
    builder.vFlow.push_back(strike);
    k.PlaceChara(k.AddChara(builder), 8, 12);
    k.PlaceChara(k.AddChara(builder), 4, 12);
}

}  // namespace apptest
