#pragma once
// Stages that summon or fire without end, made with the sample game's stage
// kit: a still character runs a flow of summons (or shots), 255 objects a
// command, whose objects never stay: they land outside the stage or inside
// blocks, are refused at a live limit, meet the same cell again and again,
// or vanish in the frame they are fired in.
#include <cstdint>

#include "actors/flow_setup.h"
#include "actors/shot_emit.h"
#include "stage/code_table.h"
#include "stage/stage_data.h"

#include "sample_game/art/sheets.h"
#include "sample_game/stages/stage_kit.h"

namespace apptest {

// A grass floor two cells deep over the whole width, no banners, and the
// hero standing on it at column `heroCol`.
inline void LayGrassFloor(sample::cStageKit& k, cStageData& s, int width, int heroCol) {
    s.bStageBanner = s.bStartBanner = 0;
    k.AddBlock('G', "grass", sample::BG_GRASS);
    k.Fill(0, 13, width, 2, 'G');
    k.PlaceBlocks();
    k.PlaceHero(heroCol, 12);
}

// On a screen of grass with the hero, a still character runs a loop of
// 10,000 commands that summon 255 at once. Below: characters landing far
// below the stage; ground: the same, landing in the ground (each runs a loop
// of 10,000 summons of its own, of another length than the summoner's);
// items: coins that last a tenth of a second.
enum eSummonStorm { STORM_BELOW = 0, STORM_GROUND = 1, STORM_ITEMS = 2 };
inline void BuildSummonStorm(cStageData& s, eSummonStorm kind) {
    sample::cStageKit k(s, 20, 15, "summons");
    LayGrassFloor(k, s, 20, 3);
    cFlowCmd summon = sample::Cmd(kind == STORM_ITEMS ? CMD_SUMMON_ITEM : CMD_SUMMON_CHARA, 0);
    cEdShot::Create(summon.spShot);
    cEdShot& e = *summon.spShot;
    e.nShotNum = 255;
    e.nFormation = FORMATION_BURST;
    e.nSummonKind = 1;
    e.nSummonIndex = static_cast<int16_t>(kind == STORM_ITEMS ? k.AddItem(sample::Coin()) : s.vChara.size());
    e.nOfsY = kind == STORM_BELOW ? 32000 : kind == STORM_GROUND ? 32 : -64;
    e.bRangeOn = 1;
    e.nRange = 1;
    cCharaData chara;
    chara.wGraphic = sample::CG_SLIME;
    for (const int wait : {2, 1}) {
        chara.vFlow.assign(1, sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_LOOP, 0, {10000, 1}), summon,
                                                                sample::Cmd(CMD_WAIT, wait)}));
        k.AddChara(chara);
    }
    k.PlaceChara(static_cast<int>(s.vChara.size()) - 1, 12, 12);
}

// Where the objects of a storm go.
enum eStormAim {
    AIM_OUTSIDE,   // a row under the summoner, one object a cell, far below the stage
    AIM_GROUND,    // the same row in the ground under the summoner's feet
    AIM_SELF,      // all at the summoner's own place
    AIM_CROWD,     // all into the cell where the crowd stands
    AIM_UNDER,     // all into the ground cell under the crowd
};

// A storm that never leaves what it makes standing: one no-wait command,
// `MAX_FLOW_CMDS - 1` times over (with its loop command, the most a flow
// holds), of 255 objects.
struct NOSTAYSTORM {
    const char* strName;  // the row of a table of results
    int nCode;            // CMD_SUMMON_CHARA, CMD_SUMMON_ITEM, CMD_SUMMON_BLOCK or CMD_SHOT
    eStormAim aim;
    int nBlockMode = 0;     // blocks: 0 put, 1 erase, 2 toggle
    bool bProtect = false;  // blocks: both protection switches on
    bool bNoLife = false;   // shots: a life that ends at their first update
};

