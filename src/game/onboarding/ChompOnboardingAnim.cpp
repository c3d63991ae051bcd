/*
 * Borrows the crystals found from the root of its object, runs a light show on them and then gives
 * them back as they were. LoopChompCrystalAnims records their look, Loop plays the cycles, and
 * StopLoop restores them whether the show ran out, was cut short or the component was disabled.
 * The inProgress flag refuses a second start, which would record the borrowed look as the real
 * one, and makes a repeated StopLoop do nothing.
 */
#include "game/onboarding/ChompOnboardingAnim.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/ChompCrystal.h"

namespace vmag {
namespace {

constexpr float kSecondsPerCrystal = 0.1f;
constexpr float kGlowSeconds = 0.5f;
constexpr float kDarkSeconds = 0.25f;

}  // namespace

REGISTER_TYPE(ChompOnboardingAnim);

void ChompOnboardingAnim::Describe(Type<ChompOnboardingAnim>& type) {
    type.Field("animCycles", &ChompOnboardingAnim::animCycles);
    type.Field("chompGlowSprites", &ChompOnboardingAnim::chompGlowSprites);
    type.State("inProgress", &ChompOnboardingAnim::inProgress);
    type.Operation("LoopChompCrystalAnims", &ChompOnboardingAnim::LoopChompCrystalAnims);
}

void ChompOnboardingAnim::LoopChompCrystalAnims() {
    if (inProgress || !Owner().IsActive()) return;
    m_crystals.clear();
    for (const auto& crystal : Owner().Root().GetAllInChildren<ChompCrystal>()) {
        m_crystals.push_back({crystal, crystal->chargedCrystal->visible, crystal->CurrentOpacity()});
    }
    std::ranges::reverse(m_crystals);
    // Needs the filled list, as it goes through it to set the animators to real time.
    SetInProgress(true);
    Restart(m_loop, Loop());
}

Routine ChompOnboardingAnim::Loop() {
    // With four crystals a cycle takes 4 × 0.1 + 0.5 + 0.25 = 1.15 seconds.
    for (int cycle = 0; cycle < animCycles; ++cycle) {
        for (const BorrowedCrystal& borrowed : m_crystals) {
            borrowed.crystal->SetIsCharged(true);
            borrowed.crystal->UpdateCrystalOpacity(1);
            co_await RealSeconds(kSecondsPerCrystal);
        }
        ShowGlow(true);
        co_await RealSeconds(kGlowSeconds);
        ShowGlow(false);
        for (const BorrowedCrystal& borrowed : m_crystals) borrowed.crystal->SetIsCharged(false);
        co_await RealSeconds(kDarkSeconds);
    }
    StopLoop();
}

void ChompOnboardingAnim::StopLoop() {
    if (!inProgress) return;
    m_loop.Stop();
    ShowGlow(false);
    // Crystals destroyed during the show are dropped first, because the restoring below and
    // SetInProgress use the references unchecked.
    std::erase_if(m_crystals, [](const BorrowedCrystal& borrowed) { return !borrowed.crystal; });
    for (const BorrowedCrystal& borrowed : m_crystals) {
        borrowed.crystal->SetIsCharged(borrowed.wasShown);
        borrowed.crystal->UpdateCrystalOpacity(borrowed.opacity);
    }
    SetInProgress(false);
}

// The game is frozen during the loop, so the crystals animate in real time, and nothing else may drive them.
void ChompOnboardingAnim::SetInProgress(bool looping) {
    inProgress = looping;
    for (const BorrowedCrystal& borrowed : m_crystals) {
        if (const auto animator = borrowed.crystal->Get<Animator>()) animator->realTime = looping;
    }
    if (const auto animator = Get<Animator>()) animator->SetEnabled(!looping);
}

void ChompOnboardingAnim::ShowGlow(bool shown) {
    for (const auto& glow : chompGlowSprites) {
        if (glow) glow->SetActive(shown);
    }
}

}  // namespace vmag
