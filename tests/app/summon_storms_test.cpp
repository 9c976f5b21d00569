// The storms of summons that never stay (summon_storms.h), written and
// loaded back as the benchmark plays them, each with a flow of a few
// commands instead of 65,535, through three frames of play: each leaves
// what its name says.
#include <cstddef>
#include <iterator>

#include "app/built_stage.h"
#include "app/summon_storms.h"
#include "support/temp_dir.h"
#include "world/block_grid.h"
#include "world/live_limits.h"
#include "world/scroll_axis.h"

namespace {

using SummonStorms = cBuiltStageTest;
using apptest::kCrowd;

// What three frames of a storm leave.
struct STORMEND {
    long charas, items;
    int crowdCell, groundCell;  // the crowd's cell (after each frame) and the one under it hold a block
    int crowdMet;               // the crowd's characters a block met
};

TEST_F(SummonStorms, EachLeavesWhatItsNameSays) {
    const STORMEND ends[] = {
        {1, 0, 0, 1, 0},                         // characters outside the stage
        {1, 0, 0, 1, 0},                         // characters in the ground
        {static_cast<long>(LIVE_CHARA_MAX), 0, 0, 1, 0},
        {1, 0, 0, 1, 0},                         // items outside the stage
        {1, static_cast<long>(LIVE_ITEM_MAX), 0, 1, 0},
        {1 + kCrowd, 0, 1, 1, kCrowd},           // blocks put: each meets the whole crowd
        {1 + kCrowd, 0, 0, 1, 1},                // protected: the first it meets keeps the cell empty
        {1 + kCrowd, 0, 0, 0, 0},                // erased
        {1 + kCrowd, 0, 0, 0, 0},
        {1 + kCrowd, 0, 0, 1, kCrowd},           // toggled, an even number of times a frame
        {1 + kCrowd, 0, 0, 1, 1},
        {1 + kCrowd, 0, 0, 1, 0},                // toggled outside the stage
        {1, 0, 0, 1, 0},                         // shots outside the stage
        {1, 0, 0, 1, 0},                         // shots without life
    };
    static_assert(std::size(ends) == std::size(apptest::kNoStayStorms));
    cTempDir dir;
    for (size_t i = 0; i < std::size(ends); ++i) {
        const apptest::NOSTAYSTORM& storm = apptest::kNoStayStorms[i];
        cStageData built, stage;
        // Toggles that land are each done: six a frame leave the crowd's cell empty.
        const int commands = storm.nBlockMode == 2 ? 6 : 7;
        apptest::BuildNoStayStorm(built, storm, commands);
        ASSERT_EQ(built.SaveToFile(dir.File("storm.stg4")), 1);
        ASSERT_EQ(stage.LoadFromFile(dir.File("storm.stg4")), 1);
        Start(stage);
        const cWorldState& w = Scene().World;
        const int32_t shotIds = w.nNextOtherId;
        const auto cell = [&](int col, int row) {
            const int at = ((row + SCROLL_MARGIN_CELLS) << w.ScrollX.nPitchShift) + col + SCROLL_MARGIN_CELLS;
            return BlockGrid[at].wGraphic != 0 ? 1 : 0;
        };
        const STORMEND& e = ends[i];
        for (int f = 0; f < 3; ++f) {
            Frames(1);
            EXPECT_EQ(cell(apptest::kCrowdCol, 12), e.crowdCell) << storm.strName << " frame " << f;
            // Shots vanish in the frame they are fired in.
            EXPECT_EQ(Scene().World.lstShots.size(), 0u) << storm.strName;
        }
        int met = 0;
        for (const cStageChara& c : w.lstStageChara) met += c.data.wCellX == apptest::kCrowdCol && c.byBlockDeath == 2;
        EXPECT_EQ(static_cast<long>(w.lstStageChara.size()), e.charas) << storm.strName;
        EXPECT_EQ(static_cast<long>(w.lstItem.size()), e.items) << storm.strName;
        EXPECT_EQ(cell(apptest::kCrowdCol, 13), e.groundCell) << storm.strName;
        EXPECT_EQ(met, e.crowdMet) << storm.strName;
        EXPECT_EQ(Hero().dying, 0) << storm.strName;
        if (storm.nCode == CMD_SHOT) {
            EXPECT_GE(w.nNextOtherId - shotIds, 3 * 7 * 255) << storm.strName;
        }
    }
}

}  // namespace
