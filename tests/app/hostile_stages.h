#pragma once
// Stages made to strain the game, built from the sample game's stages with
// one change each: a hero that makes play stand in game waits, and a chain
// of summons that fills the live limit in the first frame of play.
#include <filesystem>
#include <string>

#include "sample_game/stages/stage_kit.h"
#include "sample_game/stages/stages.h"
#include "stage/stage_data.h"

namespace apptest {

// The sample's second stage whose hero has one more flow, started every
// frame: a game wait of 24 frames in a command 6.8 seconds long. Play stands
// in such a wait after nearly every frame of play, the first from frame 170.
inline void BuildWaitingHeroStage(cStageData& s) {
    sample::BuildCaveStage(s);
    s.vPlacedChara[s.FindHero()].vFlow.push_back(
        sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_GAME_WAIT, 68, {4})}));
}

// The sample's first stage in which the villager, and each jumping slime of
// the stage's palette, has one more flow, started every frame: a loop of
// 100,000 (cut to the 65,535 summons a flow holds) of a summon without wait
// of 255 of those jumping slimes, each living 7 tenths of a second. Every
// summoned slime summons the same.
inline void BuildSummonChainStage(cStageData& s) {
    sample::BuildMeadowStage(s);
    int slime = -1;
    for (size_t i = 0; i < s.vChara.size(); ++i)
        if (s.vChara.data()[i].strName == "はねスライム") slime = static_cast<int>(i);
    cFlowCmd summon = sample::Cmd(CMD_SUMMON_CHARA, 0);
    summon.bNoWait = 1;
    cEdShot::Create(summon.spShot);
    cEdShot& shot = *summon.spShot;
    shot.nShotNum = 255;
    shot.nFormation = 2;
    shot.nFormParam[0] = 1;
    shot.nFormParam[1] = 5;
    shot.nFormParam[2] = 2;
    shot.nCloneNum = 3;
    shot.bRangeOn = 1;
    shot.nRange = 7;
    shot.nSummonKind = 1;  // the stage's palette
    shot.nSummonIndex = static_cast<int16_t>(slime);
    const cFlow chain = sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_LOOP, 0, {100000, 1}), summon});
    s.vChara[slime].vFlow.push_back(chain);
    // The meadow as it was before its wall: the villager at the left edge,
    // where most slimes he summons fall off the stage. Held in by the wall,
    // 2,048 living slimes would each run 65,535 refused summons every frame,
    // which measures the flows' speed, not the memory the chain holds.
    std::erase_if(s.vPlacedBlock, [](const cBlockData& b) { return b.wCellX == 0 && b.wCellY < 12; });
    for (cCharaData& c : s.vPlacedChara)
        if (c.strName == "村人") {
            c.wCellX = 0;
            c.vFlow.push_back(chain);
        }
}

// Writes the stage `build` makes to `file`; false when it was not written.
inline bool WriteBuiltStage(const std::filesystem::path& file, void (*build)(cStageData&)) {
    cStageData s;
    build(s);
    return s.SaveToFile(file.string()) == 1;
}

}  // namespace apptest
