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

constexpr int kAny = -1;

// What three frames of a storm leave.
struct STORMEND {
    long charas, items;
    int crowdCell, groundCell;  // the crowd's cell and the one under it hold a block (kAny: either)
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
        {1 + kCrowd, 0, kAny, 1, kCrowd},        // toggled
        {1 + kCrowd, 0, 0, 1, 1},
        {1, 0, 0, 1, 0},                         // shots outside the stage
        {1, 0, 0, 1, 0},                         // shots without life
    };
    static_assert(std::size(ends) == std::size(apptest::kNoStayStorms));
    cTempDir dir;
    for (size_t i = 0; i < std::size(ends); ++i) {
        const apptest::NOSTAYSTORM& storm = apptest::kNoStayStorms[i];
        cStageData built, stage;
        apptest::BuildNoStayStorm(built, storm, 7);
        ASSERT_EQ(built.SaveToFile(dir.File("storm.stg4")), 1);
        ASSERT_EQ(stage.LoadFromFile(dir.File("storm.stg4")), 1);
        Start(stage);
        const int32_t shotIds = Scene().World.nNextOtherId;
        for (int f = 0; f < 3; ++f) {
            Frames(1);
            // Shots vanish in the frame they are fired in.
            EXPECT_EQ(Scene().World.lstShots.size(), 0u) << storm.strName;
        }
        const cWorldState& w = Scene().World;
        const auto cell = [&](int col, int row) {
            const int at = ((row + SCROLL_MARGIN_CELLS) << w.ScrollX.nPitchShift) + col + SCROLL_MARGIN_CELLS;
            return BlockGrid[at].wGraphic != 0 ? 1 : 0;
        };
        int met = 0;
        for (const cStageChara& c : w.lstStageChara) met += c.data.wCellX == apptest::kCrowdCol && c.byBlockDeath == 2;
        const STORMEND& e = ends[i];
        EXPECT_EQ(static_cast<long>(w.lstStageChara.size()), e.charas) << storm.strName;
        EXPECT_EQ(static_cast<long>(w.lstItem.size()), e.items) << storm.strName;
        if (e.crowdCell != kAny) {
            EXPECT_EQ(cell(apptest::kCrowdCol, 12), e.crowdCell) << storm.strName;
        }
        EXPECT_EQ(cell(apptest::kCrowdCol, 13), e.groundCell) << storm.strName;
        EXPECT_EQ(met, e.crowdMet) << storm.strName;
        EXPECT_EQ(Hero().dying, 0) << storm.strName;
        if (storm.nCode == CMD_SHOT) {
            EXPECT_GE(w.nNextOtherId - shotIds, 3 * 7 * 255) << storm.strName;
        }
    }
}

}  // namespace
