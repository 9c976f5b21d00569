// Stages the play fuzzer kept, played in this process with the play
// shortcuts on and off (world/play_shortcuts.h) and the fuzzer's keys: the
// digest of the whole play state and of the picture agrees after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/game_folder.h"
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
    std::vector<uint64_t> Play(const std::string& name, bool bShortcuts) {
        const std::filesystem::path kept = std::filesystem::path(std::getenv("QV_TEST_DATA")) / "../../fuzz/kept/play";
        std::ifstream in(kept / name, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(m_Dir.Path() / "data/stg4/fuzz.stg4", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(m_Dir.Path() / "keys.txt") << PlayFuzzKeyScript(bytes.data(), bytes.size());
        ResetAppState();
        // A clock of its own from 0: the random seeds taken from it agree.
        cSimulatedClock clock;
        SetTimerClock(&clock);
        SetPlayShortcuts(bShortcuts);
        g_vHashes.clear();
        DDSetFrameNotify(DigestFrame);
        m_Cwd.Enter(m_Dir.Path());
        WinMain("data\\stg4\\fuzz.stg4", 1);
        m_Cwd.Restore();
        DDSetFrameNotify(nullptr);
        SetTimerClock(nullptr);
        return std::move(g_vHashes);
    }
    cTempDir m_Dir;
    cEnvGuard m_Env;
    cWorkDirGuard m_Cwd;
};

}  // namespace

TEST_F(PlainPlay, KeptStagesPlayTheSameFrameByFrameWithAndWithoutTheShortcuts) {
    for (const char* name : {"blocks_fanned_out_with_random_conditions", "erased_twice_onto_protected_random_cells",
                             "erases_beside_a_lasting_no_wait_wait", "hp_beyond_the_gauge",
                             "item_icons_taken_at_one_place"}) {
        const std::vector<uint64_t> on = Play(name, true);
        const std::vector<uint64_t> plain = Play(name, false);
        ASSERT_GT(on.size(), 100u) << name;
        const auto at = std::mismatch(on.begin(), on.end(), plain.begin(), plain.end()).first - on.begin();
        EXPECT_EQ(at, std::ssize(on)) << name << ": the plain play differs after that frame (fuzz_play on the file "
                                         "names the field)";
    }
}
