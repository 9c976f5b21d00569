#pragma once
// The base of the character tests that need a world but no play scene: the
// whole program's state as at start-up before and after each test, a world
// state over the small test stage (test_stage.h) published in lpWorld, and
// the fake scene services that log what the characters ask of the scene.
#include <gtest/gtest.h>

#include "play/play_scene.h"
#include "support/fake_scene_services.h"
#include "test_stage.h"

// Resets the program's state before the fixture's members are made and
// after they are gone.
struct cPlayStateReset {
    cPlayStateReset() { ResetPlayState(); }
    ~cPlayStateReset() { ResetPlayState(); }
};

class cWorldTest : public ::testing::Test, private cPlayStateReset {
protected:
    cWorldTest() {
        SetTestStage(20, 15);
        lpWorld = &m_World;
        SetUpTestWorld(m_World);
    }
    ~cWorldTest() override { lpWorld = nullptr; }

    cWorldState m_World;            // first: the services go before it
    cFakeSceneServices m_Services;  // installed for the fixture's lifetime
};

// Whether the flows of `c` run from its own flow list: each flow, the
// command of each open state and each key step point into FlowDefs().
inline bool RunsFromItsFlowList(const cChara& c) {
    const cSafeVector<cFlow>& defs = c.FlowDefs();
    if (c.flows.size() != defs.size()) return false;
    for (size_t i = 0; i < defs.size(); ++i) {
        const cFlowRun& fr = c.flows[i];
        const cFlow& def = defs[i];
        if (fr.def != &def) return false;
        for (const cFlowCmdRun& st : fr.open)
            if (st.nIndex >= static_cast<int32_t>(def.vCmd.size()) || st.cmd != &def.vCmd[st.nIndex]) return false;
        for (size_t k = 0; k < fr.vKeyStep.size(); ++k)
            if (k >= def.vKeyCond.size() || fr.vKeyStep[k].lpStep != &def.vKeyCond[k]) return false;
    }
    return true;
}
