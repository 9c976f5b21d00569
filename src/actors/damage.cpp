/*
 * Works out what a hit does to a character and passes the scene-side parts to the scene's
 * services. A body touch or a shot takes the power less the defence off through ChangeHp, then
 * shows a hit effect and knocks back with a strength lowered by the character's impact resistance.
 * The trigger helpers start the damaged and impacted triggers on the victim, and the matching
 * giver triggers on whoever gets the credit. Invincibility is one general frame count plus one
 * entry per attacker, all counted down by CountDownInvincible. The attack-reference map records
 * which shots point here as target or shooter, so ClearAttackRefs can null those pointers.
 */
#include "actors/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "actors/attack.h"
#include "actors/chara.h"
#include "actors/item_run.h"
#include "database/global_objects.h"
#include "platform/system/thread_messages.h"
#include "world/scene_services.h"
#include "world/world_state.h"

void RunCharaPauseWait() { SceneServices().PauseWait(); }

void StartCharaTrigger(cChara& chara, int32_t trigger, cChara* lpPartner, int32_t filter) {
    SceneServices().StartTrigger(chara, trigger, lpPartner, filter);
}

int32_t GiveItemToHero(cItem& item) { return SceneServices().TakeItem(item); }

// The sum is taken in 64 bits so it cannot overflow, then clamped to 0..SCORE_MAX: score 5 with
// add -20 gives 0, and a score at SCORE_MAX with add 10 stays at SCORE_MAX.
int32_t AddScore(int32_t score, int32_t add) {
    const int64_t s = static_cast<int64_t>(score) + add;
    return static_cast<int32_t>(std::clamp<int64_t>(s, 0, SCORE_MAX));
}

namespace {

// Power less the defence for a positive power; a power of 0 or less as it is.
int32_t DamageOf(int32_t power, int32_t defence) {
    // A negative power heals; its most negative value has no positive twin.
    if (power <= 0) return std::max(power, -INT32_MAX);
    // Done in 64 bits so a negative defence cannot overflow the difference; power 10 against
    // defence 15 gives 0, not a heal.
    const int64_t d = static_cast<int64_t>(power) - defence;
    return static_cast<int32_t>(std::clamp<int64_t>(d, 0, SCORE_MAX));
}

EFFECTRECT RectOf(const cGameObject& o) {
    return EFFECTRECT{o.x, o.y, o.x2, o.y2};
}

void AddHitEffect(int16_t kind, const cChara& victim, const cGameObject& attacker, const cWorldState* world) {
    // Kind 0 shows no effect, and nothing is shown without a world.
    if (kind == 0 || !world) return;
    SceneServices().AddHitEffect(kind, RectOf(victim), RectOf(attacker), static_cast<int8_t>(attacker.nScale));
}

// The flow-runner side of a hit: trigger `onVictim` on the victim, and the
// credited character's `onCredit` with the victim as partner.
void FireHitPair(cChara& victim, int32_t onVictim, int32_t onCredit, cChara* lpPartner, cChara* lpCredit,
                 int32_t flowId) {
    // The victim's trigger is started with filter 0; the credited character's trigger gets flowId
    // as its filter.
    StartCharaTrigger(victim, onVictim, lpPartner, 0);
    if (lpCredit) StartCharaTrigger(*lpCredit, onCredit, &victim, flowId);
}

double Sign(double v) {
    // Values within 1e-8 of zero count as no push on that axis.
    if (std::fabs(v) < 1e-8) return 0;
    return v > 0 ? 1.0 : -1.0;
}

}  // namespace

int32_t cChara::TakeAttackDamage(cChara& attacker, const cWorldState* world) {
    const int32_t d = DamageOf(attacker.data.nBodyPower, data.nDefence);
    // The hit effect and knockback follow even when the damage came out 0.
    const int32_t r = ChangeHp(-d, false, true);
    AddHitEffect(static_cast<int16_t>(attacker.data.wBodyEffect), *this, attacker, world);
    double pushY = attacker.dSpeedY;
    // A walking attacker only pushes up or down while it really moves vertically.
    if (!attacker.IsFlying() && attacker.dSpeedY < PlayStage.dGravityStep) pushY = 0;
    Knockback(attacker.data.byBodyImpact, attacker.dSpeedX, pushY);
    return r;
}

int32_t cChara::TakeShotDamage(cAttack& shot, const cWorldState* world) {
    const int32_t d = DamageOf(shot.nPower, data.nDefence);
    const int32_t r = ChangeHp(-d, false, true);
    AddHitEffect(shot.nHitEffect, *this, shot, world);
    Knockback(shot.nImpact, shot.dSpeedX, shot.dSpeedY);
    return r;
}

void cChara::FireAttackTriggers(cChara& attacker) {
    // Only when attacker.tg is set and bCreditSummoner is on does attacker.tg become both partner
    // and credited; otherwise the attacker is the partner and no giver trigger fires.
    const bool bCredit = attacker.tg && attacker.bCreditSummoner;
    cChara* lpPartner = bCredit ? attacker.tg : &attacker;
    cChara* lpCredit = bCredit ? attacker.tg : nullptr;
    // Triggers follow a nonzero power or impact, not the damage dealt: a power wholly absorbed by
    // defence still fires TRIGGER_DAMAGED.
    if (attacker.data.nBodyPower != 0)
        FireHitPair(*this, TRIGGER_DAMAGED, TRIGGER_GAVE_DAMAGE, lpPartner, lpCredit, attacker.nCreditFlowId);
    if (attacker.data.byBodyImpact != 0)
        FireHitPair(*this, TRIGGER_IMPACTED, TRIGGER_GAVE_IMPACT, lpPartner, lpCredit, attacker.nCreditFlowId);
}

