#pragma once
// A digest of the whole state of the stage in play, read on the game thread
// between frames (from the frame notice): every player, stage character,
// item and shot (place, speeds, state, life and flows), every cell and its
// hit entry, the stage and game variables, the id counters and the random
// state, and the picture handed over last (so that drawing is compared too:
// read from the frame notice, it is that frame's). Two plays that must agree (the play shortcuts on and off) compare
// the digests frame by frame; kept whole, the fields name the first that
// differs. Header only: the suites that play link the play layer.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/flow_run.h"
#include "actors/item.h"
#include "actors/shot.h"
#include "actors/stage_chara.h"
#include "platform/graphics/dd_present.h"
#include "play/play_scene.h"
#include "player/player_records.h"
#include "records/crt_rand.h"
#include "world/block_grid.h"

// One value of the state: a name, the place of its object and the value.
struct PLAYFIELD {
    const char* lpName;
    int64_t nPlace;
    uint64_t nBits;  // the value, a double's bits when bDouble
    bool bDouble;
};

// Where a part of the state (a list, the cells, the picture) begins in a
// digest: the hash so far. Two digests tell the first part in which they
// differ without keeping their fields.
struct PLAYPART {
    const char* lpName;
    uint64_t nHashBefore;
};

class cPlayDigest {
public:
    // With bKeep every field is kept besides the hash.
    explicit cPlayDigest(bool bKeep = false) : m_bKeep(bKeep) {}

    void Part(const char* name) { m_vParts.push_back({name, m_nHash}); }
    const std::vector<PLAYPART>& Parts() const { return m_vParts; }

    void Add(const char* name, int64_t place, int64_t value) { Mix(name, place, static_cast<uint64_t>(value), false); }
    void AddDouble(const char* name, int64_t place, double value) {
        Mix(name, place, std::bit_cast<uint64_t>(value), true);
    }
    uint64_t Hash() const { return m_nHash; }
    const std::vector<PLAYFIELD>& Fields() const { return m_vFields; }

private:
    void Mix(const char* name, int64_t place, uint64_t bits, bool bDouble) {
        m_nHash = (m_nHash ^ bits) * 0x100000001b3ull;
        m_nHash = (m_nHash ^ static_cast<uint64_t>(place)) * 0x100000001b3ull;
        if (m_bKeep) m_vFields.push_back({name, place, bits, bDouble});
    }

    bool m_bKeep;
    uint64_t m_nHash = 0xcbf29ce484222325ull;
    std::vector<PLAYFIELD> m_vFields;
    std::vector<PLAYPART> m_vParts;
};

namespace play_digest {

inline void AddObject(cPlayDigest& d, int64_t place, const cGameObject& o) {
    d.Add("object.nId", place, o.nId);
    d.AddDouble("object.x", place, o.x);
    d.AddDouble("object.y", place, o.y);
    d.AddDouble("object.x2", place, o.x2);
    d.AddDouble("object.y2", place, o.y2);
    d.AddDouble("object.dSpeedX", place, o.dSpeedX);
    d.AddDouble("object.dSpeedY", place, o.dSpeedY);
    d.AddDouble("object.dPushX", place, o.dPushX);
    d.AddDouble("object.dPushY", place, o.dPushY);
    d.Add("object.nLifeTime", place, o.nLifeTime);
    d.Add("object.nFacing", place, o.nFacing);
    d.Add("object.nKind3", place, o.nKind3);
    d.Add("object.nScale", place, o.nScale);
}

inline void AddChara(cPlayDigest& d, int64_t place, const cChara& c) {
    AddObject(d, place, c);
    d.Add("chara.hp", place, c.hp);
    d.Add("chara.dying", place, c.dying);
    d.Add("chara.bActive", place, c.bActive);
    d.Add("chara.invincible", place, c.invincible);
    d.Add("chara.landed", place, c.landed);
    d.Add("chara.byBlockDeath", place, c.byBlockDeath);
    d.Add("chara.vSummoned.size", place, static_cast<int64_t>(c.vSummoned.size()));
    d.Add("chara.flows.size", place, static_cast<int64_t>(c.flows.size()));
    for (size_t f = 0; f < c.flows.size(); ++f) {
        const cFlowRun& fr = c.flows[f];
        const int64_t at = place * 4096 + static_cast<int64_t>(f);
        d.Add("flow.running", at, fr.running);
        d.Add("flow.paused", at, fr.paused);
        d.Add("flow.halted", at, fr.halted);
        d.Add("flow.current", at, fr.current);
        d.Add("flow.firstOpen", at, fr.firstOpen);
        d.Add("flow.lastDone", at, fr.lastDone);
        d.Add("flow.frame", at, fr.frame);
        d.Add("flow.nBegun", at, fr.nBegun);
        d.Add("flow.messageWait", at, fr.messageWait);
        d.Add("flow.open.size", at, static_cast<int64_t>(fr.open.size()));
        for (const cFlowCmdRun& st : fr.open) {
            d.Add("flow.open.nIndex", at, st.nIndex);
            d.Add("flow.open.counter", at, st.counter);
            d.Add("flow.open.done", at, st.done);
        }
    }
}

}  // namespace play_digest

// The last picture handed over: its size and a hash of its pixels. Last in
// the digest: a state that differs is named before the picture it draws.
inline void DigestPicture(cPlayDigest& d) {
    DDFRAME frame;
    if (!DDGetLastFrame(&frame)) return;
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint32_t px : frame.pixels) hash = (hash ^ px) * 0x100000001b3ull;
    d.Part("picture");
    d.Add("picture.size", 0, int64_t{frame.width} << 16 | frame.height);
    d.Add("picture.hash", 0, static_cast<int64_t>(hash));
}

