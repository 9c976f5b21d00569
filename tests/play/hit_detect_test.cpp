#include <algorithm>
#include <limits>

#include "actors/shot.h"
#include "hit_fixture.h"
#include "play/hit_reach.h"
#include "world/play_shortcuts.h"

using HitDetect = cHitTest;

TEST_F(HitDetect, EightSidesNeverMeetThemselvesAndEdgesCount) {
    // Every side has a piercing once-per-character attack and a character;
    // the rectangles only share edges.
    std::vector<cAttack*> atk;
    std::vector<cChara*> chr;
    for (int s = 0; s < HIT_SIDE_NUM; ++s) {
        chr.push_back(&Chara(s, 100, 100, 131, 131, 1000));
        cAttack& a = Attack(s, 131, 131, 140, 140, 1);
        a.nPierce = 1;
        a.byOncePerChara = 1;
        atk.push_back(&a);
    }
    EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_GOON);
    EXPECT_EQ(lpPlayScene->bHitPass, 0);
    EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_GOON);
    for (int s = 0; s < HIT_SIDE_NUM; ++s) {
        EXPECT_EQ(atk[s]->lstHit.size(), 7u);
        EXPECT_FALSE(atk[s]->HasHit(chr[s]));
        EXPECT_EQ(chr[s]->hp, 1000 - 7) << "side " << s;
    }
    EXPECT_EQ(Count(TRIGGER_SHOT), 56);
}

TEST_F(HitDetect, NonPiercingAttacksHitOnceAndLeaveWhileTheBucketIsWalked) {
    cChara& c = Chara(1, 0, 0, 31, 31);
    Attack(0, 10, 10, 12, 12);
    Attack(0, 20, 20, 22, 22);
    cAttack& far = Attack(0, 500, 500, 510, 510);
    cAttack& pierce = Attack(2, 0, 0, 5, 5, 3);
    pierce.nPierce = 1;
    lpPlayScene->DetectHits();
    EXPECT_EQ(c.hp, 100 - 10 - 10 - 3);
    EXPECT_EQ(lpPlayScene->World.vAttackBucket[0].Size(), 1u);
    EXPECT_EQ(*lpPlayScene->World.vAttackBucket[0].begin(), &far);
    EXPECT_EQ(m_vAttack[0]->bErased, 1);
    // The piercing attack without its once byte hits again in the next sub-step.
    lpPlayScene->DetectHits();
    EXPECT_EQ(c.hp, 100 - 23 - 3);
    EXPECT_TRUE(pierce.lstHit.empty());
}

TEST_F(HitDetect, AttacksHitOnlyInActiveSubSteps) {
    PlayStage.nStepLevel = 3;
    lpPlayScene->vStepActive = {1, 0, 1, 1};
    cChara& c = Chara(1, 0, 0, 31, 31);
    cAttack& a = Attack(0, 0, 0, 5, 5);
    a.nPierce = 1;
    for (int step = 1; step <= 4; ++step) {
        lpPlayScene->nSubStep = step;
        lpPlayScene->DetectHits();
    }
    EXPECT_EQ(c.hp, 70);
}

TEST_F(HitDetect, DestructibleAttacksShootEachOtherDown) {
    cAttack& a = Attack(0, 0, 0, 9, 9);
    cAttack& b = Attack(1, 9, 9, 19, 19);
    a.byDestructible = b.byDestructible = 1;
    a.byStrength = b.byStrength = 4;
    cAttack& weak = Attack(2, 100, 100, 109, 109);
    cAttack& solid = Attack(3, 105, 105, 115, 115);
    weak.byDestructible = 1;
    weak.byStrength = 9;
    lpPlayScene->DetectHits();
    EXPECT_TRUE(a.bErased && b.bErased && weak.bErased);
    EXPECT_FALSE(solid.bErased);
    EXPECT_EQ(lpPlayScene->World.vAttackBucket[3].Size(), 1u);
    for (int s : {0, 1, 2}) EXPECT_TRUE(lpPlayScene->World.vAttackBucket[s].IsEmpty());
}