void cChara::FireShotTriggers(cAttack& shot) {
    // The shooter is always the partner (possibly null); it is credited only when the shot counts
    // for it.
    cChara* lpCredit = shot.lpShooter && shot.bCountsForShooter ? shot.lpShooter : nullptr;
    if (shot.nPower != 0)
        FireHitPair(*this, TRIGGER_DAMAGED, TRIGGER_GAVE_DAMAGE, shot.lpShooter, lpCredit, shot.nShooterFlowId);
    if (shot.nImpact != 0)
        FireHitPair(*this, TRIGGER_IMPACTED, TRIGGER_GAVE_IMPACT, shot.lpShooter, lpCredit, shot.nShooterFlowId);
}

void cChara::Knockback(int32_t impact, double pushX, double pushY) {
    if (impact == 0) return;
    const int32_t resist = data.byImpactResist;
    // Resistance moves the impact toward zero with its sign kept, capped at KNOCKBACK_MAX: impact
    // 5 with resist 2 gives 3, -5 gives -3, and 1 with resist 3 gives 0 and no knockback.
    const int32_t k = impact > 0 ? std::clamp(impact - resist, 0, KNOCKBACK_MAX)
                                 : std::clamp(impact + resist, -KNOCKBACK_MAX, 0);
    if (k == 0) return;
    const double v = PlayStage.dSteps > 0 ? PlayStage.dSteps : 1.0;
    const double sx = Sign(pushX), sy = Sign(pushY);
    if (sx == 0 && sy == 0) return;
    // Each axis gets the push's sign times k over the sub-step count: k 3, dSteps 2 and a push
    // straight right give dAccelX 1.5 and dAccelY 0.
    dAccelX = sx * k / v;
    dAccelY = sy * k / v;
    bKnockBack = 1;
}

void cChara::SetInvincible() {
    const double v = PlayStage.dSteps > 0 ? PlayStage.dSteps : 1.0;
    const int32_t t = nKind == 0 ? PlayStage.nHeroInvincible : PlayStage.nCharaInvincible;
    // The stage's time is scaled by the sub-step count; nKind 0 takes the hero's value.
    invincible = static_cast<int32_t>(v * t);
}

void cChara::AddInvincibleFrom(int32_t attackerId) {
    SetInvincible();
    // The same attacker waits the stage's hit wait before it can hit again.
    const double v = PlayStage.dSteps > 0 ? PlayStage.dSteps : 1.0;
    const int32_t wait = nKind == 0 ? PlayStage.nHeroHitWait : PlayStage.nCharaHitWait;
    // The entry lasts the longer of the general invincibility and the scaled wait: invincible 120,
    // dSteps 2 and wait 20 give 120.
    invincibleFrom.push_back(INVINCIBLEFROM{attackerId, std::max(invincible, static_cast<int32_t>(v * wait))});
}

bool cChara::IsInvincibleTo(int32_t attackerId) const {
    if (IsInvincible()) return true;
    return std::any_of(invincibleFrom.begin(), invincibleFrom.end(),
                       [&](const INVINCIBLEFROM& e) { return e.nAttackerId == attackerId; });
}

void cChara::CountDownInvincible() {
    if (invincible > 0) --invincible;
    for (auto it = invincibleFrom.begin(); it != invincibleFrom.end();) {
        // Decremented before the test, so an entry with 1 frame left goes on this call.
        if (--it->nFrames <= 0) it = invincibleFrom.erase(it);
        else ++it;
    }
}

int32_t cChara::Die(cWorldState* world) {
    StartCharaTrigger(*this, TRIGGER_DIED);
    // Update runs right after the died trigger starts, before the score and the carried item are
    // handled.
    Update(1, world);
    // A close that cut the death flow ends the program there: nothing more
    // of the death, and no stage end that the flow asked for.
    if (IsQuitRequested()) [[unlikely]]
        return 0;
    int32_t& score = SceneServices().RunScore();
    score = AddScore(score, data.nScore);
    int32_t itemResult = 0;
    cItem* lpItem = CarriedItem();
    if (lpItem) itemResult = GiveItemToHero(*lpItem);
    // Returning 1 leaves the character unmarked as dying and starts no death effect.
    if ((world && world->nStageEnd != 0) || itemResult == 1) return 1;
    dying = 1;
    if (deathEffect.m_nId != 0) deathEffect.Start(deathEffect.m_nId, deathEffect.m_nMode, 0);
    // The character still dies; the caller treats 2 as the hero's death.
    return itemResult == 2 ? 2 : 0;
}

namespace {

// The shooter slot is bit 2 and every other slot bit 1, so one shot may hold both bits for this
// character.
uint32_t AttackRefBit(int32_t slot) { return slot == ATTACKREF_SHOOTER ? 2u : 1u; }

}  // namespace

void cChara::AddAttackRef(cAttack* lpAttack, int32_t slot) { attackRefs[lpAttack] |= AttackRefBit(slot); }

void cChara::ForgetAttackRef(const cAttack* lpAttack, int32_t slot) {
    const auto it = attackRefs.find(const_cast<cAttack*>(lpAttack));
    if (it == attackRefs.end()) return;
    // A negative slot forgets the shot whole; otherwise just its bit goes, and the entry goes once
    // no bit is left.
    if (slot >= 0) it->second &= ~AttackRefBit(slot);
    if (slot < 0 || it->second == 0) attackRefs.erase(it);
}

void cChara::ClearAttackRefs() {
    for (const auto& [lpAttack, bits] : attackRefs) {
        // A pointer is nulled only while it still points here.
        if ((bits & 1u) && lpAttack->lpTarget == this) lpAttack->lpTarget = nullptr;
        if ((bits & 2u) && lpAttack->lpShooter == this) lpAttack->lpShooter = nullptr;
    }
    attackRefs.clear();
}