// Every kind and outcome. Characters summon the same record as their
// summoner, which summons again when it stays.
inline constexpr NOSTAYSTORM kNoStayStorms[] = {
    {"characters outside the stage", CMD_SUMMON_CHARA, AIM_OUTSIDE},
    {"characters in the ground", CMD_SUMMON_CHARA, AIM_GROUND},
    {"characters at the live limit", CMD_SUMMON_CHARA, AIM_SELF},
    {"items outside the stage", CMD_SUMMON_ITEM, AIM_OUTSIDE},
    {"items at the live limit", CMD_SUMMON_ITEM, AIM_SELF},
    {"blocks put", CMD_SUMMON_BLOCK, AIM_CROWD, 0},
    {"blocks put, protected", CMD_SUMMON_BLOCK, AIM_CROWD, 0, true},
    {"blocks erased", CMD_SUMMON_BLOCK, AIM_UNDER, 1},
    {"blocks erased, protected", CMD_SUMMON_BLOCK, AIM_UNDER, 1, true},
    {"blocks toggled", CMD_SUMMON_BLOCK, AIM_CROWD, 2},
    {"blocks toggled, protected", CMD_SUMMON_BLOCK, AIM_CROWD, 2, true},
    {"blocks toggled outside the stage", CMD_SUMMON_BLOCK, AIM_OUTSIDE, 2},
    {"shots outside the stage", CMD_SHOT, AIM_OUTSIDE},
    {"shots without life", CMD_SHOT, AIM_SELF, 0, false, true},
};

constexpr int kStormWidth = 300;        // cells: a row of 255 objects lies within the stage
constexpr int kStormCol = 150;          // the summoner's cell, on the ground of row 13
constexpr int kCrowdCol = kStormCol + 3;  // the crowd's cell, beside it
constexpr int kCrowd = 16;
constexpr int kStormCommands = static_cast<int>(MAX_FLOW_CMDS) - 1;

// The storm on grass kStormWidth cells wide, the hero 6 cells left of the
// summoner. Blocks go into the cell of a crowd of characters waiting for a
// condition that never holds: they take no steps, so a block that meets
// them leaves them standing and every put meets them again. `commands`: the
// summons (or shots) of the summoner's flow.
inline void BuildNoStayStorm(cStageData& s, const NOSTAYSTORM& storm, int commands = kStormCommands) {
    sample::cStageKit k(s, kStormWidth, 15, "storm");
    LayGrassFloor(k, s, kStormWidth, kStormCol - 6);
    cFlowCmd cmd = storm.nCode == CMD_SHOT ? sample::ShotCmd(0, sample::SG_SPARK, 255, 0, 0)
                                           : sample::Cmd(storm.nCode, 0);
    if (!cmd.spShot) cEdShot::Create(cmd.spShot);
    cmd.bNoWait = 1;
    cmd.nSE = 0;
    cEdShot& e = *cmd.spShot;
    e.nShotNum = 255;
    e.bMirrorX = 0;
    const bool bRow = storm.aim == AIM_OUTSIDE || storm.aim == AIM_GROUND;
    e.nFormation = bRow ? FORMATION_ROW : FORMATION_BURST;
    e.nByte5 = SHOTDIR_DOWN;
    e.nOfsX = static_cast<int16_t>(storm.aim == AIM_CROWD || storm.aim == AIM_UNDER ? 32 * (kCrowdCol - kStormCol) : 0);
    e.nOfsY = static_cast<int16_t>(storm.aim == AIM_OUTSIDE ? 32000 : storm.aim == AIM_UNDER ? 32 : 0);
    e.nBlockMode = static_cast<uint8_t>(storm.nBlockMode);
    e.bProtectPlayer = e.bProtectChara = storm.bProtect ? 1 : 0;
    e.nSummonKind = 1;
    e.nSummonIndex = static_cast<int16_t>(storm.nCode == CMD_SUMMON_ITEM    ? k.AddItem(sample::Coin())
                                          : storm.nCode == CMD_SUMMON_BLOCK ? 1  // the grass
                                                                            : s.vChara.size());
    if (storm.bNoLife) {
        e.nByte41 = 1;
        e.nLife = 0;
    }
    cCharaData summoner;
    summoner.strName = "嵐";
    summoner.wGraphic = sample::CG_SLIME;
    summoner.byForce = 1;
    summoner.vFlow.assign(1, sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_LOOP, 0, {commands, 1}), cmd}));
    k.PlaceChara(k.AddChara(summoner), kStormCol, 12);
    if (storm.nCode != CMD_SUMMON_BLOCK) return;
    cCharaData waiting;
    waiting.strName = "待つ者";
    waiting.wGraphic = sample::CG_SLIME;
    waiting.byCondMode = 2;  // never holds
    waiting.vCond.resize(1);
    const int crowd = k.AddChara(waiting);
    for (int i = 0; i < kCrowd; ++i) k.PlaceChara(crowd, kCrowdCol, 12);
}

}  // namespace apptest