TEST_F(HitDetect, BodyAttacksGiveInvincibilityAgainstTheAttackerOnly) {
    cChara& x = Chara(0, 0, 0, 31, 31);
    cChara& y = Chara(1, 31, 0, 62, 31);
    y.data.nBodyPower = 15;
    lpPlayScene->DetectHits();
    lpPlayScene->DetectHits();
    EXPECT_EQ(x.hp, 85);
    EXPECT_EQ(y.hp, 100);
    EXPECT_TRUE(x.IsInvincibleTo(y.nId));
    // The same attacker waits the stage's hit wait (steps per frame × frames).
    const int32_t wait = static_cast<int32_t>(std::max(PlayStage.dSteps, 1.0) * PlayStage.nCharaHitWait);
    for (int i = 0; i < wait - 1; ++i) x.CountDownInvincible();
    EXPECT_TRUE(x.IsInvincibleTo(y.nId));
    x.CountDownInvincible();
    EXPECT_FALSE(x.IsInvincibleTo(y.nId));
    EXPECT_EQ(Count(TRIGGER_TOUCHED), 2 + 1);
    EXPECT_EQ(Count(TRIGGER_DAMAGED), 1);
}

TEST_F(HitDetect, AKilledVictimDiesAndAHitHeroEndsThePass) {
    cChara& c = Chara(1, 0, 0, 31, 31, 5);
    Attack(0, 0, 0, 5, 5, 50);
    EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_GOON);
    EXPECT_EQ(c.dying, 1);
    cChara& hero = Chara(2, 200, 0, 231, 31, 5);
    hero.nKind = 0;
    Attack(0, 200, 0, 205, 5, 50);
    EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_HERODIES);
    EXPECT_EQ(lpPlayScene->bHitPass, 0);
}

TEST_F(HitDetect, RemovedAttacksLeaveTheShotListInAnyOrder) {
    SHOTLIST& shots = lpPlayScene->World.lstShots;
    std::vector<cShot*> left;
    cShot proto;
    for (int i = 0; i < 60; ++i) {
        proto.nId = i, proto.nKind3 = i % 3;
        left.push_back(AddShot(shots, proto, lpWorld));
    }
    const auto listed = [&] {
        std::vector<cShot*> v;
        for (const auto& s : shots) v.push_back(s.get());
        return v;
    };
    // Scattered removals: 7 steps round the 60 places first added reach
    // each place once.
    const std::vector<cShot*> added = left;
    for (int k = 0; k < 30; ++k) {
        cShot* s = added[(k * 7) % 60];
        const int32_t side = s->Side();
        lpPlayScene->RemoveAttack(s, side);
        EXPECT_FALSE(lpPlayScene->World.vAttackBucket[side].Contains(s));
        std::erase(left, s);
        ASSERT_EQ(listed(), left) << "removal " << k;
    }
    // A shot of another list, a copy in no list and an attack that is no
    // shot are marked erased; the list keeps its shots.
    SHOTLIST other;
    cShot* elsewhere = AddShot(other, proto, lpWorld);
    cShot copy = *left[4];
    cAttack& plain = Attack(1, 0, 0, 5, 5);
    for (cAttack* a : std::initializer_list<cAttack*>{elsewhere, &copy, &plain}) {
        lpPlayScene->RemoveAttack(a, 1);
        EXPECT_EQ(a->bErased, 1);
    }
    EXPECT_EQ(listed(), left);
    EXPECT_EQ(other.size(), 1u);
    while (!other.empty()) EraseShot(other, other.begin(), lpWorld);
}

