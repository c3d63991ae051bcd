#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/common/B_BezierSpline.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class BackgroundScroller;
class CameraObjectFollow;
class Canvas;
class GameOverPanel;
class Health;
class RevivePanel;
class SoundCue;
class Sprite;
class SpriteRenderer;
struct HealthArgs;

// Stages the machine's fall, offers the revive after the first one, and brings the machine back.
class PlayerDeathSequence : public Component {
public:
    Ref<Object> playerTransform;
    Ref<Health> playerHealth;
    // These four are found in the scene unless set.
    Ref<CameraObjectFollow> cameraFollow;
    Ref<BackgroundScroller> backgroundScroller;
    Ref<RevivePanel> revivePanel;
    Ref<GameOverPanel> gameOverPanel;
    Ref<Canvas> gameHUDCanvas;

    Ref<SoundCue> deathSound;
    float CameraFollowSpeed = 0;
    float CameraZoomSpeed = 0;
    float CameraZoomAmount = 0;
    float SloMoScale = 0;

    bool ShouldFall = true;
    float GroundZ = 0;
    // In falls per game second; the delays are in real seconds.
    float FallSpeed = 0;
    float FallDelay = 0;
    float GameOverPanelDelay = 0;
    bool UseBezierCurve = false;
    float BezierIntensity = 0;
    Ref<Object> ExplosionTemplate;
    float GroundStopSpeed = 0;

    // The wreck beeps for `NukeDelay` game seconds before the panel.
    bool DoNuke = false;
    Ref<Object> NukeBeepTemplate;
    float NukeDelay = 0;
    int NukeBeepAmount = 4;
    float NukeZoomAmount = 0;
    float NukeZoomSpeed = 0;

    Ref<SpriteRenderer> HeadRenderer;
    Ref<SpriteRenderer> CoreRenderer;
    Ref<SpriteRenderer> TailRenderer;
    Ref<Sprite> DeadHead;
    Ref<Sprite> DeadHeadOnGround;
    Ref<Sprite> DeadTail;
    Ref<Sprite> DeadBlueCore;
    Ref<Sprite> DeadGreenCore;
    Ref<Sprite> DeadRedCore;
    // For the looks of the other parts.
    SceneEvent onWrecked;
    SceneEvent onRestored;

    // In flights per real second.
    float ReviveSpeed = 0;
    float ReviveFinishDelay = 0;
    float ReviveTimeResetDuration = 0;
    PoolTag<EffectPooler> ReviveInitialParticleTag;
    PoolTag<EffectPooler> ReviveFinishParticleTag;
    Ref<SoundCue> ReviveInitialClip;
    Ref<SoundCue> ReviveFinishClip;
    Vec3 RevivePosition;

    bool HasRevived() const { return hasRevivedOnce; }
    void StartDeath();
    void RevivePlayer();
    void TogglePlayerScripts(bool to);
    void UpdateSprites(Ref<Sprite> headSprite);

    static void Describe(Type<PlayerDeathSequence>& type);

private:
    struct LiveLook {
        Ref<SpriteRenderer> renderer;
        Ref<Sprite> sprite;
        Vec3 scale;
    };

    void OnStart() override;
    void OnDisable() override;
    void CheckSettings(Problems& problems) const;
    void CheckHealth(const HealthArgs& args);

    void SaveLooks();
    void RestoreLooks();
    std::optional<B_BezierSpline> MakeFallPath() const;
    Routine Die();
    Routine Fall();
    Routine FinishDeath();
    Routine Nuke();
    void OpenPanel();
    Routine Revive();
    Routine Rise();

    std::vector<LiveLook> m_liveLooks;
    bool m_isDead = false;
    bool hasRevivedOnce = false;
};

}  // namespace vmag
