// Stages the play fuzzer kept, played in this process with the play
// shortcuts on and off (world/play_shortcuts.h) and the fuzzer's keys: the
// digest of the whole play state and of the picture agrees after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/game_folder.h"
#include "app/heavy_stage.h"
#include "app/random_draw_stage.h"
#include "app/summon_storms.h"
#include "app/win_main.h"
#include "platform/graphics/dd_present.h"
#include "platform/system/clock.h"
#include "support/env_guard.h"
#include "support/play_digest.h"
#include "support/play_fuzz_keys.h"
#include "support/temp_dir.h"
#include "world/play_shortcuts.h"

using namespace apptest;

namespace {

std::vector<uint64_t> g_vHashes;  // the digest of each frame shown

void DigestFrame() {
    cPlayDigest digest;
    DigestPlayState(digest);
    g_vHashes.push_back(digest.Hash());
}

class PlainPlay : public ::testing::Test {
protected:
    PlainPlay() {
        ResetAppState();
        MakeGameFolder(m_Dir.Path(), WindowedIni());
        SetBenchRunEnv(m_Env);
        m_Env.Unset("QV_PLAIN_PLAY");
        m_Env.Set("QV_MAX_FRAMES", std::to_string(PLAY_FUZZ_FRAMES).c_str());
        m_Env.Set("QV_INPUT", (m_Dir.Path() / "keys.txt").c_str());
    }
    ~PlainPlay() override {
        SetPlayShortcuts(true);
        ResetAppState();
    }
    // The digests of the kept stage `name` played with the shortcuts on or off.
    // One too slow for the fuzzer's frame limit lies in the test data.
    std::vector<uint64_t> Play(const std::string& name, bool bShortcuts) {
        const std::filesystem::path data(std::getenv("QV_TEST_DATA"));
        const std::filesystem::path kept = data / "../../fuzz/kept/play" / name;
        return PlayBytes(ReadBytes(std::filesystem::exists(kept) ? kept : data / "play" / name), bShortcuts);
    }
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The digests of the stage file `bytes` played with the keys made from it
    // (or from lpKeyBytes), and with the switch lpOff turned off.
    std::vector<uint64_t> PlayBytes(const std::vector<uint8_t>& bytes, bool bShortcuts,
                                    bool PLAYSHORTCUTS::*lpOff = nullptr,
                                    const std::vector<uint8_t>* lpKeyBytes = nullptr) {
        std::ofstream(m_Dir.Path() / "data/stg4/fuzz.stg4", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::vector<uint8_t>& keys = lpKeyBytes ? *lpKeyBytes : bytes;
        std::ofstream(m_Dir.Path() / "keys.txt") << PlayFuzzKeyScript(keys.data(), keys.size());
        ResetAppState();
        // A clock of its own from 0: the random seeds taken from it agree.
        cSimulatedClock clock;
        SetTimerClock(&clock);
        SetPlayShortcuts(bShortcuts);
        if (lpOff) PlayShortcuts.*lpOff = false;
        g_vHashes.clear();
        DDSetFrameNotify(DigestFrame);
        m_Cwd.Enter(m_Dir.Path());
        WinMain("data\\stg4\\fuzz.stg4", 1);
        m_Cwd.Restore();
        DDSetFrameNotify(nullptr);
        SetTimerClock(nullptr);
        return std::move(g_vHashes);
    }
    // How many frames two plays agree in from the first.
    static std::ptrdiff_t AgreedFrames(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
        return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    }
    cTempDir m_Dir;
    cEnvGuard m_Env;
    cWorkDirGuard m_Cwd;
};

}  // namespace

TEST_F(PlainPlay, KeptStagesPlayTheSameFrameByFrameWithAndWithoutTheShortcuts) {
    std::vector<const char*> names = {"blocks_fanned_out_with_random_conditions", "blocks_put_onto_one_cell",
                                      "characters_summoned_into_the_ground", "erased_twice_onto_protected_random_cells",
                                      "erases_beside_a_lasting_no_wait_wait", "hp_beyond_the_gauge",
                                      "item_icons_taken_at_one_place", "rand_f172.stg4"};
    // rand_f169's play by the rules has frames of a fifth of a second here,
    // and many seconds each in a sanitizer build: those leave it to this one.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    names.push_back("rand_f169.stg4");
#endif
    for (const char* name : names) {
        const std::vector<uint64_t> on = Play(name, true);
        const std::vector<uint64_t> plain = Play(name, false);
        ASSERT_GT(on.size(), 100u) << name;
        EXPECT_EQ(AgreedFrames(on, plain), std::ssize(on))
            << name << ": the plain play differs after that frame (fuzz_play on the file names the field)";
    }
}

// Each shortcut is taken in some play of the table with every switch on, and
// none with every switch off, and the plain play of each stage agrees with
// the play with shortcuts frame by frame, picture included: a site that takes
// its shortcut whatever its switch says, or a shortcut that changes a frame
// (the icon repeat drawn otherwise than by the plain rules), fails here. Each
// switch alone off, in the first play of the table that takes its shortcut,
// agrees with every switch on too, random state included: the first play
// draws random numbers in the work that the shortcuts skip, so a site that
// skips a draw fails here.
TEST_F(PlainPlay, EachShortcutIsTakenWithItsSwitchOnNeverWithItOffAndChangesNoFrame) {
    std::vector<std::pair<std::string, cStageData>> stages(5);
    stages[0].first = "random draws";
    apptest::BuildRandomDrawStage(stages[0].second);
    stages[1].first = "heavy stage";
    apptest::BuildHeavyStage(stages[1].second, 60);
    for (int i : {1, 4}) {  // characters in the ground, items at the live limit
        stages[i == 1 ? 2 : 3].first = apptest::kNoStayStorms[i].strName;
        apptest::BuildNoStayStorm(stages[i == 1 ? 2 : 3].second, apptest::kNoStayStorms[i], 7);
    }
    // Two summoners, facing apart, strike the ground with columns of blocks
    // laid over each other; the hero stands on a pile of coins, whose icons
    // rise at one place.
    const auto strikes = [](cStageData& s, uint16_t coinPicture) {
        sample::cStageKit k(s, 20, 15, "strikes");
        apptest::LayGrassFloor(k, s, 20, 3);
        cItemData coinData = sample::Coin();
        coinData.wGraphic = coinPicture;
        const int coin = k.AddItem(coinData);
        for (int i = 0; i < 4; ++i) k.PlaceItem(coin, 3, 12);
        cFlowCmd strike = sample::Cmd(CMD_SUMMON_BLOCK, 0);
        cEdShot::Create(strike.spShot);
        strike.bNoWait = 1;
        cEdShot& e = *strike.spShot;
        e.nShotNum = 20;
        e.nFormation = FORMATION_STRIKE;
        e.nFormParam[1] = 3;
        e.nFormParam[2] = -2;  // the columns over each other
        e.nByte5 = SHOTDIR_DOWN;
        e.nSummonKind = 1;
        e.nSummonIndex = 1;  // the grass
        cCharaData summoner;
        summoner.wGraphic = sample::CG_SLIME;
        summoner.vFlow.assign(1, sample::Flow(sample::TRG_ALWAYS, {sample::Cmd(CMD_LOOP, 0, {7, 1}), strike}));
        const int at = k.AddChara(summoner);
        k.PlaceChara(at, 10, 12, 0);
        k.PlaceChara(at, 12, 12, 1);
    };
    constexpr size_t kStrikes = 4;
    stages[kStrikes].first = "strikes of blocks";
    strikes(stages[kStrikes].second, sample::IG_COIN);
    constexpr size_t kSwitches = std::size(PLAY_SHORTCUT_NAMES);
    size_t reachedBy[kSwitches];  // the first stage whose play takes each shortcut
    std::fill(reachedBy, reachedBy + kSwitches, stages.size());
    std::vector<std::vector<uint8_t>> files;
    std::vector<std::vector<uint64_t>> allOn;  // each stage's digests with every switch on
    const auto play = [&](size_t at, bool bOn, bool PLAYSHORTCUTS::*lpOff) {
        for (std::atomic<uint64_t>& n : PlayShortcutUses) n = 0;
        return PlayBytes(files[at], bOn, lpOff);
    };
    for (size_t at = 0; at < stages.size(); ++at) {
        ASSERT_EQ(stages[at].second.SaveToFile((m_Dir.Path() / "built.stg4").string()), 1);
        files.push_back(ReadBytes(m_Dir.Path() / "built.stg4"));
        const std::vector<uint64_t>& on = allOn.emplace_back(play(at, true, nullptr));
        for (size_t i = 0; i < kSwitches; ++i)
            if (PlayShortcutUses[i] > 0 && reachedBy[i] == stages.size()) reachedBy[i] = at;
        const std::vector<uint64_t> plain = play(at, false, nullptr);
        for (size_t i = 0; i < kSwitches; ++i)
            EXPECT_EQ(PlayShortcutUses[i], 0u) << PLAY_SHORTCUT_NAMES[i].lpName << " taken all off, " << stages[at].first;
        ASSERT_GT(on.size(), 100u) << stages[at].first;
        EXPECT_EQ(AgreedFrames(on, plain), std::ssize(on))
            << stages[at].first << ": the plain play differs after that frame";
    }
    // Each switch alone turned off, in a play that takes its shortcut.
    for (size_t i = 0; i < kSwitches; ++i) {
        if (reachedBy[i] == stages.size()) {
            ADD_FAILURE() << PLAY_SHORTCUT_NAMES[i].lpName << " taken by no play of the table";
            continue;
        }
        const std::vector<uint64_t> off = play(reachedBy[i], true, PLAY_SHORTCUT_NAMES[i].lpFlag);
        EXPECT_EQ(PlayShortcutUses[i], 0u) << PLAY_SHORTCUT_NAMES[i].lpName << " taken alone off, "
                                           << stages[reachedBy[i]].first;
        const std::vector<uint64_t>& on = allOn[reachedBy[i]];
        EXPECT_EQ(AgreedFrames(on, off), std::ssize(on))
            << PLAY_SHORTCUT_NAMES[i].lpName << " alone off differs after that frame, " << stages[reachedBy[i]].first;
    }
    // The digest holds the picture: the same play, keys and all, with hearts
    // for coins differs.
    cStageData hearts;
    strikes(hearts, sample::IG_HEART);
    ASSERT_EQ(hearts.SaveToFile((m_Dir.Path() / "built.stg4").string()), 1);
    const std::vector<uint8_t> heartsFile = ReadBytes(m_Dir.Path() / "built.stg4");
    EXPECT_LT(AgreedFrames(PlayBytes(heartsFile, true, nullptr, &files[kStrikes]), allOn[kStrikes]),
              std::ssize(allOn[kStrikes]));
}