TEST_F(HitDetect, AttacksMeetTheFewCharactersOfASideWhereverTheyStand) {
    // Side 1 is small enough to be judged by the box around its characters:
    // every attack that meets one of them hits it, one that meets the box
    // only hits none. A dying character stands outside the box.
    cStageChara& a = Chara(1, 0, 0, 31, 31, 1000);
    cStageChara& b = Chara(1, 200, 100, 231, 131, 1000);
    cStageChara& c = Chara(1, 100, 300, 131, 331, 1000);
    cStageChara& d = Chara(1, 1000, 1000, 1031, 1031, 1000);
    d.dying = 1;
    struct ATTACKCASE {
        double l, t, r, b;
        int hitsA, hitsB, hitsC;
    };
    const ATTACKCASE cases[] = {
        {-10, -10, 0, 0, 1, 0, 0},        // a's top left corner
        {231, 131, 240, 140, 0, 1, 0},    // b's bottom right corner
        {231, 0, 240, 100, 0, 1, 0},      // b's top right corner
        {232, 100, 240, 131, 0, 0, 0},    // beside b
        {90, 331, 100, 340, 0, 0, 1},     // c's bottom left corner
        {100, 332, 131, 340, 0, 0, 0},    // below c
        {150, 20, 160, 30, 0, 0, 0},      // inside the box, between them
        {-5, 131, 240, 131, 0, 1, 0},     // b's bottom edge, across the box
        {-5, 32, 240, 99, 0, 0, 0},       // the gap between a and b
        {0, 0, 231, 331, 1, 1, 1},        // the whole box
        {1000, 1000, 1031, 1031, 0, 0, 0}, // the dying one
    };
    int hitsA = 0, hitsB = 0, hitsC = 0;
    for (const ATTACKCASE& k : cases) {
        cAttack& atk = Attack(0, k.l, k.t, k.r, k.b, 1);
        atk.nPierce = 1;
        atk.byOncePerChara = 1;
        hitsA += k.hitsA, hitsB += k.hitsB, hitsC += k.hitsC;
    }
    lpPlayScene->DetectHits();
    EXPECT_EQ(a.hp, 1000 - hitsA);
    EXPECT_EQ(b.hp, 1000 - hitsB);
    EXPECT_EQ(c.hp, 1000 - hitsC);
    EXPECT_EQ(d.hp, 1000);
    std::size_t i = 0;
    for (const ATTACKCASE& k : cases) {
        const cAttack& atk = *m_vAttack[i++];
        EXPECT_EQ(atk.HasHit(&a), k.hitsA == 1) << "case " << i;
        EXPECT_EQ(atk.HasHit(&b), k.hitsB == 1) << "case " << i;
        EXPECT_EQ(atk.HasHit(&c), k.hitsC == 1) << "case " << i;
    }
}

TEST_F(HitDetect, AGridMadeAgainFollowsACharacterThatChangedBeforeItAndMovesAfter) {
    // A crowd of side 1 in a row, found through its grid. The first moves
    // down; then so many others that the grid is made again; then the first
    // moves down once more. An attack over it finds it at each place.
    std::vector<cStageChara*> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(&Chara(1, i * 40, 0, i * 40 + 31, 31));
    const auto moveTo = [](cStageChara& c, double y) {
        for (double* r : {c.dRectA, c.dRectB}) r[1] = y, r[3] = y + 31;
    };
    cCharaReach reach(true);
    std::vector<uint32_t> out;
    const auto findsFirst = [&] {
        reach.Forget();
        const double* r = crowd[0]->dRectB;
        const cAttack& atk = Attack(0, r[0], r[1], r[2], r[3]);
        return !reach.Reach(lpWorld->vCharaBucket[1], 1, atk, out) || std::count(out.begin(), out.end(), 0u) == 1;
    };
    EXPECT_TRUE(findsFirst());
    moveTo(*crowd[0], 200);
    EXPECT_TRUE(findsFirst());
    for (int i = 1; i < 30; ++i) moveTo(*crowd[i], 100);
    EXPECT_TRUE(findsFirst());
    moveTo(*crowd[0], 400);
    EXPECT_TRUE(findsFirst());
}

TEST_F(HitDetect, AttacksErasedBeforeOrDuringThePassLeaveTheirBuckets) {
    // The code a hit runs (here the trigger start) may erase an attack that
    // the walk has passed.
    struct cErasing : cSeenServices {
        void StartTrigger(cChara& c, int32_t t, cChara* p, int32_t f) override {
            if (lpErase) lpErase->bErased = 1;
            cSeenServices::StartTrigger(c, t, p, f);
        }
        cAttack* lpErase = nullptr;
    } services;
    SetSceneServices(&services);
    struct ERASECASE {
        bool bStepOn;     // attacks judged against characters in this sub-step
        bool bBefore;     // the far attack erased before the pass
        bool bByHit;      // the far attack erased by the hit's code
        bool bLeaves;     // the far attack leaves its bucket
    };
    const ERASECASE cases[] = {
        {true, false, false, false},
        {true, true, false, true},
        {false, true, false, true},
        {true, false, true, true},
        {false, false, false, false},
    };
    PlayStage.nStepLevel = 1;
    lpPlayScene->vStepActive = {1, 0};
    int n = 0;
    for (const ERASECASE& k : cases) {
        for (cHitBucket& b : lpPlayScene->World.vAttackBucket) b.Clear();
        for (cHitBucket& b : lpPlayScene->World.vCharaBucket) b.Clear();
        Chara(1, 0, 0, 31, 31, 1000);
        // The far attack comes first in the walk; the near one hits only
        // where the hit's code erases the far one.
        cAttack& far = Attack(0, 500, 500, 510, 510);
        const double at = k.bByHit ? 0 : 700;
        cAttack& near = Attack(0, at, at, at + 5, at + 5, 1);
        near.nPierce = 1;
        far.bErased = k.bBefore ? 1 : 0;
        services.lpErase = k.bByHit ? &far : nullptr;
        lpPlayScene->nSubStep = k.bStepOn ? 1 : 2;
        EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_GOON);
        EXPECT_EQ(lpPlayScene->World.vAttackBucket[0].Contains(&far), !k.bLeaves) << "case " << n;
        EXPECT_TRUE(lpPlayScene->World.vAttackBucket[0].Contains(&near)) << "case " << n;
        ++n;
    }
    SetSceneServices(&m_Services);
}

