/*
 * Starts the game directly on the stage or replay file named by IniData.FreeStage, skipping the
 * title. SetChallengeSwitch stores an int that a successful stage start clears. StartWithFile
 * resolves the path, checks that the file exists, then either plays the replay or loads the stage
 * as a free-play stage test, and sets the scene manager to play with the title as the previous
 * scene. A missing file or a failed replay clears FreeStage and still returns true.
 */
#include "app/start_file.h"

#include <filesystem>

#include "app/front_services.h"
#include "app/main_window.h"
#include "database/data_paths.h"
#include "platform/system/file_name.h"
#include "platform/system/log.h"
#include "platform/system/mesbox.h"
#include "platform/system/path.h"
#include "records/data_file.h"
#include "scene/scene_manager.h"
#include "scene/stage_loader.h"
#include "scene/system_ini.h"

namespace {

// Set by SetChallengeSwitch; when it is non-null, a successful stage start writes 0 through it.
int32_t* g_pChallengeSwitch = nullptr;

bool IsReplayName(const std::string& path) {
    std::string ext;
    if (!GetExtensionStr(ext, path)) return false;
    // An extension counts as a replay when it starts with rpl4_, whatever follows.
    return ext.compare(0, 5, "rpl4_") == 0;
}

bool ExistsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload answers false instead of throwing on a missing file or a bad path; a
    // directory also answers false.
    return std::filesystem::is_regular_file(ToNativePath(path, false), ec);
}

}  // namespace

void SetChallengeSwitch(int32_t* pSwitch) { g_pChallengeSwitch = pSwitch; }

bool StartWithFile() {
    if (IniData.FreeStage.empty()) return true;
    std::string path = IniData.FreeStage;
    std::string numbered;
    const bool bReplay = IsReplayName(path);
    // Only stage files are looked up by number: when a numbered stage file is found, it replaces
    // the path, while a replay keeps its exact name.
    if (!bReplay && FindLastNumberedFileStr(numbered, path.c_str(), ExtTable[EXT_STG4])) path = numbered;
    if (!ExistsFile(path)) {
        WriteReportEC("「%s」の読み込みに失敗しました！", path.c_str());
        IniData.FreeStage.clear();
        return true;
    }
    if (bReplay) {
        // A replay plays back as the title's replay item plays it.
        if (!StartReplayFromFile(path)) {
            ErrMesBox(GetLoadErrorMes(path).c_str());
            IniData.FreeStage.clear();
            return true;
        }
        SceneManager.nCurrent = SCENE_PLAY;
        SceneManager.nPrevious = SCENE_TITLE;
        return true;
    }
    bStageTest = 1;
    // FreeStage keeps the resolved path, so later code sees the numbered file that was actually
    // loaded.
    IniData.FreeStage = path;
    // A close that came while the file loaded cut the load short: the
    // start-up goes on to that close.
    if (!PlayStageFile(path, 1)) return MainWindow.IsCloseHeld();
    SceneManager.nCurrent = SCENE_PLAY;
    SceneManager.nPrevious = SCENE_TITLE;
    SceneManager.nTitleChoice = TITLE_FREE_PLAY;
    SceneManager.nGameType = GAME_FREE;
    SceneManager.nRankSwitch = 1;
    if (g_pChallengeSwitch) *g_pChallengeSwitch = 0;
    return true;
}
