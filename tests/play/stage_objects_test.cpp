// Building the stage's objects: placed characters and items, summons of
// characters, items and blocks, and blocks meeting objects.
#include "play/block_summon.h"
#include "play/stage_objects.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <variant>

#include "actors/shot_cmds.h"
#include "actors/shot_emit.h"
#include "play/block_collision.h"
#include "play/play_fixture.h"
#include "play/summon_stay.h"
#include "support/fake_scene_services.h"
#include "world/live_limits.h"

namespace {

class StageObjectsTest : public cPlayTest {
protected:
    // A computer character placing byRepeat + 1 copies, nStep dots apart.
    static cCharaData Chara(uint8_t byRepeat, int16_t nStep) {
        cCharaData c;
        c.byRepeat = byRepeat;
        c.nOffsetXStep = nStep;
        c.bWholeCell = 1;
        return c;
    }
    static cBlockData Block(uint16_t graphic) {
        cBlockData b;
        b.wGraphic = graphic;
        b.byHitKind = 1;
        return b;
    }
    cBlockCell& Cell(int32_t col, int32_t row) {
        return BlockGrid[(row << lpPlayScene->World.ScrollX.nPitchShift) + col];
    }
};

TEST_F(StageObjectsTest, APlacedRecordMakesItsCopiesAndSkipsThoseOutsideTheGrid) {
    cObjectList<cStageChara> list;
    int32_t id = 5;
    CreateStageCharas(list, 3, 4, id, Chara(2, 32), nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(id, 8);
    double x = (3 + 10) * 32 + 0.5;
    int32_t n = 5;
    for (const cStageChara& c : list) {
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, (4 + 10) * 32);
        EXPECT_EQ(c.nId, n++);
        EXPECT_EQ(c.nCloneIndex, n - 6);
        x += 32;
    }
    // The grid is 1280 dots wide: stage column 29 is its last cell, so the
    // later copies lie beyond it and take no id.
    list.clear();
    CreateStageCharas(list, 29, 0, id, Chara(2, 32), nullptr);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(id, 9);
}

TEST_F(StageObjectsTest, ItemsOutsideTheGridAreNotAdded) {
    std::list<cItem> items;
    int32_t id = 0;
    cItemData rec;
    rec.nOffsetX = 4;
    CreateStageItem(items, 0, 0, id, rec);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().x, 320 + 0.5 + 4);
    SUMMONSETTINGS s;
    s.bLifeTime = 1;
    s.nTime = 10;
    SummonItem(items, 400, 400, s, rec, id);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.back().nLifeTime, 60);
    EXPECT_EQ(items.back().nId, 1);
    SummonItem(items, 1300, 400, s, rec, id);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(id, 2);
}

TEST_F(StageObjectsTest, ASummonedCharacterTargetsItsSummonerAndJoinsItsSideBucket) {
    cChara summoner;
    SUMMONSETTINGS s;
    s.bNoScore = 1;
    cCharaData rec = Chara(0, 0);
    rec.nScore = 50;
    int32_t id = 0;
    cObjectList<cStageChara>& list = lpPlayScene->World.lstStageChara;
    ASSERT_EQ(SummonChara(list, 400, 400, s, rec, 1, 3, &summoner, id), 1);
    cStageChara& c = list.back();
    EXPECT_EQ(c.tg, &summoner);
    ASSERT_EQ(summoner.targetedBy.size(), 1u);
    EXPECT_EQ(summoner.targetedBy[0].nSlot, TARGET_SLOT_SUMMONER);
    EXPECT_EQ(c.Side(), 3);
    EXPECT_EQ(c.data.nScore, 0);
    EXPECT_EQ(c.nFacing, 1);
    EXPECT_TRUE(lpPlayScene->World.vCharaBucket[3].Contains(&c));
    // A character inside a solid block is taken back and takes no id.
    Cell(static_cast<int32_t>(c.x2) >> 5, static_cast<int32_t>(c.y2) >> 5) = Block(1);
    RebuildBlockHits();
    EXPECT_EQ(SummonChara(list, 400, 400, s, rec, 1, 3, &summoner, id), 0);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(id, 1);
}