TEST_F(HitDetect, CharactersTouchExactlyTheOnesWhoseRectanglesMeetTheirs) {
    // One character of side 0 against a row of side 1: rectangles beside,
    // on the edge of and over its own, holes among them, unfit ones that
    // meet it, and a body blow that leaves it unfit for the rest.
    cStageChara& x = Chara(0, 100, 100, 131, 131, 20);
    struct TOUCHCASE {
        double l, t, r, b;
        bool bUnfit;   // dying
        bool bHole;    // taken out of the bucket before the pass
        int nBody;     // body power
        bool bTouches; // the pair touches
    };
    const TOUCHCASE cases[] = {
        {0, 0, 99, 99, false, false, 0, false},       // beside, corner to corner
        {131, 131, 140, 140, false, false, 0, true},  // the corner
        {132, 100, 140, 131, false, false, 0, false}, // right of it
        {110, 110, 120, 120, false, true, 0, false},  // a hole over it
        {110, 110, 120, 120, true, false, 0, false},  // dying, over it
        {90, 90, 100, 100, false, false, 0, true},    // the other corner
        {100, 50, 131, 99, false, false, 0, false},   // above it
        {100, 50, 131, 100, false, false, 0, true},   // on its top edge
        {0, 0, 500, 500, false, false, 30, true},     // over it, with a blow that kills
        {100, 100, 131, 131, false, false, 0, false}, // the same rectangle, after the kill
    };
    std::vector<cStageChara*> ys;
    for (const TOUCHCASE& k : cases) {
        cStageChara& y = Chara(1, k.l, k.t, k.r, k.b);
        y.dying = k.bUnfit ? 1 : 0;
        y.data.nBodyPower = k.nBody;
        ys.push_back(&y);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].bHole) lpPlayScene->World.vCharaBucket[1].Remove(ys[i]);
    lpPlayScene->DetectHits();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        int touched = 0;
        for (const TRIGGERSEEN& s : m_vSeen)
            touched += s.nTrigger == TRIGGER_TOUCHED && s.lpChara == ys[i] && s.lpPartner == &x;
        EXPECT_EQ(touched, cases[i].bTouches ? 1 : 0) << "case " << i;
    }
}

