#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioClip;
class Material;

// Blows the pieces of a wreck apart when it starts, and fades them out.
class DestroyedEnemy : public Component {
public:
    Ref<Object> explosionPosition;
    float explosionForce = 0;
    float explosionRadius = 0;
    float torqueStrength = 0;
    // How far the centre of the explosion wanders from piece to piece.
    float randomScale = 0.1f;
    float fadeOutDuration = 0;

    static void Describe(Type<DestroyedEnemy>& type);

private:
    struct Piece {
        Ref<Material> material;
        Color original;
    };

    void OnStart() override;
    void OnFrame() override { FadeOutEffect(); }
    void AddForceEffect();
    void FadeOutEffect();
    static Vec3 GetRandomDirection();

    std::vector<Piece> m_pieces;
    float fadeOutTimer = 0;
};

// A pupil that watches the machine from within a small box, and may blink.
class EnemyEye : public Component {
public:
    Ref<Object> theEye;
    // Half the size of the box.
    Vec2 boundary;
    float trackSensitivity = 0.2f;
    bool isUsingBlink = false;
    float blinkMinDelay = 2;
    float blinkMaxDelay = 5;
    // Of closing, and again of opening.
    float blinkDuration = 0.2f;

    static void Describe(Type<EnemyEye>& type);

private:
    void OnStart() override { curretnDelay = Random::Range(blinkMinDelay, blinkMaxDelay); }
    void OnFrame() override;
    void TrackPlayerDirection();
    void UpdateBlink();

    bool isBlinking = false;
    float blinkTimer = 0;
    float curretnDelay = 0;
};

// Draws, when it wakes, whether this explosion is a rare one and which of the rare sounds would be its own.
class ProjectileExplosionController : public Component {
public:
    std::vector<Ref<AudioClip>> rareExplosionBucket;
    float rareExplosionChance = 0.1f;
    Ref<AudioClip> rareExplosion;

    static void Describe(Type<ProjectileExplosionController>& type);

private:
    void OnWake() override;
};

}  // namespace vmag
