#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class AudioClip;
class AudioSource;
class Health;
class HorizontalLayout;
class Image;
class Sprite;
class UiRect;
struct HealthArgs;

// The machine's health as a row of cores, each an equal share, which crack, break and come back.
class SegmentedHealtBar : public Component {
public:
    Ref<Health> PlayerHealth;
    Ref<HorizontalLayout> SegmentHolder;
    Ref<UiRect> GlowImage;
    // Authored inactive, each with its core as first child. The first holds the top share and breaks first.
    std::vector<Ref<Image>> Segments;
    Ref<Object> Head;
    Ref<Object> Tail;
    bool reverseSegmentDestruction = false;

    Color warningColor;
    Color dangerColor;
    // The stages of a damaged core, from nearly broken to nearly whole.
    std::vector<Ref<Sprite>> DamagedSprites;
    std::vector<Vec3> damageScales;
    std::vector<float> damagePitches;
    // Drains a core instead of changing its sprite.
    bool useDamageFill = false;

    // The real seconds for which a broken segment leaves a gap.
    float DestructionWaitDuration = 0;
    PoolTag<EffectPooler> destructionTag;
    bool usePopup = true;
    Ref<AudioSource> segmentAudio;
    Ref<AudioClip> segmentDestroyedAudio;
    Ref<AudioClip> segmentDamagedAudio;

    float introStartTime = 0;
    float introDuration = 0;
    Curve speedCurve;
    float speedMultiplier = 1;

    Event<> OnCoreLoss;

    int SegmentsLeft() const;

    static void Describe(Type<SegmentedHealtBar>& type);

private:
    struct Segment {
        Ref<Image> casing;
        Ref<Image> core;
        Ref<Sprite> wholeSprite;
        Color wholeColor;
        Vec3 wholeScale;
        bool introduced = false;
        bool broken = false;
    };

    void OnStart() override;
    void OnFrame() override;
    void Check(Problems& problems) const;

    void HealthChange(const HealthArgs& args);
    void HealthGained(const HealthArgs& args);
    float ShareLeft(int segmentID, const HealthArgs& args) const;
    int DamageStage(float share) const;
    void UpdateSegment(int segmentID, float share);
    void ShowShare(Segment& segment, float share);
    void DestroySegment(int segmentID);
    void EnableSegment(int segmentID);
    void UpdateIntroAnimation();
    void WaitForDestruction();
    void CloseUpRow();
    void UpdateGlowScale();
    void UpdateHeadAndTail();

    std::vector<Segment> m_segments;
    float introTimer = 0;
    bool doneIntro = false;
    int damageSelector = 0;
    float destructionTimer = 0;
    bool waitingForDestruction = false;
};

}  // namespace vmag