TEST_F(HitDetect, AttacksSweptOverSeveralSidesHitExactlyTheRectanglesTheyMeet) {
    // Attacks of sides 0 and 1 and of several sizes swept over the plane
    // against two small sides, one character apart from the others, with and
    // without a crowd of a third side (characters of many sizes, some over
    // many cells, one turned inside out, one reaching beyond numbers, one
    // with no number), the crowd walked whole and through its grid; both find
    // the same hits in the same order, also with every coordinate stretched
    // near the limits of numbers, and where each hit moves its victim, kills
    // it or adds a character. An erased and a no-number attack hit nothing.
    struct RECT {
        double l, t, r, b;
    };
    struct RUN {
        bool bCrowd, bShortcuts, bMoving;
        double dScaleX, dScaleY;  // coordinates stretched around the middle of the plane
    };
    const RUN runs[] = {{false, true, false, 1, 1},         {true, true, false, 1, 1},
                        {true, false, false, 1, 1},         {true, true, false, 9e305, 9e305},
                        {true, true, false, 1e305, 9e305},  {true, true, true, 1, 1},
                        {true, false, true, 1, 1}};
    const RECT small[] = {{0, 0, 31, 31}, {100, 40, 131, 71}, {300, 300, 331, 331}, {40, 200, 71, 231}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<int32_t>> order;  // with the crowd: the characters hit, in order
    for (const RUN& run : runs) {
        PlayShortcuts.bHitBoundingBoxes = run.bShortcuts;
        for (cHitBucket& b : lpPlayScene->World.vAttackBucket) b.Clear();
        for (cHitBucket& b : lpPlayScene->World.vCharaBucket) b.Clear();
        m_vAttack.clear();
        const auto atX = [&run](double v) { return (v - 165) * run.dScaleX; };
        const auto atY = [&run](double v) { return (v - 165) * run.dScaleY; };
        const auto place = [&](int side, const RECT& r) -> cStageChara& {
            return Chara(side, atX(r.l), atY(r.t), atX(r.r), atY(r.b), 1000);
        };
        const int32_t nFirstId = m_nId;
        std::vector<std::tuple<cStageChara*, RECT, int>> charas;
        for (int i = 0; i < 4; ++i) charas.push_back({&place(1 + i % 2, small[i]), small[i], 1 + i % 2});
        uint32_t seed = 7;
        const auto rnd = [&seed](int n) { return static_cast<int>(((seed = seed * 1103515245u + 12345u) >> 8) % n); };
        for (int i = 0; run.bCrowd && i < 60; ++i) {
            const double x = rnd(390) - 30, y = rnd(390) - 30;
            RECT r{x, y, x + (i % 7 == 0 ? rnd(300) : rnd(40)), y + rnd(40)};
            if (i % 13 == 0) r.r = x + 300, r.b = y + 300;
            if (i == 5) std::swap(r.l, r.r);
            if (i == 9) r.r = std::numeric_limits<double>::infinity();
            if (i == 11) r.t = nan;
            charas.push_back({&place(3, r), r, 3});
        }
        // A hit moves its victim across the plane (now and then far off),
        // kills one in three and adds a character near one in four.
        int nHits = 0;
        m_Services.onStart = [&](cChara& victim, int32_t trigger) {
            if (!run.bMoving || trigger != TRIGGER_SHOT) return;
            auto& c = static_cast<cStageChara&>(victim);
            const double dx = ++nHits % 5 == 0 ? 1000 : 97, dy = nHits % 2 ? 61 : -45;
            for (double* r : {c.dRectA, c.dRectB})
                for (int k = 0; k < 4; ++k) r[k] += k % 2 ? dy : dx;
            if (nHits % 3 == 0) c.dying = 1;
            if (nHits % 4 == 0) Chara(3, c.dRectB[0] - 50, c.dRectB[1], c.dRectB[0] - 20, c.dRectB[1] + 30, 1000);
        };
        std::vector<std::pair<RECT, int>> swept;
        for (double y = -30; y < 360; y += 23)
            for (double x = -30; x < 360; x += 29) {
                const int k = static_cast<int>(swept.size()), side = k % 3 == 2 ? 1 : 0;
                const RECT r{x, y, x + 17 + k % 4 * 40, y + 13 + k % 5 * 20};
                swept.push_back({r, side});
                cAttack& a = Attack(side, atX(r.l), atY(r.t), atX(r.r), atY(r.b), 1);
                a.nPierce = 1;
                a.byOncePerChara = 1;
            }
        cAttack& erased = Attack(0, atX(0), atY(0), atX(400), atY(400), 1);
        erased.bErased = 1;
        cAttack& none = Attack(0, nan, atY(0), atX(400), atY(400), 1);
        none.nPierce = 1;
        EXPECT_EQ(lpPlayScene->DetectHits(), PLAY_GOON);
        int hits = 0;
        for (std::size_t i = 0; i < swept.size() && !run.bMoving; ++i) {
            const auto& [a, side] = swept[i];
            for (const auto& [c, r, cside] : charas) {
                const bool bMeets = side != cside && a.l <= r.r && r.l <= a.r && a.t <= r.b && r.t <= a.b;
                hits += bMeets;
                EXPECT_EQ(m_vAttack[i]->HasHit(c), bMeets) << "attack " << i << " scale " << run.dScaleX;
            }
        }
        EXPECT_GT(run.bMoving ? nHits : hits, 10);
        EXPECT_TRUE(none.lstHit.empty());
        EXPECT_TRUE(erased.lstHit.empty());
        EXPECT_EQ(Count(TRIGGER_SHOT), run.bMoving ? nHits : hits);
        if (run.bCrowd) {
            std::vector<int32_t>& hit = order.emplace_back();
            for (const TRIGGERSEEN& t : m_vSeen)
                if (t.nTrigger == TRIGGER_SHOT) hit.push_back(t.lpChara->nId - nFirstId);
        }
        m_vSeen.clear();
    }
    m_Services.onStart = nullptr;
    PlayShortcuts.bHitBoundingBoxes = true;
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(order[0], order[i]) << "run " << i + 1;
    EXPECT_EQ(order[4], order[5]);
    EXPECT_NE(order[0], order[4]);
}