// Whether a summoned character stays is decided from its record before
// anything is set up: the answer must be the one the set-up character itself
// gives, done the slow way (set up, placed, tested in the grid, clamped,
// then its corner cells and the block characters asked), over random
// bodies, offsets, sides, blocks and block characters.
TEST_F(StageObjectsTest, WhetherASummonedCharacterStaysIsWhatItsSetUpBodyWouldShow) {
    std::mt19937 rng(7);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    cObjectList<cStageChara>& list = lpPlayScene->World.lstStageChara;
    for (int trial = 0; trial < 300; ++trial) {
        PlayStage.nCharaBodyAW = pick(1, 32), PlayStage.nCharaBodyAH = pick(1, 32);
        PlayStage.nCharaBodyBW = pick(1, 32), PlayStage.nCharaBodyBH = pick(1, 32);
        PlayStage.bCharaBodyAAlign = pick(0, 1), PlayStage.bCharaBodyBAlign = pick(0, 1);
        for (cBlockCell& cell : BlockGrid) {
            cell = Block(static_cast<uint16_t>(pick(0, 5) == 0 ? pick(0, 1) : 0));
            cell.byHitKind = static_cast<uint8_t>(pick(0, 2));
            cell.byPassGroup = static_cast<uint8_t>(pick(0, 2) == 0 ? pick(0, 1) : 255);
        }
        RebuildBlockHits();
        lpPlayScene->BlockCharas.Clear();
        list.clear();
        for (int k = pick(0, 3); k > 0; --k) {
            cStageChara& bc = list.emplace_back();
            bc.nId = 100 + k, bc.byBlockChara = 1, bc.bActive = pick(0, 3) != 0, bc.dying = pick(0, 3) == 0;
            bc.x = pick(0, 600), bc.y = pick(0, 440), bc.x2 = bc.x + pick(0, 64), bc.y2 = bc.y + pick(0, 64);
            lpPlayScene->BlockCharas.Add(&bc);
        }
        cCharaData rec;
        rec.bWholeCell = static_cast<uint8_t>(pick(0, 1)), rec.byFlying = static_cast<uint8_t>(pick(0, 4));
        rec.chSize = static_cast<int8_t>(pick(0, 3)), rec.byRepeat = static_cast<uint8_t>(pick(0, 3));
        rec.nOffsetXBase = static_cast<int16_t>(pick(-40, 40)), rec.nOffsetXStep = static_cast<int16_t>(pick(-40, 40));
        rec.nOffsetYBase = static_cast<int16_t>(pick(-40, 40)), rec.nOffsetYStep = static_cast<int16_t>(pick(-40, 40));
        rec.bOffsetXMirror = static_cast<uint8_t>(pick(0, 1));
        const uint8_t facing = static_cast<uint8_t>(pick(0, 1)), side = static_cast<uint8_t>(pick(0, 2) == 0 ? 0 : pick(1, 7));
        const double x = pick(-80, 720) + pick(0, 3) * 0.25, y = pick(-80, 560);
        const cCharaSummonStay stay(rec, facing, side);
        cCharaData copy = rec;
        copy.byFacing = facing, copy.byForce = side;
        for (int32_t n = 0; n <= rec.byRepeat; ++n) {
            cStageChara c;
            c.SetupBody(7, copy, nullptr, x, y, n);
            c.x = x + c.nCellOffX, c.y = y + c.nCellOffY, c.x2 = c.x + c.nHitW - 1, c.y2 = c.y + c.nHitH - 1;
            const double dx = copy.GetOffsetX(n, facing), dy = copy.GetOffsetY(n, facing);
            c.x += dx, c.x2 += dx, c.y += dy, c.y2 += dy;
            bool bStays = c.IsInStage(true);
            if (bStays && !(c.bScreen && c.nBlockMode == BLOCKMODE_PASS)) {
                c.ClampX(2), c.ClampY(2);
                for (double cx : {c.x, c.x2})
                    for (double cy : {c.y, c.y2})
                        if (Cell(static_cast<int32_t>(cx) >> 5, static_cast<int32_t>(cy) >> 5).GetBlockHitKind(c.Side()))
                            bStays = false;
                for (const cStageChara& bc : lpPlayScene->BlockCharas)
                    if (IsBlockCharaFor(bc, c) && c.OverlapsRect(bc.x, bc.y, bc.x2, bc.y2)) bStays = false;
            }
            ASSERT_EQ(stay.Stays(x, y, n, 7), bStays) << "trial " << trial << " n " << n << " at " << x << "," << y;
        }
    }
}