// The state of the stage in play into `d` (while no stage plays, the random
// state, the game variables and the picture only).
inline void DigestPlayState(cPlayDigest& d) {
    using namespace play_digest;
    d.Part("random state");
    d.Add("rand.state", 0, crt::RandState());
    d.Part("game variables");
    d.Add("game.vVar.size", 0, static_cast<int64_t>(SaveData.vVar.size()));
    for (size_t i = 0; i < SaveData.vVar.size(); ++i) d.Add("game.vVar", static_cast<int64_t>(i), SaveData.vVar[i]);
    if (!lpPlayScene) return DigestPicture(d);
    const cWorldState& w = lpPlayScene->World;
    d.Part("world");
    d.Add("world.nStageEnd", 0, w.nStageEnd);
    d.Add("world.nStageTime", 0, w.nStageTime);
    d.Add("world.nNextObjectId", 0, w.nNextObjectId);
    d.Add("world.nNextItemId", 0, w.nNextItemId);
    d.Add("world.nNextOtherId", 0, w.nNextOtherId);
    d.AddDouble("world.ScrollX.dPos", 0, w.ScrollX.dPos);
    d.AddDouble("world.ScrollY.dPos", 0, w.ScrollY.dPos);
    for (size_t i = 0; i < w.vStageVars.size(); ++i) d.Add("stage.vStageVars", static_cast<int64_t>(i), w.vStageVars[i]);
    d.Part("players");
    d.Add("players.size", 0, static_cast<int64_t>(w.vPlayer.size()));
    for (size_t i = 0; i < w.vPlayer.size(); ++i) AddChara(d, static_cast<int64_t>(i), w.vPlayer[i]);
    d.Part("stage characters");
    d.Add("charas.size", 0, static_cast<int64_t>(w.lstStageChara.size()));
    int64_t n = 0;
    for (const cStageChara& c : w.lstStageChara) AddChara(d, n++, c);
    d.Part("items");
    d.Add("items.size", 0, static_cast<int64_t>(w.lstItem.size()));
    n = 0;
    for (const cItem& it : w.lstItem) {
        AddObject(d, n, it);
        d.Add("item.bUsed", n++, it.bUsed);
    }
    d.Part("shots");
    d.Add("shots.size", 0, static_cast<int64_t>(w.lstShots.size()));
    n = 0;
    for (const auto& s : w.lstShots) {
        AddObject(d, n, *s);
        d.Add("shot.bErased", n++, s->bErased);
    }
    d.Part("cells");
    d.Add("cells.size", 0, static_cast<int64_t>(BlockGrid.size()));
    for (size_t i = 0; i < BlockGrid.size(); ++i) {
        const cBlockCell& c = BlockGrid[i];
        // graphic, state, latch, hit kind, pass group, protection, conditions
        const uint64_t packed = uint64_t{c.wGraphic} | uint64_t{c.byState} << 16 | uint64_t{c.bCondLatched != 0} << 24 |
                                uint64_t{c.byHitKind} << 25 | uint64_t{c.byPassGroup} << 33 |
                                uint64_t{c.bProtect != 0} << 41 | uint64_t{c.vCond.size() & 0xFF} << 42;
        d.Add("cell(graphic|state<<16|latched<<24|hit<<25|group<<33|protect<<41|conds<<42)", static_cast<int64_t>(i),
              static_cast<int64_t>(packed));
    }
    d.Part("block hits");
    for (size_t i = 0; i < BlockHits.size(); ++i)
        d.Add("hit(kind|group<<8)", static_cast<int64_t>(i), BlockHits[i].byKind | BlockHits[i].byPassGroup << 8);
    DigestPicture(d);
}

// The first field in which two kept digests differ, both values printed;
// empty when none does.
inline std::string FirstPlayDifference(const std::vector<PLAYFIELD>& a, const std::vector<PLAYFIELD>& b) {
    const auto text = [](const PLAYFIELD& f) {
        char buf[64];
        if (f.bDouble) std::snprintf(buf, sizeof buf, "%.17g", std::bit_cast<double>(f.nBits));
        else std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(f.nBits));
        return std::string(buf);
    };
    std::string section = "game";  // the list the field belongs to: the last size before it
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const PLAYFIELD& x = a[i];
        const PLAYFIELD& y = b[i];
        const std::string name = x.lpName;
        if (name.size() > 5 && name.ends_with(".size") && name.find('.') == name.size() - 5) section = name.substr(0, name.size() - 5);
        if (std::string(x.lpName) != y.lpName || x.nPlace != y.nPlace)
            return "field " + std::to_string(i) + ": " + x.lpName + " [" + std::to_string(x.nPlace) + "] against " +
                   y.lpName + " [" + std::to_string(y.nPlace) + "]";
        if (x.nBits != y.nBits)
            return section + ": " + name + " [" + std::to_string(x.nPlace) + "]: " + text(x) + " against " + text(y);
    }
    if (a.size() != b.size())
        return "fields: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    return "";
}

// The first part of the state in which digest a (its parts and hash) differs
// from digest b, named; empty when the hashes agree.
inline std::string FirstPartDifference(const std::vector<PLAYPART>& a, uint64_t aHash, const std::vector<PLAYPART>& b,
                                       uint64_t bHash) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (std::string(a[i].lpName) != b[i].lpName) return std::string(a[i].lpName) + " against " + b[i].lpName;
        const uint64_t aEnd = i + 1 < a.size() ? a[i + 1].nHashBefore : aHash;
        const uint64_t bEnd = i + 1 < b.size() ? b[i + 1].nHashBefore : bHash;
        if (aEnd != bEnd) return a[i].lpName;
    }
    if (aHash == bHash) return "";
    return "parts: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
}
