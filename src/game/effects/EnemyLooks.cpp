/*
 * Three independent components for how enemies look and sound. The wreck gets its impulses once at
 * the start and then fades by a timer, the eye is posed anew each frame from the machine's
 * position and a blink timer, and the explosion makes its one random choice on waking.
 */
#include "game/effects/EnemyLooks.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Body.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"

namespace vmag {

REGISTER_TYPE(DestroyedEnemy);

void DestroyedEnemy::Describe(Type<DestroyedEnemy>& type) {
    type.Field("explosionPosition", &DestroyedEnemy::explosionPosition).Required();
    type.Field("explosionForce", &DestroyedEnemy::explosionForce);
    type.Field("explosionRadius", &DestroyedEnemy::explosionRadius);
    type.Field("torqueStrength", &DestroyedEnemy::torqueStrength);
    type.Field("randomScale", &DestroyedEnemy::randomScale);
    type.Field("fadeOutDuration", &DestroyedEnemy::fadeOutDuration);
}

void DestroyedEnemy::OnStart() {
    AddForceEffect();
    for (const Ref<MeshRenderer>& mesh : Owner().GetAllInChildren<MeshRenderer>()) {
        Material& material = mesh->OwnMaterial();
        // The starting colour is kept because the fade blends from it each frame, not from the
        // colour already faded.
        m_pieces.push_back({material, material.color});
    }
}

void DestroyedEnemy::AddForceEffect() {
    for (const Ref<Body3D>& body : Owner().GetAllInChildren<Body3D>()) {
        // Each move starts from where the last one ended, so the centre drifts further as the
        // pieces are worked through.
        explosionPosition->Move(explosionPosition->Rotation() * GetRandomDirection() * randomScale);
        body->AddExplosionImpulse(explosionForce, explosionPosition->Position(), explosionRadius);
        body->AddSpinImpulse(GetRandomDirection() * torqueStrength);
    }
}

Vec3 DestroyedEnemy::GetRandomDirection() {
    return {Random::Range(-1, 1), Random::Range(-1, 1), 0};
}

void DestroyedEnemy::FadeOutEffect() {
    fadeOutTimer += Clock::Delta();
    // With a duration of 2, half a second gives 0.25. The timer runs on past the end, and the
    // pieces then stay fully transparent.
    const float faded = Ratio(fadeOutTimer, fadeOutDuration, 1);
    for (const auto& [material, original] : m_pieces) material->color = Lerp(original, original.WithAlpha(0), faded);
}

REGISTER_TYPE(EnemyEye);

void EnemyEye::Describe(Type<EnemyEye>& type) {
    type.Field("theEye", &EnemyEye::theEye);
    type.Field("boundary", &EnemyEye::boundary);
    type.Field("trackSensitivity", &EnemyEye::trackSensitivity);
    type.Field("isUsingBlink", &EnemyEye::isUsingBlink);
    type.Field("blinkMinDelay", &EnemyEye::blinkMinDelay);
    type.Field("blinkMaxDelay", &EnemyEye::blinkMaxDelay);
    type.Field("blinkDuration", &EnemyEye::blinkDuration);
}

void EnemyEye::OnFrame() {
    if (!theEye) return;
    TrackPlayerDirection();
    if (isUsingBlink) UpdateBlink();
}

void EnemyEye::TrackPlayerDirection() {
    // The eye keeps its last position while there is no game manager or no player.
    const Ref<Health> player = GameManager::Instance ? GameManager::Instance->playerHealth : nullptr;
    if (!player) return;
    // Normalizing leaves only the direction, so a distant machine draws the pupil no further than
    // a close one. A direction of (0.6, 0.8) at sensitivity 0.2 gives (0.12, 0.16), and a boundary
    // of (0.1, 0.2) cuts that to (0.1, 0.16).
    const Vec3 look = Normalized(player->Position() - theEye->Position()) * trackSensitivity;
    theEye->SetLocalPosition({Clamp(look.x, -boundary.x, boundary.x), Clamp(look.y, -boundary.y, boundary.y), 0});
}

// One timer serves both phases. It counts up to the delay, is then set to blinkDuration and counts
// down through zero to minus blinkDuration, with its distance from zero as the height of the eye.
// With 0.2, the eye is half shut at 0.1, shut at 0 and half open again at -0.1.
void EnemyEye::UpdateBlink() {
    if (!isBlinking) {
        blinkTimer += Clock::Delta();
        if (blinkTimer <= curretnDelay) return;
        blinkTimer = blinkDuration;
    }
    blinkTimer -= Clock::Delta();
    isBlinking = blinkTimer >= -blinkDuration;
    // The frame that ends the blink sets the full height outright, however far the timer has
    // overshot.
    theEye->SetLocalScale({1, isBlinking ? Ratio(std::abs(blinkTimer), blinkDuration) : 1, 1});
    if (isBlinking) return;
    // The wait counts up from zero again, towards a newly drawn delay.
    blinkTimer = 0;
    curretnDelay = Random::Range(blinkMinDelay, blinkMaxDelay);
}

REGISTER_TYPE(ProjectileExplosionController);

void ProjectileExplosionController::Describe(Type<ProjectileExplosionController>& type) {
    type.Field("rareExplosionBucket", &ProjectileExplosionController::rareExplosionBucket);
    type.Field("rareExplosionChance", &ProjectileExplosionController::rareExplosionChance);
    type.State("rareExplosion", &ProjectileExplosionController::rareExplosion);
}

void ProjectileExplosionController::OnWake() {
    // With a chance of 0.1 about one explosion in ten gets a rare sound. The others, and those
    // with an empty bucket, leave rareExplosion as it was.
    if (Random::Fraction() < rareExplosionChance && !rareExplosionBucket.empty())
        rareExplosion = Random::Pick(rareExplosionBucket);
}

}  // namespace vmag