TEST_F(StageObjectsTest, AFullCharacterListRefusesASummonBeforeCopyingItsRecord) {
    cObjectList<cStageChara>& list = lpPlayScene->World.lstStageChara;
    while (list.size() < LIVE_CHARA_MAX) list.emplace_back();
    // A record whose flow holds 65,536 commands: copying it for each refused
    // summon took seconds of the game thread's time.
    cCharaData rec = Chara(0, 0);
    rec.vFlow.resize(1);
    rec.vFlow[0].vCmd.resize(65536);
    SUMMONSETTINGS s;
    int32_t id = 0;
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(SummonChara(list, 400, 400, s, rec, 0, 1, nullptr, id), 0);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    EXPECT_EQ(list.size(), LIVE_CHARA_MAX);
    EXPECT_EQ(id, 0);
    EXPECT_LT((t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) * 1e-9, 0.1);
}

TEST_F(StageObjectsTest, SummonedBlocksPutEraseAndToggle) {
    PlayStage.vBlock.assign(1, Block(0));
    SUMMONSETTINGS s;
    SummonBlock(15.4, 0, Block(7), s);
    EXPECT_EQ(Cell(0, 0).wGraphic, 7);
    EXPECT_EQ(Cell(1, 0).wGraphic, 0);
    SummonBlock(15.5, 0, Block(8), s);
    EXPECT_EQ(Cell(1, 0).wGraphic, 8);
    s.nBlockMode = 1;
    SummonBlock(15.5, 0, Block(9), s);
    EXPECT_EQ(Cell(1, 0).wGraphic, 0);
    EXPECT_EQ(Cell(1, 0).byHitKind, 1);
    // Toggle: each cell once per command.
    s.nBlockMode = 2;
    SummonBlock(0, 40, Block(5), s);
    SummonBlock(0, 40, Block(5), s);
    EXPECT_EQ(Cell(0, 1).wGraphic, 5);
    lpPlayScene->World.vChangedCells.clear();
    SummonBlock(0, 40, Block(5), s);
    EXPECT_EQ(Cell(0, 1).wGraphic, 0);
    // A protected block stays; a cell beyond the row pitch is not touched.
    Cell(2, 0) = Block(3);
    Cell(2, 0).bProtect = 1;
    s.nBlockMode = 1;
    SummonBlock(64, 0, Block(0), s);
    EXPECT_EQ(Cell(2, 0).wGraphic, 3);
    SummonBlock(lpPlayScene->World.ScrollX.nPitch * 32.0, 0, Block(4), s);
    EXPECT_EQ(Cell(0, 1).wGraphic, 0);
}

TEST_F(StageObjectsTest, ABlockPutOnAProtectedCharacterIsTakenBack) {
    int32_t id = 0;
    CreateStageCharas(lpPlayScene->World.lstStageChara, 2, 2, id, Chara(0, 0), nullptr);
    cStageChara& c = lpPlayScene->World.lstStageChara.front();
    const int32_t col = 12, row = 12;  // grid cell of stage cell (2, 2)
    Cell(col, row) = Block(1);
    SUMMONSETTINGS s;
    s.bProtectChara = 1;
    SummonBlock(col * 32.0, row * 32.0, Block(6), s);
    EXPECT_EQ(Cell(col, row).wGraphic, 1);
    EXPECT_EQ(c.byBlockDeath, 2);
    s.bProtectChara = 0;
    c.byBlockDeath = 0;
    c.nKind3 = 4;
    cBlockData passable = Block(6);
    passable.byPassGroup = 4;
    SummonBlock(col * 32.0, row * 32.0, passable, s);
    EXPECT_EQ(Cell(col, row).wGraphic, 6);
    EXPECT_EQ(c.byBlockDeath, 0);
}

