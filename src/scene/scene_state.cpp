/*
 * Returns the scene layer to its start-up state: the scene manager, the stage loader's hooks and
 * cut flag, the search extension, the test flag, settings and window requests.
 */
#include "scene/scene_state.h"

#include "scene/editor_notice.h"
#include "scene/scene_manager.h"
#include "scene/stage_loader.h"
#include "scene/system_ini.h"
#include "scene/window_requests.h"

void ResetSceneLayer() {
    SceneManager.Reset();
    SetStageLoadTarget(nullptr, nullptr);
    SetStageLoadPump(nullptr);
    CutMainStageLoads(false);
    SetPlayStageFile(nullptr);
    strStageSearchExt = "stg4";
    bStageTest = 0;
    IniData = INIDATA{};
    ResetEditorSetting();
    ResetWindowRequests();
}