// Random volleys of every mode round players and characters of every side
// (some dying, some out of collisions) under both protections and either
// cell-protection switch, against the rules done the plain way on a copy,
// every object of the formation put on its own: the whole grid, its hit
// table, every block-death state and the judgements of conditions after
// each command.
TEST_F(StageObjectsTest, BlockVolleysAnswerAsThePlainWalkOnACopy) {
    // Takes down where each block goes, then summons it; or, with the grid
    // not told, every position the formation lays out.
    struct cRecorder : cFakeSceneServices {
        bool SummonBlock(double x, double y, const cBlockData& b, const SUMMONSETTINGS& s) override {
            at.push_back({x, y});
            return bGrid ? ::SummonBlock(x, y, b, s) : true;
        }
        SUMMONAREA BlockSummonArea() override { return bGrid ? ::BlockSummonArea() : SUMMONAREA(); }
        std::vector<std::pair<double, double>> at;
        bool bGrid = true;
    };
    const auto same = [](const cBlockCell& a, const cBlockCell& b) {
        return RowsEqual<cBlockData>(cBlockData::Rows(), a, b) && a.wCellX == b.wCellX && a.wCellY == b.wCellY &&
               a.vInherit == b.vInherit && a.vCond.size() == b.vCond.size() && a.byState == b.byState &&
               a.bCondLatched == b.bCondLatched;
    };
    // Conditions hold on two judgements of three: each judgement counts.
    // (While every cell is protected they hold always: whether the
    // protection test asks them then is left open.)
    static uint32_t nJudged = 0;
    SetBlockCondTest([](const cBlockData&) { return bProtectAllCells || ++nJudged % 3 != 0 ? 1 : 0; });
    std::mt19937 rng(11);
    const auto rnd = [&](int n) { return static_cast<int>(rng() % n); };
    // Blocks that pass side 2 through, protected ones, ones without hit, and 4 with conditions.
    PlayStage.vBlock.assign(9, cBlockData());
    for (int i = 1; i < 9; ++i) {
        cBlockData& k = PlayStage.vBlock[i];
        k.wGraphic = i % 7, k.byHitKind = i % 7 % 3, k.byPassGroup = i % 4 == 1 ? 2 : 255, k.bProtect = i % 4 == 3;
        k.vCond.resize(i == 4);
    }
    for (int run = 0; run < 48; ++run) {
        // 8 is 1 but for one member, each in turn: a put of either onto the
        // other changes the cell.
        cBlockData& eight = PlayStage.vBlock[8] = PlayStage.vBlock[1];
        const auto rows = cBlockData::Rows();
        const size_t member = run % (rows.size() + 3);
        if (member < rows.size()) {
            std::visit([&](auto pm) {
                if constexpr (requires { eight.*pm = "8"; }) eight.*pm = "8";
                else if constexpr (requires { ++(eight.*pm); }) ++(eight.*pm);
            }, rows[member].lpMember);
        } else if (member == rows.size()) {
            ++eight.wCellX;
        } else if (member == rows.size() + 1) {
            ++eight.wCellY;
        } else {
            eight.vInherit.data()[0] = 1;
        }
        MakeStage(20, 15);
        cWorldState& w = m_lpScene->World;
        cRecorder rec;
        bProtectAllCells = run % 2;
        for (int i = 0; i < 144; ++i) {
            cBlockCell& c = Cell(10 + i % 12, 10 + i / 12);
            c = PlayStage.vBlock[rnd(9)], c.byState = rnd(2) * 3, c.bCondLatched = rnd(2);
        }
        RebuildBlockHits();
        w.vPlayer.assign(2, cPlayer());
        std::vector<cChara*> objs{&w.vPlayer[0], &w.vPlayer[1]};  // players, then characters: the walk's order
        for (int i = 0; i < 12; ++i) objs.push_back(&w.lstStageChara.emplace_back());
        for (size_t k = 0; k < objs.size(); ++k) {
            cChara& c = *objs[k];
            c.x = 320 + rnd(160), c.y = 320 + rnd(160), c.x2 = c.x + rnd(90), c.y2 = c.y + rnd(90);
            c.nKind3 = rnd(8), c.dying = rnd(5) == 0;
            if (k >= 2) static_cast<cStageChara&>(c).bTakesPartInCollision = rnd(5) != 0;
            // One left out of the buckets: the walk in order.
            if (run % 4 != 3 || k < 13) w.CharaBucket(c.Side()).Add(&c, k < 2 ? HITKIND_CHARA : HITKIND_STAGECHARA);
        }
        cSafeVector<cBlockCell> grid = BlockGrid;
        std::vector<uint8_t> death(objs.size(), 0);
        std::vector<int32_t> changed;
        for (int cmd = 0; cmd < 30; ++cmd) {
            cEdShot e;
            e.nSummonKind = 1, e.nSummonIndex = static_cast<int16_t>(rnd(9)), e.nBlockMode = rnd(4) & 0xff;
            e.bProtectPlayer = rnd(2), e.bProtectChara = rnd(2), e.nShotNum = (1 + rnd(40)) & 0xff;
            const int formations[] = {FORMATION_BURST, FORMATION_ROW, FORMATION_STRIKE};
            e.nFormation = formations[rnd(3)];
            // Strikes of up to 60 columns, some of far gaps: most places outside the grid.
            const int far = rnd(3) == 0 ? 400 : 1;
            e.nByte4 = 2, e.nFormParam[0] = static_cast<int16_t>((rnd(9) - 4) * far);
            e.nFormParam[1] = static_cast<int16_t>(1 + rnd(60)), e.nFormParam[2] = static_cast<int16_t>((rnd(9) - 4) * far);
            e.nByte5 = static_cast<uint8_t>(2 + rnd(10)), e.nOfsX = static_cast<int16_t>(rnd(129) - 64);
            cChara summoner;
            summoner.x = 320 + rnd(160), summoner.y = 320 + rnd(160), summoner.nFacing = rnd(2);
            summoner.x2 = summoner.x + 31, summoner.y2 = summoner.y + 31;
            // Of the whole formation, the positions in the grid are each handed over, in order.
            const auto inGrid = [a = ::BlockSummonArea()](std::vector<std::pair<double, double>> list) {
                std::erase_if(list, [&](auto p) {
                    return !(p.first > a.dLeft && p.second > a.dTop && p.first < a.dRight && p.second < a.dBottom);
                });
                return list;
            };
            rec.bGrid = false, rec.at.clear();
            SummonBlockCmd(summoner, nullptr, e, &w);
            const auto whole = rec.at;
            // A burst lays its objects at one point: each is put on its own.
            auto plain = inGrid(whole);
            if (e.nFormation == FORMATION_BURST && !plain.empty()) plain.assign(e.nShotNum, plain.front());
            rec.bGrid = true, rec.at.clear();
            const uint32_t nJudgedBefore = nJudged;
            SummonBlockCmd(summoner, nullptr, e, &w);
            // A volley at one point stops once a put says the same again changes
            // nothing: each point in the grid is handed over, in order.
            const auto points = [&](std::vector<std::pair<double, double>> list) {
                list = inGrid(std::move(list));
                list.erase(std::unique(list.begin(), list.end()), list.end());
                return list;
            };
            ASSERT_EQ(points(rec.at), points(whole)) << run << " " << cmd;
            const uint32_t nJudgedAfter = nJudged;
            nJudged = nJudgedBefore;
            if (e.nBlockMode == 2) changed.clear();
            for (auto [x, y] : plain) {
                const int col = static_cast<int>(x + 16.5) >> 5, row = static_cast<int>(y + 16.5) >> 5;
                const int i = (row << w.ScrollX.nPitchShift) + col, mode = e.nBlockMode;
                if (!(x > -17.5 && y > -17.5 && col < w.ScrollX.nPitch && row < w.ScrollY.nCells)) continue;
                cBlockCell& c = grid[i];
                if (c.bProtect && (bProtectAllCells || (c.wGraphic && c.ConditionsHold()))) continue;
                if (mode == 2 && std::count(changed.begin(), changed.end(), i)) continue;
                if (mode == 2) changed.push_back(i);
                const cBlockCell old = c;
                const bool bPut = mode == 0 || (mode == 2 && !c.wGraphic);
                if (mode < 3) c = PlayStage.vBlock[bPut ? e.nSummonIndex : 0], c.byState = 0;
                for (size_t k = 0; bPut && k < objs.size(); ++k) {
                    cChara& o = *objs[k];
                    const bool bMeets = o.OverlapsRect(col * 32, row * 32, col * 32 + 31.9, row * 32 + 31.9);
                    if (o.dying || (k >= 2 && !static_cast<cStageChara&>(o).bTakesPartInCollision)) continue;
                    if (!c.GetBlockHitKind(o.Side()) || !bMeets) continue;
                    death[k] = 2;
                    if (k < 2 ? e.bProtectPlayer : e.bProtectChara) {
                        c = old;
                        break;
                    }
                }
            }
            ASSERT_EQ(nJudged, nJudgedAfter) << run << " " << cmd;
            for (size_t i = 0; i < grid.size(); ++i) {
                ASSERT_TRUE(same(BlockGrid[i], grid[i])) << run << " " << cmd << " " << i;
                ASSERT_TRUE(BlockHits[i] == BlockHitOf(BlockGrid[i])) << run << " " << cmd << " " << i;
            }
            for (size_t k = 0; k < objs.size(); ++k) ASSERT_EQ(objs[k]->byBlockDeath, death[k]) << run << " " << cmd;
        }
    }
}

}  // namespace
